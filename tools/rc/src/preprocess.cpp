// The preprocessor: #include, object-like #define, #undef and the
// conditionals. Files with a C or C++ header extension contribute only their
// directives, so a script can include the headers its C++ code uses.
#include <cctype>
#include <map>

#include "internal.h"

namespace qrc {
namespace {

constexpr int kMaxIncludeDepth = 32;

struct Macro {
  bool function_like = false;
  std::vector<Token> body;
};

std::string Trim(const std::string &s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

bool IsHeader(const std::string &path) {
  auto dot = path.find_last_of('.');
  auto slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string ext = Upper(path.substr(dot + 1));
  return ext == "H" || ext == "HH" || ext == "HPP" || ext == "C";
}

class Preprocessor {
 public:
  Preprocessor(const Options &options, std::vector<std::string> &files) : options_(options), files_(files) {
    for (const Constant &c : PredefinedConstants()) {
      Token t;
      t.kind = Token::kNumber;
      t.text = std::to_string(c.value);
      t.value = c.value;
      t.is_long = c.is_long;
      macros_[c.name].body.push_back(t);
    }
  }

  void Run(const std::string &path, const std::string &text, int depth);
  std::vector<Token> &out() { return out_; }

 private:
  struct Conditional {
    bool parent_active;
    bool taking;  // this branch is being read
    bool taken;   // some branch of this conditional was read
    bool else_seen;
    Location where;
  };

  void Directive(const std::string &text, const Location &where, std::vector<Conditional> &conds, int depth);
  void Include(const std::string &rest, const Location &where, int depth, bool from_header);
  void Define(const std::string &rest, const Location &where);
  bool Evaluate(const std::string &rest, const Location &where);
  void Expand(const Token &t, const Location &use, std::vector<Token> &out);

  const Options &options_;
  std::vector<std::string> &files_;
  std::map<std::string, Macro> macros_;
  std::vector<std::string> expanding_;
  std::vector<Token> out_;
};

void Preprocessor::Run(const std::string &path, const std::string &text, int depth) {
  auto file = std::make_shared<const std::string>(path);
  bool header = IsHeader(path);
  std::vector<Conditional> conds;
  std::vector<Token> tokens;
  for (const Line &line : SplitLines(text)) {
    Location where{file, line.number};
    std::string trimmed = Trim(line.text);
    if (!trimmed.empty() && trimmed[0] == '#') {
      Directive(Trim(trimmed.substr(1)), where, conds, depth);
      continue;
    }
    bool active = conds.empty() || conds.back().taking;
    if (!active || header || trimmed.empty()) continue;
    tokens.clear();
    LexLine(trimmed, where, tokens);
    for (const Token &t : tokens) Expand(t, where, out_);
  }
  if (!conds.empty()) throw Error(conds.back().where, "#if without #endif");
}

void Preprocessor::Directive(const std::string &text, const Location &where, std::vector<Conditional> &conds,
                             int depth) {
  size_t n = 0;
  while (n < text.size() && (std::isalnum(static_cast<unsigned char>(text[n])) || text[n] == '_')) ++n;
  std::string name = text.substr(0, n);
  std::string rest = Trim(text.substr(n));
  bool active = conds.empty() || conds.back().taking;

  if (name == "if" || name == "ifdef" || name == "ifndef") {
    bool value = false;
    if (active) {
      if (name == "if") {
        value = Evaluate(rest, where);
      } else {
        std::vector<Token> t;
        LexLine(rest, where, t);
        if (t.size() != 1 || t[0].kind != Token::kIdent) throw Error(where, "#" + name + " needs one name");
        value = macros_.count(t[0].text) == (name == "ifdef" ? 1u : 0u);
      }
    }
    conds.push_back({active, active && value, active && value, false, where});
    return;
  }
  if (name == "elif" || name == "else" || name == "endif") {
    if (conds.empty()) throw Error(where, "#" + name + " without #if");
    Conditional &c = conds.back();
    if (name == "endif") {
      conds.pop_back();
      return;
    }
    if (c.else_seen) throw Error(where, "#" + name + " after #else");
    if (name == "else") {
      c.else_seen = true;
      c.taking = c.parent_active && !c.taken;
    } else {
      c.taking = c.parent_active && !c.taken && Evaluate(rest, where);
    }
    c.taken = c.taken || c.taking;
    return;
  }
  if (!active) return;
  if (name.empty() && rest.empty()) return;  // a lone '#'
  if (name == "include") {
    Include(rest, where, depth, IsHeader(*where.file));
  } else if (name == "define") {
    Define(rest, where);
  } else if (name == "undef") {
    macros_.erase(Trim(rest));
  } else if (name == "error") {
    throw Error(where, "#error " + rest);
  } else if (name != "pragma" && name != "line") {
    throw Error(where, "unknown directive #" + name);
  }
}

// A header may include the C library's headers (<stdint.h>); they hold
// nothing for a resource script and are skipped when not on the search path.
void Preprocessor::Include(const std::string &rest, const Location &where, int depth, bool from_header) {
  char close = rest.empty() ? 0 : rest[0] == '"' ? '"' : rest[0] == '<' ? '>' : 0;
  size_t end = close ? rest.find(close, 1) : std::string::npos;
  if (end == std::string::npos) throw Error(where, "#include expects \"file\" or <file>");
  std::string name = rest.substr(1, end - 1);
  if (depth >= kMaxIncludeDepth) throw Error(where, "#include nested too deeply");
  auto found = FindFile(name, *where.file, options_);
  if (!found && from_header && close == '>') return;
  if (!found) throw Error(where, "cannot open include file '" + name + "'");
  files_.push_back(found->first);
  Run(found->first, found->second, depth + 1);
}

void Preprocessor::Define(const std::string &rest, const Location &where) {
  size_t n = 0;
  while (n < rest.size() && (std::isalnum(static_cast<unsigned char>(rest[n])) || rest[n] == '_')) ++n;
  if (n == 0 || std::isdigit(static_cast<unsigned char>(rest[0]))) throw Error(where, "#define needs a name");
  Macro m;
  if (n < rest.size() && rest[n] == '(') {
    m.function_like = true;  // recorded so #ifdef sees it; never expanded
  } else {
    LexLine(rest.substr(n), where, m.body);
  }
  macros_[rest.substr(0, n)] = std::move(m);
}

bool Preprocessor::Evaluate(const std::string &rest, const Location &where) {
  std::vector<Token> raw, expanded;
  LexLine(rest, where, raw);
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i].kind == Token::kIdent && raw[i].text == "defined") {
      size_t j = i + 1;
      bool paren = j < raw.size() && raw[j].kind == Token::kPunct && raw[j].text == "(";
      if (paren) ++j;
      if (j >= raw.size() || raw[j].kind != Token::kIdent) throw Error(where, "defined needs a name");
      Token t;
      t.kind = Token::kNumber;
      t.where = where;
      t.value = macros_.count(raw[j].text) ? 1 : 0;
      t.text = std::to_string(t.value);
      if (paren && (j + 1 >= raw.size() || raw[j + 1].text != ")")) throw Error(where, "')' expected");
      i = paren ? j + 1 : j;
      expanded.push_back(t);
    } else {
      Expand(raw[i], where, expanded);
    }
  }
  // Names that are no macros count as 0, as in C.
  for (Token &t : expanded)
    if (t.kind == Token::kIdent) {
      t.kind = Token::kNumber;
      t.value = 0;
    }
  if (expanded.empty()) throw Error(where, "#if needs an expression");
  Token end;
  end.where = where;
  expanded.push_back(end);
  size_t pos = 0;
  Value v = Expr(expanded, pos).Parse();
  if (expanded[pos].kind != Token::kEnd) throw Error(where, "unexpected '" + expanded[pos].text + "' in #if");
  return v.v != 0;
}

void Preprocessor::Expand(const Token &t, const Location &use, std::vector<Token> &out) {
  if (t.kind == Token::kIdent) {
    auto it = macros_.find(t.text);
    bool busy = false;
    for (const std::string &e : expanding_) busy = busy || e == t.text;
    if (it != macros_.end() && !busy) {
      if (it->second.function_like)
        throw Error(use, "function-like macro '" + t.text + "' cannot be used in a resource script");
      expanding_.push_back(t.text);
      for (const Token &b : it->second.body) Expand(b, use, out);
      expanding_.pop_back();
      return;
    }
  }
  Token copy = t;
  copy.where = use;
  out.push_back(std::move(copy));
}

}  // namespace

std::vector<Token> Preprocess(const std::string &path, const Options &options, std::vector<std::string> &files) {
  auto text = options.read(path);
  if (!text) throw Error("cannot read '" + path + "'");
  files.push_back(path);
  Preprocessor p(options, files);
  p.Run(path, *text, 0);
  Token end;
  end.where.file = std::make_shared<const std::string>(path);
  end.where.line = 0;
  std::vector<Token> &out = p.out();
  if (!out.empty()) end.where = out.back().where;
  out.push_back(end);
  return std::move(out);
}

}  // namespace qrc
