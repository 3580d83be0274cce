// Builds TEMPLIB's data resources from the manifest and the texts beside it:
//   templib-gen <manifest> <output directory>
// writes <id>.bin for every resource (its exact stored bytes) and TEMPLIB.rc,
// the resource script that names them. Paths in the manifest are relative to
// the manifest's folder.
//
// Manifest lines (# starts a comment line):
//   <id> header <word>
//   <id> template <code> <name> <body> [cut]
//        name: "text" or @file (the file's bytes); body: a file, - for an
//        empty body, or placeholder:<file> (the file with @KIND@ replaced by
//        the name); cut: the record stops where its data stops, so its code
//        word is left incomplete
//   <id> help <file> <family> <first index> <last index>
//   <id> scope <file>
//   <id> scopehelp <file>
//   <id> map <file>
#include <gen.h>
#include <win16/bytes.h>

#include <algorithm>
#include <cstdint>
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

using Bytes = std::vector<uint8_t>;
using gen::Fail;
using gen::ReadFile;
using gen::Words;

unsigned Number(const std::string &s) { return static_cast<unsigned>(gen::Number(s)); }

void Word(Bytes &b, unsigned v) {
  if (v > 0xFFFF) Fail("word out of range: " + std::to_string(v));
  win16::ByteWriter(b).U16(static_cast<uint16_t>(v));
}

void Dword(Bytes &b, unsigned long v) { win16::ByteWriter(b).U32(static_cast<uint32_t>(v)); }

void Text(Bytes &b, const std::string &t) {
  if (t.find('\0') != std::string::npos) Fail("text holds a zero byte");
  win16::ByteWriter(b).CString(t);
}

void Pad(Bytes &b) { win16::ByteWriter(b).PadTo(16); }

std::string Join(const std::vector<std::string> &lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
  return out;
}

Bytes TemplateRecord(const fs::path &dir, const std::vector<std::string> &w) {
  if (w.size() < 5 || w.size() > 6 || (w.size() == 6 && w[5] != "cut")) Fail("template: <code> <name> <body> [cut]");
  unsigned code = Number(w[2]);
  std::string name = w[3];
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
    name = name.substr(1, name.size() - 2);
  else if (name.size() > 1 && name.front() == '@')
    name = ReadFile(dir / name.substr(1));
  else
    Fail("template name must be \"text\" or @file: " + name);
  std::string body;
  const std::string placeholder = "placeholder:";
  if (w[4].rfind(placeholder, 0) == 0) {
    body = ReadFile(dir / w[4].substr(placeholder.size()));
    size_t at = body.find("@KIND@");
    if (at == std::string::npos) Fail("placeholder without @KIND@: " + w[4]);
    body.replace(at, 6, name);
  } else if (w[4] != "-") {
    body = ReadFile(dir / w[4]);
  }
  Bytes b;
  Text(b, name);
  Text(b, body);
  size_t data = b.size();
  Word(b, code);
  Pad(b);
  if (w.size() == 6) {
    // A cut record ends with the 16-byte unit that holds its data; its code
    // word must not fit there, or the record would not be cut.
    size_t keep = (data + 15) / 16 * 16;
    if (keep >= data + 2) Fail("cut record whose code word fits: " + w[0]);
    b.resize(keep);
  }
  return b;
}

struct HelpEntry {
  std::string name, form, help, example;
};

// The macro help source: records opened by "== <index> <name>", with "form",
// "help" (one per line) and "example" lines; "variant <family>..." starts the
// fields that those families use instead, "empty <family>..." clears all three
// for them.
struct HelpSource {
  std::map<unsigned, HelpEntry> base;
  std::map<std::pair<unsigned, unsigned>, HelpEntry> variant;  // (index, family)
};

HelpSource ReadHelp(const fs::path &p) {
  HelpSource src;
  HelpEntry *cur = nullptr;
  // The entries the current block writes to, and the help lines it has given;
  // a block that gives help lines replaces the whole help text.
  std::vector<HelpEntry *> targets;
  std::vector<std::string> help;
  bool has_help = false;
  auto flush = [&] {
    if (has_help)
      for (HelpEntry *t : targets) t->help = Join(help);
    targets.clear();
    help.clear();
    has_help = false;
  };
  unsigned index = 0;
  for (const std::string &line : gen::ReadLines(p)) {
    if (line.empty() || line[0] == '#') continue;
    auto key_end = line.find(' ');
    std::string key = line.substr(0, key_end);
    std::string rest = key_end == std::string::npos ? "" : line.substr(key_end + 1);
    if (key == "==") {
      flush();
      auto sp = rest.find(' ');
      if (sp == std::string::npos) Fail("help record without a name: " + line);
      index = Number(rest.substr(0, sp));
      if (src.base.count(index)) Fail("help index twice: " + line);
      cur = &src.base[index];
      cur->name = rest.substr(sp + 1);
      targets = {cur};
    } else if (!cur) {
      Fail("help field before a record: " + line);
    } else if (key == "variant" || key == "empty") {
      flush();
      std::istringstream fams(rest);
      unsigned fam;
      while (fams >> fam) {
        auto k = std::make_pair(index, fam);
        if (src.variant.count(k)) Fail("variant twice: " + line);
        HelpEntry &v = src.variant[k] = *cur;
        if (key == "empty") v.form = v.help = v.example = "";
        targets.push_back(&v);
      }
      if (targets.empty()) Fail("variant without families: " + line);
    } else if (key == "form" || key == "example") {
      for (HelpEntry *t : targets) (key == "form" ? t->form : t->example) = rest;
    } else if (key == "help") {
      help.push_back(rest);
      has_help = true;
    } else {
      Fail("unknown help field: " + line);
    }
  }
  flush();
  return src;
}

Bytes HelpResource(const fs::path &dir, const std::vector<std::string> &w) {
  if (w.size() != 6) Fail("help: <file> <family> <first> <last>");
  static std::map<fs::path, HelpSource> cache;
  fs::path file = dir / w[2];
  if (!cache.count(file)) cache[file] = ReadHelp(file);
  const HelpSource &src = cache[file];
  unsigned family = Number(w[3]), first = Number(w[4]), last = Number(w[5]);
  Bytes b;
  for (unsigned i = first; i <= last; ++i) {
    auto it = src.base.find(i);
    if (it == src.base.end()) Fail("no help record for index " + std::to_string(i));
    auto v = src.variant.find({i, family});
    const HelpEntry &e = v != src.variant.end() ? v->second : it->second;
    Text(b, e.name);
    Word(b, i);
    Text(b, e.form);
    Text(b, e.help);
    Text(b, e.example);
  }
  Text(b, "");
  Word(b, 141);
  Pad(b);
  return b;
}

Bytes ScopeResource(const fs::path &file) {
  Bytes b;
  for (const std::string &line : gen::ReadLines(file)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string index, mask;
    if (!(in >> index >> mask)) Fail("scope line: " + line);
    Word(b, Number(index));
    Word(b, Number(mask));
  }
  Word(b, 141);
  Word(b, 0);
  Pad(b);
  return b;
}

// "bit <n>" opens a record; each following "|" line is one line of its text.
Bytes ScopeHelpResource(const fs::path &file) {
  Bytes b;
  bool open = false;
  std::vector<std::string> text;
  auto flush = [&] {
    if (open) Text(b, Join(text));
    text.clear();
  };
  for (const std::string &line : gen::ReadLines(file)) {
    if (line.rfind("bit ", 0) == 0) {
      flush();
      Word(b, Number(line.substr(4)));
      open = true;
    } else if (!line.empty() && line[0] == '|' && open) {
      text.push_back(line.substr(1));
    } else if (!line.empty() && line[0] != '#') {
      Fail("scope help line: " + line);
    }
  }
  flush();
  Pad(b);
  return b;
}

// "<row> <flags> <text>" for rows 0 to 53 in order; the text is the rest of
// the line and may be empty.
Bytes MapResource(const fs::path &file) {
  Bytes b;
  unsigned row = 0;
  for (const std::string &line : gen::ReadLines(file)) {
    if (line.empty() || line[0] == '#') continue;
    size_t a = line.find(' ');
    if (a == std::string::npos) Fail("map line: " + line);
    size_t c = line.find(' ', a + 1);
    std::string flags = line.substr(a + 1, c == std::string::npos ? std::string::npos : c - a - 1);
    if (Number(line.substr(0, a)) != row) Fail(file.string() + ": row out of order: " + line);
    Text(b, c == std::string::npos ? "" : line.substr(c + 1));
    Dword(b, Number(flags));
    ++row;
  }
  if (row != 54) Fail(file.string() + ": a map has 54 rows");
  Pad(b);
  return b;
}

}  // namespace

int main(int argc, char **argv) {
  return gen::Main("templib-gen", "<manifest> <output directory>", argc, argv, 2,
                   [](const std::vector<std::string> &args) {
                     fs::path manifest = args[0], out = args[1];
                     fs::path dir = manifest.parent_path();
                     fs::create_directories(out);
                     std::map<unsigned, Bytes> resources;
                     int line_no = 0;
                     for (const std::string &line : gen::ReadLines(manifest)) {
                       ++line_no;
                       if (line.empty() || line[0] == '#') continue;
                       try {
                         std::vector<std::string> w = Words(line);
                         if (w.size() < 2) Fail("too few words");
                         unsigned id = Number(w[0]);
                         if (resources.count(id)) Fail("identifier twice");
                         Bytes b;
                         const std::string &kind = w[1];
                         if (kind == "header" && w.size() == 3) {
                           Word(b, Number(w[2]));
                           Pad(b);
                         } else if (kind == "template") {
                           b = TemplateRecord(dir, w);
                         } else if (kind == "help") {
                           b = HelpResource(dir, w);
                         } else if (kind == "scope" && w.size() == 3) {
                           b = ScopeResource(dir / w[2]);
                         } else if (kind == "scopehelp" && w.size() == 3) {
                           b = ScopeHelpResource(dir / w[2]);
                         } else if (kind == "map" && w.size() == 3) {
                           b = MapResource(dir / w[2]);
                         } else {
                           Fail("unknown entry");
                         }
                         resources[id] = b;
                       } catch (const std::exception &e) {
                         gen::FailAt(manifest, line_no, e.what());
                       }
                     }
                     std::string rc = "// Generated by templib-gen from the template manifest; do not edit.\n";
                     for (auto &[id, bytes] : resources) {
                       std::string file = std::to_string(id) + ".bin";
                       gen::WriteIfChanged(out / file, bytes);
                       rc += std::to_string(id) + " RCDATA MOVEABLE PURE DISCARDABLE \"" + file + "\"\n";
                     }
                     gen::WriteIfChanged(out / "TEMPLIB.rc", rc);
                   });
}
