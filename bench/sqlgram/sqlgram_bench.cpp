// sqlgram-tables' packing of each grammar's automaton (read from bison's
// report once), and the parsing of a long script: our parser walking the
// tables SQLGRAM loads against bison's own parser of the same grammar on the
// same tokens, and the lexer with our parser on the script's text.
#include <benchmark/benchmark.h>
#include <bison_automaton.h>
#include <sqlparse/dialects.h>
#include <sqlparse/lexer.h>
#include <sqlparse/parser.h>
#include <sqlparse/sqlgram_sets.h>
#include <table_pack.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bison_parsers.h"

namespace {

using sqlparse::Grammar;

std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) std::abort();
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const sqlgram_gen::Automaton &AutomatonOf(Grammar g) {
  static const sqlgram_gen::Automaton sql =
      sqlgram_gen::ReadBisonXml(ReadFile(std::string(SQLGRAM_BISON_DIR) + "/sql.xml"));
  static const sqlgram_gen::Automaton model =
      sqlgram_gen::ReadBisonXml(ReadFile(std::string(SQLGRAM_BISON_DIR) + "/model.xml"));
  return g == Grammar::kSql ? sql : model;
}

sqlparse::SqlgramSets &Sets() {
  static sqlparse::SqlgramSets *sets = [] {
    auto *s = new sqlparse::SqlgramSets();
    if (!s->ok()) std::abort();
    return s;
  }();
  return *sets;
}

// A script of a sample repeated until it holds about 100,000 tokens, and
// its tokens as the lexer hands them to the parser (its bodies each one).
struct Script {
  std::string text;
  std::vector<int> tokens;
  const sqlparse::Dialect *dialect;
  sqlparse::Keywords keywords;
};

const Script &ScriptOf(Grammar g) {
  static Script scripts[2];
  Script &s = scripts[g == Grammar::kSql ? 0 : 1];
  if (!s.text.empty()) return s;
  s.dialect = sqlparse::FindDialect(g == Grammar::kSql ? "oracle" : "model");
  s.keywords = *Sets().KeywordTable(s.dialect->keywords);
  const std::string sample =
      ReadFile(std::string(SQLGRAM_SAMPLES) + (g == Grammar::kSql ? "/oracle/shared.sql" : "/model/orders.mdl"));
  // The Oracle sample's last statement has no ';'.
  const std::string unit = g == Grammar::kSql ? sample + ";\n" : sample + "\n";
  // The tokens the parser takes, the body that one starts in its place.
  class Recorded : public sqlparse::TokenSource {
   public:
    Recorded(sqlparse::TokenSource &source, std::vector<int> &tokens) : source_(source), tokens_(tokens) {}
    sqlparse::Lexeme Next() override { return Keep(source_.Next()); }
    sqlparse::Lexeme Body(int body_token, const sqlparse::Lexeme &first) override {
      if (first.token != 0) tokens_.pop_back();
      return Keep(source_.Body(body_token, first));
    }

   private:
    sqlparse::Lexeme Keep(const sqlparse::Lexeme &l) {
      if (l.token != 0) tokens_.push_back(l.token);
      return l;
    }
    sqlparse::TokenSource &source_;
    std::vector<int> &tokens_;
  };
  while (s.tokens.size() < 100000) {
    s.text += unit;
    sqlparse::Lexer lexer(unit, *s.dialect, s.keywords);
    Recorded recorded(lexer, s.tokens);
    if (!sqlparse::Parse(Sets().Tables(g), recorded, nullptr, {sqlparse::BodyTokensOf(g)}).accepted()) std::abort();
  }
  return s;
}

class Tokens : public sqlparse::TokenSource {
 public:
  explicit Tokens(const std::vector<int> &tokens) : tokens_(tokens) {}
  sqlparse::Lexeme Next() override {
    sqlparse::Lexeme l;
    l.token = at_ < tokens_.size() ? tokens_[at_++] : 0;
    return l;
  }

 private:
  const std::vector<int> &tokens_;
  size_t at_ = 0;
};

void BM_PackTables(benchmark::State &state) {
  const sqlgram_gen::Automaton &a = AutomatonOf(static_cast<Grammar>(state.range(0)));
  size_t entries = 0;
  for (auto _ : state) {
    sqlgram_gen::PackedTables t = sqlgram_gen::PackTables(a);
    entries = t.action.size();
    benchmark::DoNotOptimize(t.action.data());
  }
  state.counters["states"] = static_cast<double>(a.states.size() - 1);
  state.counters["action_entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_PackTables)->Arg(static_cast<int>(Grammar::kSql))->Arg(static_cast<int>(Grammar::kModel));

void BM_ParseOurs(benchmark::State &state) {
  const Grammar g = static_cast<Grammar>(state.range(0));
  const Script &s = ScriptOf(g);
  for (auto _ : state) {
    Tokens tokens(s.tokens);
    if (!sqlparse::Parse(Sets().Tables(g), tokens).accepted()) state.SkipWithError("not accepted");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * s.tokens.size()));
}
BENCHMARK(BM_ParseOurs)->Arg(static_cast<int>(Grammar::kSql))->Arg(static_cast<int>(Grammar::kModel));

// Bison's parser as generated for the tests, its trace off.
void BM_ParseBisons(benchmark::State &state) {
  const Grammar g = static_cast<Grammar>(state.range(0));
  const Script &s = ScriptOf(g);
  std::vector<int> rules(1);
  for (auto _ : state) {
    BisonRun run{};
    run.tokens = s.tokens.data();
    run.count = s.tokens.size();
    run.rules = rules.data();
    run.rule_capacity = 0;
    if ((g == Grammar::kSql ? sql_yy_run : model_yy_run)(&run) != 0) state.SkipWithError("not accepted");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * s.tokens.size()));
}
BENCHMARK(BM_ParseBisons)->Arg(static_cast<int>(Grammar::kSql))->Arg(static_cast<int>(Grammar::kModel));

void BM_LexAndParse(benchmark::State &state) {
  const Grammar g = static_cast<Grammar>(state.range(0));
  const Script &s = ScriptOf(g);
  for (auto _ : state) {
    sqlparse::Lexer lexer(s.text, *s.dialect, s.keywords);
    if (!sqlparse::Parse(Sets().Tables(g), lexer, nullptr, {sqlparse::BodyTokensOf(g)}).accepted())
      state.SkipWithError("not accepted");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * s.tokens.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.text.size()));
}
BENCHMARK(BM_LexAndParse)->Arg(static_cast<int>(Grammar::kSql))->Arg(static_cast<int>(Grammar::kModel));

}  // namespace

BENCHMARK_MAIN();
