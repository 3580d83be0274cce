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
#include <cstdio>
#include <fstream>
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

bool Fail(const std::string &what) {
  std::fprintf(stderr, "gen_export_scripts: %s\n", what.c_str());
  return false;
}

bool Read(const char *path, std::vector<Script> &scripts) {
  std::ifstream in(path);
  if (!in) return Fail(std::string("cannot read ") + path);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string resource, table, rest;
    Column c;
    words >> resource >> table >> c.name >> c.type;
    std::getline(words, rest);
    c.not_null = rest == " NOT NULL";
    std::string where = std::string(path) + ":" + std::to_string(number) + ": ";
    if (c.type.empty() || (!rest.empty() && !c.not_null)) return Fail(where + "expected: resource table column type [NOT NULL]");
    if (c.name.size() >= kNameField) return Fail(where + "column name longer than " + std::to_string(kNameField - 1));
    if (scripts.empty() || scripts.back().table != table || scripts.back().resource != resource)
      scripts.push_back({resource, table, {}});
    scripts.back().columns.push_back(c);
  }
  return true;
}

bool Write(const char *path, const std::vector<Script> &scripts, const std::string &resource) {
  std::string bytes;
  for (const Script &s : scripts)
    if (s.resource == resource) bytes += Render(s) + '\0';
  bytes += '\0';  // the empty text that ends the run
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return out ? true : Fail(std::string("cannot write ") + path);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: gen_export_scripts TABLE.tab OUT_12014.bin OUT_12015.bin\n");
    return 2;
  }
  std::vector<Script> scripts;
  if (!Read(argv[1], scripts)) return 1;
  return Write(argv[2], scripts, "12014") && Write(argv[3], scripts, "12015") ? 0 : 1;
}
