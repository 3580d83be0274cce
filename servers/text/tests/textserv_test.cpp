#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "fixture.h"
#include <win16/bytes.h>
#include "scripts_file.h"

namespace {

using Rows = TextServTest;

TEST_F(Rows, ColumnsAreSeparatedAndRowsEndWithALineFeed) {
  HGLOBAL db = OpenTable("t.txt", 3);
  EXPECT_EQ(ts_.set_num(db, 5), 0);
  EXPECT_EQ(ts_.set_str(db, "a,b", 1), 0);
  EXPECT_EQ(ts_.set_long(db, nullptr), 0);
  EXPECT_EQ(ts_.send_row(db), 0);
  // Numbers in full; carriage returns dropped; nothing escaped.
  EXPECT_EQ(ts_.set_num(db, INT32_MIN), 0);
  EXPECT_EQ(ts_.set_num(db, -7), 0);
  EXPECT_EQ(ts_.set_num(db, INT32_MAX), 0);
  EXPECT_EQ(ts_.send_row(db), 0);
  EXPECT_EQ(ts_.set_str(db, "x\r\ny\r", 0), 0);
  EXPECT_EQ(ts_.set_str(db, "q\"\\,", 1), 0);
  EXPECT_EQ(ts_.set_str(db, nullptr, 1), 0);
  EXPECT_EQ(ts_.send_row(db), 0);
  EXPECT_EQ(ts_.set_num(db, 0), 0);
  EXPECT_EQ(ts_.set_long(db, ""), 0);
  EXPECT_EQ(ts_.set_str(db, "", 1), 0);
  EXPECT_EQ(ts_.send_row(db), 0);
  CloseAll(db);
  EXPECT_EQ(Contents("t.txt"), std::string("5,\"a,b\",\n"
                                           "-2147483648,-7,2147483647\n"
                                           "x\ny,\"q\"\\,\",\"\"\n"
                                           "0,,\"\"\n"));
  EXPECT_TRUE(user_.boxes.empty());
}

// The file ends where it ended before the row's first value, whether the row
// is still in the stream's buffer or partly written out already.
TEST_F(Rows, AWrongCountRowIsTakenBack) {
  const std::string wide(20000, 'w'), wider(40000, 'x');
  HGLOBAL db = OpenTable("t.txt", 3);
  ts_.set_num(db, 1);
  ts_.set_num(db, 2);
  EXPECT_EQ(ts_.send_row(db), 2);
  ASSERT_EQ(user_.boxes.size(), 1u);
  EXPECT_EQ(user_.boxes[0].text, "Wrong # of columns");
  EXPECT_EQ(user_.boxes[0].caption, "(none)");
  EXPECT_EQ(user_.boxes[0].style, MB_TASKMODAL | MB_ICONHAND);
  // The next row starts its own line, without a leading comma.
  ts_.set_num(db, 3);
  ts_.set_num(db, 4);
  ts_.set_num(db, 5);
  EXPECT_EQ(ts_.send_row(db), 0);
  ts_.set_str(db, wide.c_str(), 0);
  ts_.set_num(db, 6);
  ts_.set_num(db, 7);
  EXPECT_EQ(ts_.send_row(db), 0);
  ts_.set_num(db, 6);
  ts_.set_num(db, 7);
  ts_.set_num(db, 8);
  ts_.set_num(db, 9);  // one too many
  EXPECT_EQ(ts_.send_row(db), 2);
  ts_.set_str(db, wider.c_str(), 0);  // written out before the row ends
  ts_.set_num(db, 1);
  EXPECT_EQ(ts_.send_row(db), 2);
  ts_.set_num(db, 7);
  ts_.set_num(db, 8);
  ts_.set_num(db, 9);
  EXPECT_EQ(ts_.send_row(db), 0);
  CloseAll(db);
  EXPECT_EQ(Contents("t.txt"), "3,4,5\n" + wide + ",6,7\n7,8,9\n");
  EXPECT_EQ(user_.boxes.size(), 3u);

  // A script written ahead of the rows stays.
  db = OpenTable("s.txt", 3, 0);
  EXPECT_EQ(ts_.append_script(db, 13), 0);
  ts_.set_num(db, 1);
  EXPECT_EQ(ts_.send_row(db), 2);
  CloseAll(db);
  EXPECT_EQ(Contents("s.txt"), AllScripts()[13]);
}

TEST_F(Rows, CountZeroTakesRowsOfAnyLength) {
  HGLOBAL db = OpenTable("t.txt", 0);
  EXPECT_EQ(ts_.send_row(db), 0);
  ts_.set_num(db, 1);
  EXPECT_EQ(ts_.send_row(db), 0);
  ts_.set_num(db, 1);
  ts_.set_num(db, 2);
  EXPECT_EQ(ts_.send_row(db), 0);
  CloseAll(db);
  EXPECT_EQ(Contents("t.txt"), "\n1\n1,2\n");
}

TEST_F(Rows, TheCounterCanBeSet) {
  HGLOBAL db = OpenTable("t.txt", 3);
  ts_.set_num(db, 1);
  EXPECT_EQ(ts_.set_counter(db, 0), 0);  // the next column starts without a comma
  ts_.set_num(db, 2);
  EXPECT_EQ(ts_.set_counter(db, 3), 0);  // and the count satisfies the check
  EXPECT_EQ(ts_.send_row(db), 0);
  ts_.set_counter(db, -1);
  ts_.set_num(db, 3);  // a counter of -1 is not 0: comma first
  ts_.set_counter(db, 3);
  EXPECT_EQ(ts_.send_row(db), 0);
  CloseAll(db);
  EXPECT_EQ(Contents("t.txt"), "12\n,3\n");
}

// One text through the replace call, quoted.
struct ReplaceCase {
  const char *name;
  std::string text;
  INT16 quote;
  const char *specials;
  const char *replacements;
  std::string expected;
};

TEST_F(Rows, ReplaceTextEscapes) {
  const ReplaceCase cases[] = {
      {"quotes", "say \"hi\"", 1, "", "", "\"say \\\"hi\\\"\""},
      {"backslash doubled", "a\\b", 1, "", "", "\"a\\\\b\""},
      {"unquoted", "a,b", 0, nullptr, nullptr, "a,b"},
      {"null text", "", 1, "", "", "\"\""},
      {"specials", "a\nb\tc", 1, "\n\t", "nt", "\"a\\nb\\tc\""},
      {"replacement 1 drops", "a\nb\tc", 1, "\n\t", "\x01t", "\"ab\\tc\""},
      {"first occurrence wins", "x", 1, "xx", "\x01y", "\"\""},
      {"quote listed still escaped", "\"\\", 1, "\"\\", "\x01\x01", "\"\\\"\\\\\""},
      {"CR LF kept without specials", "a\r\nb", 1, "", "", "\"a\r\nb\""},
      {"CR LF as specials", "a\r\nb", 1, "\r\n", "\x01n", "\"a\\nb\""},
      {"special replaced by any byte", "a", 0, "a", "Z", "\\Z"},
      {"no replacement bytes: no specials", "a\n", 0, "\n", nullptr, "a\n"},
      // Double-byte pairs go out unchanged, whatever the trail byte is.
      {"pair with backslash trail", "\x81\x5C", 1, "", "", "\"\x81\x5C\""},
      {"backslash after a letter", "a\x5C", 1, "", "", "\"a\\\\\""},
      {"pair hides a special", "\xE9\x61", 1, "a", "\x01", "\"\xE9\x61\""},
      {"lead byte at the end", "x\x81", 1, "", "", "\"x\x81\""},
      {"lead before a quote", "\x81\"", 1, "", "", "\"\x81\\\"\""},
      {"pair then backslash", "\x81\x81\x5C", 1, "", "", "\"\x81\x81\\\\\""},
      {"lead 0x80 is none", "\x80\x5C", 1, "", "", "\"\x80\\\\\""},
      {"lead 0x9F trail 0x7E", "\x9F\x7E", 1, "\x7E", "\x01", "\"\x9F\x7E\""},
      {"lead 0xA0 is none", "\xA0\x5C", 1, "", "", "\"\xA0\\\\\""},
      {"lead 0xDF is none", "\xDF\x5C", 1, "", "", "\"\xDF\\\\\""},
      {"lead 0xE0 trail 0x40", "\xE0\x40", 1, "\x40", "\x01", "\"\xE0\x40\""},
      {"lead 0xFC trail 0xFC", "\xFC\xFC", 1, "\xFC", "\x01", "\"\xFC\xFC\""},
      {"lead 0xFD low trail is none", "\xFD\x5C", 1, "", "", "\"\xFD\\\\\""},
      {"lead 0xFD high trail", "\xFD\xA1", 1, "\xA1", "\x01", "\"\xFD\xA1\""},
      {"lead 0xFE trail 0xFE", "\xFE\xFE", 1, "\xFE", "\x01", "\"\xFE\xFE\""},
      {"lead 0xFF is none", "\xFF\xA1", 1, "\xA1", "\x01", "\"\xFF\""},
      {"trail 0x3F is none", "\x81\x3F", 1, "\x3F", "\x01", "\"\x81\""},
      {"trail 0x7F is none", "\x81\x7F", 1, "\x7F", "\x01", "\"\x81\""},
      {"trail 0x80", "\x81\x80", 1, "\x80", "\x01", "\"\x81\x80\""},
      {"trail 0xFD is none", "\x81\xFD", 1, "\xFD", "\x01", "\"\x81\""},
      {"high pair 0xA1 0xA0 is none", "\xA1\xA0", 1, "\xA0", "\x01", "\"\xA1\""},
  };
  int n = 0;
  for (const ReplaceCase &c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = "r" + std::to_string(n++) + ".txt";
    HGLOBAL db = OpenTable(file, 1);
    const char *text = c.text.empty() ? nullptr : c.text.c_str();
    EXPECT_EQ(ts_.set_replace(db, text, c.quote, c.specials, reinterpret_cast<const BYTE *>(c.replacements)), 0);
    EXPECT_EQ(ts_.send_row(db), 0);
    CloseAll(db);
    EXPECT_EQ(Contents(file), c.expected + "\n");
  }
}

TEST_F(Rows, ReplaceColumnsFollowTheSeparatorRule) {
  HGLOBAL db = OpenTable("t.txt", 3);
  ts_.set_replace(db, "a", 0, nullptr, nullptr);
  ts_.set_replace(db, "b", 1, nullptr, nullptr);
  ts_.set_num(db, 1);
  EXPECT_EQ(ts_.send_row(db), 0);
  CloseAll(db);
  EXPECT_EQ(Contents("t.txt"), "a,\"b\",1\n");
}

using Replace = TextServTest;

TEST_F(Replace, YesReplacesTheFile) {
  Put("t.txt", "old contents");
  user_.answers = {IDYES};
  HGLOBAL db = OpenTable("t.txt", 1);
  ASSERT_EQ(user_.boxes.size(), 1u);
  EXPECT_EQ(user_.boxes[0].text, "Replace existing " + Path("t.txt") + " ?");
  EXPECT_EQ(user_.boxes[0].caption, "Vendrel Qorva");
  EXPECT_EQ(user_.boxes[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
  ts_.set_num(db, 9);
  ts_.send_row(db);
  CloseAll(db);
  EXPECT_EQ(Contents("t.txt"), "9\n");
}

TEST_F(Replace, NoDeclinesTheTableAndLeavesTheFile) {
  Put("t.txt", "old contents");
  user_.answers = {IDNO};
  HGLOBAL db = ts_.open_database(nullptr, nullptr, 0, 0, 0);
  EXPECT_EQ(ts_.create_table(db, Path("t.txt").c_str(), nullptr, 2), 0);
  // Every later call only counts; no count check without a file.
  EXPECT_EQ(ts_.append_script(db, 0), 0);
  EXPECT_EQ(ts_.set_num(db, 1), 0);
  EXPECT_EQ(ts_.send_row(db), 0);
  EXPECT_EQ(ts_.set_str(db, "x", 1), 0);
  EXPECT_EQ(ts_.set_replace(db, "y", 1, "", reinterpret_cast<const BYTE *>("")), 0);
  EXPECT_EQ(ts_.send_row(db), 0);
  CloseAll(db);
  EXPECT_EQ(Contents("t.txt"), "old contents");
  EXPECT_EQ(user_.boxes.size(), 1u);
}

TEST_F(Replace, CancelFailsTheCreate) {
  Put("t.txt", "old contents");
  user_.answers = {IDCANCEL};
  HGLOBAL db = ts_.open_database(nullptr, nullptr, 0, 0, 1);
  EXPECT_EQ(ts_.create_table(db, Path("t.txt").c_str(), nullptr, 1), 2);
  EXPECT_EQ(ts_.set_num(db, 1), 0);
  EXPECT_EQ(ts_.send_row(db), 0);
  CloseAll(db);
  EXPECT_EQ(Contents("t.txt"), "old contents");
}

TEST_F(Replace, ADirectoryInTheWayIsAskedAboutThenCannotBeOpened) {
  std::filesystem::create_directory(Path("d.txt"));
  user_.answers = {IDYES};
  HGLOBAL db = ts_.open_database(nullptr, nullptr, 0, 0, 1);
  EXPECT_EQ(ts_.create_table(db, Path("d.txt").c_str(), nullptr, 1), 2);
  ASSERT_EQ(user_.boxes.size(), 2u);
  EXPECT_EQ(user_.boxes[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(user_.boxes[1].text, "Couldn't open output file: " + Path("d.txt"));
  EXPECT_EQ(user_.boxes[1].caption, "Vendrel Qorva");
  EXPECT_EQ(user_.boxes[1].style, MB_OK);
  EXPECT_EQ(ts_.set_num(db, 1), 0);  // no table: the calls only count
  EXPECT_EQ(ts_.send_row(db), 0);
  CloseAll(db);
  EXPECT_TRUE(std::filesystem::is_directory(Path("d.txt")));
}

TEST_F(Replace, AnUnwritableDirectoryFailsTheCreate) {
  HGLOBAL db = ts_.open_database(nullptr, nullptr, 0, 0, 1);
  // As a failed creation reports it, whoever runs the test...
  Win16InjectFileFault(WIN16_FAULT_CREATE, "t.txt", 0, EACCES);
  EXPECT_EQ(ts_.create_table(db, Path("t.txt").c_str(), nullptr, 1), 2);
  ASSERT_EQ(user_.boxes.size(), 1u);
  EXPECT_EQ(user_.boxes[0].text, "Couldn't open output file: " + Path("t.txt"));
  // ...and as the file system refuses it, where permissions bind.
  std::filesystem::create_directory(Path("ro"));
  ASSERT_EQ(chmod(Path("ro").c_str(), 0555), 0);
  if (geteuid() != 0) {
    EXPECT_EQ(ts_.create_table(db, Path("ro/t.txt").c_str(), nullptr, 1), 2);
    EXPECT_EQ(user_.boxes.size(), 2u);
  }
  // A missing directory too.
  EXPECT_EQ(ts_.create_table(db, Path("none/t.txt").c_str(), nullptr, 1), 2);
  EXPECT_EQ(user_.boxes.back().text, "Couldn't open output file: " + Path("none/t.txt"));
  CloseAll(db);
  chmod(Path("ro").c_str(), 0755);
}

using Scripts = TextServTest;

TEST_F(Scripts, EachIndexWritesItsScriptByteForByte) {
  std::vector<std::string> expected = AllScripts();
  ASSERT_EQ(expected.size(), 35u);
  HGLOBAL db = ts_.open_database(nullptr, nullptr, 0, 0, 0);
  ASSERT_NE(db, 0);
  for (LONG n = 0; n < 35; ++n) {
    std::string file = "s" + std::to_string(n) + ".txt";
    ASSERT_EQ(ts_.create_table(db, Path(file).c_str(), nullptr, 1), 0);
    EXPECT_EQ(ts_.append_script(db, n), 0);
    EXPECT_EQ(ts_.close_table(db), 0);
    EXPECT_EQ(Contents(file), expected[static_cast<size_t>(n)]) << "script " << n;
  }
  EXPECT_EQ(ts_.close_database(db), 0);
}

TEST_F(Scripts, AScriptHeadsTheRowsAndTakesNoSeparator) {
  HGLOBAL db = ts_.open_database(nullptr, nullptr, 0, 0, 0);
  ASSERT_EQ(ts_.create_table(db, Path("t.txt").c_str(), nullptr, 3), 0);
  EXPECT_EQ(ts_.append_script(db, 13), 0);
  ts_.set_num(db, 1);
  ts_.set_num(db, 2);
  EXPECT_EQ(ts_.append_script(db, 35), 0);       // no such script
  EXPECT_EQ(ts_.append_script(db, -1), 0);       // low word 0xFFFF: none either
  EXPECT_EQ(ts_.append_script(db, 0x10000), 0);  // low word 0: script 0
  ts_.set_str(db, "x", 1);
  EXPECT_EQ(ts_.send_row(db), 0);  // scripts leave the counter alone
  CloseAll(db);
  std::vector<std::string> all = AllScripts();
  EXPECT_EQ(Contents("t.txt"), all[13] + "1,2" + all[0] + ",\"x\"\n");
}

TEST_F(Scripts, ABlockWithoutScriptsWritesNone) {
  HGLOBAL db = OpenTable("t.txt", 1, 1);
  EXPECT_EQ(ts_.append_script(db, 0), 0);
  ts_.set_num(db, 1);
  ts_.send_row(db);
  CloseAll(db);
  EXPECT_EQ(Contents("t.txt"), "1\n");
}

TEST_F(Scripts, EachBlockKeepsItsOwnScripts) {
  HGLOBAL a = ts_.open_database(nullptr, nullptr, 0, 0, 0);
  HGLOBAL b = ts_.open_database(nullptr, nullptr, 0, 0, 0);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  EXPECT_EQ(ts_.close_database(b), 0);  // releases b's hold only
  ASSERT_EQ(ts_.create_table(a, Path("t.txt").c_str(), nullptr, 1), 0);
  EXPECT_EQ(ts_.append_script(a, 34), 0);
  CloseAll(a);
  EXPECT_EQ(Contents("t.txt"), AllScripts()[34]);
}

using Failures = TextServTest;

TEST_F(Failures, ARowThatCannotBeWrittenReportsTwoAndSoDoesTheClose) {
  HGLOBAL db = OpenTable("t.txt", 1);
  Win16InjectFileFault(WIN16_FAULT_WRITE, "t.txt", 100000, ENOSPC);
  std::string row(99, 'x');
  int failed_at = -1;
  for (int i = 0; i < 3000 && failed_at < 0; ++i) {
    ts_.set_str(db, row.c_str(), 0);
    if (ts_.send_row(db) == 2) failed_at = i;
  }
  ASSERT_GE(failed_at, 0);
  EXPECT_LT(failed_at * 100, 100000 + 32768);  // reported within a buffer of the failure
  // Once broken, the stream stays broken: later rows and the close report it.
  ts_.set_str(db, "y", 0);
  EXPECT_EQ(ts_.send_row(db), 2);
  EXPECT_EQ(ts_.close_table(db), 2);
  EXPECT_EQ(ts_.close_database(db), 0);
  EXPECT_LE(Contents("t.txt").size(), 100000u);
}

TEST_F(Failures, AFileThatCannotBeFlushedOrClosedFailsTheClose) {
  HGLOBAL db = OpenTable("t.txt", 1);
  ts_.set_num(db, 1);
  EXPECT_EQ(ts_.send_row(db), 0);  // still in the buffer
  Win16InjectFileFault(WIN16_FAULT_WRITE, "t.txt", 0, EIO);
  EXPECT_EQ(ts_.close_table(db), 2);
  EXPECT_EQ(ts_.close_database(db), 0);

  db = OpenTable("u.txt", 1);
  ts_.set_num(db, 1);
  ts_.send_row(db);
  Win16InjectFileFault(WIN16_FAULT_CLOSE, "u.txt", 0, EIO);
  EXPECT_EQ(ts_.close_database(db), 2);  // the table still open is closed here
}

TEST_F(Failures, ABlockWithoutScriptsClosesItsFileAtCloseTable) {
  HGLOBAL db = OpenTable("t.txt", 1, 1);
  ts_.set_num(db, 42);
  ts_.send_row(db);
  DWORD open = Win16OpenFileCount();
  EXPECT_EQ(ts_.close_table(db), 0);
  EXPECT_EQ(Win16OpenFileCount(), open - 1);
  EXPECT_EQ(Contents("t.txt"), "42\n");  // the last rows are not left in the buffer
  EXPECT_EQ(ts_.close_database(db), 0);
}

TEST_F(Failures, ATableLeftOpenIsWrittenOutByTheNextCreate) {
  HGLOBAL db = OpenTable("a.txt", 1);
  ts_.set_num(db, 1);
  ts_.send_row(db);
  ts_.set_num(db, 9);  // a row left unsent
  ASSERT_EQ(ts_.create_table(db, Path("b.txt").c_str(), nullptr, 2), 0);
  // The create starts the counter again and takes the new count.
  ts_.set_num(db, 2);
  ts_.set_num(db, 3);
  EXPECT_EQ(ts_.send_row(db), 0);
  CloseAll(db);
  EXPECT_EQ(Contents("a.txt"), "1\n9");
  EXPECT_EQ(Contents("b.txt"), "2,3\n");
  EXPECT_TRUE(user_.boxes.empty());
}

// A table left open whose file cannot be written out or closed fails the
// next create, which names that file and begins no table.
TEST_F(Failures, ATableLeftOpenThatCannotBeWrittenOutFailsTheNextCreate) {
  struct Case {
    Win16FileOp op;
    const char *what;
  };
  for (const Case &c : {Case{WIN16_FAULT_WRITE, "write"}, Case{WIN16_FAULT_CLOSE, "close"}}) {
    SCOPED_TRACE(c.what);
    user_.boxes.clear();
    HGLOBAL db = OpenTable("a.txt", 1);
    ts_.set_num(db, 1);
    ts_.send_row(db);
    Win16InjectFileFault(c.op, "a.txt", 0, EIO);
    EXPECT_EQ(ts_.create_table(db, Path("b.txt").c_str(), nullptr, 1), 2);
    ASSERT_EQ(user_.boxes.size(), 1u);
    EXPECT_EQ(user_.boxes[0].text, "Couldn't open output file: " + Path("a.txt"));
    EXPECT_EQ(user_.boxes[0].caption, "Vendrel Qorva");
    EXPECT_EQ(user_.boxes[0].style, static_cast<UINT>(MB_OK));
    EXPECT_FALSE(std::filesystem::exists(Path("b.txt")));
    // No table: the row calls only count, and the closes find nothing to close.
    ts_.set_num(db, 2);
    EXPECT_EQ(ts_.send_row(db), 0);
    EXPECT_EQ(ts_.close_table(db), 0);
    // The next create begins a table as usual.
    ASSERT_EQ(ts_.create_table(db, Path("b.txt").c_str(), nullptr, 1), 0);
    ts_.set_num(db, 3);
    EXPECT_EQ(ts_.send_row(db), 0);
    CloseAll(db);
    EXPECT_EQ(Contents("b.txt"), "3\n");
    std::filesystem::remove(Path("a.txt"));
    std::filesystem::remove(Path("b.txt"));
  }
}

TEST_F(Failures, HandlesThatAreNotBlocksAreRefused) {
  HGLOBAL db = ts_.open_database(nullptr, nullptr, 0, 0, 1);
  ASSERT_NE(db, 0);
  EXPECT_EQ(ts_.close_database(db), 0);
  HGLOBAL other = GlobalAlloc(GHND, 64);
  for (HGLOBAL h : {HGLOBAL{0}, db, other}) {
    SCOPED_TRACE(h);
    EXPECT_EQ(ts_.create_table(h, Path("t.txt").c_str(), nullptr, 1), 2);
    EXPECT_EQ(ts_.set_num(h, 1), 2);
    EXPECT_EQ(ts_.set_str(h, "x", 1), 2);
    EXPECT_EQ(ts_.set_long(h, "x"), 2);
    EXPECT_EQ(ts_.set_replace(h, "x", 1, nullptr, nullptr), 2);
    EXPECT_EQ(ts_.set_counter(h, 0), 2);
    EXPECT_EQ(ts_.append_script(h, 0), 2);
    EXPECT_EQ(ts_.send_row(h), 2);
    EXPECT_EQ(ts_.close_table(h), 2);
    EXPECT_EQ(ts_.close_database(h), 2);
  }
  GlobalFree(other);
  EXPECT_FALSE(std::filesystem::exists(Path("t.txt")));
}

TEST_F(Failures, TheBlockKeepsItsLayout) {
  HGLOBAL db = OpenTable("t.txt", 7, 1);
  ts_.set_num(db, 1);
  ts_.set_num(db, 2);
  {
    auto *p = static_cast<const BYTE *>(GlobalLock(db));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GlobalSize(db), 22u);
    auto le32 = [p](int at) { return win16::GetI32(p + at); };
    EXPECT_NE(le32(0), 0);  // the stream
    EXPECT_EQ(le32(4), 2);  // counter
    EXPECT_EQ(le32(8), 7);  // count
    EXPECT_EQ(win16::GetU16(p + 12), 0);  // no script handle pair
    EXPECT_EQ(win16::GetU16(p + 14), 0);
    EXPECT_EQ(win16::GetU16(p + 16), 1);  // NoScripts
    for (int at = 18; at < 22; ++at) EXPECT_EQ(p[at], 0) << at;
    GlobalUnlock(db);
  }
  EXPECT_NE(GlobalFlags(db) & GMEM_SHARE, 0u);
  CloseAll(db);

  // With scripts, the word at 12 names the pair: 4 bytes, not shared,
  // holding the two loaded script resources.
  db = ts_.open_database(nullptr, nullptr, 0, 0, 0);
  ASSERT_NE(db, 0);
  auto *p = static_cast<const BYTE *>(GlobalLock(db));
  ASSERT_NE(p, nullptr);
  auto pair = static_cast<HGLOBAL>(win16::GetU16(p + 12));
  EXPECT_EQ(win16::GetU16(p + 16), 0);
  GlobalUnlock(db);
  ASSERT_NE(pair, 0);
  EXPECT_EQ(GlobalSize(pair), 4u);
  EXPECT_EQ(GlobalFlags(pair) & GMEM_SHARE, 0u);
  auto *handles = static_cast<const WORD *>(GlobalLock(pair));
  ASSERT_NE(handles, nullptr);
  EXPECT_NE(handles[0], 0);
  EXPECT_NE(handles[1], 0);
  EXPECT_NE(handles[0], handles[1]);
  GlobalUnlock(pair);
  EXPECT_EQ(ts_.close_database(db), 0);
}

}  // namespace
