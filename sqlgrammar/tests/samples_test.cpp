// The sample scripts of every dialect through the lexer and the parser on
// SQLGRAM's tables: each one is accepted, each broken one stops at the line,
// column and token its first line names, and the samples of each language
// that has all of its own use every word of its keyword table.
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
  p.result =
      sqlparse::Parse(proof::Sets().Tables(d.grammar), source, nullptr, {sqlparse::SymbolsOf(d.grammar).Token("BODY")});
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

// The languages whose samples are complete: every word of the keyword table
// is read as a token (not inside a body) in an accepted sample.
const char *const kCoveredLanguages[] = {
    "model", "sqlserver", "sqlserver-identity", "sqlserver-replication", "sqlbase", "informix", "unnamed",
};

TEST(Samples, UseEveryWordOfTheirKeywordTable) {
  ASSERT_TRUE(proof::Sets().ok()) << proof::Sets().error();
  for (const char *name : kCoveredLanguages) {
    SCOPED_TRACE(name);
    const sqlparse::Dialect &d = *sqlparse::FindDialect(name);
    const sqlparse::Keywords &keywords = proof::KeywordsOf(d);
    const int body = sqlparse::SymbolsOf(d.grammar).Token("BODY");
    std::set<std::string> used;
    for (const proof::Sample &sample : proof::Samples()) {
      if (sample.dialect != &d || sample.broken) continue;
      Parsed p = ParseSample(sample);
      if (!p.result.accepted()) continue;
      for (const sqlparse::Lexeme &l : p.lexemes)
        if (l.token > 255 && l.token != keywords.unlisted() && l.token != body)
          used.insert(Upper(std::string_view(sample.text).substr(l.offset, l.length)));
    }
    for (const auto &[word, token] : keywords.records())
      EXPECT_TRUE(used.count(Upper(word))) << word << " is in no accepted sample";
  }
}

}  // namespace
