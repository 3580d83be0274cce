// The sample scripts of every dialect through the lexer and the parser on
// SQLGRAM's tables: each one is accepted, each broken one stops at the line,
// column and token its first line names, and the samples of each language
// use every word of its keyword table.
#include <set>
#include <sstream>

#include "parser_proof.h"

namespace {

using sqlparse::Grammar;

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char &c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

struct Parsed {
  sqlparse::ParseResult result;
  std::vector<sqlparse::Lexeme> lexemes;
};

Parsed ParseSample(const proof::Sample &sample) {
  const sqlparse::Dialect &d = *sample.dialect;
  sqlparse::Lexer lexer(sample.text, d, proof::KeywordsOf(d));
  proof::Recorded source(lexer);
  Parsed p;
  p.result = sqlparse::Parse(proof::Sets().Tables(d.grammar), source, nullptr, {sqlparse::BodyTokensOf(d.grammar)});
  p.lexemes = std::move(source.lexemes);
  return p;
}

TEST(Samples, EachIsAcceptedOrStopsWhereItsFirstLineSays) {
  ASSERT_TRUE(proof::Sets().ok()) << proof::Sets().error();
  size_t broken = 0, accepted = 0;
  for (const proof::Sample &sample : proof::Samples()) {
    SCOPED_TRACE(sample.path);
    Parsed p = ParseSample(sample);
    const sqlparse::Lexeme &at = p.result.at;
    const char *name = at.error ? "a lexical error" : sqlparse::SymbolsOf(sample.dialect->grammar).TokenName(at.token);
    std::string stopped = std::to_string(at.line) + ":" + std::to_string(at.column) + " " + (name ? name : "?");
    if (!sample.broken) {
      EXPECT_TRUE(p.result.accepted()) << "stopped at " << stopped;
      ++accepted;
      continue;
    }
    std::istringstream first(sample.text.substr(0, sample.text.find('\n')));
    std::string dashes, stops, word_at, where, token;
    first >> dashes >> stops >> word_at >> where >> token;
    ASSERT_EQ(dashes + " " + stops + " " + word_at, "-- stops at") << "the first line names no stop";
    EXPECT_EQ(p.result.status, sqlparse::ParseResult::kSyntaxError);
    EXPECT_EQ(stopped, where + " " + token);
    ++broken;
  }
  EXPECT_GT(accepted, 10u);
  EXPECT_GT(broken, 5u);
}

// The words a sample's accepted parse uses: those of the keyword tokens the
// lexer handed over, and those inside the runs it took whole (bodies, the
// rest of a statement), cut into tokens again; not the raw text of a
// line's rest.
std::set<std::string> KeywordsUsed(const proof::Sample &sample) {
  const sqlparse::Dialect &d = *sample.dialect;
  const sqlparse::Keywords &keywords = proof::KeywordsOf(d);
  const sqlparse::GrammarSymbols &symbols = sqlparse::SymbolsOf(d.grammar);
  const int body = symbols.Token("BODY"), statement_rest = symbols.Token("STATEMENT_REST"),
            line_rest = symbols.Token("LINE_REST");
  std::set<std::string> used;
  auto take = [&](std::string_view text, const sqlparse::Lexeme &l) {
    if (l.token > 255 && l.token != keywords.unlisted()) used.insert(Upper(text.substr(l.offset, l.length)));
  };
  Parsed p = ParseSample(sample);
  EXPECT_TRUE(p.result.accepted()) << sample.path;
  for (const sqlparse::Lexeme &l : p.lexemes) {
    if (l.token == body || l.token == statement_rest) {
      const std::string_view run = std::string_view(sample.text).substr(l.offset, l.length);
      sqlparse::Lexer again(run, d, keywords);
      for (sqlparse::Lexeme w = again.Next(); w.token != 0 && !w.error; w = again.Next()) take(run, w);
    } else if (l.token != line_rest) {
      take(sample.text, l);
    }
  }
  return used;
}

// Every word of each language's keyword table occurs in an accepted sample
// of that language.
TEST(Samples, UseEveryWordOfTheirLanguage) {
  ASSERT_TRUE(proof::Sets().ok()) << proof::Sets().error();
  for (const sqlparse::Dialect &dialect : sqlparse::Dialects()) {
    SCOPED_TRACE(dialect.name);
    std::set<std::string> used;
    for (const proof::Sample &sample : proof::Samples())
      if (sample.dialect == &dialect && !sample.broken) used.merge(KeywordsUsed(sample));
    for (const auto &[word, token] : proof::KeywordsOf(dialect).records())
      EXPECT_TRUE(used.count(Upper(word))) << word << " is in no sample";
  }
}

}  // namespace
