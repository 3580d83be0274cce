// Builds the data blocks of APPRES and APPRES2 from the tables in
// resources/data:
//   appres-data-gen <data directory>
// reads presets.tab, lists.tab, export_tables.tab and index_scripts.tab (each
// describes its lines at its top) and writes into the current directory one
// resource script per library and kind, holding each block's bytes inline:
//   appres_presets.rc, appres_lists.rc                   (APPRES)
//   appres2_presets.rc, appres2_lists.rc,
//   appres2_export_tables.rc, appres2_index_scripts.rc   (APPRES2)
// Every block is zero-padded to a multiple of 16 bytes.
#include <qorva/appres_data.h>
#include <win16/bytes.h>

#include <map>
#include <string>
#include <vector>

#include "gen.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

using gen::Fail;

// One line of a table: its words (a "quoted text" is one word, without its
// quotes), whether it was indented, and where it stands for messages.
struct Line {
  std::vector<std::string> words;
  bool indented = false;
  std::string where;
  std::string text;  // the line, trimmed
  std::string rest;  // the line after its first word, trimmed
};

std::string Trim(const std::string &s) {
  size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The lines of a table, without empty lines and # comment lines.
std::vector<Line> ReadTable(const fs::path &p) {
  std::vector<Line> lines;
  int number = 0;
  for (const std::string &text : gen::ReadLines(p)) {
    ++number;
    if (Trim(text).empty() || Trim(text)[0] == '#') continue;
    Line line;
    line.where = p.filename().string() + ":" + std::to_string(number);
    line.indented = text[0] == ' ' || text[0] == '\t';
    try {
      for (std::string word : gen::Words(text)) {
        if (word.size() >= 2 && word.front() == '"') word = word.substr(1, word.size() - 2);
        line.words.push_back(word);
      }
    } catch (const gen::Error &e) {
      Fail(line.where + ": " + e.what());
    }
    line.text = Trim(text);
    size_t space = line.text.find_first_of(" \t");
    line.rest = space == std::string::npos ? "" : Trim(line.text.substr(space));
    lines.push_back(std::move(line));
  }
  return lines;
}

WORD Number(const std::string &s, const Line &at) {
  try {
    return static_cast<WORD>(gen::Number(s, 0xFFFF));
  } catch (const gen::Error &e) {
    Fail(at.where + ": " + e.what());
  }
}

void Expect(bool ok, const Line &at, const std::string &form) {
  if (!ok) Fail(at.where + ": expected " + form);
}

// A block on its way into a resource script.
struct Block {
  std::string name;     // a number or a resource name
  std::string comment;  // one line above it in the script
  Bytes bytes;
};

// The resource scripts being written, by file name.
using Scripts = std::map<std::string, std::vector<Block>>;

void Add(Scripts &scripts, const std::string &file, std::string name, std::string comment, Bytes bytes) {
  win16::ByteWriter(bytes).PadTo(APPRES_DATA_ALIGNMENT);
  scripts[file].push_back({std::move(name), std::move(comment), std::move(bytes)});
}

std::string LibraryPrefix(const std::string &library, const Line &at) {
  if (library == "APPRES") return "appres_";
  if (library == "APPRES2") return "appres2_";
  Fail(at.where + ": library must be APPRES or APPRES2: " + library);
}

// ---- presets.tab ----

void Presets(const fs::path &dir, Scripts &scripts) {
  std::map<std::string, std::vector<WORD>> closing;
  struct Pending {
    WORD id;
    std::string file, report;
    appres::Preset preset;
  };
  std::vector<Pending> presets;
  for (const Line &l : ReadTable(dir / "presets.tab")) {
    const auto &w = l.words;
    if (!l.indented && w[0] == "closing") {
      Expect(w.size() >= 3, l, "closing <report> <control>...");
      for (size_t i = 2; i < w.size(); ++i) closing[w[1]].push_back(Number(w[i], l));
    } else if (!l.indented && w[0] == "preset") {
      Expect(w.size() == 7 && (w[5] == "0" || w[5] == "1"), l,
             "preset <id> <library> <name> <report> <0 or 1> \"<title>\"");
      Pending p{Number(w[1], l), LibraryPrefix(w[2], l) + "presets.rc", w[4], {}};
      p.preset.name = w[3];
      p.preset.title = w[6];
      p.preset.after_end = Number(w[5], l);
      presets.push_back(std::move(p));
    } else if (l.indented && !presets.empty()) {
      Expect(w.size() == 3 || w.size() == 6, l, "<control> <group> [<enable> <check> <third>] \"<text>\"");
      REPORT_PRESET_OPTION o{Number(w[0], l), Number(w[1], l), 1, 1, 1};
      if (w.size() == 6) {
        o.enable = Number(w[2], l);
        o.check = Number(w[3], l);
        o.third = Number(w[4], l);
      }
      if (o.control == 0) Fail(l.where + ": a control identifier is never 0");
      presets.back().preset.options.push_back(o);
    } else {
      Fail(l.where + ": expected closing, preset or an option line");
    }
  }
  for (Pending &p : presets) {
    auto it = closing.find(p.report);
    if (it == closing.end()) Fail("presets.tab: no closing records for report " + p.report);
    for (WORD control : it->second) p.preset.options.push_back({control, PRESET_GROUP_NONE, 0, 1, 1});
    Bytes bytes;
    win16::ByteWriter out(bytes);
    appres::WritePreset(out, p.preset);
    Add(scripts, p.file, std::to_string(p.id), p.preset.name + " " + p.preset.title, std::move(bytes));
  }
}

// ---- lists.tab ----

std::vector<std::string> CommaList(const std::string &text) {
  std::vector<std::string> items;
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) items.push_back(Trim(item));
  return items;
}

void Lists(const fs::path &dir, Scripts &scripts) {
  struct Pending {
    WORD id;
    std::string file;
    bool kinds;
    std::vector<std::string> texts;
    std::vector<appres::TemplateKind> entries;
  };
  std::vector<Pending> lists;
  for (const Line &l : ReadTable(dir / "lists.tab")) {
    const auto &w = l.words;
    if (!l.indented) {
      Expect(w.size() == 3 && (w[0] == "texts" || w[0] == "kinds"), l, "texts|kinds <id> <library>");
      lists.push_back({Number(w[1], l), LibraryPrefix(w[2], l) + "lists.rc", w[0] == "kinds", {}, {}});
      continue;
    }
    if (lists.empty()) Fail(l.where + ": a list line before texts or kinds");
    Pending &list = lists.back();
    if (!list.kinds) {
      list.texts.push_back(l.text);
    } else if (w[0] == "events") {
      // events <first code> <event>, ...; then actions <action>, ...
      Expect(w.size() >= 3, l, "events <first code> <event>, ...");
      WORD code = Number(w[1], l);
      std::string after_code = Trim(l.rest.substr(w[1].size()));
      for (const std::string &event : CommaList(after_code)) list.entries.push_back({event, code++});
    } else if (w[0] == "actions") {
      std::vector<std::string> actions = CommaList(l.rest);
      std::vector<appres::TemplateKind> events;
      events.swap(list.entries);
      if (events.empty()) Fail(l.where + ": actions before events");
      WORD code = events.front().code;
      for (const appres::TemplateKind &event : events)
        for (const std::string &action : actions) list.entries.push_back({event.name + " " + action, code++});
    } else {
      Expect(w.size() >= 2 && !l.rest.empty(), l, "<code> <name>");
      list.entries.push_back({l.rest, Number(w[0], l)});
    }
  }
  for (const Pending &list : lists) {
    Bytes bytes;
    win16::ByteWriter out(bytes);
    if (list.kinds)
      appres::WriteTemplateKinds(out, list.entries);
    else
      appres::WriteTextList(out, list.texts);
    Add(scripts, list.file, std::to_string(list.id), list.kinds ? "template kinds" : "texts", std::move(bytes));
  }
}

// ---- export_tables.tab ----

// N12, Cw, M10 or M255: the five words of a column record.
EXPORT_COLUMN_HEAD Form(const std::string &form, const Line &at) {
  if (form.size() < 2 || (form[0] != 'N' && form[0] != 'C' && form[0] != 'M'))
    Fail(at.where + ": expected a form N<width>, C<width> or M<width>: " + form);
  WORD width = Number(form.substr(1), at);
  if (form[0] == 'N') return {EXPORT_VALUE_NUMBER, SERVER_KIND_NUMERIC, 0, width, 0};
  return {EXPORT_VALUE_TEXT, form[0] == 'C' ? WORD{SERVER_KIND_CHARACTER} : WORD{SERVER_KIND_MEMO}, 0, width, 0};
}

void ExportTables(const fs::path &dir, Scripts &scripts) {
  struct Definition {
    std::string name, comment;
    std::vector<appres::ExportColumn> columns;
  };
  std::vector<Definition> definitions;
  std::vector<std::pair<std::string, std::string>> same;  // (copy, original)
  bool pair = false;  // the last header was a pair: column lines fill its last two definitions
  for (const Line &l : ReadTable(dir / "export_tables.tab")) {
    const auto &w = l.words;
    if (!l.indented) {
      pair = w[0] == "pair";
      if (pair) {
        Expect(w.size() == 4, l, "pair <long-name id> <xBase id> <table>");
        definitions.push_back({std::to_string(Number(w[1], l)), w[3] + ", long names", {}});
        definitions.push_back({std::to_string(Number(w[2], l)), w[3] + ", xBase names", {}});
      } else if ((w[0] == "long" || w[0] == "xbase") && w.size() == 2) {
        definitions.push_back({w[1], w[0] == "long" ? "long names" : "xBase names", {}});
      } else if (w[0] == "same" && w.size() == 3) {
        same.emplace_back(std::to_string(Number(w[1], l)), std::to_string(Number(w[2], l)));
      } else {
        Fail(l.where + ": expected pair, long, xbase or same");
      }
      continue;
    }
    if (definitions.empty()) Fail(l.where + ": a column line before its definition");
    if (pair) {
      Expect(w.size() == 3 || w.size() == 4, l, "<long name> <form> <xBase name> [<xBase form>]");
      EXPORT_COLUMN_HEAD head = Form(w[1], l);
      definitions[definitions.size() - 2].columns.push_back({head, w[0]});
      definitions.back().columns.push_back({w.size() == 4 ? Form(w[3], l) : head, w[2]});
    } else {
      Expect(w.size() == 2, l, "<name> <form>");
      definitions.back().columns.push_back({Form(w[1], l), w[0]});
    }
  }
  std::map<std::string, Bytes> written;
  for (const Definition &d : definitions) {
    Bytes bytes;
    win16::ByteWriter out(bytes);
    appres::WriteExportDefinition(out, d.columns);
    written[d.name] = bytes;
    Add(scripts, "appres2_export_tables.rc", d.name, d.comment + ", " + std::to_string(d.columns.size()) + " columns",
        std::move(bytes));
  }
  for (const auto &[copy, original] : same) {
    auto it = written.find(original);
    if (it == written.end()) Fail("export_tables.tab: same " + copy + " " + original + ": no definition " + original);
    Add(scripts, "appres2_export_tables.rc", copy, "the same bytes as " + original, it->second);
  }
}

// ---- index_scripts.tab ----

void IndexScripts(const fs::path &dir, Scripts &scripts) {
  struct Script {
    std::string id;
    bool compound;
    std::string closing;
  };
  struct Table {
    std::string name, key, unique_key;
  };
  std::vector<Script> forms;
  std::vector<Table> tables;
  const std::string file = "appres2_index_scripts.rc";
  for (const Line &l : ReadTable(dir / "index_scripts.tab")) {
    const auto &w = l.words;
    if (!l.indented && w[0] == "script") {
      Expect(w.size() >= 4 && (w[2] == "single" || w[2] == "compound"), l,
             "script <id> single|compound <closing comment line>");
      std::string after = Trim(l.rest.substr(l.rest.find(w[2]) + w[2].size()));
      forms.push_back({std::to_string(Number(w[1], l)), w[2] == "compound", after});
    } else if (!l.indented && w[0] == "text") {
      Expect(w.size() == 3, l, "text <id> <file>");
      std::string text = gen::ReadFile(dir / w[2]);
      if (text.find('\0') != std::string::npos) Fail(l.where + ": " + w[2] + " holds a zero byte");
      Bytes bytes;
      win16::ByteWriter(bytes).CString(text);
      Add(scripts, file, std::to_string(Number(w[1], l)), "the text of " + w[2], std::move(bytes));
    } else if (!l.indented) {
      Expect(w.size() == 2, l, "<table> <key>");
      tables.push_back({w[0], w[1] == "-" ? "" : w[1], ""});
    } else {
      Expect(w.size() == 1 && !tables.empty() && tables.back().unique_key.empty(), l, "the table's unique key");
      tables.back().unique_key = w[0];
    }
  }
  for (const Script &s : forms) {
    std::string text = "\n";
    for (const Table &t : tables) {
      if (t.unique_key.empty()) Fail("index_scripts.tab: table " + t.name + " has no unique key");
      if (!s.compound && t.key.empty()) continue;
      text += "\nUSE " + t.name + "\n";
      if (!t.key.empty()) text += "INDEX ON " + t.key + (s.compound ? " TAG " : " TO ") + t.name + "\n";
      if (s.compound) text += "INDEX ON " + t.unique_key + " TAG " + t.name + "PK UNIQUE\n";
    }
    text += s.closing + "\nUSE\n";
    Bytes bytes;
    win16::ByteWriter(bytes).CString(text);
    Add(scripts, file, s.id, s.compound ? "compound tags" : "single-file indexes", std::move(bytes));
  }
}

// ---- Output ----

// The bytes as string literals of the resource script: printable characters
// as they are, line feeds as \n (a literal ends after each), the others as
// \xhh.
std::string Literals(const Bytes &bytes) {
  std::string out, literal;
  auto flush = [&](bool last) {
    out += "    \"" + literal + (last ? "\"\n" : "\",\n");
    literal.clear();
  };
  for (size_t i = 0; i < bytes.size(); ++i) {
    uint8_t c = bytes[i];
    if (c == '"' || c == '\\') {
      literal += '\\';
      literal += static_cast<char>(c);
    } else if (c == '\n') {
      literal += "\\n";
    } else if (c >= 0x20 && c < 0x7F) {
      literal += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      literal += hex;
    }
    if (i + 1 < bytes.size() && (c == '\n' || literal.size() >= 96)) flush(false);
  }
  flush(true);
  return out;
}

void Write(const std::string &file, const std::vector<Block> &blocks, const std::string &source) {
  std::string text = "// Generated by appres-data-gen from resources/data/" + source + "; do not edit.\n";
  for (const Block &b : blocks)
    text += "\n// " + b.comment + "\n" + b.name + " RCDATA\nBEGIN\n" + Literals(b.bytes) + "END\n";
  gen::WriteIfChanged(file, text);
}

}  // namespace

int main(int argc, char **argv) {
  return gen::Main("appres-data-gen", "<data directory>", argc, argv, 1, [](const std::vector<std::string> &args) {
    const fs::path dir = args[0];
    Scripts scripts;
    Presets(dir, scripts);
    Lists(dir, scripts);
    ExportTables(dir, scripts);
    IndexScripts(dir, scripts);
    const std::pair<const char *, const char *> files[] = {
        {"appres_presets.rc", "presets.tab"},
        {"appres_lists.rc", "lists.tab"},
        {"appres2_presets.rc", "presets.tab"},
        {"appres2_lists.rc", "lists.tab"},
        {"appres2_export_tables.rc", "export_tables.tab"},
        {"appres2_index_scripts.rc", "index_scripts.tab"},
    };
    for (const auto &[file, source] : files) Write(file, scripts[file], source);
  });
}
