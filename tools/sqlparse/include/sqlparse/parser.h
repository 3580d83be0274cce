// The table-walking LR parser: it takes tokens from a source and walks one
// parser table set (tables.h): shift when the action base and check say so,
// otherwise reduce by the state's default rule or the one the exception list
// gives, and after each reduction go where the goto base and check lead.
//
// Bodies: a grammar may have tokens that stand for runs of text the lexer
// takes whole (a trigger's body, the rest of a statement). A token that the
// parser's state cannot shift, where that state shifts such a token, starts
// one: the parser asks its source for the body that starts there. So a
// state that shifts a body token takes any other token it cannot shift as
// the start of a body; the grammar gives such a state no reductions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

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
  // A body that starts with `first`, the token Next() handed out last, which
  // the parser's state cannot shift although it shifts `body_token`: the run
  // of text from there to where such a body ends, as one lexeme of token
  // `body_token`. A source without bodies hands `first` back.
  virtual Lexeme Body(int body_token, const Lexeme &first) {
    (void)body_token;
    return first;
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
  std::vector<int> body_tokens;  // the grammar's tokens that stand for runs of text (BodyTokensOf)
  size_t max_depth = 10000;      // the deepest stack a parse may build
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
