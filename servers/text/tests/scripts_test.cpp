// The export scripts as the generator writes them into TEXTSERV's two RCDATA
// resources.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "scripts_file.h"

namespace {

struct Expected {
  const char *table;
  size_t columns;
};

const Expected kTables[35] = {
    {"ENTITY_INDEX", 6},         {"ENT_PHYSICAL_PV", 7},     {"QORVA_EAU", 17},         {"QORVA_ENTITY", 7},
    {"DIAGRAM_OPTION", 5},       {"QORVA_RELATIONSHIP", 18}, {"QORVA_SUBTYPE_REL", 5},  {"QORVA_DIAG_VIEW_OBJ", 29},
    {"IDX_MBR_PHYS_PV", 13},     {"INDEX_MEMBER", 11},       {"TEXT_BLOCK", 5},         {"PHYSICAL_OBJECT", 6},
    {"PHYS_OBJ_PROP_VALUE", 8},  {"QZV_TEXT", 3},            {"INDEX_PHYSICAL_PV", 10}, {"ENTITY_TRIGGER", 13},
    {"ENTITY_TRIGGER_UPD", 9},   {"CS_VALIDATION_RULE", 12}, {"CS_VALID_VALUES", 8},    {"TABLE_CONSTRAINT", 8},
    {"DOMAIN", 9},               {"DOMAIN_PROP_VALUE", 12},  {"QORVA_DEFAULT", 8},      {"REL_PHYS_PROP", 6},
    {"REL_TEMPLATE", 8},         {"TEMPLATE", 7},            {"GLOBAL_TEMPLATE", 6},    {"ENTITY_SP_TEMPLATE", 7},
    {"FONT", 19},                {"COLOR", 5},               {"SUBJECT", 7},            {"DISPLAY", 20},
    {"QORVA_REPORT", 4},         {"QORVA_REPORT_OPTION", 8}, {"RIDD", 10},
};

const char kScript0[] =
    "/*\n"
    "CREATE TABLE ENTITY_INDEX\n"
    "      (INDEX_ID                 INTEGER NOT NULL,\n"
    "       INDEX_TYPE               CHAR(6) NOT NULL,\n"
    "       ENTITY_ID                INTEGER NOT NULL,\n"
    "       ENTITY_TYPE              CHAR(6) NOT NULL,\n"
    "       QORVA_DIAGRAM_ID         INTEGER NOT NULL,\n"
    "       RESERVED                 INTEGER NOT NULL\n"
    ");\n"
    "*/\n";

const char kScript13[] =
    "/*\n"
    "CREATE TABLE QZV_TEXT\n"
    "      (QORVA_TEXT_ID            INTEGER NOT NULL,\n"
    "       QORVA_DIAGRAM_ID         INTEGER NOT NULL,\n"
    "       QORVA_TEXT_VALUE         VARCHAR(255)\n"
    ");\n"
    "*/\n";

const char kScript34[] =
    "/*\n"
    "CREATE TABLE RIDD\n"
    "      (DD_CHIEXPR               VARCHAR(221),\n"
    "       DD_CHILD                 VARCHAR(8),\n"
    "       DD_CHITAG                VARCHAR(10),\n"
    "       DD_DELETE                CHAR(1),\n"
    "       DD_NULLFLD               VARCHAR(10),\n"
    "       DD_PARENT                VARCHAR(8),\n"
    "       DD_PAREXPR               VARCHAR(221),\n"
    "       DD_PARTAG                VARCHAR(10),\n"
    "       DD_UNIQUE                VARCHAR(221),\n"
    "       DD_UPDATE                CHAR(1)\n"
    ");\n"
    "*/\n";

TEST(ExportScripts, RunsHoldSixteenAndNineteenScriptsEndedByAnEmptyText) {
  for (const char *file : {TEXTSERV_SCRIPTS_FIRST_FILE, TEXTSERV_SCRIPTS_SECOND_FILE}) {
    SCOPED_TRACE(file);
    std::string bytes = ReadFileBytes(file);
    ASSERT_GE(bytes.size(), 5u);
    // The last script's end and terminator, then the empty text, then nothing.
    EXPECT_EQ(bytes.substr(bytes.size() - 5), std::string("*/\n\0\0", 5));
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    for (unsigned char c : bytes) EXPECT_LT(c, 0x80);
  }
  EXPECT_EQ(SplitScripts(ReadFileBytes(TEXTSERV_SCRIPTS_FIRST_FILE)).size(), 16u);
  EXPECT_EQ(SplitScripts(ReadFileBytes(TEXTSERV_SCRIPTS_SECOND_FILE)).size(), 19u);
}

TEST(ExportScripts, ScriptsZeroThirteenAndThirtyFourByteForByte) {
  std::vector<std::string> all = AllScripts();
  ASSERT_EQ(all.size(), 35u);
  EXPECT_EQ(all[0], kScript0);
  EXPECT_EQ(all[13], kScript13);
  EXPECT_EQ(all[34], kScript34);
}

TEST(ExportScripts, EveryScriptFollowsTheLayout) {
  std::vector<std::string> all = AllScripts();
  ASSERT_EQ(all.size(), 35u);
  // The column name field is 25 wide, so every type starts at position 32.
  const std::regex column(
      "( {6}\\(| {7})([A-Z0-9_]{1,23}) +(INTEGER|BYTE|CHAR\\((1|6|254)\\)|VARCHAR\\((8|10|221|254|255)\\))"
      "( NOT NULL)?(,?)");
  for (size_t n = 0; n < all.size(); ++n) {
    SCOPED_TRACE("script " + std::to_string(n));
    const std::string &s = all[n];
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back(), '\n');
    std::vector<std::string> lines;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), kTables[n].columns + 4);
    EXPECT_EQ(lines[0], "/*");
    EXPECT_EQ(lines[1], std::string("CREATE TABLE ") + kTables[n].table);
    EXPECT_EQ(lines[lines.size() - 2], ");");
    EXPECT_EQ(lines.back(), "*/");
    bool any_not_null = false;
    for (size_t i = 0; i < kTables[n].columns; ++i) {
      const std::string &line = lines[2 + i];
      std::smatch m;
      ASSERT_TRUE(std::regex_match(line, m, column)) << line;
      EXPECT_EQ(m[1].length() == 7 && line[6] == '(', i == 0) << line;
      EXPECT_EQ(m.position(3), 32) << line;
      EXPECT_EQ(m[7].length() == 1, i + 1 < kTables[n].columns) << line;
      any_not_null |= m[6].matched;
    }
    // Every table but RIDD starts with a mandatory key.
    EXPECT_EQ(any_not_null, n != 34);
  }
  EXPECT_EQ(all[16].find("CREATE TABLE ENTITY_TRIGGER_UPD\n"), 3u);  // first script of the second resource
}

}  // namespace
