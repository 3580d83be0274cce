// qorva-host export in each dialect, read back by independent readers: every
// table of the set (the xBase set for the xBase servers, the long-name set
// for TEXTSERV) with the columns of its definition in APPRES2 and the rows of
// the sample model. python3-dbfread reads the four xBase dialects,
// python3-dbf all but dBASE IV (it has no dBASE IV memo form), Python's csv
// module the text files.
#include <qorva/appres.h>
#include <qorva/appres_data.h>
#include <win16/bind.h>

#include <cstdio>
#include <fstream>

#include "run_host.h"
#include "sample_model.h"

namespace {

using hosttest::Ran;
using hosttest::ReadFile;
using hosttest::RunHost;
using hosttest::ScratchDir;

std::string Json(const std::string &s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

using FindAndLoad = decltype(&QORVARC_FINDANDLOADRESOURCE);

// The columns of a definition, as the host reads them from APPRES2.
std::vector<appres::ExportColumn> Definition(FindAndLoad find_and_load, LPCSTR name) {
  std::vector<appres::ExportColumn> columns;
  HGLOBAL loaded = find_and_load(0, name, RT_RCDATA);
  EXPECT_NE(loaded, 0);
  if (!loaded) return columns;
  EXPECT_TRUE(appres::ReadExportDefinition(LockResource(loaded), GlobalSize(loaded), &columns));
  UnlockResource(loaded);
  FreeResource(loaded);
  return columns;
}

// What the readers must find: every table of the set, its fields (xBase:
// name as the table library keeps it, type letter and width) and its rows.
std::string Expected(FindAndLoad find_and_load, bool xbase_set, std::vector<std::string> *files) {
  std::string json = "{\"tables\": [";
  for (const host::ModelTable &t : host::SampleModel()) {
    LPCSTR name = xbase_set ? (t.xbase_definition ? MAKEINTRESOURCE(t.xbase_definition) : nullptr) : t.long_definition;
    if (!name) continue;
    const std::string file = std::string(t.name) + (xbase_set ? ".DBF" : ".TXT");
    files->push_back(file);
    json += (files->size() > 1 ? ", " : "") + std::string("{\"file\": ") + Json(file) + ", \"fields\": [";
    const std::vector<appres::ExportColumn> columns = Definition(find_and_load, name);
    for (size_t i = 0; i < columns.size(); ++i) {
      const char type = columns[i].head.kind == SERVER_KIND_NUMERIC ? 'N'
                        : columns[i].head.kind == SERVER_KIND_MEMO  ? 'M'
                                                                    : 'C';
      json += (i ? ", [" : "[") + Json(columns[i].name.substr(0, 10)) + ", " + Json(std::string(1, type)) + ", " +
              std::to_string(columns[i].head.width) + "]";
    }
    json += "], \"records\": [";
    for (size_t r = 0; r < t.rows.size(); ++r) {
      EXPECT_EQ(t.rows[r].size(), columns.size()) << t.name;
      json += r ? ", [" : "[";
      for (size_t i = 0; i < t.rows[r].size(); ++i) json += (i ? ", " : "") + Json(t.rows[r][i]);
      json += "]";
    }
    json += "]}";
  }
  return json + "]}\n";
}

std::string RunReader(const std::string &reader, const std::string &dir, const std::string &expected, int *status) {
  const std::string command = "/usr/bin/python3 " QORVA_SOURCE_DIR "/tools/host/tests/read_tables.py " + reader + " " +
                              dir + " " + expected + " 2>&1";
  std::string out;
  if (FILE *p = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    *status = pclose(p);
  }
  return out;
}

struct Dialect {
  const char *flag;
  std::vector<std::string> readers;
};
void PrintTo(const Dialect &d, std::ostream *os) { *os << d.flag; }

class ExportReadBack : public ::testing::TestWithParam<Dialect> {
 protected:
  void SetUp() override { ASSERT_TRUE(appres_) << "APPRES not loaded"; }
  win16::Library appres_{"APPRES"};
};

INSTANTIATE_TEST_SUITE_P(All, ExportReadBack,
                         ::testing::Values(Dialect{"foxpro", {"dbfread", "dbf"}}, Dialect{"dbase4", {"dbfread"}},
                                           Dialect{"clipper", {"dbfread", "dbf"}},
                                           Dialect{"dbase3", {"dbfread", "dbf"}}, Dialect{"text", {"csv"}}),
                         [](const auto &info) { return std::string(info.param.flag); });

TEST_P(ExportReadBack, EveryTableOfTheSetReadsBackWithItsRows) {
  ScratchDir dir;
  const std::string out = dir.File("out");
  Ran ran = RunHost({"export", "--dialect", GetParam().flag, "--out", out});
  ASSERT_EQ(ran.status, 0) << ran.out << ran.err;

  const bool xbase_set = GetParam().readers[0] != "csv";
  std::vector<std::string> files;
  const std::string expected = dir.File("expected.json");
  auto find_and_load = appres_.Export<FindAndLoad>("QORVARC_FINDANDLOADRESOURCE");
  ASSERT_NE(find_and_load, nullptr);
  std::ofstream(expected) << Expected(find_and_load, xbase_set, &files);
  EXPECT_EQ(files.size(), xbase_set ? 37u : 35u);
  for (const std::string &reader : GetParam().readers) {
    SCOPED_TRACE(reader);
    int status = -1;
    EXPECT_EQ(RunReader(reader, out, expected, &status), "");
    EXPECT_EQ(status, 0);
  }
  if (xbase_set) return;
  // Each text file is headed by TEXTSERV's script for its table, where it
  // has one: every table but the trigger templates.
  for (const std::string &file : files) {
    const std::string table = file.substr(0, file.size() - 4);
    const bool headed = ReadFile(out + "/" + file).starts_with("/*\nCREATE TABLE " + table + "\n");
    EXPECT_EQ(headed, table != "TRIGGER_TEMPLATE") << file;
  }
}

}  // namespace
