// What the proofs of the parser tables share: both sets as a host gets them
// (SQLGRAM loaded by name, one list of sixteen tables), bison's automaton of
// each grammar, the fixture grammar choices.y packed here, and a token
// source over a token string.
#pragma once
#include <bison_automaton.h>
#include <gtest/gtest.h>
#include <sqlparse/dialects.h>
#include <sqlparse/lexer.h>
#include <sqlparse/parser.h>
#include <sqlparse/sqlgram_sets.h>
#include <table_pack.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bison_parsers.h"

namespace proof {

inline std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Bison's automaton of "sql", "model" or "choices", read once.
inline const sqlgram_gen::Automaton &BisonAutomaton(const std::string &grammar) {
  static std::map<std::string, sqlgram_gen::Automaton> read;
  auto it = read.find(grammar);
  if (it == read.end())
    it = read.emplace(grammar,
                      sqlgram_gen::ReadBisonXml(ReadFile(std::string(SQLGRAM_BISON_DIR) + "/" + grammar + ".xml")))
             .first;
  return it->second;
}

// Both sets, loaded once for the whole program (and kept to its end).
inline sqlparse::SqlgramSets &Sets() {
  static sqlparse::SqlgramSets *sets = new sqlparse::SqlgramSets();
  return *sets;
}

// The fixture grammar's tables, packed here from bison's automaton.
inline const sqlparse::ParserTables &ChoicesTables() {
  static const sqlgram_gen::PackedTables packed = sqlgram_gen::PackTables(BisonAutomaton("choices"));
  static const sqlparse::ParserTables tables = [] {
    sqlparse::TableSpans spans{packed.exceptions, packed.action,     packed.action_base, packed.goto_base,
                               packed.left_side,  packed.rhs_length, packed.check,       packed.default_reduction};
    std::string why;
    std::optional<sqlparse::ParserTables> t = sqlparse::ParserTables::Open(spans, &why);
    EXPECT_TRUE(t) << why;
    return *t;
  }();
  return tables;
}

// A grammar under proof: its automaton, its packed tables and bison's parser.
struct Subject {
  std::string name;
  const sqlgram_gen::Automaton *automaton;
  const sqlparse::ParserTables *tables;
  int (*bison)(BisonRun *);
  std::vector<int> body_tokens;  // the terminals that stand for runs of text
};

inline std::vector<Subject> Subjects() {
  std::vector<Subject> out;
  auto body = [](const sqlgram_gen::Automaton &a) {
    std::vector<int> tokens;
    for (const char *name : sqlparse::kBodyTokenNames)
      if (int t = a.TerminalNamed(name); t >= 0) tokens.push_back(a.terminals[static_cast<size_t>(t)].token);
    return tokens;
  };
  if (Sets().ok()) {
    out.push_back({"sql", &BisonAutomaton("sql"), &Sets().Tables(sqlparse::Grammar::kSql), sql_yy_run,
                   body(BisonAutomaton("sql"))});
    out.push_back({"model", &BisonAutomaton("model"), &Sets().Tables(sqlparse::Grammar::kModel), model_yy_run,
                   body(BisonAutomaton("model"))});
  }
  out.push_back(
      {"choices", &BisonAutomaton("choices"), &ChoicesTables(), choices_yy_run, body(BisonAutomaton("choices"))});
  return out;
}

// Hands out a token string, then the end of the input; it has no bodies of
// its own (a body token stands in the string).
class TokenString : public sqlparse::TokenSource {
 public:
  explicit TokenString(const std::vector<int> &tokens) : tokens_(tokens) {}
  sqlparse::Lexeme Next() override {
    sqlparse::Lexeme l;
    l.offset = static_cast<uint32_t>(next_);
    l.token = next_ < tokens_.size() ? tokens_[next_] : 0;
    ++next_;
    return l;
  }
  size_t read() const { return next_; }

 private:
  const std::vector<int> &tokens_;
  size_t next_ = 0;
};

// A sample script: samples/<dialect>/NAME, or samples/<dialect>/broken/NAME,
// whose first line says where the parse must stop: "-- stops at LINE:COLUMN
// TOKEN", TOKEN as the grammar names it ($end for the end of the input).
struct Sample {
  std::string path;
  const sqlparse::Dialect *dialect;
  bool broken;
  std::string text;
};

inline std::vector<Sample> Samples() {
  std::vector<Sample> out;
  namespace fs = std::filesystem;
  for (const fs::directory_entry &dir : fs::directory_iterator(SQLGRAM_SAMPLES)) {
    const sqlparse::Dialect *dialect = sqlparse::FindDialect(dir.path().filename().string());
    EXPECT_TRUE(dialect) << dir.path() << " is named after no dialect";
    if (!dialect) continue;
    for (bool broken : {false, true}) {
      fs::path folder = broken ? dir.path() / "broken" : dir.path();
      if (!fs::is_directory(folder)) continue;
      for (const fs::directory_entry &f : fs::directory_iterator(folder))
        if (f.is_regular_file()) out.push_back({f.path().string(), dialect, broken, ReadFile(f.path().string())});
    }
  }
  std::sort(out.begin(), out.end(), [](const Sample &a, const Sample &b) { return a.path < b.path; });
  return out;
}

// Forwards a source's tokens to the parser and keeps each one it handed out.
class Recorded : public sqlparse::TokenSource {
 public:
  explicit Recorded(sqlparse::TokenSource &source) : source_(source) {}
  sqlparse::Lexeme Next() override { return Keep(source_.Next()); }
  // The body takes the place of the token it starts with.
  sqlparse::Lexeme Body(int body_token, const sqlparse::Lexeme &first) override {
    if (!lexemes.empty() && lexemes.back().offset == first.offset && lexemes.back().token == first.token)
      lexemes.pop_back();
    return Keep(source_.Body(body_token, first));
  }
  std::vector<sqlparse::Lexeme> lexemes;

 private:
  sqlparse::Lexeme Keep(const sqlparse::Lexeme &l) {
    lexemes.push_back(l);
    return l;
  }
  sqlparse::TokenSource &source_;
};

// The keyword table of a dialect, read once.
inline const sqlparse::Keywords &KeywordsOf(const sqlparse::Dialect &d) {
  static std::map<uint16_t, sqlparse::Keywords> read;
  auto it = read.find(d.keywords);
  if (it == read.end()) {
    std::optional<sqlparse::Keywords> k = Sets().KeywordTable(d.keywords);
    EXPECT_TRUE(k) << d.keywords;
    it = read.emplace(d.keywords, k ? *k : sqlparse::Keywords()).first;
  }
  return it->second;
}

}  // namespace proof
