// The string table of APPRES below id 2000 and from 4001 on: general
// messages and filters, the catalogue queries and DDL pieces of each target
// database, Access Basic and DDE code lines, the model dictionary and the
// client extended attributes.
#include <gtest/gtest.h>
#include <qorva/appres.h>
#include <win16.h>

#include <map>
#include <string>
#include <vector>

#include "string_table.h"

namespace {

using string_table::Load;

// The ids these tests sweep: the two ranges with the empty ids around them.
std::vector<UINT> SweptIds() {
  // The ids come out in ascending order and without duplicates, 2600 in all. Ids 2001 to 3999 are
  // left out here because strings_interface_test.cpp sweeps 1907 to 4000, so the two files
  // together cover 0 to 4599 without a gap.
  std::vector<UINT> ids;
  // The last run below 2000 ends at 1906, so 1907 to 1999 are swept as ids that must be empty. Id
  // 2000 starts a run of its own and is left to the other sweep.
  for (UINT id = 0; id < 2000; ++id) ids.push_back(id);
  // Begins one id before the run that starts at 4001 and goes on past 4550, the last id of kRuns.
  // A run added at 4600 or above needs a higher bound here, or none of the tests that use SweptIds
  // would look at it.
  for (UINT id = 4000; id < 4600; ++id) ids.push_back(id);
  return ids;
}

// Adds nothing to its base. It gives the tests below their suite name and, through WithAppres, the
// appres handle that the first of them passes on.
class DatabaseAndGeneralStrings : public string_table::WithAppres {};

// The checks inside the helper are EXPECTs, so one wrong id does not stop the sweep and a single
// run lists each id that differs from kRuns.
TEST_F(DatabaseAndGeneralStrings, EveryIdOfTheRunsAnswersAndNoOtherDoes) {
  // InRuns decides what is expected of the id. For 79, which lies between the runs 0 to 78 and 80
  // to 80, it is false, so the export and the direct load must both return 0. For 80 it is true
  // and both must return the same text.
  for (UINT id : SweptIds()) string_table::ExpectHeldOnlyInRuns(appres, id, string_table::InRuns(id));
}

// Load reads into 256 bytes, which is enough for any stored string: the length in a block is a
// single byte, so a text has at most 255 characters and its ending zero still fits.
TEST_F(DatabaseAndGeneralStrings, QuotedTextsAreExact) {
  struct Case {
    UINT id;
    // Long texts are split into adjacent literals that the compiler joins with nothing in between,
    // so a space at a split has to be written in one of the halves, as after "unpredictable " in
    // the text of id 27.
    const char *text;
  } cases[] = {
      {0, "Toolbox"},
      {1, "Qorva"},
      {27,
       "Version mismatch between %s (version %ld) and %s (version %ld) :\nThis could produce unpredictable "
       "results.\nCheck working directory and path to ensure proper %s is used.\nWould you like to continue ?"},
      {36, "%s '%s' already exists.\nDuplicate names not allowed."},
      {37, "%s '%s' is currently used by\n%s.\nDelete anyway ?"},
      {58,
       "Qorva (*.qz1)|*.qz1|Qorva QZX (*.qzx)|*.qzx|SQL DDL (*.sql;*.qzs)|*.sql;*.qzs|Progress 4GL (*.df)|*.df|CMT "
       "(*.cmt)|*.cmt|DBF Files (*.dbf)|*.dbf|"},
      {59,
       "Entity Report (*.qze)|*.qze|Attribute Report (*.qza)|*.qza|Relation Report (*.qzr)|*.qzr|Constraint Report "
       "(*.qzc)|*.qzc|SQL DDL Report (*.qzs)|*.qzs|DZL Report (*.dzs)|*.dzs|All Files (*.*)|*.*|"},
      {74,
       "All Fonts|Entity Name|Entity Definition|Relationship|Subtype|Text Block Text|Page Number|Owned Entity "
       "Attribute|Foreign Key|Background Color|Entity Line|Entity Fill|Subtype Fill|"},
      {75, "Text|Fill|Entity Outline|"},
      {76, "Black|Maroon|Green|Olive|Navy|Purple|Teal|Gray|Silver|Red|Lime|Yellow|Blue|Fuschia|Aqua|White"},
      {77, "Qorva (*.qz1)|*.qz1|Qorva QZX (*.qzx)|*.qzx|"},
      {78, "Normal|ALL CAPS|all lower|First Upper"},
      // Stored without a line feed after *.ndx, so the pattern matches .ndx files.
      {84,
       "Xbase Header (*.dbf)|*.dbf|Xbase Program (*.prg)|*.prg|Foxpro Compound Index (*.cdx)|*.cdx|Foxpro Index "
       "(*.idx)|*.idx|Foxpro Memo (*.mpp)|*.mpp|Dbase3 Index (*.ndx)|*.ndx|Dbase4 Index (*.mdx)|*.mdx|Clipper Index "
       "(*.ntx)|*.ntx|All Files (*.*)|*.*|"},
      {89, "Bitmap files (*.bmp)|*.bmp|"},
      {111, "Reptor Data (*.VND)|*.VND|"},
      {118, "SQL DDL (*.qzs;*.sql)|*.qzs;*.sql|All Files (*.*)|*.*|"},
      {119, "Entity Report (*.qze)|*.qze|All Files (*.*)|*.*|"},
      {120, "Attribute Report (*.qza)|*.qza|All Files (*.*)|*.*|"},
      {121, "Relation Report (*.qzr)|*.qzr|All Files (*.*)|*.*|"},
      {122, "Constraint Report (*.qzc)|*.qzc|All Files (*.*)|*.*|"},
      {123, "DZL Report (*.dzs;*.dzl)|*.dzs;*.dzl|All Files (*.*)|*.*|"},
      {124, "SQL DDL (*.qzs;*.sql)|*.qzs;*.sql|Comment File (*.cmt)|*.cmt|All Files (*.*)|*.*|"},
      {125, "SQL DDL (*.qzs;*.sql)|*.qzs;*.sql|DBF Files (*.dbf)|*.dbf|All Files (*.*)|*.*|"},
      {129, "Subject Area Report (*.qzj)|*.qzj|All Files (*.*)|*.*|"},
      {140, "Bitmap files (*.bmp)|*.bmp|Icon files (*.ico)|*.ico|"},
      {144, "SQL DDL (*.qzs;*.sql)|*.qzs;*.sql|Progress 4GL (*.df)|*.df|All Files (*.*)|*.*|"},
      {156, "Parse Error Report (*.txt)|*.txt|All Files (*.*)|*.*|"},
      {165, "The file is corrupt.\n\nExpected %ld columns, found %ld."},
      {169, "INDEX ON r_i_f_l_ag TAG r_i_f_l_ag"},
      {204,
       "Qorva/%s Sync "
       "Complete:\n\n\t\tSynched\tImported\tExported\tIgnored\n\t\t----------------------------------------------------"
       "--------\n"},
      {402, "SELECT u.name,o.name,o.id FROM sysobjects o,sysusers u WHERE o.type IN ('U'%s) AND o.uid=u.uid"},
      {442, "NOT FOR REPLICATION "},
      {703, "SELECT NAME FROM SYSIBM.SYSDATABASE"},
      {725, " AND CREATOR='"},
      {804, "SELECT owner,tabname,tabid FROM INFORMIX.SYSTABLES WHERE tabtype IN ('T','V')"},
      {805, " AND tabname NOT LIKE 'sys%'"},
      {1201, "DROP TABLE _qorvafk"},
      {1206, "SELECT DISTINCT szRelationship,szObject FROM MSysRelationships WHERE szReferencedObject="},
      {1213, "QorvaField.ValidationRule = "},
      {1237, "'  Terminating Access Basic DAO Session..."},
      {1239, "Set QorvaWorkspace = DBEngine.WorkSpaces(0)"},
      {1246, "'  Starting Access Basic DAO Session..."},
      {1248, "QorvaField.Required = True"},
      {1301, "SELECT CREATOR,NAME FROM SYSADM.SYSTABLES"},
      {1302, " NOT (CREATOR LIKE 'SYS%' AND NAME LIKE 'SYS%')"},
      {1400, "DROP TABLE qzvfkeys.db"},
      {1401, "DROP TABLE qzvrel.db"},
      {1507, "TableCreate(Columns:%ld;Rows:%ld)"},
      {1519, "TableOptions(HeaderRows:1)"},
      {1800,
       "SELECT * FROM QZV_DIAG X WHERE VERSION = (SELECT MAX(VERSION) FROM QZV_DIAG WHERE X.DIAG_NAME = DIAG_NAME)"},
      {1801, "SELECT * FROM QZV_DIAG WHERE DIAG_NAME = '%s' ORDER BY VERSION"},
      {1803, "SELECT COUNT(*) FROM QZV_DIAG WHERE DIAG_NAME = '%s' AND VERSION = %ld"},
      {1804, "UPDATE QZV_DIAG SET CHKIN_NOTES='%s' WHERE DIAG_ID=%ld"},
      {1805, "UPDATE QZV_DIAG SET CURR_USER=%s, MODIF_DATE=%ld, ENT_COUNT=%ld, CHKIN_NOTES = %s WHERE DIAG_ID=%ld"},
      {1806, "UPDATE QZV_DIAG SET CURR_USER=%s WHERE DIAG_ID=%ld"},
      {1807, "UPDATE QZV_DIAG SET CURR_USER=%s WHERE DIAG_NAME='%s'"},
      {1815, "Qorva Dictionary has not been created.\nPlease load QZVMETA.QZ1 and generate the schema."},
      {4051, "Accelerator"},
      {4052, "Required"},
      {4053, "Empty is NULL"},
      {4054, "Auto H Scroll"},
      {4055, "Auto V Scroll"},
      {4056, "H Scroll Bar"},
      {4057, "Limit"},
      {4058, "Allow Editing"},
      {4059, "Left Text"},
      {4060, "Use Code Table"},
      {4061, "Show List"},
      {4062, "Auto Select"},
      {4063, "Password"},
      {4064, "V Scroll Bar"},
      {4065, "Validate Using CT"},
      {4066, "Display Only"},
      {4067, "Show Focus"},
      {4068, "Auto Skip"},
      {4069, "Spin Ctrl"},
      {4070, "Read Only"},
      {4071, "Spin Inc"},
      {4072, "Spin Min"},
      {4073, "Spin Max"},
      {4074, "Focus Rect"},
      {4075, "3 State"},
      {4076, "3D"},
      {4077, "Scale Box"},
      {4078, "Scale Circles"},
      {4079, "Cols Across"},
      {4080, "Sorted"},
      {4081, "Split H Scroll"},
      {4082, "Show Arrow"},
      {4097, "database"},
      {4098, "ServerName"},
      {4099, "Database"},
      {4100, "UserId"},
      {4101, "DatabasePassword"},
      {4102, "LogId"},
      {4103, "LogPassword"},
      {4104, "Class Style"},
      {4200, "SELECT TABLE_NAME, TABLE_TEXT, LONG_COMMENT FROM QSYS2.SYSTABLES WHERE TABLE_TYPE='T'"},
      {4501, "SELECT OWNER,TABLE_NAME FROM ALL_CATALOG WHERE TABLE_TYPE='TABLE'"},
      {4502, " AND OWNER<>'SYS'"},
      {4506, "SELECT CONSTRAINT_NAME FROM USER_CONSTRAINTS WHERE CONSTRAINT_TYPE='P' AND TABLE_NAME=:1"},
  };
  // Load returns a std::string, so this compares characters and not pointers. The text is the raw
  // one with its conversions still in place; what they take is checked further down through
  // kArgumentKinds.
  for (const Case &c : cases) EXPECT_EQ(Load(c.id), c.text) << c.id;
}

// Texts given without an id: each is held by exactly one id of its run.
TEST_F(DatabaseAndGeneralStrings, TextsWithoutAFixedIdStandInTheirRun) {
  // The text is searched for by content, so it may move to another id of its run without a change
  // here, unlike the rows of the test above.
  struct Case {
    const char *text;
    // Both ends are included. They repeat the bounds of a run in kRuns and have to follow it when
    // that run grows or shrinks.
    UINT first, last;
  } cases[] = {
      {"OCX", 167, 175},
      {"VBX", 167, 175},
      {"OCX Control:", 167, 175},
      {"VBX Control:", 167, 175},
      {"LABEL ON COLUMN ", 4200, 4204},
      {"&Only Current DB Tables", 4400, 4412},
  };
  for (const Case &c : cases) {
    // Starts again for each text. A final 0 means the text is gone and 2 or more means it is held
    // twice; both fail the check after the loop.
    int holders = 0;
    // The comparison binds tighter than the +=, so each match adds 1. It compares whole strings,
    // which keeps "OCX Control:" from being counted as a holder of "OCX".
    for (UINT id = c.first; id <= c.last; ++id) holders += Load(id) == c.text;
    EXPECT_EQ(holders, 1) << c.text;
  }
}

// Each text is compared with its twin and not with a literal, so a shared wording can change as
// long as both ids change together. The same pairs stand in the equal sets of
// strings_catalogue_test.cpp, which must be kept in step.
TEST_F(DatabaseAndGeneralStrings, TextsUnderTwoIdsAreEqual) {
  // DB2 and Rdb ask the same question before a synchronisation is cancelled.
  EXPECT_EQ(Load(711), Load(750));
  // The fetch error texts of SQLBase are also the captions of database
  // errors, and the dictionary's missing-schema message is also one of the
  // check-in texts.
  struct Pair {
    // Here low and high are the first ids of two blocks and count is how many ids are compared in
    // parallel. The row 1322, 2837, 7 pairs 1322 with 2837 and so on up to 1328 with 2843.
    UINT low, high, count;
  } pairs[] = {{1322, 2837, 7}, {1815, 3018, 1}};
  // A failure prints the low id alone; its partner lies the same distance after p.high. Two empty
  // texts would be equal too, so that the ids hold a text at all rests on the sweeps over the
  // runs.
  for (const Pair &p : pairs)
    for (UINT i = 0; i < p.count; ++i) EXPECT_EQ(Load(p.low + i), Load(p.high + i)) << p.low + i;
}

// ---- Format strings ----

// The arguments each format string takes, in order. 27, 36, 37, 165, 204,
// 402, 1507 and the dictionary statements 1801 to 1807 take the values their
// callers pass; the others follow their texts. Every string of the runs not
// named here takes none.
const std::map<std::vector<std::string>, std::vector<UINT>> kArgumentKinds = {
    {{"c"}, {93}},
    {{"d"}, {33, 130, 148, 149, 158, 224, 4550}},
    {{"ld"}, {161, 404, 407, 408, 411, 412, 414,  417,  432,  433,  434,  435,  502,  504,  506,  508,  512, 513, 515,
              519, 808, 809, 810, 812, 813, 814,  815,  816,  817,  818,  819,  821,  822,  824,  826,  827, 829, 830,
              831, 835, 838, 839, 840, 844, 1511, 1900, 1901, 1902, 1904, 1905, 1906, 4308, 4309, 4310, 4313}},
    {{"s"},
     {2,    3,    4,    5,    6,    7,    8,    9,    10,   12,   13,   14,   15,   17,   18,   22,   24,   25,   28,
      29,   31,   45,   51,   57,   60,   61,   62,   63,   64,   65,   66,   67,   72,   73,   82,   83,   85,   87,
      88,   90,   97,   98,   112,  117,  127,  139,  153,  200,  201,  203,  204,  206,  207,  208,  211,  212,  214,
      220,  222,  223,  402,  403,  418,  419,  424,  426,  427,  429,  430,  440,  516,  705,  713,  752,  832,  836,
      845,  1001, 1205, 1210, 1211, 1408, 1410, 1411, 1500, 1501, 1502, 1503, 1514, 1521, 1801, 1802, 1809, 1812, 1813,
      1818, 1819, 1820, 1821, 4202, 4300, 4302, 4303, 4304, 4305, 4306, 4311, 4312, 4538, 4544, 4545, 4546, 4549}},
    {{"d", "d"}, {69}},
    {{"d", "s"}, {1329}},
    {{"ld", "d"}, {503, 505, 507, 833}},
    {{"ld", "ld"}, {165, 702, 1505, 1507}},
    {{"ld", "s"}, {151, 152, 221, 811, 825, 1817}},
    {{"s", "d"}, {21, 86}},
    {{"s", "ld"}, {1803, 1804, 1806, 1810, 1811}},
    {{"s", "s"}, {35,   36,   42,   44,   47,   71,   80,   94,   96,   126,  170,  175,  202,  422,  423,  428,
                  431,  441,  517,  706,  707,  708,  710,  712,  715,  716,  718,  723,  724,  727,  728,  800,
                  823,  842,  843,  1101, 1304, 1305, 1306, 1307, 1308, 1309, 1310, 1311, 1312, 1314, 1318, 1320,
                  1807, 1808, 1814, 4201, 4204, 4301, 4403, 4404, 4405, 4407, 4408, 4541, 4543, 4547}},
    {{"s", "d", "d"}, {409}},
    {{"s", "s", "s"}, {34, 37, 438, 439, 709}},
    {{"ld", "d", "d", "s"}, {425}},
    {{"s", "s", "s", "s"}, {213}},
    {{"s", "d", "d", "d", "d"}, {205}},
    {{"s", "ld", "ld", "s", "ld"}, {1805}},
    {{"s", "ld", "s", "ld", "s"}, {27}},
};

TEST_F(DatabaseAndGeneralStrings, FormatStringsTakeTheirArguments) {
  // A list may have up to five kinds, the limit kMostArguments, and FormatWith has arguments for
  // "s", "d", "ld" and "c" alone.
  std::map<UINT, std::vector<std::string>> expected;
  // emplace does not overwrite, so its second result is false when an id was already entered. If
  // 204 stood under {"d"} as well as {"s"}, the {"d"} entry would be kept, since the map sorts it
  // first, and the other would be reported as listed twice.
  for (const auto &[kinds, ids] : kArgumentKinds)
    for (UINT id : ids) EXPECT_TRUE(expected.emplace(id, kinds).second) << id << " listed twice";
  for (UINT id : SweptIds()) {
    // An id that is not listed must take no arguments, so a text that gains a conversion fails
    // until it is added to the table. Empty ids pass this way as well, because an empty text has
    // no conversions.
    auto listed = expected.find(id);
    // For id 27 the kinds are s, ld, s, ld, s, so the formatted text must show <first>, 7000002,
    // <third>, 7000004 and <fifth> in that order. Swapped or wrongly sized arguments would show up
    // as a different text.
    string_table::ExpectArguments(id, listed == expected.end() ? std::vector<std::string>{} : listed->second);
  }
}

// A file-dialog filter is pairs of a description and its patterns, each pair
// ended by "|"; the description names the patterns in parentheses, and a
// pattern is "*.ext" items joined by ";".
TEST_F(DatabaseAndGeneralStrings, FiltersArePairsOfDescriptionAndPattern) {
  // The ids are named one by one because nothing in the table marks a string as a filter. A new
  // filter string has to be added here to be checked.
  for (UINT id : {58, 59, 77, 84, 89, 111, 118, 119, 120, 121, 122, 123, 124, 125, 129, 140, 144, 156}) {
    std::string text = Load(id);
    // This has to be an ASSERT, since back() on the next line is undefined for an empty string. It
    // ends the whole test, so the ids after it are not looked at.
    ASSERT_FALSE(text.empty()) << id;
    // The split below keeps just what stands before a bar. Without this check, text after the last
    // bar would be dropped unnoticed.
    EXPECT_EQ(text.back(), '|') << id;
    std::vector<std::string> fields;
    // For "Bitmap files (*.bmp)|*.bmp|" the bars are at 20 and 26, which gives the fields "Bitmap
    // files (*.bmp)" and "*.bmp". The next search starts at 27, the end of the text, finds nothing
    // and ends the loop.
    for (size_t from = 0, bar; (bar = text.find('|', from)) != std::string::npos; from = bar + 1)
      fields.push_back(text.substr(from, bar - from));
    // An odd number of fields would make fields[k + 1] below read past the end, so the test must
    // stop here.
    ASSERT_EQ(fields.size() % 2, 0u) << id;
    for (size_t k = 0; k < fields.size(); k += 2) {
      const std::string &description = fields[k], &pattern = fields[k + 1];
      // The parentheses must hold the whole pattern, with its items in the same order:
      // "*.qzs;*.sql" does not match a description that says (*.sql;*.qzs).
      EXPECT_NE(description.find("(" + pattern + ")"), std::string::npos) << id << ": " << description;
      // The <= is deliberate: a pattern that is empty or ends in ";" yields one last empty item,
      // which then fails the prefix check. For "*.qzs;*.sql" the items start at 0 and 6, and from
      // becomes 12, past the size of 11, which ends the loop.
      for (size_t from = 0, end; from <= pattern.size(); from = end + 1) {
        end = pattern.find(';', from);
        // The last item has no ";" after it. Left at npos, end + 1 would wrap round to 0 and the
        // loop would start over without end.
        if (end == std::string::npos) end = pattern.size();
        std::string item = pattern.substr(from, end - from);
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this tests for the prefix "*.".
        EXPECT_EQ(item.rfind("*.", 0), 0u) << id << ": " << item;
        // The star and the dot are in the allowed set so that "*.*" passes. A space or a line feed
        // is not, so "*.ndx" followed by a line feed would be caught at position 5.
        EXPECT_EQ(item.find_first_not_of("*.abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
                  std::string::npos)
            << id << ": " << item;
      }
    }
  }
}

}  // namespace
