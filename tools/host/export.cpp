// qorva-host export --dialect text|foxpro|dbase4|clipper|dbase3 --out DIR
//                   [--answer yes|yesall|no|cancel]
// One model export, as the modelling host makes it: loads APPRES (with
// APPRES2) and a table server by module name, takes every table's columns
// from APPRES2's model-export table definitions and writes the sample model's
// rows (sample_model.h) into DIR, every table of the set. The xBase servers
// get the xBase set and hand APPRES's instance for their overwrite question;
// each table is then read back through the same server and printed. Before a
// file is replaced the server asks in its "Confirm File Overwrite" dialog,
// which this host answers as --answer says (Yes To All by default). The text
// dialect writes the long-name set through TEXTSERV (export_text.h), each
// file headed by TEXTSERV's script for its table.
#include <qorva/appres.h>
#include <qorva/appres_data.h>
#include <qorva/xbaseserv.h>
#include <win16/bind.h>
#include <win16/testing.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "export_text.h"
#include "host.h"
#include "sample_model.h"

namespace {

struct Dialect {
  const char *flag;
  const char *module;
  const char *prefix;
  const char *name;
};

const Dialect kDialects[] = {
    {"foxpro", "FOXSERV", "FOXPRO_", "FoxPro"},
    {"dbase4", "DB4SERV", "DBASE4_", "dBASE IV"},
    {"clipper", "CLIPSERV", "CLIPPER_", "Clipper"},
    {"dbase3", "DB3SERV", "DBASE3_", "dBASE III"},
};

struct AnswerFlag {
  const char *flag;
  INT16 button;
  const char *name;
};

const AnswerFlag kAnswers[] = {
    {"yes", IDYES, "Yes"}, {"yesall", IDC_YESTOALL, "Yes To All"}, {"no", IDNO, "No"}, {"cancel", IDCANCEL, "Cancel"}};

// A table of the export: its columns as its definition in APPRES2 gives
// them, and the sample model's rows.
struct Table {
  std::string name;
  std::vector<appres::ExportColumn> columns;
  const std::vector<std::vector<const char *>> *rows;
};

LONG Number(const char *text) { return std::strtol(text, nullptr, 10); }

bool IsNumber(const char *text) {
  char *end = nullptr;
  std::strtol(text, &end, 10);
  return *text != 0 && *end == 0;
}

// The tables of one set, each with the columns of its definition, read from
// APPRES2 through APPRES's loader as the modelling host reads them. False
// with *error set when a definition is missing or does not fit the model.
bool LoadTables(const win16::Library &appres, bool xbase_set, std::vector<Table> *tables, std::string *error) {
  auto find_and_load = appres.Export<decltype(&QORVARC_FINDANDLOADRESOURCE)>("QORVARC_FINDANDLOADRESOURCE");
  if (!find_and_load) {
    *error = "APPRES has no export QORVARC_FINDANDLOADRESOURCE";
    return false;
  }
  for (const host::ModelTable &m : host::SampleModel()) {
    LPCSTR definition =
        xbase_set ? (m.xbase_definition ? MAKEINTRESOURCE(m.xbase_definition) : nullptr) : m.long_definition;
    if (!definition) continue;
    Table t{m.name, {}, &m.rows};
    HGLOBAL loaded = find_and_load(0, definition, RT_RCDATA);
    const void *data = loaded ? LockResource(loaded) : nullptr;
    bool read = data && appres::ReadExportDefinition(data, GlobalSize(loaded), &t.columns);
    if (loaded) {
      UnlockResource(loaded);
      FreeResource(loaded);
    }
    if (!read || t.columns.empty()) {
      *error = "no model-export definition of " + t.name + " in APPRES2";
      return false;
    }
    for (const auto &row : m.rows) {
      if (row.size() != t.columns.size()) {
        *error = t.name + ": a row of " + std::to_string(row.size()) + " values for " +
                 std::to_string(t.columns.size()) + " columns";
        return false;
      }
      for (size_t i = 0; i < row.size(); ++i)
        if (t.columns[i].head.value_kind == EXPORT_VALUE_NUMBER && !IsNumber(row[i])) {
          *error = t.name + ": '" + row[i] + "' for the number column " + t.columns[i].name;
          return false;
        }
    }
    tables->push_back(std::move(t));
  }
  return true;
}

const char *KindName(WORD kind) {
  static const char *const names[] = {"numeric", "character", "memo", "date", "float", "logical", "other"};
  return kind < 7 ? names[kind] : "other";
}

// The user of the Windows layer as this host plays it: message boxes go to
// standard error with their default answer; the overwrite question gets the
// answer of --answer.
struct HostUser {
  const AnswerFlag *answer;
  int questions = 0;
};

INT16 ShowBox(void *, HWND, LPCSTR text, LPCSTR caption, UINT style) {
  std::fprintf(stderr, "[%s] %s\n", caption ? caption : "Error", text ? text : "");
  return Win16DefaultButton(style);
}

void Answer(void *ctx, HWND dlg) {
  auto *u = static_cast<HostUser *>(ctx);
  char question[4096] = "";
  GetDlgItemText(dlg, IDC_OVERWRITE_TEXT, question, sizeof question);
  std::printf("  asked: %s -> %s\n", question, u->answer->name);
  ++u->questions;
  Win16ClickButton(dlg, u->answer->button);
}

int WriteTable(const XBASESERV_PROCS &p, HGLOBAL db, const Table &t, HostUser &user) {
  int asked = user.questions;
  std::vector<SERVER_COLUMN_DESC> columns;
  for (const appres::ExportColumn &c : t.columns) {
    SERVER_COLUMN_DESC d{};
    d.kind = c.head.kind;
    d.width = c.head.width;
    d.decimals = c.head.decimals;
    std::snprintf(d.name, sizeof d.name, "%s", c.name.c_str());
    columns.push_back(d);
  }
  INT16 rc = p.createTable(db, t.name.c_str(), columns.data(), static_cast<LONG>(columns.size()));
  if (rc != SERVER_SUCCESS) {
    std::printf("%s: not created\n", t.name.c_str());
    return 1;
  }
  int failed = 0;
  for (const auto &row : *t.rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      const EXPORT_COLUMN_HEAD &c = t.columns[i].head;
      if (c.value_kind == EXPORT_VALUE_NUMBER)
        failed |= p.setNumColumn(db, Number(row[i]));
      else if (c.kind == SERVER_KIND_MEMO)
        failed |= p.setLongColumn(db, row[i]);
      else
        failed |= p.setStrColumn(db, row[i]);
    }
    failed |= p.sendRow(db);
  }
  p.closeTable(db);
  bool kept = user.questions > asked && user.answer->button == IDNO;
  if (kept)
    std::printf("%s: existing file kept, %zu rows not written\n", t.name.c_str(), t.rows->size());
  else
    std::printf("%s: %zu rows written\n", t.name.c_str(), t.rows->size());
  return failed != 0 ? 1 : 0;
}

int PrintTable(const XBASESERV_PROCS &p, HGLOBAL db, const char *name) {
  // A table opened for its column descriptions has no memo file open, so the
  // rows are read through a second open without them.
  HGLOBAL handle = 0;
  LONG count = 0;
  if (p.openTable(db, name, &handle, &count) != SERVER_SUCCESS) return 1;
  std::vector<SERVER_COLUMN_DESC> cols(static_cast<size_t>(count));
  if (handle != 0) {
    const auto *d = static_cast<const SERVER_COLUMN_DESC *>(GlobalLock(handle));
    cols.assign(d, d + count);
    GlobalUnlock(handle);
    GlobalFree(handle);
  }
  p.closeTable(db);
  std::printf("\n%s: %ld columns\n", name, static_cast<long>(count));
  for (const SERVER_COLUMN_DESC &c : cols)
    std::printf("  %-10s %-9s %3u.%u\n", c.name, KindName(c.kind), c.width, c.decimals);
  if (p.openTable(db, name, nullptr, nullptr) != SERVER_SUCCESS) return 1;
  int rows = 0;
  INT16 rc;
  while ((rc = p.fetchRow(db)) == SERVER_SUCCESS) {
    std::string line = "  ";
    for (LONG i = 0; i < count; ++i) {
      if (i > 0) line += " | ";
      switch (cols[static_cast<size_t>(i)].kind) {
        case SERVER_KIND_NUMERIC:
          line += std::to_string(p.getNumColumn(db, i));
          break;
        case SERVER_KIND_CHARACTER:
        case SERVER_KIND_MEMO:
        case SERVER_KIND_LOGICAL: {
          std::vector<char> text(static_cast<size_t>(std::max<LONG>(p.getColumnSize(db, i), 1)) + 1);
          line +=
              p.getStrColumn(db, i, text.data(), static_cast<LONG>(text.size())) == SERVER_SUCCESS ? text.data() : "?";
          break;
        }
        default:  // dates and floats are not read back as text
          line += "-";
          break;
      }
    }
    std::printf("%s\n", line.c_str());
    ++rows;
  }
  p.closeTable(db);
  std::printf("  (%d rows)\n", rows);
  return rc == SERVER_NO_MORE ? 0 : 1;
}

// The text dialect: the long-name set through TEXTSERV, one comma-separated
// file a table, headed by TEXTSERV's script for the table where it has one.
int ExportText(const std::string &out) {
  win16::Library appres("APPRES");
  if (!appres) {
    std::fprintf(stderr, "APPRES: not loaded (error %u)\n", appres.error());
    return 1;
  }
  std::string error;
  std::vector<Table> model;
  if (!LoadTables(appres, false, &model, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::vector<host::TextTable> tables;
  for (const Table &t : model) {
    host::TextTable text{t.name, {}, {}};
    for (const appres::ExportColumn &c : t.columns) text.columns.push_back({c.name, c.head.kind});
    for (const auto &row : *t.rows) {
      std::vector<host::TextValue> values;
      for (size_t i = 0; i < row.size(); ++i)
        values.push_back(t.columns[i].head.value_kind == EXPORT_VALUE_NUMBER ? host::TextValue::Number(Number(row[i]))
                                                                             : host::TextValue::Text(row[i]));
      text.rows.push_back(std::move(values));
    }
    tables.push_back(std::move(text));
  }
  int status = host::WriteTextTables(out, tables, appres.handle(), &error);
  if (status != 0) std::fprintf(stderr, "%s\n", error.c_str());
  for (const host::TextTable &t : tables) {
    std::string path = out + "/" + t.name + ".TXT";
    std::printf("\n%s:\n", path.c_str());
    if (FILE *f = std::fopen(path.c_str(), "rb")) {
      char buffer[4096];
      size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) std::fwrite(buffer, 1, n, stdout);
      std::fclose(f);
    }
  }
  return status;
}

int Export(const host::Args &args) {
  std::string dialect_flag, out, answer_flag = "yesall";
  for (size_t i = 0; i < args.size(); i += 2) {
    const std::string &option = args[i];
    std::string *value = option == "--dialect"  ? &dialect_flag
                         : option == "--out"    ? &out
                         : option == "--answer" ? &answer_flag
                                                : nullptr;
    if (!value) return host::BadArgument("export", "unknown option '" + option + "'");
    if (i + 1 == args.size()) return host::BadArgument("export", option + " needs a value");
    *value = args[i + 1];
  }
  const Dialect *dialect = nullptr;
  for (const Dialect &d : kDialects)
    if (dialect_flag == d.flag) dialect = &d;
  HostUser user{nullptr};
  for (const AnswerFlag &a : kAnswers)
    if (answer_flag == a.flag) user.answer = &a;
  if (dialect_flag.empty()) return host::BadArgument("export", "--dialect is missing");
  if (!dialect && dialect_flag != "text") return host::BadArgument("export", "unknown dialect '" + dialect_flag + "'");
  if (out.empty()) return host::BadArgument("export", "--out DIR is missing");
  if (!user.answer) return host::BadArgument("export", "unknown answer '" + answer_flag + "'");

  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (!dialect) return ExportText(out);
  std::string database = out.back() == '/' ? out : out + "/";

  Win16User u{};
  u.message_box = ShowBox;
  u.dialog = Answer;
  u.ctx = &user;
  Win16User previous = Win16SetUser(&u);

  int status = 1;
  win16::Library appres("APPRES");
  win16::Library server(dialect->module);
  XBASESERV_PROCS p{};
  if (!appres) {
    std::fprintf(stderr, "APPRES: not loaded (error %u)\n", appres.error());
  } else if (!server) {
    std::fprintf(stderr, "%s: not loaded (error %u)\n", dialect->module, server.error());
  } else if (!XbaseServBind(server.handle(), dialect->prefix, &p)) {
    std::fprintf(stderr, "%s: exports of %s missing\n", dialect->module, dialect->prefix);
  } else {
    HGLOBAL db = 0;
    p.init(0, 0);
    p.setRcHandle(appres.handle());
    std::printf("%s (%s), version %ld: %s\n", dialect->module, dialect->name, static_cast<long>(p.version()),
                database.c_str());
    std::vector<Table> model;
    std::string error;
    if (!LoadTables(appres, true, &model, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
    } else if (p.openDatabase(&db, database.c_str(), nullptr, nullptr, nullptr) == SERVER_SUCCESS) {
      int failed = 0;
      for (const Table &t : model) {
        failed |= WriteTable(p, db, t, user);
        if (failed) break;
      }
      for (const Table &t : model)
        if (!failed) failed |= PrintTable(p, db, t.name.c_str());
      p.closeDatabase(db);
      status = failed;
    }
    p.cleanup();
  }
  server.Free();
  appres.Free();
  Win16SetUser(&previous);
  return status;
}

const host::Register kRegistered(
    {"export", "--dialect text|foxpro|dbase4|clipper|dbase3 --out DIR [--answer yes|yesall|no|cancel]",
     "write the sample model as the tables of APPRES2's export definitions (xBase tables are read back and printed)",
     Export});

}  // namespace
