// qorva-host parse DIALECT FILE: loads SQLGRAM by module name, both parser
// table sets in one list, and parses a script of the dialect (grammar 1 for
// an SQL dialect, grammar 2 for the model-description language) with its
// keyword table. Prints each statement as it is accepted; a syntax or
// lexical error is shown with its line, column and token, status 1.
#include <sqlparse/dialects.h>
#include <sqlparse/lexer.h>
#include <sqlparse/parser.h>
#include <sqlparse/sqlgram_sets.h>
#include <win16/bind.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "host.h"

namespace {

using namespace sqlparse;

// The text with each run of blanks as one space.
std::string OneLine(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    bool is_blank = c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    if (is_blank) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// Prints a statement each time the grammar's statement nonterminal is reduced.
class Statements : public ParseListener {
 public:
  Statements(std::string_view text, const GrammarSymbols &symbols)
      : text_(text), symbols_(symbols), statement_(symbols.Nonterminal("statement")) {}

  void Reduced(int rule, const Span &span) override {
    const RuleSymbols &r = symbols_.rules[static_cast<size_t>(rule)];
    if (r.lhs != statement_) return;
    std::printf("%u:%u %s: %s\n", span.line, span.column, r.rhs,
                OneLine(text_.substr(span.begin, span.end - span.begin)).c_str());
  }

 private:
  std::string_view text_;
  const GrammarSymbols &symbols_;
  int statement_;
};

std::string DialectNames() {
  std::string names;
  for (const Dialect &d : Dialects()) names += (names.empty() ? "" : ", ") + std::string(d.name);
  return names;
}

int Parse(const host::Args &args) {
  if (args.size() < 2) return host::BadArgument("parse", args.empty() ? "DIALECT is missing" : "FILE is missing");
  if (args.size() > 2) return host::BadArgument("parse", "unexpected argument '" + args[2] + "'");
  const Dialect *dialect = FindDialect(args[0]);
  if (!dialect) return host::BadArgument("parse", "'" + args[0] + "' is no dialect (" + DialectNames() + ")");
  const std::string &path = args[1];
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return 1;
  }
  const std::string text(std::istreambuf_iterator<char>(in), {});

  // The calling order SQLGRAM expects: APPRES's instance first, for the box
  // that a list too large for 16-bit offsets would show.
  win16::Library appres("APPRES");
  SqlgramSets sets(appres.handle());
  if (!sets.ok()) {
    std::fprintf(stderr, "%s\n", sets.error().c_str());
    return 1;
  }
  std::optional<Keywords> keywords = sets.KeywordTable(dialect->keywords);
  if (!keywords) {
    std::fprintf(stderr, "SQLGRAM has no keyword table %u\n", dialect->keywords);
    return 1;
  }
  const GrammarSymbols &symbols = SymbolsOf(dialect->grammar);
  Lexer lexer(text, *dialect, *keywords);
  Statements statements(text, symbols);
  ParseResult result = Parse(sets.Tables(dialect->grammar), lexer, &statements, {BodyTokensOf(dialect->grammar)});
  if (result.accepted()) return 0;

  const Lexeme &at = result.at;
  std::fprintf(stderr, "%s:%u:%u: ", path.c_str(), at.line, at.column);
  if (result.status == ParseResult::kLexicalError) {
    std::fprintf(stderr, "lexical error: %s\n", at.error);
  } else if (result.status != ParseResult::kSyntaxError) {
    std::fprintf(stderr, "the parser tables failed (%d)\n", static_cast<int>(result.status));
  } else if (at.token == 0) {
    std::fprintf(stderr, "syntax error at the end of the input\n");
  } else {
    // The token's text, and its name where that is not the text itself.
    std::string shown = OneLine(std::string_view(text).substr(at.offset, at.length));
    std::string name = symbols.TokenName(at.token) ? symbols.TokenName(at.token) : "?";
    std::string upper = shown;
    for (char &c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper != name) shown += " (" + name + ")";
    std::fprintf(stderr, "syntax error at %s\n", shown.c_str());
  }
  return 1;
}

const host::Register kRegistered({"parse", "DIALECT FILE",
                                  "parse a script of an SQL dialect or the model-description language with SQLGRAM's "
                                  "tables",
                                  Parse});

}  // namespace
