// Builds SQLGRAM's keyword tables and each grammar's token declarations from
// the one source of words and tokens (keywords.txt, whose header tells its
// form):
//   sqlgram-keywords <keywords.txt> <output directory>
// writes kw<id>.bin for every table (its exact stored bytes), keywords.rc (the
// resource script that names them) and <grammar>_tokens.y for every grammar
// (the %token declarations for bison, with the words that carry each token).
#include <gen.h>
#include <win16/bytes.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using gen::Fail;

struct Token {
  std::string name;
  unsigned number = 0;
  std::vector<std::string> carried;  // every word that carries it in some table, first seen first
};

struct Grammar {
  std::string name;
  unsigned first = 0, last = 0;
  std::string unlisted;
  std::vector<Token> tokens;
  std::map<std::string, size_t> by_name;
  std::map<std::string, size_t> by_word;
};

struct Entry {
  std::string word;
  std::string token;  // WORD=TOKEN; empty for the word's own token
};

struct Table {
  unsigned id = 0;
  std::string grammar;
  std::vector<Entry> entries;
};

unsigned Number(const std::string &s) {
  if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) Fail("not a number: " + s);
  return static_cast<unsigned>(std::stoul(s));
}

// Token names are bison identifiers of our own convention: upper case.
void CheckName(const std::string &s) {
  if (s.empty() || !(s[0] == '_' || (s[0] >= 'A' && s[0] <= 'Z')) ||
      s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != std::string::npos)
    Fail("not a token name: " + s);
}

// Keywords are 2 to 17 characters of letters, digits, underscore and hyphen.
void CheckWord(const std::string &s) {
  bool ok = s.size() >= 2 && s.size() <= 17;
  for (char c : s)
    ok = ok && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-');
  if (!ok) Fail("not a keyword: " + s);
}

// The token a word carries when no token line names it.
std::string NameOf(const std::string &word) {
  std::string n = word;
  for (char &c : n) c = c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return n;
}

std::vector<std::string> Split(const std::string &line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

struct Source {
  std::vector<Grammar> grammars;
  std::vector<Table> tables;

  Grammar &GrammarNamed(const std::string &name) {
    for (Grammar &g : grammars)
      if (g.name == name) return g;
    Fail("no grammar " + name);
  }
};

class Reader {
 public:
  explicit Reader(Source &src) : src_(src) {}

  void Line(std::string line) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::vector<std::string> w = Split(line);
    if (w.empty()) return;
    bool continued = line[0] == ' ' || line[0] == '\t';
    if (w[0] == "grammar") {
      if (w.size() != 5) Fail("grammar NAME FIRST LAST UNLISTED");
      for (const Grammar &g : src_.grammars)
        if (g.name == w[1]) Fail("grammar " + w[1] + " twice");
      Grammar g;
      g.name = w[1];
      g.first = Number(w[2]);
      g.last = Number(w[3]);
      g.unlisted = w[4];
      if (g.first < 257 || g.last > 0xFFFF || g.first > g.last) Fail("token range " + w[2] + " to " + w[3]);
      src_.grammars.push_back(g);
      table_ = nullptr;
      token_ = nullptr;
    } else if (w[0] == "table") {
      if (w.size() != 3) Fail("table ID GRAMMAR");
      Table t;
      t.id = Number(w[1]);
      if (t.id == 0 || t.id > 0xFFFF) Fail("table id " + w[1]);
      for (const Table &other : src_.tables)
        if (other.id == t.id) Fail("table " + w[1] + " twice");
      t.grammar = src_.GrammarNamed(w[2]).name;
      src_.tables.push_back(t);
      table_ = &src_.tables.back();
      token_ = nullptr;
    } else if (table_) {
      for (const std::string &item : w) Word(item);
    } else if (continued && token_) {
      for (const std::string &word : w) TokenWord(word);
    } else if (!src_.grammars.empty() && w.size() >= 2) {
      TokenLine(w);
    } else {
      Fail("neither a grammar, a token nor a table line");
    }
  }

 private:
  void TokenLine(const std::vector<std::string> &w) {
    Grammar &g = src_.grammars.back();
    Token t;
    t.name = w[0];
    CheckName(t.name);
    t.number = Number(w[1]);
    if (t.number < g.first || t.number > g.last) Fail(t.name + ": " + w[1] + " is outside the grammar's tokens");
    if (g.by_name.count(t.name)) Fail("token " + t.name + " twice");
    for (const Token &other : g.tokens)
      if (other.number == t.number) Fail(t.name + ": " + w[1] + " is " + other.name + "'s number");
    g.by_name[t.name] = g.tokens.size();
    g.tokens.push_back(t);
    token_ = &g.tokens.back();
    for (size_t i = 2; i < w.size(); ++i) TokenWord(w[i]);
  }

  void TokenWord(const std::string &word) {
    CheckWord(word);
    Grammar &g = src_.grammars.back();
    if (g.by_word.count(word)) Fail(word + " is named by two tokens");
    g.by_word[word] = g.by_name.at(token_->name);
  }

  void Word(const std::string &item) {
    Entry e;
    if (auto eq = item.find('='); eq != std::string::npos) {
      e.word = item.substr(0, eq);
      e.token = item.substr(eq + 1);
      CheckName(e.token);
    } else {
      e.word = item;
    }
    CheckWord(e.word);
    for (const Entry &other : table_->entries)
      if (other.word == e.word) Fail(e.word + " twice in table " + std::to_string(table_->id));
    table_->entries.push_back(e);
  }

  Source &src_;
  Table *table_ = nullptr;
  Token *token_ = nullptr;
};

// Every word's token, checked once the whole source is read.
Token &Resolve(Grammar &g, const Entry &e) {
  std::string name = e.token;
  if (name.empty()) {
    auto listed = g.by_word.find(e.word);
    name = listed != g.by_word.end() ? g.tokens[listed->second].name : NameOf(e.word);
  }
  auto it = g.by_name.find(name);
  if (it == g.by_name.end()) Fail(e.word + ": grammar " + g.name + " has no token " + name);
  return g.tokens[it->second];
}

void Check(Source &src) {
  for (Grammar &g : src.grammars) {
    if (!g.by_name.count(g.unlisted)) Fail("grammar " + g.name + " has no token " + g.unlisted);
    // A word named on one token's line must not also be the name of another.
    for (const auto &[word, index] : g.by_word) {
      auto same = g.by_name.find(NameOf(word));
      if (same != g.by_name.end() && same->second != index)
        Fail(word + " is named by " + g.tokens[index].name + " but is the word of " + same->first);
    }
  }
}

std::string TableBytes(Source &src, const Table &t) {
  Grammar &g = src.GrammarNamed(t.grammar);
  std::vector<uint8_t> b;
  win16::ByteWriter out(b);
  for (const Entry &e : t.entries) {
    Token &token = Resolve(g, e);
    if (std::find(token.carried.begin(), token.carried.end(), e.word) == token.carried.end())
      token.carried.push_back(e.word);
    out.CString(e.word);
    out.U16(static_cast<uint16_t>(token.number));
  }
  out.U8(0);
  out.U16(static_cast<uint16_t>(g.tokens[g.by_name.at(g.unlisted)].number));
  out.PadTo(16);
  return std::string(b.begin(), b.end());
}

std::string TokenDeclarations(const Grammar &g) {
  std::string s = "/* Generated from keywords.txt by sqlgram-keywords; do not edit.\n * The named tokens of grammar " +
                  g.name + " (" + std::to_string(g.first) + " to " + std::to_string(g.last) +
                  ") and the keywords that carry them. */\n";
  std::map<unsigned, const Token *> by_number;
  for (const Token &t : g.tokens) by_number[t.number] = &t;
  for (const auto &[number, t] : by_number) {
    s += "%token " + t->name + " " + std::to_string(number);
    std::string words;
    for (const std::string &w : t->carried)
      if (NameOf(w) != t->name || t->carried.size() > 1) words += " " + w;
    if (t->name == g.unlisted) words = " any word no keyword table lists";
    if (!words.empty()) s += " /*" + words + " */";
    s += "\n";
  }
  return s;
}

}  // namespace

int main(int argc, char **argv) {
  return gen::Main("sqlgram-keywords", "<keywords.txt> <output directory>", argc, argv, 2,
                   [](const std::vector<std::string> &args) {
                     fs::path source = args[0], out = args[1];
                     Source src;
                     Reader reader(src);
                     int line_no = 0;
                     for (const std::string &line : gen::ReadLines(source)) {
                       ++line_no;
                       try {
                         reader.Line(line);
                       } catch (const std::exception &e) {
                         gen::FailAt(source, line_no, e.what());
                       }
                     }
                     Check(src);
                     fs::create_directories(out);
                     std::string rc = "// Generated from keywords.txt by sqlgram-keywords; do not edit.\n";
                     for (const Table &t : src.tables) {
                       std::string file = "kw" + std::to_string(t.id) + ".bin", bytes;
                       try {
                         bytes = TableBytes(src, t);
                       } catch (const std::exception &e) {
                         Fail("table " + std::to_string(t.id) + ": " + e.what());
                       }
                       gen::WriteIfChanged(out / file, bytes);
                       rc += std::to_string(t.id) + " RCDATA \"" + file + "\"\n";
                     }
                     gen::WriteIfChanged(out / "keywords.rc", rc);
                     for (const Grammar &g : src.grammars)
                       gen::WriteIfChanged(out / (g.name + "_tokens.y"), TokenDeclarations(g));
                   });
}
