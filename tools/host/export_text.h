// The text dialect of qorva-host's export command: a model's tables written
// through TEXTSERV as comma-separated files, each headed by its export script
// where TEXTSERV has one for a table of that name.
#pragma once
#include <win16.h>

#include <string>
#include <vector>

namespace host {

struct TextValue {
  enum Kind { kNumber, kText, kNull } kind = kNull;
  LONG number = 0;
  std::string text;

  static TextValue Number(LONG n) { return {kNumber, n, {}}; }
  static TextValue Text(std::string s) { return {kText, 0, std::move(s)}; }
  static TextValue Null() { return {}; }
};

struct TextColumn {
  std::string name;
  WORD kind;  // column kind code: 0 numeric, 1 character, 2 memo ...
};

struct TextTable {
  std::string name;                 // the file is <dir>/<name>.TXT
  std::vector<TextColumn> columns;  // none: rows of any length
  std::vector<std::vector<TextValue>> rows;
};

// Loads TEXTSERV by name and writes every table into out_dir, numbers as
// numbers, texts quoted and escaped (carriage returns dropped, line feeds as
// \n), nulls as empty columns. resource_module is the module whose strings
// the server shows (APPRES). 0 on success; otherwise 1 with *error set.
int WriteTextTables(const std::string &out_dir, const std::vector<TextTable> &tables, HINSTANCE resource_module,
                    std::string *error);

}  // namespace host
