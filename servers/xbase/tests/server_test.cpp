// The table calls of the four xBase servers, loaded by name: column kinds,
// the row protocol for writing and reading, the type-mismatch messages and
// the failures a caller can cause.
#include <win16/testing.h>
#include <win16/bytes.h>

#include <cerrno>

#include "server_fixture.h"

using namespace servertest;

namespace {

class Tables : public Server {};

INSTANTIATE_TEST_SUITE_P(All, Tables, ::testing::ValuesIn(Servers()),
                         [](const auto &info) { return std::string(info.param.name); });

const Box kWrongCount{"Wrong # of columns", "(none)", MB_TASKMODAL | MB_ICONHAND};

Box Question(const char *text) { return {text, SERVER_MESSAGE_CAPTION, MB_ICONQUESTION}; }
Box Error(const std::string &text) { return {text, SERVER_MESSAGE_CAPTION, MB_ICONHAND}; }

// One column of each kind 0 to 6, and two codes past them.
std::vector<SERVER_COLUMN_DESC> EveryKind() {
  return {Column(SERVER_KIND_NUMERIC, 8, 0, "num"),     Column(SERVER_KIND_CHARACTER, 10, 0, "chr"),
          Column(SERVER_KIND_MEMO, 10, 0, "memo"),      Column(SERVER_KIND_DATE, 8, 0, "born"),
          Column(SERVER_KIND_FLOAT, 10, 2, "ratio"),    Column(SERVER_KIND_LOGICAL, 1, 0, "ok"),
          Column(SERVER_KIND_OTHER, 5, 0, "other_kind_long"), Column(7, 3, 0, "seven"),
          Column(0xFFFF, 2, 0, "last")};
}

TEST_P(Tables, KindsRoundTripThroughTheirFieldTypes) {
  ASSERT_EQ(Create("KINDS", EveryKind()), SERVER_SUCCESS);
  ASSERT_EQ(p.closeTable(db), SERVER_SUCCESS);
  auto bytes = ReadFile(Path("KINDS.DBF"));
  ASSERT_GT(bytes.size(), 32u + 9 * 32);
  EXPECT_EQ(bytes[0], GetParam().memo_version);
  std::string types;
  for (int i = 0; i < 9; ++i) types += static_cast<char>(bytes[32 + 32 * i + 11]);
  EXPECT_EQ(types, "NCMDFLCCC");
  EXPECT_TRUE(std::filesystem::exists(Path(std::string("KINDS") + GetParam().memo_ext)));

  HGLOBAL cols = 0;
  LONG count = -1;
  ASSERT_EQ(p.openTable(db, "KINDS", &cols, &count), SERVER_SUCCESS);
  ASSERT_EQ(count, 9);
  ASSERT_NE(cols, 0);
  EXPECT_EQ(GlobalSize(cols), 9 * sizeof(SERVER_COLUMN_DESC));
  auto *c = static_cast<const SERVER_COLUMN_DESC *>(GlobalLock(cols));
  const WORD kinds[] = {0, 1, 2, 3, 4, 5, 1, 1, 1};
  const WORD widths[] = {8, 10, 10, 8, 10, 1, 5, 3, 2};
  const char *names[] = {"NUM", "CHR", "MEMO", "BORN", "RATIO", "OK", "OTHER_KIND", "SEVEN", "LAST"};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(c[i].kind, kinds[i]) << i;
    EXPECT_EQ(c[i].width, widths[i]) << i;
    EXPECT_STREQ(c[i].name, names[i]);
    EXPECT_EQ(c[i].reserved0, 0);
    EXPECT_EQ(c[i].reserved4, 0);
  }
  EXPECT_EQ(c[4].decimals, 2);
  GlobalUnlock(cols);
  GlobalFree(cols);
  ASSERT_EQ(p.closeTable(db), SERVER_SUCCESS);

  // A field type the kinds do not name (here an integer field of a file
  // written elsewhere) is described as kind 6.
  bytes[32 + 32 * 8 + 11] = 'I';
  ASSERT_TRUE(WriteFile(Path("KINDS.DBF"), bytes));
  ASSERT_EQ(p.openTable(db, "KINDS", &cols, &count), SERVER_SUCCESS);
  c = static_cast<const SERVER_COLUMN_DESC *>(GlobalLock(cols));
  EXPECT_EQ(c[8].kind, SERVER_KIND_OTHER);
  GlobalUnlock(cols);
  GlobalFree(cols);
  EXPECT_TRUE(user.boxes.empty());
}

TEST_P(Tables, TableWithoutMemoColumnsHasNoMemoFile) {
  ASSERT_EQ(Create("PLAIN", {Column(SERVER_KIND_CHARACTER, 4, 0, "code")}), SERVER_SUCCESS);
  p.closeTable(db);
  EXPECT_EQ(ReadFile(Path("PLAIN.DBF"))[0], 0x03);
  EXPECT_FALSE(std::filesystem::exists(Path(std::string("PLAIN") + GetParam().memo_ext)));
}

TEST_P(Tables, RowsRoundTripWithTheValuesOfThePreviousRowKept) {
  ASSERT_EQ(Create("ROWS", {Column(SERVER_KIND_NUMERIC, 8, 0, "num"), Column(SERVER_KIND_CHARACTER, 10, 0, "chr"),
                            Column(SERVER_KIND_MEMO, 10, 0, "memo"), Column(SERVER_KIND_DATE, 8, 0, "born"),
                            Column(SERVER_KIND_LOGICAL, 1, 0, "ok")}),
            SERVER_SUCCESS);
  // Row 1.
  EXPECT_EQ(p.setNumColumn(db, -42), SERVER_SUCCESS);
  EXPECT_EQ(p.setStrColumn(db, "AB"), SERVER_SUCCESS);
  EXPECT_EQ(p.setLongColumn(db, "memo text   "), SERVER_SUCCESS);
  EXPECT_EQ(p.setStrColumn(db, "19960312"), SERVER_SUCCESS);
  EXPECT_EQ(p.setStrColumn(db, "Yes"), SERVER_SUCCESS);
  EXPECT_EQ(p.sendRow(db), SERVER_SUCCESS);
  // Row 2: null texts; the logical keeps the previous row's value, the
  // character and date fields become empty, the memo has none.
  EXPECT_EQ(p.setNumColumn(db, 7), SERVER_SUCCESS);
  EXPECT_EQ(p.setStrColumn(db, nullptr), SERVER_SUCCESS);
  EXPECT_EQ(p.setLongColumn(db, nullptr), SERVER_SUCCESS);
  EXPECT_EQ(p.setStrColumn(db, nullptr), SERVER_SUCCESS);
  EXPECT_EQ(p.setStrColumn(db, nullptr), SERVER_SUCCESS);
  EXPECT_EQ(p.sendRow(db), SERVER_SUCCESS);
  ASSERT_EQ(p.closeTable(db), SERVER_SUCCESS);

  // The date is stored as given.
  auto bytes = ReadFile(Path("ROWS.DBF"));
  size_t header = win16::GetU16(bytes.data() + 8), record = win16::GetU16(bytes.data() + 10);
  ASSERT_GE(bytes.size(), header + 2 * record);
  EXPECT_EQ(std::string(bytes.begin() + header + 1 + 8 + 10 + 10, bytes.begin() + header + 1 + 8 + 10 + 10 + 8),
            "19960312");

  ASSERT_EQ(p.openTable(db, "ROWS", nullptr, nullptr), SERVER_SUCCESS);
  ASSERT_EQ(p.fetchRow(db), SERVER_SUCCESS);
  EXPECT_EQ(p.getNumColumn(db, 0), -42);
  EXPECT_EQ(Str(1), "AB");
  EXPECT_EQ(p.getColumnSize(db, 1), 10);
  EXPECT_EQ(Str(2), "memo text");
  EXPECT_EQ(p.getColumnSize(db, 2), 12);
  EXPECT_EQ(p.getColumnSize(db, 3), 8);
  EXPECT_EQ(Str(4), "Y");
  ASSERT_EQ(p.fetchRow(db), SERVER_SUCCESS);
  EXPECT_EQ(p.getNumColumn(db, 0), 7);
  EXPECT_EQ(Str(1), "");
  EXPECT_EQ(Str(2), "");
  EXPECT_EQ(p.getColumnSize(db, 2), 0);
  EXPECT_EQ(Str(4), "Y");
  EXPECT_EQ(p.fetchRow(db), SERVER_NO_MORE);
  EXPECT_TRUE(user.boxes.empty());
}

TEST_P(Tables, FetchAndNextColumnSequences) {
  const std::vector<SERVER_COLUMN_DESC> cols = {Column(SERVER_KIND_NUMERIC, 4, 0, "a"),
                                                Column(SERVER_KIND_NUMERIC, 4, 0, "b"),
                                                Column(SERVER_KIND_NUMERIC, 4, 0, "c")};
  ASSERT_EQ(Create("EMPTY", cols), SERVER_SUCCESS);
  p.closeTable(db);
  ASSERT_EQ(p.openTable(db, "EMPTY", nullptr, nullptr), SERVER_SUCCESS);
  EXPECT_EQ(p.fetchRow(db), SERVER_NO_MORE);
  p.closeTable(db);

  ASSERT_EQ(Create("TWO", cols), SERVER_SUCCESS);
  for (int row = 0; row < 2; ++row) {
    for (int c = 0; c < 3; ++c) p.setNumColumn(db, row * 10 + c);
    ASSERT_EQ(p.sendRow(db), SERVER_SUCCESS);
  }
  p.closeTable(db);
  ASSERT_EQ(p.openTable(db, "TWO", nullptr, nullptr), SERVER_SUCCESS);
  std::vector<INT16> fetches, next;
  for (int i = 0; i < 3; ++i) {
    fetches.push_back(p.fetchRow(db));
    if (i == 0)
      for (int k = 0; k < 5; ++k) next.push_back(p.nextCol(db));
  }
  EXPECT_EQ(fetches, (std::vector<INT16>{0, 0, 1}));
  EXPECT_EQ(next, (std::vector<INT16>{0, 0, 0, 1, 1}));
}

TEST_P(Tables, WrongColumnCountsAreRefusedAndTheRowIsDropped) {
  ASSERT_EQ(Create("COUNT", {Column(SERVER_KIND_NUMERIC, 4, 0, "a"), Column(SERVER_KIND_NUMERIC, 4, 0, "b")}),
            SERVER_SUCCESS);
  p.setNumColumn(db, 1);
  EXPECT_EQ(p.sendRow(db), SERVER_FAILURE);
  // One set call too many fails at once, without a message, and the send
  // refuses the row.
  EXPECT_EQ(p.setNumColumn(db, 1), SERVER_SUCCESS);
  EXPECT_EQ(p.setNumColumn(db, 2), SERVER_SUCCESS);
  EXPECT_EQ(p.setNumColumn(db, 3), SERVER_FAILURE);
  EXPECT_EQ(p.sendRow(db), SERVER_FAILURE);
  // The counter starts again after each send.
  p.setNumColumn(db, 5);
  p.setNumColumn(db, 6);
  EXPECT_EQ(p.sendRow(db), SERVER_SUCCESS);
  p.closeTable(db);
  EXPECT_EQ(user.boxes, (std::vector<Box>{kWrongCount, kWrongCount}));
  ASSERT_EQ(p.openTable(db, "COUNT", nullptr, nullptr), SERVER_SUCCESS);
  ASSERT_EQ(p.fetchRow(db), SERVER_SUCCESS);
  EXPECT_EQ(p.getNumColumn(db, 1), 6);
  EXPECT_EQ(p.fetchRow(db), SERVER_NO_MORE);
}

TEST_P(Tables, TypeMismatchesShowTheirMessage) {
  ASSERT_EQ(Create("TYPES", {Column(SERVER_KIND_NUMERIC, 6, 0, "num"), Column(SERVER_KIND_CHARACTER, 6, 0, "chr"),
                             Column(SERVER_KIND_FLOAT, 8, 2, "flt"), Column(SERVER_KIND_FLOAT, 8, 2, "flt2"),
                             Column(SERVER_KIND_DATE, 8, 0, "day")}),
            SERVER_SUCCESS);
  // Column by column: a text into the number, a number into the text, a
  // number and a text into the floats; the date takes its text.
  const struct {
    bool number;
    Box box;
  } sets[] = {{false, Question("Setting non-string/memo field to string")},
              {true, Question("Setting non-numeric field")},
              {true, Question("Setting non-numeric field")},
              {false, Question("Setting non-string/memo field to string")}};
  for (const auto &c : sets) {
    user.boxes.clear();
    EXPECT_EQ(c.number ? p.setNumColumn(db, 1) : p.setStrColumn(db, "1"), SERVER_FAILURE);
    EXPECT_EQ(user.boxes, std::vector<Box>{c.box});
  }
  EXPECT_EQ(p.setStrColumn(db, "20240101"), SERVER_SUCCESS);
  EXPECT_EQ(p.sendRow(db), SERVER_SUCCESS);
  // The row is complete (five set calls), so it is written.
  p.closeTable(db);
  ASSERT_EQ(p.openTable(db, "TYPES", nullptr, nullptr), SERVER_SUCCESS);
  ASSERT_EQ(p.fetchRow(db), SERVER_SUCCESS);
  const Box get_num = Question("Getting non-numeric field"), get_str = Question("Getting non-string/memo field to string");
  struct GetCase {
    LONG column;
    bool number;
    Box box;
  };
  const GetCase gets[] = {{1, true, get_num}, {2, true, get_num}, {0, false, get_str}, {2, false, get_str},
                          {4, false, get_str}};
  for (const GetCase &g : gets) {
    SCOPED_TRACE(g.column);
    user.boxes.clear();
    if (g.number)
      EXPECT_EQ(p.getNumColumn(db, g.column), -1);
    else
      EXPECT_EQ(Str(g.column), "<fail>");
    EXPECT_EQ(user.boxes, std::vector<Box>{g.box});
  }
}

TEST_P(Tables, DeclinedCreateOnlyCountsColumns) {
  std::vector<SERVER_COLUMN_DESC> cols = {Column(SERVER_KIND_NUMERIC, 4, 0, "a")};
  ASSERT_EQ(Create("KEEP", cols), SERVER_SUCCESS);
  p.closeTable(db);
  auto before = ReadFile(Path("KEEP.DBF"));
  user.answers = {Answer::No};
  ASSERT_EQ(Create("KEEP", cols), SERVER_SUCCESS);
  EXPECT_EQ(user.dialogs.size(), 1u);
  EXPECT_EQ(p.setNumColumn(db, 1), SERVER_SUCCESS);
  EXPECT_EQ(p.setNumColumn(db, 2), SERVER_SUCCESS);
  EXPECT_EQ(p.sendRow(db), SERVER_FAILURE);
  EXPECT_EQ(user.boxes, std::vector<Box>{kWrongCount});
  EXPECT_EQ(p.setNumColumn(db, 1), SERVER_SUCCESS);
  EXPECT_EQ(p.sendRow(db), SERVER_SUCCESS);
  EXPECT_EQ(p.closeTable(db), SERVER_SUCCESS);
  EXPECT_EQ(ReadFile(Path("KEEP.DBF")), before);
}

TEST_P(Tables, DatabaseStringIsPutBeforeTheTableNameAsItStands) {
  HGLOBAL other = 0;
  ASSERT_EQ(p.openDatabase(&other, Path("OUT").c_str(), nullptr, nullptr, nullptr), SERVER_SUCCESS);
  ASSERT_EQ(p.createTable(other, "ENTITY", nullptr, 0), SERVER_SUCCESS);
  EXPECT_EQ(p.closeDatabase(other), SERVER_SUCCESS);
  EXPECT_TRUE(std::filesystem::exists(Path("OUTENTITY.DBF")));
  // Without a database string the table name is the whole name.
  ASSERT_EQ(p.openDatabase(&other, nullptr, nullptr, nullptr, nullptr), SERVER_SUCCESS);
  ASSERT_EQ(p.openTable(other, Path("OUTENTITY").c_str(), nullptr, nullptr), SERVER_SUCCESS);
  EXPECT_EQ(p.closeDatabase(other), SERVER_SUCCESS);
}

TEST_P(Tables, TableWithoutFieldsGivesNoColumnArray) {
  ASSERT_EQ(Create("NOFIELDS", {}), SERVER_SUCCESS);
  p.closeTable(db);
  HGLOBAL cols = 1234;
  LONG count = -1;
  ASSERT_EQ(p.openTable(db, "NOFIELDS", &cols, &count), SERVER_SUCCESS);
  EXPECT_EQ(cols, 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(p.fetchRow(db), SERVER_NO_MORE);
}

extern "C" BOOL xbaseserv_bind_from_c(HINSTANCE module, XBASESERV_PROCS *procs);

TEST_P(Tables, VersionIs224) {
  EXPECT_EQ(p.version(), 224);
  // Bound from C, the dBASE III prefix is found in DB3SERV alone.
  XBASESERV_PROCS c{};
  EXPECT_EQ(xbaseserv_bind_from_c(module, &c) != 0, GetParam().prefix == std::string("DBASE3_"));
}

TEST_P(Tables, MissingTableIsReportedAndTheNextOpenRuns) {
  HGLOBAL cols = 1234;
  EXPECT_EQ(p.openTable(db, "ABSENT", &cols, nullptr), SERVER_FAILURE);
  EXPECT_EQ(cols, 1234) << "not written when the open fails";
  EXPECT_EQ(user.boxes, std::vector<Box>{Error("Unable to Open File : " + Path("ABSENT.DBF") + " ")});
  EXPECT_EQ(p.fetchRow(db), SERVER_FAILURE);
  ASSERT_EQ(Create("THERE", {}), SERVER_SUCCESS);
  p.closeTable(db);
  EXPECT_EQ(p.openTable(db, "THERE", nullptr, nullptr), SERVER_SUCCESS);
}

// A file that cannot be made fails the create with a message; the error is
// cleared, so the next create runs.
TEST_P(Tables, CreateThatCannotMakeItsFileFails) {
  const std::vector<SERVER_COLUMN_DESC> cols = {Column(SERVER_KIND_NUMERIC, 4, 0, "a")};
  struct Case {
    const char *what;
    std::string table;
    int fault;  // errno of an injected create fault, 0 for none
  };
  const Case cases[] = {{"missing directory", "nodir/T", 0}, {"no room", "FULL", ENOSPC}, {"read-only", "RO", EACCES}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    user.boxes.clear();
    if (c.fault != 0) Win16InjectFileFault(WIN16_FAULT_CREATE, c.table.c_str(), 0, c.fault);
    EXPECT_EQ(Create(c.table.c_str(), cols), SERVER_FAILURE);
    EXPECT_EQ(user.boxes, std::vector<Box>{Error("Unable to Create File " + Path(c.table + ".DBF") + " ")});
    // Rows sent now only count.
    EXPECT_EQ(p.setNumColumn(db, 1), SERVER_SUCCESS);
    EXPECT_EQ(p.sendRow(db), SERVER_SUCCESS);
    Win16ClearFileFaults();
  }
  EXPECT_EQ(Create("NEXT", cols), SERVER_SUCCESS);
}

TEST_P(Tables, TooManyFieldsAreReported) {
  std::vector<SERVER_COLUMN_DESC> cols;
  for (int i = 0; i < 2047; ++i) cols.push_back(Column(SERVER_KIND_CHARACTER, 1, 0, ("F" + std::to_string(i)).c_str()));
  EXPECT_EQ(Create("WIDE", cols), SERVER_FAILURE);
  EXPECT_EQ(user.boxes, std::vector<Box>{Error("Unable to Create File Too Many Fields " + Path("WIDE.DBF") + " ")});
}

// Once the library has failed, its error code stays negative: later calls
// fail until an open or create clears it, and that open fails itself.
TEST_P(Tables, ErrorCodeIsStickyUntilAnOpenClearsIt) {
  ASSERT_EQ(Create("STICKY", {Column(SERVER_KIND_MEMO, 10, 0, "memo"), Column(SERVER_KIND_NUMERIC, 4, 0, "n")}),
            SERVER_SUCCESS);
  p.setStrColumn(db, std::string(600, 'x').c_str());
  p.setNumColumn(db, 5);
  ASSERT_EQ(p.sendRow(db), SERVER_SUCCESS);
  p.closeTable(db);
  std::string memo = Path(std::string("STICKY") + GetParam().memo_ext);
  std::filesystem::resize_file(memo, 512);
  ASSERT_EQ(p.openTable(db, "STICKY", nullptr, nullptr), SERVER_SUCCESS);
  ASSERT_EQ(p.fetchRow(db), SERVER_SUCCESS);
  EXPECT_EQ(Str(0), "<fail>");
  EXPECT_EQ(user.boxes, std::vector<Box>{Error("Unable to Read File : " + memo + " ")});
  EXPECT_EQ(p.getNumColumn(db, 1), -1);
  EXPECT_EQ(Str(1), "<fail>");
  EXPECT_EQ(p.fetchRow(db), SERVER_FAILURE);
  EXPECT_EQ(p.setNumColumn(db, 1), SERVER_FAILURE);
  p.closeTable(db);
  EXPECT_EQ(p.openTable(db, "STICKY", nullptr, nullptr), SERVER_FAILURE);
  EXPECT_EQ(user.boxes.size(), 1u) << "the refused open shows nothing";
  EXPECT_EQ(p.openTable(db, "STICKY", nullptr, nullptr), SERVER_SUCCESS);
}

// Without memo files while the switch is off: a table opened for its column
// descriptions reads empty memos, and so does a table created before the
// next close-table call.
TEST_P(Tables, MemoSwitchFollowsTheColumnDescriptionRequest) {
  const std::vector<SERVER_COLUMN_DESC> cols = {Column(SERVER_KIND_MEMO, 10, 0, "memo")};
  ASSERT_EQ(Create("MEMO", cols), SERVER_SUCCESS);
  p.setStrColumn(db, "kept");
  p.sendRow(db);
  p.closeTable(db);

  HGLOBAL desc = 0;
  ASSERT_EQ(p.openTable(db, "MEMO", &desc, nullptr), SERVER_SUCCESS);
  GlobalFree(desc);
  ASSERT_EQ(p.fetchRow(db), SERVER_SUCCESS);
  EXPECT_EQ(Str(0), "");
  EXPECT_EQ(p.getColumnSize(db, 0), 0);
  // Not closed with the close-table call: the switch stays off.
  HGLOBAL other = 0;
  ASSERT_EQ(p.openDatabase(&other, dir.Prefix().c_str(), nullptr, nullptr, nullptr), SERVER_SUCCESS);
  ASSERT_EQ(p.createTable(other, "LOST", cols.data(), 1), SERVER_SUCCESS);
  p.setStrColumn(other, "dropped");
  p.sendRow(other);
  p.closeTable(other);
  ASSERT_EQ(p.openTable(other, "LOST", nullptr, nullptr), SERVER_SUCCESS);
  ASSERT_EQ(p.fetchRow(other), SERVER_SUCCESS);
  std::vector<char> buf(64);
  ASSERT_EQ(p.getStrColumn(other, 0, buf.data(), 0), SERVER_SUCCESS);
  EXPECT_STREQ(buf.data(), "");
  p.closeDatabase(other);

  p.closeTable(db);
  ASSERT_EQ(p.openTable(db, "MEMO", nullptr, nullptr), SERVER_SUCCESS);
  ASSERT_EQ(p.fetchRow(db), SERVER_SUCCESS);
  EXPECT_EQ(Str(0), "kept");
  EXPECT_EQ(p.getColumnSize(db, 0), 4);
}

// Calls on a block whose table a cleanup or the index call released, on a
// block handle of 0, and with column numbers outside the table, fail without
// touching anything.
TEST_P(Tables, CallsTheTableCannotAnswerFail) {
  ASSERT_EQ(Create("GONE", {Column(SERVER_KIND_NUMERIC, 4, 0, "a")}), SERVER_SUCCESS);
  p.setNumColumn(db, 1);
  p.sendRow(db);
  p.closeTable(db);
  ASSERT_EQ(p.openTable(db, "GONE", nullptr, nullptr), SERVER_SUCCESS);
  ASSERT_EQ(p.fetchRow(db), SERVER_SUCCESS);
  for (LONG column : {-1, 1, 1000}) {
    EXPECT_EQ(p.getNumColumn(db, column), -1);
    EXPECT_EQ(Str(column), "<fail>");
    EXPECT_EQ(p.getColumnSize(db, column), -1);
  }
  EXPECT_TRUE(user.boxes.empty());

  for (const char *release : {"cleanup", "index call"}) {
    SCOPED_TRACE(release);
    ASSERT_EQ(p.openTable(db, "GONE", nullptr, nullptr), SERVER_SUCCESS);
    if (std::string(release) == "cleanup") {
      p.cleanup();
    } else {
      HGLOBAL tags = 0;
      p.openIndex(Path("NOINDEX").c_str(), 0, &tags, nullptr);
      user.boxes.clear();
    }
    p.init(0, 0);
    SERVER_DB_BLOCK before;
    std::memcpy(&before, GlobalLock(db), sizeof before);
    GlobalUnlock(db);
    EXPECT_EQ(p.setNumColumn(db, 1), SERVER_FAILURE);
    EXPECT_EQ(p.setStrColumn(db, "x"), SERVER_FAILURE);
    EXPECT_EQ(p.sendRow(db), SERVER_FAILURE);
    EXPECT_EQ(p.fetchRow(db), SERVER_FAILURE);
    EXPECT_EQ(p.nextCol(db), SERVER_FAILURE);
    EXPECT_EQ(p.getNumColumn(db, 0), -1);
    EXPECT_EQ(p.getColumnSize(db, 0), -1);
    EXPECT_EQ(Str(0), "<fail>");
    EXPECT_EQ(p.closeTable(db), SERVER_FAILURE);
    EXPECT_EQ(std::memcmp(&before, GlobalLock(db), sizeof before), 0);
    GlobalUnlock(db);
    EXPECT_TRUE(user.boxes.empty());
  }
  // Closing the block still frees it, and reports the released table.
  DWORD blocks = Win16GlobalCount();
  EXPECT_EQ(p.closeDatabase(db), SERVER_FAILURE);
  EXPECT_EQ(Win16GlobalCount(), blocks - 2);
  db = 0;

  EXPECT_EQ(p.closeDatabase(0), SERVER_FAILURE);
  EXPECT_EQ(p.closeTable(0), SERVER_FAILURE);
  EXPECT_EQ(p.createTable(0, "X", nullptr, 0), SERVER_FAILURE);
  EXPECT_EQ(p.openTable(0, "GONE", nullptr, nullptr), SERVER_FAILURE);
  EXPECT_EQ(p.setNumColumn(0, 1), SERVER_FAILURE);
  EXPECT_EQ(p.setStrColumn(0, "x"), SERVER_FAILURE);
  EXPECT_EQ(p.setLongColumn(0, "x"), SERVER_FAILURE);
  EXPECT_EQ(p.sendRow(0), SERVER_FAILURE);
  EXPECT_EQ(p.fetchRow(0), SERVER_FAILURE);
  EXPECT_EQ(p.nextCol(0), SERVER_FAILURE);
  EXPECT_EQ(p.getNumColumn(0, 0), -1);
  EXPECT_EQ(p.getColumnSize(0, 0), -1);
  char buf[8];
  EXPECT_EQ(p.getStrColumn(0, 0, buf, 0), SERVER_FAILURE);
  EXPECT_TRUE(user.boxes.empty());
}

TEST_P(Tables, DatabaseBlockLayout) {
  EXPECT_EQ(GlobalSize(db), 22u);
  EXPECT_EQ(GlobalFlags(db) & GMEM_LOCKCOUNT, 0u) << "unlocked between calls";
  ASSERT_EQ(Create("LAYOUT", {Column(SERVER_KIND_NUMERIC, 4, 0, "a"), Column(SERVER_KIND_NUMERIC, 4, 0, "b")}),
            SERVER_SUCCESS);
  p.setNumColumn(db, 1);
  auto *b = static_cast<const BYTE *>(GlobalLock(db));
  auto le32 = [&b](int at) { return win16::GetI32(b + at); };
  EXPECT_NE(le32(0), 0);
  EXPECT_EQ(le32(4), 1);
  EXPECT_EQ(le32(8), 2);
  HGLOBAL copy = win16::GetU16(b + 12);
  EXPECT_EQ(std::string(static_cast<const char *>(GlobalLock(copy))), dir.Prefix());
  GlobalUnlock(copy);
  for (int at : {14, 15, 16, 17, 18, 19, 20, 21}) EXPECT_EQ(b[at], 0) << at;
  GlobalUnlock(db);
  p.setNumColumn(db, 2);
  p.sendRow(db);
  p.closeTable(db);
  ASSERT_EQ(p.openTable(db, "LAYOUT", nullptr, nullptr), SERVER_SUCCESS);
  p.fetchRow(db);
  b = static_cast<const BYTE *>(GlobalLock(db));
  EXPECT_EQ(b[16], 1) << "fetch started";
  GlobalUnlock(db);
  p.closeTable(db);
  b = static_cast<const BYTE *>(GlobalLock(db));
  EXPECT_EQ(le32(0), 0);
  GlobalUnlock(db);
}

}  // namespace
