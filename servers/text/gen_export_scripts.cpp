// Build-time generator of TEXTSERV's export scripts. Reads the table of
// (resource, table, column, type, not-null) rows and writes the two RCDATA
// resources: each a run of zero-terminated scripts ended by an empty text.
//
//   gen_export_scripts TABLE.tab OUT_12014.bin OUT_12015.bin
//
// A script is laid out as
//   /*
//   CREATE TABLE <table>
//         (<column padded to 25><type>[ NOT NULL],
//          <column padded to 25><type>[ NOT NULL]
//   );
//   */
// with every line ended by a line feed.
#include <gen.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kNameField = 25;

struct Column {
  std::string name, type;
  bool not_null;
};

struct Script {
  std::string resource, table;
  std::vector<Column> columns;
};

std::string Render(const Script &s) {
  std::string out = "/*\nCREATE TABLE " + s.table + "\n";
  for (size_t i = 0; i < s.columns.size(); ++i) {
    const Column &c = s.columns[i];
    out += i == 0 ? "      (" : "       ";
    out += c.name + std::string(kNameField - c.name.size(), ' ') + c.type;
    if (c.not_null) out += " NOT NULL";
    if (i + 1 < s.columns.size()) out += ",";
    out += "\n";
  }
  out += ");\n*/\n";
  return out;
}

void Read(const gen::fs::path &path, std::vector<Script> &scripts) {
  int number = 0;
  for (const std::string &line : gen::ReadLines(path)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string resource, table, rest;
    Column c;
    words >> resource >> table >> c.name >> c.type;
    std::getline(words, rest);
    c.not_null = rest == " NOT NULL";
    if (c.type.empty() || (!rest.empty() && !c.not_null))
      gen::FailAt(path, number, "expected: resource table column type [NOT NULL]");
    if (c.name.size() >= kNameField)
      gen::FailAt(path, number, "column name longer than " + std::to_string(kNameField - 1));
    if (scripts.empty() || scripts.back().table != table || scripts.back().resource != resource)
      scripts.push_back({resource, table, {}});
    scripts.back().columns.push_back(c);
  }
}

void Write(const gen::fs::path &path, const std::vector<Script> &scripts, const std::string &resource) {
  std::string bytes;
  for (const Script &s : scripts)
    if (s.resource == resource) bytes += Render(s) + '\0';
  bytes += '\0';  // the empty text that ends the run
  gen::WriteIfChanged(path, bytes);
}

}  // namespace

int main(int argc, char **argv) {
  return gen::Main("gen_export_scripts", "TABLE.tab OUT_12014.bin OUT_12015.bin", argc, argv, 3,
                   [](const std::vector<std::string> &args) {
                     std::vector<Script> scripts;
                     Read(args[0], scripts);
                     Write(args[1], scripts, "12014");
                     Write(args[2], scripts, "12015");
                   });
}
