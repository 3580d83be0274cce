// The text dialect's writer, driven in this process with tables of our own:
// each table through TEXTSERV loaded by name, headed by TEXTSERV's script for
// a table of that name, texts escaped onto one line, nulls as empty columns.
#include "export_text.h"

#include <qorva/textserv.h>
#include <win16/bind.h>
#include <win16/testing.h>

#include "run_host.h"

namespace {

using hosttest::ReadFile;
using hosttest::ScratchDir;

// TEXTSERV's scripts in order: the zero-terminated texts of its two script
// resources, each run ended by an empty text.
std::vector<std::string> Scripts(HINSTANCE textserv) {
  std::vector<std::string> scripts;
  for (UINT id : {TEXTSERV_SCRIPTS_FIRST, TEXTSERV_SCRIPTS_SECOND}) {
    HRSRC found = FindResource(textserv, MAKEINTRESOURCE(id), RT_RCDATA);
    HGLOBAL loaded = LoadResource(textserv, found);
    const char *run = static_cast<const char *>(LockResource(loaded));
    EXPECT_NE(run, nullptr) << id;
    for (DWORD at = 0, size = run ? SizeofResource(textserv, found) : 0; at < size && run[at]; ++at) {
      scripts.emplace_back(run + at);
      at += static_cast<DWORD>(scripts.back().size());
    }
    UnlockResource(loaded);
    FreeResource(loaded);
  }
  return scripts;
}

TEST(ExportTextTables, TablesAreWrittenHeadedByTheirScripts) {
  ScratchDir dir;
  win16::Library appres("APPRES"), textserv("TEXTSERV");
  ASSERT_TRUE(appres && textserv);
  const std::vector<std::string> scripts = Scripts(textserv.handle());
  ASSERT_GT(scripts.size(), 13u);
  ASSERT_TRUE(scripts[13].starts_with("/*\nCREATE TABLE QZV_TEXT\n")) << scripts[13];
  const DWORD globals = Win16GlobalCount(), files = Win16OpenFileCount();

  using host::TextValue;
  std::vector<host::TextTable> tables(2);
  tables[0].name = "QZV_TEXT";
  tables[0].columns = {{"QORVA_TEXT_ID", 0}, {"QORVA_DIAGRAM_ID", 0}, {"QORVA_TEXT_VALUE", 1}};
  tables[0].rows = {{TextValue::Number(1), TextValue::Number(7), TextValue::Text("say \"hi\"\r\n")},
                    {TextValue::Number(2), TextValue::Number(7), TextValue::Null()}};
  tables[1].name = "NOTES";  // no script of that name
  tables[1].rows = {{TextValue::Text("a,b")}};
  std::string error;
  ASSERT_EQ(host::WriteTextTables(dir.path(), tables, appres.handle(), &error), 0) << error;
  EXPECT_EQ(ReadFile(dir.File("QZV_TEXT.TXT")), scripts[13] + "1,7,\"say \\\"hi\\\"\\n\"\n2,7,\n");
  EXPECT_EQ(ReadFile(dir.File("NOTES.TXT")), "\"a,b\"\n");
  EXPECT_EQ(Win16GlobalCount(), globals);
  EXPECT_EQ(Win16OpenFileCount(), files);
}

}  // namespace
