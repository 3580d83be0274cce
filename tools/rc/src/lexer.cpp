// Lines and tokens of a resource script or header.
#include <cctype>

#include "internal.h"

namespace qrc {
namespace {

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Skips a quoted literal starting at text[i] (the quote); returns the index
// after its closing quote, or text.size() when the line ends first.
size_t SkipQuoted(const std::string &text, size_t i) {
  char quote = text[i++];
  while (i < text.size()) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      i += 2;
    } else if (text[i] == quote) {
      return i + 1;
    } else {
      ++i;
    }
  }
  return i;
}

// Decodes one escape after a backslash at text[i]; advances i past it.
char Escape(const std::string &text, size_t &i, const Location &where) {
  char c = text[i++];
  switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case '\\': return '\\';
    case '"': return '"';
    case '\'': return '\'';
    case 'x': {
      int value = 0, digits = 0;
      while (digits < 2 && i < text.size() && HexValue(text[i]) >= 0) {
        value = value * 16 + HexValue(text[i++]);
        ++digits;
      }
      if (digits == 0) throw Error(where, "\\x needs hexadecimal digits");
      return static_cast<char>(value);
    }
    default:
      if (c >= '0' && c <= '7') {
        int value = c - '0', digits = 1;
        while (digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7') {
          value = value * 8 + (text[i++] - '0');
          ++digits;
        }
        if (value > 0xFF) throw Error(where, "octal escape out of range");
        return static_cast<char>(value);
      }
      throw Error(where, std::string("unknown escape \\") + c);
  }
}

// Converts a preprocessing number: decimal, 0x hexadecimal or 0 octal, with
// optional U and L suffixes.
void Number(Token &t) {
  const std::string &s = t.text;
  size_t i = 0;
  int base = 10;
  if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    i = 2;
  } else if (s.size() > 1 && s[0] == '0') {
    base = 8;
  }
  uint64_t value = 0;
  size_t start = i;
  for (; i < s.size(); ++i) {
    int d = HexValue(s[i]);
    if (d < 0 || d >= base) break;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    if (value > 0xFFFFFFFFull) {
      t.bad = true;
      return;
    }
  }
  if (i == start) t.bad = true;
  for (; i < s.size(); ++i) {
    if (s[i] == 'l' || s[i] == 'L') {
      t.is_long = true;
    } else if (s[i] != 'u' && s[i] != 'U') {
      t.bad = true;
    }
  }
  t.value = static_cast<int64_t>(value);
}

}  // namespace

std::vector<Line> SplitLines(const std::string &source) {
  // Physical lines, joined where one ends in a backslash.
  std::vector<Line> joined;
  size_t pos = 0;
  int number = 1;
  bool continued = false;
  while (pos < source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string::npos) end = source.size();
    std::string text = source.substr(pos, end - pos);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    bool continues = !text.empty() && text.back() == '\\';
    if (continues) text.pop_back();
    if (continued) {
      joined.back().text += text;
    } else {
      joined.push_back({number, text});
    }
    continued = continues;
    pos = end + 1;
    ++number;
  }
  // Comments become one space; a block comment may run over several lines.
  bool in_comment = false;
  for (Line &line : joined) {
    const std::string &in = line.text;
    std::string out;
    size_t i = 0;
    while (i < in.size()) {
      if (in_comment) {
        size_t close = in.find("*/", i);
        if (close == std::string::npos) {
          i = in.size();
        } else {
          i = close + 2;
          in_comment = false;
          out += ' ';
        }
      } else if (in[i] == '"' || in[i] == '\'') {
        size_t end = SkipQuoted(in, i);
        out.append(in, i, end - i);
        i = end;
      } else if (in.compare(i, 2, "//") == 0) {
        break;
      } else if (in.compare(i, 2, "/*") == 0) {
        in_comment = true;
        i += 2;
      } else {
        out += in[i++];
      }
    }
    line.text = std::move(out);
  }
  return joined;
}

void LexLine(const std::string &text, const Location &where, std::vector<Token> &out) {
  static const char *const kPairs[] = {"<<", ">>", "<=", ">=", "==", "!=", "&&", "||", "##"};
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    Token t;
    t.where = where;
    if (IsIdentStart(c)) {
      size_t start = i;
      while (i < text.size() && IsIdentChar(text[i])) ++i;
      t.kind = Token::kIdent;
      t.text = text.substr(start, i - start);
    } else if (IsDigit(c)) {
      size_t start = i;
      while (i < text.size() && (IsIdentChar(text[i]) || text[i] == '.')) ++i;
      t.kind = Token::kNumber;
      t.text = text.substr(start, i - start);
      Number(t);
    } else if (c == '"') {
      t.kind = Token::kString;
      ++i;
      for (;;) {
        if (i >= text.size()) throw Error(where, "unterminated string");
        char d = text[i++];
        if (d == '"') {
          if (i < text.size() && text[i] == '"') {  // "" stands for one quote
            t.text += '"';
            ++i;
            continue;
          }
          break;
        }
        if (d == '\\') {
          if (i >= text.size()) throw Error(where, "unterminated string");
          t.text += Escape(text, i, where);
        } else {
          t.text += d;
        }
      }
    } else if (c == '\'') {
      ++i;
      if (i >= text.size()) throw Error(where, "unterminated character constant");
      char d = text[i++];
      if (d == '\\') {
        if (i >= text.size()) throw Error(where, "unterminated character constant");
        d = Escape(text, i, where);
      }
      if (i >= text.size() || text[i] != '\'') throw Error(where, "unterminated character constant");
      ++i;
      t.kind = Token::kNumber;
      t.text = "'";
      t.value = static_cast<unsigned char>(d);
    } else {
      t.kind = Token::kPunct;
      t.text = std::string(1, c);
      for (const char *pair : kPairs)
        if (text.compare(i, 2, pair) == 0) t.text = pair;
      i += t.text.size();
    }
    out.push_back(std::move(t));
  }
}

}  // namespace qrc
