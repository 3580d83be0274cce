// qorva-host export --dialect text|foxpro|dbase4|clipper|dbase3 --out DIR
//                   [--answer yes|yesall|no|cancel]
// One table export: loads an xBase table server by module name, hands it
// APPRES's instance, writes the tables of a small sample model into DIR from
// arrays of column descriptions, then reads each table back through the same
// server and prints it. Before a file is replaced the server asks in its
// "Confirm File Overwrite" dialog, which this host answers as --answer says
// (Yes To All by default). The text dialect writes the same model through
// TEXTSERV (export_text.h).
#include <qorva/xbaseserv.h>
#include <win16/bind.h>
#include <win16/testing.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "export_text.h"
#include "host.h"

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

// The sample model: entities, their attributes and the relationships
// between them.
struct Value {
  Value(LONG n) : number(n) {}
  Value(const char *t) : text(t) {}
  LONG number = 0;
  const char *text = nullptr;
};

struct Table {
  const char *name;
  const char *text_name;  // the host's model-export table it stands for, whose script heads its text file
  std::vector<SERVER_COLUMN_DESC> columns;
  std::vector<std::vector<Value>> rows;
};

SERVER_COLUMN_DESC Col(WORD kind, WORD width, const char *name) {
  SERVER_COLUMN_DESC c{};
  c.kind = kind;
  c.width = width;
  std::snprintf(c.name, sizeof c.name, "%s", name);
  return c;
}

std::vector<Table> SampleModel() {
  enum : WORD {
    N = SERVER_KIND_NUMERIC,
    C = SERVER_KIND_CHARACTER,
    M = SERVER_KIND_MEMO,
    D = SERVER_KIND_DATE,
    L = SERVER_KIND_LOGICAL
  };
  return {
      {"ENTITY",
       "QORVA_ENTITY",
       {Col(N, 12, "ENT_ID"), Col(C, 6, "ENT_TYPE"), Col(C, 30, "ENT_NAME"), Col(D, 8, "CREATED"),
        Col(M, 10, "ENT_NOTE")},
       {{1, "E", "CUSTOMER", "19960301", "A person or firm that buys from us."},
        {2, "E", "SALES_ORDER", "19960302", "One order as the customer placed it."},
        {3, "E", "ORDER_LINE", "19960302", "One product of an order, with its quantity."}}},
      {"ATTRIBUTE",
       "QORVA_EAU",
       {Col(N, 12, "ATT_ID"), Col(N, 12, "ENT_ID"), Col(C, 30, "ATT_BASENM"), Col(C, 6, "ATT_TYPE"),
        Col(L, 1, "NULLABLE"), Col(M, 10, "ATT_DEF")},
       {{1, 1, "CUSTOMER_ID", "PK", "N", "Number given to the customer."},
        {2, 1, "CUSTOMER_NAME", "A", "N", "Name the customer trades under."},
        {3, 2, "ORDER_ID", "PK", "N", "Number of the order."},
        {4, 2, "ORDER_DATE", "A", "Y", "Day the order was placed."},
        {5, 3, "LINE_NO", "PK", "N", "Position of the line within its order."},
        {6, 3, "QUANTITY", "A", "Y", "How many of the product were ordered."}}},
      {"RELATIONSHIP",
       "QORVA_RELATIONSHIP",
       {Col(N, 12, "REL_ID"), Col(N, 12, "PENT_ID"), Col(N, 12, "CENT_ID"), Col(C, 40, "VERBPHRASE"),
        Col(C, 6, "CARDINAL"), Col(L, 1, "IDENTIFY"), Col(D, 8, "CREATED"), Col(M, 10, "REL_DEF")},
       {{1, 1, 2, "places", "1:N", "N", "19960303", "A customer places any number of orders."},
        {2, 2, 3, "contains", "1:N", "Y", "19960303", "An order is made of its lines."}}},
  };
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
  INT16 rc = p.createTable(db, t.name, t.columns.data(), static_cast<LONG>(t.columns.size()));
  if (rc != SERVER_SUCCESS) {
    std::printf("%s: not created\n", t.name);
    return 1;
  }
  int failed = 0;
  for (const auto &row : t.rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      switch (t.columns[i].kind) {
        case SERVER_KIND_NUMERIC:
          failed |= p.setNumColumn(db, row[i].number);
          break;
        case SERVER_KIND_MEMO:
          failed |= p.setLongColumn(db, row[i].text);
          break;
        default:
          failed |= p.setStrColumn(db, row[i].text);
          break;
      }
    }
    failed |= p.sendRow(db);
  }
  p.closeTable(db);
  bool kept = user.questions > asked && user.answer->button == IDNO;
  if (kept)
    std::printf("%s: existing file kept, %zu rows not written\n", t.name, t.rows.size());
  else
    std::printf("%s: %zu rows written\n", t.name, t.rows.size());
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

// The text dialect: the same model through TEXTSERV, one comma-separated file a
// table, headed by the export script of the model-export table it stands for.
int ExportText(const std::string &out) {
  std::vector<host::TextTable> tables;
  for (const Table &t : SampleModel()) {
    host::TextTable text{t.text_name, {}, {}};
    for (const SERVER_COLUMN_DESC &c : t.columns) text.columns.push_back({c.name, c.kind});
    for (const auto &row : t.rows) {
      std::vector<host::TextValue> values;
      for (size_t i = 0; i < row.size(); ++i)
        values.push_back(t.columns[i].kind == SERVER_KIND_NUMERIC ? host::TextValue::Number(row[i].number)
                                                                  : host::TextValue::Text(row[i].text));
      text.rows.push_back(std::move(values));
    }
    tables.push_back(std::move(text));
  }
  win16::Library appres("APPRES");
  if (!appres) {
    std::fprintf(stderr, "APPRES: not loaded (error %u)\n", appres.error());
    return 1;
  }
  std::string error;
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
    if (p.openDatabase(&db, database.c_str(), nullptr, nullptr, nullptr) == SERVER_SUCCESS) {
      std::vector<Table> model = SampleModel();
      int failed = 0;
      for (const Table &t : model) {
        failed |= WriteTable(p, db, t, user);
        if (failed) break;
      }
      for (const Table &t : model)
        if (!failed) failed |= PrintTable(p, db, t.name);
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
     "write a sample model through a table server (xBase tables are read back and printed)", Export});

}  // namespace
