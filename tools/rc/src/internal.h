// Pieces of the compiler shared between its stages: tokens, the lexer, the
// preprocessor, the expression evaluator and the file search.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "rc.h"

namespace qrc {

struct Token {
  enum Kind : uint8_t { kEnd, kIdent, kNumber, kString, kPunct };
  Kind kind = kEnd;
  std::string text;      // identifier or punctuator spelling, raw number, or the bytes of a string
  int64_t value = 0;     // numbers and character constants
  bool is_long = false;  // a number written with an L suffix
  bool bad = false;      // a number that is no valid 32-bit integer; reported where it is used
  Location where;
};

// One logical line of a file: comments removed, continuation lines joined.
struct Line {
  int number = 0;  // physical line where it starts
  std::string text;
};
std::vector<Line> SplitLines(const std::string &source);

// Appends the tokens of one logical line.
void LexLine(const std::string &text, const Location &where, std::vector<Token> &out);

// Runs the preprocessor over the script: includes, macros and conditionals.
// The result ends with a kEnd token. Every file read is added to files.
std::vector<Token> Preprocess(const std::string &path, const Options &options, std::vector<std::string> &files);

// An integer expression value; is_long when any operand had an L suffix.
struct Value {
  int64_t v = 0;
  bool is_long = false;
};

// Evaluates C integer expressions over tokens, starting at pos and leaving
// pos after the expression.
class Expr {
 public:
  Expr(const std::vector<Token> &tokens, size_t &pos) : t_(tokens), pos_(pos) {}
  Value Parse();      // a whole expression
  Value ParseTerm();  // an expression with no top-level '|', '&&' or '||'
  static bool Starts(const Token &t);

 private:
  Value Binary(int min_precedence);
  Value Unary();
  const std::vector<Token> &t_;
  size_t &pos_;
};

// The constants every script knows without a header: window, dialog and
// control styles, virtual keys and dialog button ids.
struct Constant {
  const char *name;
  int64_t value;
  bool is_long;
};
const std::vector<Constant> &PredefinedConstants();

// Finds a file named by a script: as given when absolute, else beside the
// file that names it, then in each include directory. Returns the path read
// and the contents, or nullopt.
std::optional<std::pair<std::string, std::string>> FindFile(const std::string &name, const std::string &from,
                                                            const Options &options);

std::string Upper(const std::string &s);

}  // namespace qrc
