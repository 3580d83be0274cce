// The lexer a host puts in front of the parser: it cuts a script of one
// dialect (dialects.h) into the tokens of that dialect's grammar.
//
//   - Words (letters, digits, _ @ # $, not starting with a digit or $; with a
//     hyphen inside where the dialect allows it) are looked up in the
//     dialect's keyword table without regard to case; a word it does not list
//     is the table's unlisted token. A one-letter word that the grammar has as
//     a character token (P and Z in the model-description language) is that
//     character.
//   - A whole '...' literal is token 39 and a whole "..." one token 34 where
//     the grammar has those characters, else its STRING token; a doubled
//     quote stands for itself inside.
//   - Numbers (digits, a fraction, an exponent; K or M after them where the
//     dialect allows) are the grammar's NUMBER token.
//   - Any other character is its own code when the grammar has it as a
//     token, else a lexical error.
//   - Blanks and comments (-- to the end of the line, /* ... */, and the
//     dialect's own) are passed over; the dialect's other statement ends
//     ("/" lines, a "." before a blank, \g) come as ';'.
//   - Body(): a run that starts with the token Next() gave last, as one
//     token, of three kinds by the grammar's token:
//       BODY, a trigger's or procedure's body: the tokens up to where the
//         dialect's bodies end;
//       STATEMENT_REST, the rest of a statement: the tokens up to the next
//         ';' outside parentheses and blocks, or where the dialect's bodies
//         end;
//       LINE_REST, the text of a command of a command-line tool (SQL*Plus'
//         SET, SPOOL, REM): the rest of the line as it stands, not cut into
//         tokens; a ';' that ends the line ends the statement, and without
//         one the line's end comes as ';'.
//     The token that ends a run comes next. A dialect without bodies
//     takes none: Body() hands `first` back.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dialects.h"
#include "parser.h"

namespace sqlparse {

// A keyword table as SQLGRAM stores it (zero-terminated word, 16-bit token,
// an empty word last with the token of any word not listed).
class Keywords {
 public:
  // Nullopt for bytes that are not a well-formed table.
  static std::optional<Keywords> Read(const void *data, uint32_t size);

  // The token of `word` (any case); the unlisted token for a word not listed.
  int Token(std::string_view word) const;
  int unlisted() const { return unlisted_; }
  // The records in stored order.
  const std::vector<std::pair<std::string, int>> &records() const { return records_; }

 private:
  std::vector<std::pair<std::string, int>> records_;
  std::unordered_map<std::string, int> by_word_;  // upper-cased
  int unlisted_ = 0;
};

class Lexer : public TokenSource {
 public:
  // `text` and `keywords` must outlive the lexer.
  Lexer(std::string_view text, const Dialect &dialect, const Keywords &keywords);

  Lexeme Next() override;
  // `first` must be the token Next() gave last; any other starts the run
  // where the lexer stands.
  Lexeme Body(int body_token, const Lexeme &first) override;

 private:
  // Where the lexer stands.
  struct Place {
    size_t pos = 0;
    uint32_t line = 1, column = 1;
    bool line_start = true;  // only blanks so far on this line
  };
  struct Scanned {
    Lexeme lexeme;
    bool starts_line = false;  // nothing but blanks before it on its line
    bool line_end = false;     // a statement end written as a line of its own ("/")
    Place before;              // where the lexer stood before the blanks and comments ahead of it
  };

  Place Here() const { return {pos_, line_, column_, line_start_}; }
  void GoBack(const Place &p);
  Scanned Scan();
  Scanned Take();  // the next scanned token, those a body stopped at first
  Lexeme TokenRun(int token, bool statement_rest);
  Lexeme LineRest(int token);
  bool SkipBlanksAndComments(Lexeme &error);
  void SkipToLineEnd();
  bool RestOfLineBlank(size_t from) const;
  bool EndsStatement(size_t dot) const;  // the "." there ends a statement
  std::string_view TextOf(const Lexeme &l) const { return text_.substr(l.offset, l.length); }
  Lexeme Make(int token, size_t begin, uint32_t line, uint32_t column) const;
  Lexeme Error(const char *what, size_t begin, uint32_t line, uint32_t column) const;
  void Advance(size_t count);
  bool HasChar(int c) const;
  bool IsWordStart(char c) const;
  bool IsWordChar(size_t at) const;

  std::string_view text_;
  const Dialect &dialect_;
  const Keywords &keywords_;
  const GrammarSymbols &symbols_;
  int number_token_, string_token_, body_token_, statement_rest_token_, line_rest_token_;
  std::array<bool, 256> chars_{};  // the grammar's character tokens
  size_t pos_ = 0;
  uint32_t line_ = 1, column_ = 1;
  bool line_start_ = true;  // only blanks so far on this line
  std::vector<Scanned> pending_;  // scanned ahead, the next one last
  std::optional<Scanned> last_;   // the token Next() gave last, while no run has followed it
};

}  // namespace sqlparse
