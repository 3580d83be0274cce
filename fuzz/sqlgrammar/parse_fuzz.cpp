// A script of any dialect, as arbitrary bytes, through the lexer and the
// parser on SQLGRAM's tables (loaded by name once), and through the lexer's
// body reader. The first byte picks the dialect; the text is held in a
// buffer of exactly its length, so any read past its end is caught.
#include <sqlparse/dialects.h>
#include <sqlparse/lexer.h>
#include <sqlparse/parser.h>
#include <sqlparse/sqlgram_sets.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Loaded {
  sqlparse::SqlgramSets sets;
  std::map<uint16_t, sqlparse::Keywords> keywords;
  Loaded() {
    if (!sets.ok()) std::abort();
    for (const sqlparse::Dialect &d : sqlparse::Dialects())
      keywords.emplace(d.keywords, *sets.KeywordTable(d.keywords));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static Loaded *loaded = new Loaded();  // kept to the end of the run
  if (size == 0) return 0;
  const auto dialects = sqlparse::Dialects();
  const sqlparse::Dialect &d = dialects[data[0] % dialects.size()];
  const sqlparse::Keywords &keywords = loaded->keywords.at(d.keywords);
  std::unique_ptr<char[]> copy(new char[size - 1]);
  std::copy(data + 1, data + size, copy.get());
  const std::string_view text(copy.get(), size - 1);

  const std::vector<int> body_tokens = sqlparse::BodyTokensOf(sqlparse::Grammar::kSql);
  sqlparse::Lexer lexer(text, d, keywords);
  sqlparse::Parse(loaded->sets.Tables(d.grammar), lexer, nullptr, {body_tokens});

  // Single tokens and runs of each kind by turns, each within the text (a
  // run of a line's rest may stand still at the end of the text).
  sqlparse::Lexer bodies(text, d, keywords);
  sqlparse::Lexeme last;
  for (size_t i = 0; i < 2 * text.size() + 8; ++i) {
    sqlparse::Lexeme l = i % 2 ? bodies.Body(body_tokens[i / 2 % body_tokens.size()], last) : bodies.Next();
    if (l.offset + l.length > text.size()) std::abort();
    if (l.error || l.token == 0) break;
    last = l;
  }
  return 0;
}
