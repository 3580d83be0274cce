// Datatype maps 4000 to 4021, the exception list 4022 and the generic names 4023.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "resources.h"

using namespace templib_test;

namespace {

struct Row {
  std::string text;
  uint32_t flags;
  bool operator==(const Row &o) const { return text == o.text && flags == o.flags; }
};

// Exactly 54 rows; the bytes after them are zero padding.
std::vector<Row> ReadMap(unsigned id) {
  Bytes b = Resource(id);
  std::vector<Row> rows;
  TemplibMapRow r;
  uint32_t at = 0;
  for (int i = 0; i < TEMPLIB_MAP_ROWS; ++i, at = r.next) {
    if (!templib_read_map_row(b.data(), static_cast<uint32_t>(b.size()), at, &r)) {
      ADD_FAILURE() << id << ": row " << i << " runs past the resource";
      return rows;
    }
    rows.push_back({r.text, r.flags});
  }
  EXPECT_LT(b.size() - at, 16u) << id;
  for (size_t i = at; i < b.size(); ++i) EXPECT_EQ(b[i], 0) << id;
  return rows;
}

std::vector<std::string> Split(const std::string &list) {
  std::vector<std::string> out;
  std::string item;
  std::istringstream in(list);
  while (std::getline(in, item, '|')) out.push_back(item);
  return out;
}

std::vector<std::string> Distinct(const std::vector<Row> &rows) {
  std::vector<std::string> out;
  for (const Row &r : rows)
    if (!r.text.empty() && std::find(out.begin(), out.end(), r.text) == out.end()) out.push_back(r.text);
  return out;
}

TEST(GenericTypes, FiftyFourNamesWithZeroFlags) {
  const auto names = Split(
      "Long Integer #1|Long Integer #2|Boolean|Bit|Byte|Short Integer #1|Long Integer #3|Short Integer #2|Quad Word|"
      "Big Integer|Decimal|Number #1|Number #2|Money|Short Money|Small Float|Real|Float #1|Float #2|Long Float|"
      "Interval|Id|Char #1|Char #2|Char #3|Var Char #1|Var Char #2|Text #1|Text #2|Text #3|Text #4|Text #5|Date|Time|"
      "Timestamp|Date/Time|Date/Time #2|Small Date Time|ANSI Date|VMS Date|Large Binary|Binary|Large Picture|Raw|"
      "Large Raw|Label|Raw Label|Large Object|NLS Char|NLS Char|NLS Char|NLS Var Char|NLS Var Char|NLS Var Char");
  auto rows = ReadMap(4023);
  ASSERT_EQ(rows.size(), 54u);
  for (size_t i = 0; i < 54; ++i) EXPECT_EQ(rows[i], (Row{names[i], 0})) << i;
}

TEST(ExceptionList, RowsInFull) {
  std::map<int, Row> expected;
  auto set = [&](std::initializer_list<int> rows, const char *text, uint32_t flags) {
    for (int r : rows) expected[r] = {text, flags};
  };
  set({0, 5}, "NUMBER,Oracle-DECIMAL(0)", 0x180);
  set({1, 2, 3, 6, 7, 8, 9, 15, 16, 17, 18, 19}, "NUMBER", 0);
  set({4}, "NUMBER,Informix-", 0x100);
  set({10, 11, 12}, "DECIMAL(0)", 0x80);
  set({13}, "DECIMAL(4),Informix-DECIMAL(0)", 0x180);
  set({14}, "DECIMAL(4)", 0);
  set({20}, "CHAR(29)", 0);
  set({21}, "NUMBER,Oracle-CHAR(18),Access-", 0x100);
  set({22, 23, 24, 25, 26, 27, 48, 49, 50, 51, 52, 53}, "CHAR", 0x36);
  set({28, 31}, "CHAR(32766)", 0);
  set({29}, "CHAR(32759)", 0);
  set({30}, "CHAR(32766),Sybase-CHAR(4099),SQL Server-CHAR(4099)", 0x100);
  set({32}, "DATE,Oracle-DATETIME", 0x100);
  set({33}, "TIME", 0);
  set({34}, "DATETIME,SQL Server-,Sybase-", 0x100);
  set({35}, "DATETIME,Informix-TIME", 0x100);
  set({36, 37}, "DATETIME", 0);
  set({38, 39}, "DATE", 0);
  set({40, 41, 42, 43, 44, 45, 46, 47}, "", 0);
  auto rows = ReadMap(4022);
  ASSERT_EQ(rows.size(), 54u);
  for (int i = 0; i < 54; ++i) {
    EXPECT_EQ(rows[i], expected[i]) << i;
    EXPECT_EQ((rows[i].flags & 0x100) != 0, rows[i].text.find('-') != std::string::npos) << i;
    EXPECT_EQ((rows[i].flags & 0x80) != 0, rows[i].text.find("DECIMAL(0)") != std::string::npos) << i;
  }
}

const std::map<unsigned, std::string> &Vocabularies() {
  static const std::map<unsigned, std::string> v = {
      {4000, "INTEGER|SMALLINT|FLOAT|DECIMAL|REAL|CHAR|CHARACTER|VARCHAR|LONG VARCHAR|DATE|TIME|TIMESTAMP|"
             "LONG VARGRAPHIC|GRAPHIC|VARGRAPHIC"},
      {4001, "INTEGER|SMALLINT|FLOAT|DECIMAL|NUMBER|ROWID|CHAR|CHARACTER|VARCHAR2|VARCHAR|LONG VARCHAR|LONG|DATE|"
             "LONG RAW|RAW|MLSLABEL|RAW MLSLABEL"},
      {4002, "integer|integer1|smallint|integer4|integer2|float8|float|money|float4|c|char|varchar|text|date"},
      {4003, "int|bit|tinyint|smallint|float|money|smallmoney|real|char|varchar|text|datetime|timestamp|"
             "smalldatetime|image|binary|varbinary"},
      {4004, "INT(2)|LOGICAL(1)|BIT(1)|DECIMAL(6,0)|NUMERIC(6,0)|MONEY(6,2)|FLOAT(4)|BFLOAT(4)|AUTOINC(4)|"
             "CHARACTER(1)|ZSTRING(1)|LSTRING(1)|LVAR(2)|NOTE(1)|DATE(4)|TIME(4)"},
      {4005, "INTEGER|SMALLINT|NUMBER|DECIMAL|FLOAT|DOUBLE PRECISION|CHAR|VARCHAR|LONG VARCHAR|DATE|TIME|TIMESTAMP|"
             "DATETIME"},
      {4006, "integer|int|byte|smallint|numeric|decimal|dec|money|smallfloat|real|float|double precision|interval|"
             "serial|char|character|varchar|text|text in table|date|datetime year to second|datetime|byte in table|"
             "nchar|nvarchar"},
      {4007, "INTEGER|TINYINT|SMALLINT|QUADWORD|BIGINT|DECIMAL|NUMERIC|REAL|FLOAT|DOUBLE PRECISION|INTERVAL|CHAR|"
             "VARCHAR|LONG VARCHAR|DATE|TIME|TIMESTAMP|DATE ANSI|DATE VMS|LIST OF BYTE VARYING|NCHAR|NATIONAL CHAR|"
             "NATIONAL CHARACTER|NCHAR VARYING|NATIONAL CHAR VARYING|NATIONAL CHARACTER VARYING"},
      {4009, "INTEGER|INT|BINARY(1)|SMALLINT|FLOAT|DECIMAL|NUMERIC|REAL|DOUBLE|CHAR|VARCHAR|LONG VARCHAR|DATE|TIME|"
             "TIMESTAMP|LONG BINARY|BINARY"},
      {4010, "INTEGER|SMALLINT|FLOAT|DECIMAL|CHAR|VARCHAR|DATE"},
      {4011, "Numeric|Logical|Character|Memo|Date"},
      {4012, "Numeric|Logical|Float|Character|Memo|Date"},
      {4013, "Long Integer|Yes/No|Byte|Integer|Double|Currency|Single|Text|Memo|Date/Time|OLE Object"},
      {4014, "Number|Binary|Short Number|Currency|Alphanumeric|Memo|Formatted Memo|Date|Graphic|Short|OLE"},
      {4016, "INTEGER|LOGICAL|SMALLINT|FLOAT|DECIMAL|NUMERIC|REAL|CHAR|CHARACTER|DATE"},
      {4017, "INTEGER|SMALLINT|FLOAT|DECIMAL|REAL|DOUBLE PRECISION|CHAR|CHARACTER|VARCHAR|DATE|TIME|TIMESTAMP|"
             "VARGRAPHIC|GRAPHIC"},
      {4018, "INTEGER|BYTEINT|SMALLINT|FLOAT|DECIMAL|CHAR|VARCHAR|LONG VARCHAR|DATE|VARBYTE|BYTE"},
      {4019, "INTEGER|NUMBER|MONEY|CHAR|VARCHAR2|TEXT|DATE|TIME|TIMESTAMP|IMAGE|PHOTOGRAPH|VIDEO|RAW|SOUND|VARCHAR"},
      {4021, "Long Integer|Logical|Bytes|Short|Number|BCD|Money|Autoincrement|Alpha|Memo|Formatted Memo|Date|Time|"
             "Timestamp|Binary|Graphic|OLE"}};
  return v;
}

std::map<unsigned, std::vector<Row>> AllMaps() {
  std::map<unsigned, std::vector<Row>> maps;
  for (unsigned m = 4000; m <= 4021; ++m) maps[m] = ReadMap(m);
  return maps;
}

TEST(DatatypeMaps, VocabulariesInOrderOfFirstRow) {
  auto maps = AllMaps();
  for (auto &[m, list] : Vocabularies()) EXPECT_EQ(Distinct(maps[m]), Split(list)) << m;
  for (unsigned m = 4000; m <= 4021; ++m) EXPECT_EQ(maps[m].size(), 54u) << m;
  // Maps that share a vocabulary differ only in the stated rows.
  auto texts_differ = [&](unsigned a, unsigned b) {
    std::vector<int> rows;
    for (int i = 0; i < 54; ++i)
      if (maps[a][i].text != maps[b][i].text) rows.push_back(i);
    return rows;
  };
  EXPECT_EQ(texts_differ(4003, 4008), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(maps[4008][10].text + "," + maps[4008][11].text + "," + maps[4008][12].text, "decimal,decimal,numeric");
  for (int i : {10, 11, 12}) EXPECT_EQ(maps[4003][i].text, "float");
  EXPECT_EQ(texts_differ(4013, 4015), (std::vector<int>{21}));
  EXPECT_EQ(maps[4013][21].text, "Long Integer");
  EXPECT_EQ(maps[4015][21].text, "Counter");
  EXPECT_EQ(texts_differ(4011, 4012), (std::vector<int>{15, 16, 17, 18}));
  for (int i = 15; i <= 18; ++i) EXPECT_EQ(maps[4011][i].text + maps[4012][i].text, "NumericFloat");
  EXPECT_TRUE(texts_differ(4008, 4020).empty());
  EXPECT_EQ(maps[4019][53].text, "");
}

TEST(DatatypeMaps, TellingRows) {
  auto maps = AllMaps();
  const struct {
    int row;
    Row r4000, r4001, r4003, r4006, r4012, r4015;
  } telling[] = {
      {1, {"INTEGER", 1}, {"INTEGER", 1}, {"int", 0}, {"int", 0}, {"Numeric", 0x63}, {"Long Integer", 1}},
      {2, {"SMALLINT", 1}, {"SMALLINT", 1}, {"bit", 1}, {"byte", 1}, {"Logical", 0}, {"Yes/No", 1}},
      {13, {"DECIMAL", 0x4F}, {"NUMBER", 0x4F}, {"money", 0}, {"money", 0x4E}, {"Numeric", 0x6F}, {"Currency", 0}},
      {21, {"INTEGER", 1}, {"ROWID", 0}, {"int", 1}, {"serial", 0}, {"Numeric", 0x63}, {"Counter", 0}},
      {24, {"CHAR", 8}, {"CHAR", 0x22}, {"char", 0x22}, {"char", 8}, {"Character", 0x23}, {"Text", 0x22}},
      {30, {"LONG VARCHAR", 1}, {"LONG VARCHAR", 1}, {"text", 0}, {"text", 0}, {"Memo", 0}, {"Memo", 0}},
      {35, {"TIMESTAMP", 1}, {"DATE", 1}, {"datetime", 0}, {"datetime year to second", 1}, {"Date", 1},
       {"Date/Time", 0}},
      {40, {"LONG VARGRAPHIC", 1}, {"LONG RAW", 1}, {"image", 0}, {"byte in table", 1}, {"Memo", 1},
       {"OLE Object", 1}},
      {48, {"CHAR", 0x0B}, {"CHAR", 0x2B}, {"char", 0x2B}, {"nchar", 0x0A}, {"Character", 0x2B}, {"Text", 0x2B}}};
  for (const auto &t : telling) {
    EXPECT_EQ(maps[4000][t.row], t.r4000) << t.row;
    EXPECT_EQ(maps[4001][t.row], t.r4001) << t.row;
    EXPECT_EQ(maps[4003][t.row], t.r4003) << t.row;
    EXPECT_EQ(maps[4006][t.row], t.r4006) << t.row;
    EXPECT_EQ(maps[4012][t.row], t.r4012) << t.row;
    EXPECT_EQ(maps[4015][t.row], t.r4015) << t.row;
  }
  const std::pair<int, const char *> across[] = {
      {2, "SMALLINT|SMALLINT|integer1|bit|LOGICAL(1)|SMALLINT|byte|TINYINT|bit|BINARY(1)|SMALLINT|Logical|Logical|"
          "Yes/No|Binary|Yes/No|LOGICAL|SMALLINT|BYTEINT|INTEGER|bit|Logical"},
      {13, "DECIMAL|NUMBER|money|money|MONEY(6,2)|DECIMAL|money|DECIMAL|money|DECIMAL|DECIMAL|Numeric|Numeric|"
           "Currency|Currency|Currency|NUMERIC|DECIMAL|DECIMAL|MONEY|money|Money"},
      {21, "INTEGER|ROWID|integer|int|AUTOINC(4)|INTEGER|serial|INTEGER|int|INTEGER|INTEGER|Numeric|Numeric|"
           "Long Integer|Number|Counter|INTEGER|INTEGER|INTEGER|NUMBER|int|Autoincrement"},
      {31, "LONG VARCHAR|LONG VARCHAR|text|text|NOTE(1)|LONG VARCHAR|text in table|LONG VARCHAR|text|LONG VARCHAR|"
           "VARCHAR|Memo|Memo|Memo|Formatted Memo|Memo|CHARACTER|VARCHAR|LONG VARCHAR|VARCHAR2|text|Formatted Memo"},
      {40, "LONG VARGRAPHIC|LONG RAW|text|image|LVAR(2)|LONG VARCHAR|byte in table|LIST OF BYTE VARYING|image|"
           "LONG BINARY|VARCHAR|Memo|Memo|OLE Object|Graphic|OLE Object|CHARACTER|VARGRAPHIC|VARBYTE|IMAGE|image|"
           "Binary"}};
  for (auto [row, list] : across) {
    auto texts = Split(list);
    for (unsigned m = 4000; m <= 4021; ++m) EXPECT_EQ(maps[m][row].text, texts[m - 4000]) << m << " row " << row;
  }
}

TEST(DatatypeMaps, FlagWordsFollowTheStatedPatterns) {
  auto maps = AllMaps();
  const std::set<uint32_t> in_use = {0x00, 0x01, 0x02, 0x03, 0x05, 0x08, 0x09, 0x0A, 0x0B, 0x12,
                                     0x22, 0x23, 0x2A, 0x2B, 0x41, 0x42, 0x43, 0x44, 0x46, 0x47,
                                     0x4C, 0x4D, 0x4E, 0x4F, 0x62, 0x63, 0x66, 0x67, 0x6F};
  const std::set<std::string> fixed_point = {"DECIMAL",      "NUMERIC",      "NUMBER",     "dec",     "decimal",
                                             "numeric",      "MONEY",        "money",      "Numeric", "Float",
                                             "DECIMAL(6,0)", "NUMERIC(6,0)", "MONEY(6,2)"};
  // Texts that are neither character, text, binary nor fixed-point.
  const std::set<std::string> plain = {
      "INTEGER", "SMALLINT", "FLOAT", "REAL", "DATE", "TIME", "TIMESTAMP", "ROWID", "integer", "integer1",
      "smallint", "integer4", "integer2", "float8", "float", "float4", "date", "int", "bit", "tinyint",
      "smallmoney", "real", "datetime", "timestamp", "smalldatetime", "INT(2)", "LOGICAL(1)", "BIT(1)",
      "FLOAT(4)", "BFLOAT(4)", "AUTOINC(4)", "DATE(4)", "TIME(4)", "DOUBLE PRECISION", "DATETIME", "byte",
      "smallfloat", "double precision", "interval", "serial", "datetime year to second", "TINYINT", "QUADWORD",
      "BIGINT", "INTERVAL", "DATE ANSI", "DATE VMS", "INT", "DOUBLE", "Logical", "Date", "Long Integer", "Yes/No",
      "Byte", "Integer", "Double", "Currency", "Single", "Date/Time", "Counter", "Short Number", "Short",
      "LOGICAL", "BYTEINT", "Autoincrement", "Time", "Timestamp", "Money", "BCD"};
  const std::set<unsigned> loose = {4004, 4013, 4014, 4019, 4021};
  std::set<uint32_t> seen;
  int float_05 = 0;
  for (auto &[m, rows] : maps) {
    std::map<std::string, int> clear;  // rows per text with bit 0x01 clear
    for (int i = 0; i < 54; ++i) {
      const Row &r = rows[i];
      seen.insert(r.flags);
      EXPECT_TRUE(in_use.count(r.flags)) << m << " row " << i;
      if (r.text.empty()) continue;
      if (!(r.flags & 1)) ++clear[r.text];
      else clear.emplace(r.text, 0);
      if (r.flags & 0x40) {
        EXPECT_TRUE(fixed_point.count(r.text)) << m << " row " << i << " " << r.text;
      }
      if (r.flags == 0x05) {
        EXPECT_EQ(m, 4018u);
        EXPECT_EQ(r.text, "FLOAT");
        ++float_05;
      } else if (r.flags & 0x04) {
        EXPECT_TRUE(r.flags & 0x40) << m << " row " << i;
      }
      bool interval = r.text == "INTERVAL" || r.text == "interval";
      EXPECT_EQ((r.flags & 0x10) != 0, interval) << m << " row " << i;
      if (interval) {
        EXPECT_EQ(r.flags, 0x12u);
      }
      bool sized = !plain.count(r.text);
      if (r.flags & 0x22) {
        EXPECT_TRUE(sized || interval) << m << " row " << i << " " << r.text;
      }
      bool time_8 = (m == 4004 && (r.text == "DATE(4)" || r.text == "TIME(4)" || r.text == "FLOAT(4)" ||
                                   r.text == "BFLOAT(4)")) ||
                    (m == 4007 && (r.text == "TIME" || r.text == "TIMESTAMP"));
      if (r.flags & 0x08) {
        EXPECT_TRUE(sized || time_8) << m << " row " << i << " " << r.text;
      }
    }
    bool exact = true;
    for (auto &[text, n] : clear) exact &= n == 1;
    EXPECT_EQ(exact, !loose.count(m)) << m;
  }
  EXPECT_EQ(seen, in_use);
  EXPECT_EQ(float_05, 2);
  // 4020 is 4008 with plain flags on the character and binary rows.
  const std::map<uint32_t, uint32_t> plainer = {{0x22, 0x08}, {0x23, 0x09}, {0x2B, 0x0B}};
  int changed = 0;
  for (int i = 0; i < 54; ++i) {
    uint32_t a = maps[4008][i].flags, b = maps[4020][i].flags;
    if (a == b) continue;
    ++changed;
    ASSERT_TRUE(plainer.count(a)) << i;
    EXPECT_EQ(plainer.at(a), b) << i;
  }
  EXPECT_GT(changed, 0);
}

}  // namespace
