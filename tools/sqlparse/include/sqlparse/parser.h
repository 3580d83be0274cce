// The table-walking LR parser: it takes tokens from a source and walks one
// parser table set (tables.h): shift when the action base and check say so,
// otherwise reduce by the state's default rule or the one the exception list
// gives, and after each reduction go where the goto base and check lead.
#pragma once
#include <cstddef>
#include <cstdint>

#include "tables.h"

namespace sqlparse {

// A token as a source delivers it.
struct Lexeme {
  int token = 0;                // 0 at the end of the input
  uint32_t offset = 0;          // where its text starts in the source
  uint32_t length = 0;          // and how long it is
  uint32_t line = 1;            // of its first character, from 1
  uint32_t column = 1;          // of its first character, from 1
  const char *error = nullptr;  // a lexical error: what is wrong there (token is then meaningless)
};

class TokenSource {
 public:
  virtual ~TokenSource() = default;
  virtual Lexeme Next() = 0;
  // The run of tokens from here to where a body ends, as one lexeme of token
  // `body_token`; asked for instead of Next() when the parser's state shifts
  // that token. A source without bodies gives the next token.
  virtual Lexeme Body(int body_token) {
    (void)body_token;
    return Next();
  }
};

// The source text a symbol covers: from the first character of its first
// token to the end of its last, and where that starts.
struct Span {
  uint32_t begin = 0, end = 0;
  uint32_t line = 1, column = 1;
};

class ParseListener {
 public:
  virtual ~ParseListener() = default;
  virtual void Shifted(const Lexeme &) {}
  virtual void Reduced(int /*rule*/, const Span &) {}
};

struct ParseOptions {
  int body_token = -1;       // the grammar's body token, or -1 when it has none
  size_t max_depth = 10000;  // the deepest stack a parse may build
};

struct ParseResult {
  enum Status {
    kAccepted,
    kSyntaxError,   // `at` is the token no action takes
    kLexicalError,  // `at` is the source's error
    kTooDeep,       // the stack grew past max_depth
    kBadTables,     // the tables led nowhere (a reduction past the stack's bottom, no goto)
  };
  Status status = kBadTables;
  Lexeme at;  // the lookahead when the parse ended
  bool accepted() const { return status == kAccepted; }
};

ParseResult Parse(const ParserTables &tables, TokenSource &source, ParseListener *listener = nullptr,
                  const ParseOptions &options = {});

}  // namespace sqlparse
