// The tables of an export written through TEXTSERV as the modelling host
// drives it: initialise, hand over the resource module, open a database
// block, then per table create, head it with its script, send every row
// column by column, close; finally close the block and clean up.
#include "export_text.h"

#include <qorva/textserv.h>
#include <win16/bind.h>

#include <cstring>
#include <map>

namespace host {
namespace {

// Writes each table to its own text file through function pointers bound at run time.
// WriteTextTables loads TEXTSERV, fills a Server with BindServer and gets the script numbers from
// ScriptIndexes before it calls init. The table calls all work on the one block db and name no
// table, so each table is closed before the next is created. Once init has run, a failure is
// recorded in result and *error and control still reaches cleanup.
struct Server {
  decltype(&ASCII_SERVERINIT) init;
  decltype(&ASCII_SERVERCLEANUP) cleanup;
  decltype(&ASCII_SET_RC_HANDLE) set_rc;
  decltype(&ASCII_SERVEROPENDATABASE) open_database;
  decltype(&ASCII_SERVERCLOSEDATABASE) close_database;
  decltype(&ASCII_SERVERCREATETABLE) create_table;
  decltype(&ASCII_SERVERAPPENDEXPORTINIT) append_script;
  decltype(&ASCII_SERVERSETNUMCOLUMN) set_num;
  decltype(&ASCII_SERVERSETLONGCOLUMN) set_long;
  decltype(&ASCII_SERVERSETSTRREPLACECOLUMN) set_replace;
  decltype(&ASCII_SERVERSENDROW) send_row;
  decltype(&ASCII_SERVERCLOSETABLE) close_table;
};

// The chain stops at the first export that cannot be bound; the pointers after it keep the null
// the caller gave them, so a Server must not be used after false.
bool BindServer(win16::Library &m, Server &s) {
  return m.Bind("ASCII_SERVERINIT", s.init) && m.Bind("ASCII_SERVERCLEANUP", s.cleanup) &&
         m.Bind("ASCII_SET_RC_HANDLE", s.set_rc) && m.Bind("ASCII_SERVEROPENDATABASE", s.open_database) &&
         m.Bind("ASCII_SERVERCLOSEDATABASE", s.close_database) && m.Bind("ASCII_SERVERCREATETABLE", s.create_table) &&
         m.Bind("ASCII_SERVERAPPENDEXPORTINIT", s.append_script) && m.Bind("ASCII_SERVERSETNUMCOLUMN", s.set_num) &&
         m.Bind("ASCII_SERVERSETLONGCOLUMN", s.set_long) && m.Bind("ASCII_SERVERSETSTRREPLACECOLUMN", s.set_replace) &&
         m.Bind("ASCII_SERVERSENDROW", s.send_row) && m.Bind("ASCII_SERVERCLOSETABLE", s.close_table);
}

// The script index of each table TEXTSERV has a script for, read from the
// "CREATE TABLE <name>" line of each script in its two resources.
std::map<std::string, LONG> ScriptIndexes(HINSTANCE textserv) {
  std::map<std::string, LONG> indexes;
  // Runs on across both resources: if the first holds 3 scripts, the second starts at 3.
  LONG index = 0;
  for (UINT id : {TEXTSERV_SCRIPTS_FIRST, TEXTSERV_SCRIPTS_SECOND}) {
    HRSRC found = FindResource(textserv, MAKEINTRESOURCE(id), RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(textserv, found) : 0;
    const char *p = loaded ? static_cast<const char *>(LockResource(loaded)) : nullptr;
    if (p) {
      std::string run(p, SizeofResource(textserv, found));
      size_t at = 0;
      // Scripts are zero-terminated and an empty one ends the list: in "A\0B\0\0" they start at 0
      // and 2, and the zero at 4 stops the loop.
      while (at < run.size() && run[at]) {
        size_t end = run.find('\0', at);
        if (end == std::string::npos) break;
        std::string script = run.substr(at, end - at);
        // The leading line feed ties the match to the start of a line, so the words inside a line
        // do not count.
        const std::string key = "\nCREATE TABLE ";
        size_t name = script.find(key);
        if (name != std::string::npos) {
          name += key.size();
          // The name is the rest of that line, or of the script if no line feed follows. For a
          // repeated name emplace keeps the first index.
          indexes.emplace(script.substr(name, script.find('\n', name) - name), index);
        }
        // Scripts without a CREATE TABLE line are counted too, or the later indexes would shift.
        ++index;
        at = end + 1;
      }
      UnlockResource(loaded);
    }
    if (loaded) FreeResource(loaded);
  }
  return indexes;
}

}  // namespace

int WriteTextTables(const std::string &out_dir, const std::vector<TextTable> &tables, HINSTANCE resource_module,
                    std::string *error) {
  win16::Library textserv("TEXTSERV");
  if (!textserv) {
    *error = "TEXTSERV not loaded (error " + std::to_string(textserv.error()) + ")";
    return 1;
  }
  Server s{};
  if (!BindServer(textserv, s)) {
    *error = std::string("TEXTSERV has no export ") + textserv.missing();
    return 1;
  }
  std::map<std::string, LONG> scripts = ScriptIndexes(textserv.handle());
  // Carriage returns are dropped and line feeds written as \n, so that each
  // row stays on one line.
  static const char specials[] = "\r\n";
  static const BYTE replacements[] = {1, 'n'};

  int result = 0;
  s.init(0, 1);
  s.set_rc(resource_module);
  HGLOBAL db = s.open_database(nullptr, nullptr, 0, 0, 0);
  if (!db) {
    *error = "TEXTSERV could not open a database block";
    result = 1;
  }
  for (size_t t = 0; db && t < tables.size() && result == 0; ++t) {
    const TextTable &table = tables[t];
    std::vector<SERVER_COLUMN_DESC> columns(table.columns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
      columns[c] = SERVER_COLUMN_DESC{};
      columns[c].kind = table.columns[c].kind;
      // The entry was zeroed above, so copying at most one byte less than the field leaves a
      // terminator; a longer name is cut.
      std::strncpy(columns[c].name, table.columns[c].name.c_str(), sizeof columns[c].name - 1);
    }
    std::string path = out_dir + "/" + table.name + ".TXT";
    if (s.create_table(db, path.c_str(), columns.data(), static_cast<LONG>(columns.size())) != 0) {
      *error = "cannot create " + path;
      result = 1;
      break;
    }
    // The script heads the file, so it goes in after the table is created and before the first
    // row. A table without one starts directly with its rows.
    if (auto it = scripts.find(table.name); it != scripts.end()) s.append_script(db, it->second);
    for (const auto &row : table.rows) {
      for (const TextValue &v : row) {
        // A value that is neither number nor text still makes a call, with a null pointer, so that
        // each column of the row gets its turn.
        if (v.kind == TextValue::kNumber)
          s.set_num(db, v.number);
        else if (v.kind == TextValue::kText)
          s.set_replace(db, v.text.c_str(), 1, specials, replacements);
        else
          s.set_long(db, nullptr);
      }
      // A failed row does not end the loop: the remaining rows are still sent, and *error keeps
      // the first message.
      if (s.send_row(db) != 0 && result == 0) {
        *error = "a row of " + table.name + " was not written";
        result = 1;
      }
    }
    // close_table stands first in the condition so that it runs even when a row has already
    // failed.
    if (s.close_table(db) != 0 && result == 0) {
      *error = "cannot write " + path;
      result = 1;
    }
  }
  if (db) s.close_database(db);
  s.cleanup();
  return result;
}

}  // namespace host
