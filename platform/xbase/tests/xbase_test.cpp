// Behaviour of the xBase table library in the four dialects.
#include <gtest/gtest.h>
#include <win16/bytes.h>

#include <cstring>
#include <fstream>

#include "index_fixtures.h"
#include "test_support.h"

using namespace xtest;

namespace {

// The round-trip table: one field of each type.
const FIELD4INFO kFields[] = {
    {"name", 'C', 12, 0},      {"count", 'N', 6, 0}, {"amount", 'N', 10, 2}, {"ratio", 'F', 8, 0},
    {"born", 'D', 8, 0},       {"active", 'L', 1, 0}, {"notes", 'M', 10, 0},  {nullptr, 0, 0, 0},
};

// No 'M' field, so tables made from this list need no memo file. The deletion flag and the two
// fields give a record of 1 + 4 + 5 = 10 bytes, and the header is 32 + 2 * 32 + 1 = 97 bytes.
const FIELD4INFO kPlain[] = {{"code", 'C', 4, 0}, {"qty", 'N', 5, 0}, {nullptr, 0, 0, 0}};

// Neither this helper nor the next checks the offset against the vector's size. The caller must
// know that the bytes are there, for instance by asserting the file size first.
uint16_t Le16At(const std::vector<uint8_t> &b, size_t at) { return win16::GetU16(b.data() + at); }
uint32_t Le32At(const std::vector<uint8_t> &b, size_t at) { return win16::GetU32(b.data() + at); }

// GoogleTest builds a new fixture object for each test and dialect, so each run has its own
// directory and fixed file names cannot clash between tests. The directory is removed after the
// test body has ended, when local Base objects have already closed their files.
class Dialects : public ::testing::TestWithParam<DialectCase> {
 protected:
  TempDir dir;
};

// The function needs its xtest:: prefix because the fixture class of the same name hides it inside
// this namespace. The lambda puts the dialect's name in the test name in place of a bare index, so
// the names must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(All, Dialects, ::testing::ValuesIn(xtest::Dialects()),
                         [](const auto &info) { return std::string(info.param.name); });

// Writes one record per memo length, closes the table, checks the raw bytes on disk and then reads
// everything back through a second code base. The byte checks catch a layout error that the
// library's writer and reader might share, which a pure round trip would hide.
TEST_P(Dialects, WritesEveryFieldTypeAndMemosAcrossBlockBoundaries) {
  const DialectCase &dc = GetParam();
  std::string path = dir.File("ROUND");
  const auto &lengths = MemoLengths();
  {
    Base b(dc.dialect);
    DATA4 *d = D4CREATE(&b.cb, path.c_str(), kFields, nullptr);
    ASSERT_NE(d, nullptr);
    // A record is started before the loop and again after each append. The last one started is
    // never appended, so the count on disk stays at the number of memo lengths.
    ASSERT_EQ(D4APPEND_START(d, 0), 0);
    for (size_t i = 0; i < lengths.size(); ++i) {
      F4ASSIGN(D4FIELD_J(d, 1), ("row" + std::to_string(i)).c_str());
      // The values run from -100 in row 0 through 11 in row 3 to 788 in row 24, so both signs pass
      // through the six-character field.
      F4ASSIGN_LONG(D4FIELD_J(d, 2), static_cast<int32_t>(i) * 37 - 100);
      F4ASSIGN_LONG(D4FIELD_J(d, 3), static_cast<int32_t>(i));
      F4ASSIGN(D4FIELD_J(d, 4), "1.5");
      F4ASSIGN(D4FIELD_J(d, 5), "19991231");
      F4ASSIGN_CHAR(D4FIELD_J(d, 6), i % 2 ? 'T' : 'F');
      M4ASSIGN(D4FIELD_J(d, 7), MemoText(lengths[i], i).c_str());
      ASSERT_EQ(D4APPEND(d), 0);
      ASSERT_EQ(D4APPEND_START(d, 0), 0);
    }
    // The table must be closed before the file is read as bytes below, because the count, the end
    // mark and buffered records are checked on disk.
    ASSERT_EQ(D4CLOSE(d), 0);
    EXPECT_TRUE(b.hooks.messages.empty());
  }
  std::vector<uint8_t> bytes = fixture::ReadFile(path + ".DBF");
  ASSERT_GE(bytes.size(), 32u);
  EXPECT_EQ(bytes[0], dc.memo_version);
  EXPECT_EQ(Le32At(bytes, 4), lengths.size());
  // For the seven fields the header is 32 + 224 + 1 = 257 bytes and the record 56 bytes, the first
  // byte being the deletion flag. With 25 records the file is 257 + 25 * 56 + 1 = 1658 bytes, the
  // last one being the 0x1A end mark.
  uint16_t header_len = Le16At(bytes, 8), record_len = Le16At(bytes, 10);
  EXPECT_EQ(header_len, 32 + 32 * 7 + 1);
  EXPECT_EQ(record_len, 1 + 12 + 6 + 10 + 8 + 8 + 1 + 10);
  EXPECT_EQ(bytes[header_len - 1], 0x0D);
  ASSERT_EQ(bytes.size(), header_len + lengths.size() * record_len + 1);
  EXPECT_EQ(bytes.back(), 0x1A);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(&bytes[32]), 4), "NAME");
  EXPECT_TRUE(std::filesystem::exists(path + dc.memo_ext));

  // A new code base is used for reading, so nothing held in memory by the writer can make the
  // checks pass.
  Base b(dc.dialect);
  DATA4 *d = D4OPEN(&b.cb, path.c_str());
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(D4NUM_FIELDS(d), 7);
  const char *names[] = {"NAME", "COUNT", "AMOUNT", "RATIO", "BORN", "ACTIVE", "NOTES"};
  const char types[] = {'C', 'N', 'N', 'F', 'D', 'L', 'M'};
  const int lens[] = {12, 6, 10, 8, 8, 1, 10};
  for (int j = 0; j < 7; ++j) {
    FIELD4 *f = D4FIELD_J(d, j + 1);
    EXPECT_STREQ(F4NAME(f), names[j]);
    EXPECT_EQ(F4TYPE(f), types[j]);
    EXPECT_EQ(F4LEN(f), lens[j]);
  }
  EXPECT_EQ(F4DECIMALS(D4FIELD_J(d, 3)), 2);
  size_t row = 0;
  // The row number goes up only after the skip, so when the loop ends it equals the number of
  // records visited. The assertion inside keeps a table with too many records from indexing past
  // the list of lengths.
  for (int rc = D4TOP(d); rc == 0; rc = D4SKIP(d, 1), ++row) {
    ASSERT_LT(row, lengths.size());
    std::string name = "row" + std::to_string(row);
    // Character fields come back at full width, so "row0" is expected with eight blanks after it.
    name.resize(12, ' ');
    EXPECT_EQ(std::string(M4STR(D4FIELD_J(d, 1))), name);
    EXPECT_EQ(F4INT(D4FIELD_J(d, 2)), static_cast<int32_t>(row) * 37 - 100);
    EXPECT_EQ(F4INT(D4FIELD_J(d, 3)), static_cast<int32_t>(row));
    EXPECT_EQ(F4CHAR(D4FIELD_J(d, 6)), row % 2 ? 'T' : 'F');
    FIELD4 *memo = D4FIELD_J(d, 7);
    std::string expected = MemoText(lengths[row], row);
    ASSERT_EQ(std::string(M4STR(memo)), expected) << "memo of " << lengths[row] << " bytes";
    // The reported length stops at 0xFFFF. The 70000-byte memo therefore gives 65535 here,
    // although the text compared above is complete.
    EXPECT_EQ(M4LEN(memo), expected.size() > 0xFFFF ? 0xFFFF : expected.size());
  }
  EXPECT_EQ(row, lengths.size());
  // The loop already ended at the end of the file. Another skip must keep answering r4eof and must
  // not raise an error.
  EXPECT_EQ(D4SKIP(d, 1), r4eof);
  EXPECT_TRUE(b.hooks.messages.empty());
}

TEST_P(Dialects, TableWithoutMemoHasVersion3AndNoMemoFile) {
  std::string path = dir.File("PLAIN");
  Base b(GetParam().dialect);
  DATA4 *d = D4CREATE(&b.cb, path.c_str(), kPlain, nullptr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(D4CLOSE(d), 0);
  std::vector<uint8_t> bytes = fixture::ReadFile(path + ".DBF");
  // An empty table is still a complete file: 32 bytes of header, two descriptors of 32 bytes, the
  // terminator and the end mark, 98 bytes in all.
  ASSERT_EQ(bytes.size(), 32u + 64 + 1 + 1);
  EXPECT_EQ(bytes[0], 0x03);
  EXPECT_EQ(Le32At(bytes, 4), 0u);
  EXPECT_EQ(bytes.back(), 0x1A);
  EXPECT_FALSE(std::filesystem::exists(path + ".DBT"));
  EXPECT_FALSE(std::filesystem::exists(path + ".FPT"));
  d = D4OPEN(&b.cb, path.c_str());
  ASSERT_NE(d, nullptr);
  // A table without records opens normally, and moving to the top reports r4eof, which is not an
  // error.
  EXPECT_EQ(D4TOP(d), r4eof);
}

// The second record is appended without any assignment. It must repeat the name of the first but
// have an empty memo, since a copied block reference would make two records share one memo.
TEST_P(Dialects, AppendStartKeepsValuesAndClearsMemoReferences) {
  std::string path = dir.File("KEEP");
  Base b(GetParam().dialect);
  DATA4 *d = D4CREATE(&b.cb, path.c_str(), kFields, nullptr);
  ASSERT_NE(d, nullptr);
  D4APPEND_START(d, 0);
  F4ASSIGN(D4FIELD_J(d, 1), "first");
  M4ASSIGN(D4FIELD_J(d, 7), "memo one");
  ASSERT_EQ(D4APPEND(d), 0);
  // Starting an append here carries the buffer of the first record over, apart from the memo
  // reference. The second record's contents come entirely from this call.
  D4APPEND_START(d, 0);
  ASSERT_EQ(D4APPEND(d), 0);
  D4CLOSE(d);
  d = D4OPEN(&b.cb, path.c_str());
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(D4TOP(d), 0);
  EXPECT_STREQ(M4STR(D4FIELD_J(d, 7)), "memo one");
  ASSERT_EQ(D4SKIP(d, 1), 0);
  // The field is blank-padded to 12 characters, so only the first five are compared.
  EXPECT_EQ(std::string(M4STR(D4FIELD_J(d, 1))).substr(0, 5), "first");
  EXPECT_STREQ(M4STR(D4FIELD_J(d, 7)), "");
  EXPECT_EQ(M4LEN(D4FIELD_J(d, 7)), 0);
  // The first record's buffer starts blank.
  EXPECT_EQ(std::string(F4PTR(D4FIELD_J(d, 2)), 6), "      ");
}

// "user_touched" has 12 characters and loses its last two. The type letter is raised to upper case
// as well, 'n' becoming 'N', while the file name keeps its case and only gains ".DBF".
TEST_P(Dialects, NamesAreUpperCaseAndCutToTenCharacters) {
  const FIELD4INFO fields[] = {{"user_touched", 'C', 3, 0}, {"MixedCase", 'n', 4, 0}, {nullptr, 0, 0, 0}};
  Base b(GetParam().dialect);
  DATA4 *d = D4CREATE(&b.cb, dir.File("names").c_str(), fields, nullptr);
  ASSERT_NE(d, nullptr);
  EXPECT_STREQ(F4NAME(D4FIELD_J(d, 1)), "USER_TOUCH");
  EXPECT_STREQ(F4NAME(D4FIELD_J(d, 2)), "MIXEDCASE");
  EXPECT_EQ(F4TYPE(D4FIELD_J(d, 2)), 'N');
  EXPECT_TRUE(std::filesystem::exists(dir.File("names.DBF")));
}

TEST_P(Dialects, CreateLimits) {
  struct Case {
    size_t fields;
    uint16_t width;
    int32_t error;  // 0: created
    // Expected first text of the message; null means that the path itself is expected there.
    const char *text1;
  };
  // A header for 2046 fields takes 32 + 2046 * 32 + 1 = 65505 bytes. One more field makes 65537,
  // which no longer fits the 16-bit length at offset 8. Records are accepted up to 65534 bytes:
  // 65535 is refused although it would fit 16 bits, and 65536 would wrap to 0.
  const Case cases[] = {
      {2046, 1, 0, nullptr},
      {2047, 1, e4create, "Too Many Fields"},
      {1, 65533, 0, nullptr},            // record length 65534
      {2, 32767, e4recordLen, nullptr},  // record length 65535
      {3, 21845, e4recordLen, nullptr},  // record length 65536
  };
  int n = 0;
  for (const Case &c : cases) {
    Base b(GetParam().dialect);
    std::vector<std::string> names;
    std::vector<FIELD4INFO> fields;
    // All names are built before any pointer to them is taken. Filling both vectors in one loop
    // would leave dangling c_str() pointers whenever the vector of names grows and moves its
    // strings.
    for (size_t i = 0; i < c.fields; ++i) names.push_back("F" + std::to_string(i));
    for (size_t i = 0; i < c.fields; ++i) fields.push_back({names[i].c_str(), 'C', c.width, 0});
    fields.push_back({nullptr, 0, 0, 0});
    // The number gives each case its own file, so the check at the end that no file exists cannot
    // be upset by an earlier case. The path already carries ".DBF", and the messages must show it
    // without a second extension.
    std::string path = dir.File("LIMIT" + std::to_string(n++) + ".DBF");
    DATA4 *d = D4CREATE(&b.cb, path.c_str(), fields.data(), nullptr);
    if (c.error == 0) {
      ASSERT_NE(d, nullptr) << c.fields << " x " << c.width;
      EXPECT_EQ(D4NUM_FIELDS(d), static_cast<int32_t>(c.fields));
      // Shows that the width of a character field is not limited to one byte: 65533 must come back
      // whole.
      EXPECT_EQ(F4LEN(D4FIELD_J(d, 1)), c.width);
      continue;
    }
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(b.cb.error_code, c.error);
    ASSERT_EQ(b.hooks.messages.size(), 1u);
    EXPECT_EQ(b.hooks.messages[0].code, c.error);
    if (c.text1 != nullptr) {
      EXPECT_EQ(b.hooks.messages[0].text1, c.text1);
      EXPECT_EQ(b.hooks.messages[0].text2, path);
    } else {
      EXPECT_EQ(b.hooks.messages[0].text1, path);
    }
    // A refused definition must leave no partly written table behind.
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

// While an error code is set, calls refuse to work: those returning a pointer give null and those
// returning a number give the stored code. Callers may thus run several calls and check the code
// once.
TEST_P(Dialects, ErrorCodeIsStickyUntilCleared) {
  std::string path = dir.File("STICKY");
  Base b(GetParam().dialect);
  DATA4 *d = D4CREATE(&b.cb, path.c_str(), kPlain, nullptr);
  ASSERT_NE(d, nullptr);
  D4APPEND_START(d, 0);
  ASSERT_EQ(D4APPEND(d), 0);
  // Sets the code directly, which shows no message. The message list must still be empty after the
  // refused calls, so they report nothing of their own either.
  E4ERROR_SET(&b.cb, e4read);
  EXPECT_EQ(D4FIELD_J(d, 1), nullptr);
  EXPECT_EQ(D4APPEND(d), e4read);
  EXPECT_EQ(D4TOP(d), e4read);
  EXPECT_EQ(D4OPEN(&b.cb, path.c_str()), nullptr);
  EXPECT_EQ(D4CREATE(&b.cb, dir.File("OTHER").c_str(), kPlain, nullptr), nullptr);
  EXPECT_FALSE(std::filesystem::exists(dir.File("OTHER.DBF")));
  EXPECT_TRUE(b.hooks.messages.empty());
  // Setting 0 clears the code, and the table that stayed open is usable again at once.
  E4ERROR_SET(&b.cb, 0);
  EXPECT_EQ(D4TOP(d), 0);
  D4CLOSE(d);
  // The refused append was not written.
  d = D4OPEN(&b.cb, path.c_str());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(D4RECCOUNT(d), 1);
}

TEST_P(Dialects, MissingTableIsReportedWithItsName) {
  Base b(GetParam().dialect);
  std::string path = dir.File("absent");
  EXPECT_EQ(D4OPEN(&b.cb, path.c_str()), nullptr);
  EXPECT_EQ(b.cb.error_code, e4open);
  ASSERT_EQ(b.hooks.messages.size(), 1u);
  EXPECT_EQ(b.hooks.messages[0].code, e4open);
  EXPECT_EQ(b.hooks.messages[0].text1, "File Name:");
  // The path was given without an extension, so the message must name the file actually looked
  // for.
  EXPECT_EQ(b.hooks.messages[0].text2, path + ".DBF");
  // With the open-error switch off nothing is shown.
  E4ERROR_SET(&b.cb, 0);
  // The code had to be cleared first. Otherwise the second open would be refused because of the
  // old error and would prove nothing about this switch. The message count stays at 1, from the
  // first open.
  b.cb.err_open = 0;
  EXPECT_EQ(D4OPEN(&b.cb, path.c_str()), nullptr);
  EXPECT_EQ(b.hooks.messages.size(), 1u);
}

// Renaming the memo file away shows whether an open tries to use it: with the switch off the table
// opens, with it on the open fails and names the memo file.
TEST_P(Dialects, MemoFileFollowsTheMemoSwitch) {
  const DialectCase &dc = GetParam();
  std::string path = dir.File("SWITCH");
  {
    Base b(dc.dialect);
    DATA4 *d = D4CREATE(&b.cb, path.c_str(), kFields, nullptr);
    ASSERT_NE(d, nullptr);
    D4APPEND_START(d, 0);
    M4ASSIGN(D4FIELD_J(d, 7), "text");
    D4APPEND(d);
    D4CLOSE(d);
  }
  Base b(dc.dialect);
  b.hooks.open_memo = false;
  std::filesystem::rename(path + dc.memo_ext, path + ".SAVED");
  DATA4 *d = D4OPEN(&b.cb, path.c_str());
  ASSERT_NE(d, nullptr) << "no memo file is needed while the switch is off";
  ASSERT_EQ(D4TOP(d), 0);
  // The record still holds a memo reference, but without a memo file it reads as empty text and
  // not as an error.
  EXPECT_STREQ(M4STR(D4FIELD_J(d, 7)), "");
  D4CLOSE(d);
  // The switch takes effect when a table is opened, so the table was closed before the change.
  b.hooks.open_memo = true;
  EXPECT_EQ(D4OPEN(&b.cb, path.c_str()), nullptr);
  ASSERT_EQ(b.hooks.messages.size(), 1u);
  EXPECT_EQ(b.hooks.messages[0].code, e4open);
  EXPECT_EQ(b.hooks.messages[0].text2, path + dc.memo_ext);
  // The failed open left its code set, and the next open would be refused without this.
  E4ERROR_SET(&b.cb, 0);
  std::filesystem::rename(path + ".SAVED", path + dc.memo_ext);
  d = D4OPEN(&b.cb, path.c_str());
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(D4TOP(d), 0);
  EXPECT_STREQ(M4STR(D4FIELD_J(d, 7)), "text");
}

TEST_P(Dialects, OverwriteAnswers) {
  const DialectCase &dc = GetParam();
  struct Case {
    const char *what;
    // Answers to the questions about the table and about the memo file. The second is used only if
    // a second question is asked.
    int32_t data_answer, memo_answer;
    bool table;
    int32_t error;
    size_t questions;
    bool data_replaced, memo_replaced;
  };
  // In "yes to all" the memo answer is 7, a no, yet the memo file is replaced, which proves that
  // the first answer covered it. In "no keeps both files" the memo answer 6 is likewise never
  // asked for. The last two cases fail after the table file has already been replaced.
  const Case cases[] = {
      {"yes", 6, 6, true, 0, 2, true, true},
      {"yes to all", 10, 7, true, 0, 1, true, true},
      {"no keeps both files", 7, 6, false, 0, 1, false, false},
      {"cancel", 2, 6, false, e4create, 1, false, false},
      {"no to the memo file", 6, 7, false, e4write, 2, true, false},
      {"cancel at the memo file", 6, 2, false, e4create, 2, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = dir.File("OVER");
    {
      Base b(dc.dialect);
      // Every case uses the same path, so from the second one on the setup has to replace the
      // files of the case before.
      b.hooks.overwrite_all = true;
      DATA4 *d = D4CREATE(&b.cb, path.c_str(), kFields, nullptr);
      ASSERT_NE(d, nullptr);
      D4APPEND_START(d, 0);
      // The record and its memo make the old files differ from those of a new, empty table.
      // Without them the byte comparison at the end could not tell a replaced file from a kept
      // one.
      M4ASSIGN(D4FIELD_J(d, 7), "old memo");
      D4APPEND(d);
      D4CLOSE(d);
    }
    auto old_data = fixture::ReadFile(path + ".DBF");
    auto old_memo = fixture::ReadFile(path + dc.memo_ext);

    // Gives a separate answer to each question. The answer is chosen before the base class records
    // the question: at the first question the list is still empty and answers[0] is taken, later
    // ones get answers[1]. Calling the base first would shift the choice by one. Its own return
    // value is ignored.
    struct Asking : BasicHooks4 {
      int32_t answers[2];
      int32_t AskOverwrite(const char *name) override {
        int32_t a = answers[questions.size() == 0 ? 0 : 1];
        BasicHooks4::AskOverwrite(name);
        return a;
      }
    } hooks;
    hooks.answers[0] = c.data_answer;
    hooks.answers[1] = c.memo_answer;
    // Base always installs its own hooks, so the code base is set up by hand here, with dialect
    // and hooks in place before D4INIT.
    CODE4 cb;
    cb.dialect = dc.dialect;
    cb.hooks = &hooks;
    D4INIT(&cb);
    DATA4 *d = D4CREATE(&cb, path.c_str(), kFields, nullptr);
    EXPECT_EQ(d != nullptr, c.table);
    EXPECT_EQ(cb.error_code, c.error);
    EXPECT_EQ(hooks.questions.size(), c.questions);
    if (!hooks.questions.empty()) {
      EXPECT_EQ(hooks.questions[0], path + ".DBF");
    }
    // Only a memo file the user kept is reported, as a failed write of its header.
    EXPECT_EQ(hooks.messages.size(), c.error == e4write ? 1u : 0u);
    // Closes any table that was created, so that its bytes are on disk before the files are
    // compared with the old copies.
    D4INIT_UNDO(&cb);
    EXPECT_EQ(fixture::ReadFile(path + ".DBF") != old_data, c.data_replaced);
    EXPECT_EQ(fixture::ReadFile(path + dc.memo_ext) != old_memo, c.memo_replaced);
  }
}

// The parent directory does not exist and is not made by the library. Unlike a failed open, which
// has a label in the first text, a failed create puts the file name there.
TEST_P(Dialects, FileThatCannotBeMadeIsReportedWithItsName) {
  Base b(GetParam().dialect);
  std::string path = dir.File("nodir/TABLE");
  EXPECT_EQ(D4CREATE(&b.cb, path.c_str(), kPlain, nullptr), nullptr);
  EXPECT_EQ(b.cb.error_code, e4create);
  ASSERT_EQ(b.hooks.messages.size(), 1u);
  EXPECT_EQ(b.hooks.messages[0].code, e4create);
  EXPECT_EQ(b.hooks.messages[0].text1, path + ".DBF");
}

TEST_P(Dialects, SafetyOffReplacesWithoutAsking) {
  std::string path = dir.File("UNSAFE");
  Base b(GetParam().dialect);
  D4CLOSE(D4CREATE(&b.cb, path.c_str(), kPlain, nullptr));
  b.cb.safety = 0;
  // The answer would be a no, so the create could not succeed if the question were asked after
  // all.
  b.hooks.overwrite_answer = 7;
  DATA4 *d = D4CREATE(&b.cb, path.c_str(), kPlain, nullptr);
  EXPECT_NE(d, nullptr);
  EXPECT_TRUE(b.hooks.questions.empty());
}

// Closing must go on for every table in the list even while an error is set, or the tables would
// keep an old record count in their headers.
TEST_P(Dialects, InitUndoClosesEveryTableAndWritesItsCount) {
  std::string a = dir.File("A"), c = dir.File("C");
  {
    Base b(GetParam().dialect);
    for (const std::string &p : {a, c}) {
      DATA4 *d = D4CREATE(&b.cb, p.c_str(), kPlain, nullptr);
      ASSERT_NE(d, nullptr);
      D4APPEND_START(d, 0);
      // One start serves three appends, each of which writes the same buffer as a new record, so
      // three records are expected in each table.
      for (int i = 0; i < 3; ++i) D4APPEND(d);
    }
    E4ERROR_SET(&b.cb, e4read);
    // The call returns the earlier error and leaves it set. Base's destructor makes the same call
    // again, by then with an empty table list.
    EXPECT_EQ(D4INIT_UNDO(&b.cb), e4read);
    EXPECT_EQ(b.cb.error_code, e4read);
    EXPECT_EQ(b.cb.data_list, nullptr);
  }
  for (const std::string &p : {a, c}) EXPECT_EQ(Le32At(fixture::ReadFile(p + ".DBF"), 4), 3u);
}

TEST(XbaseMemory, AllocationFailuresAreReportedAsOutOfMemory) {
  TempDir dir;
  std::string path = dir.File("MEM");
  Base b(Dialect4::DBase3);
  D4CLOSE(D4CREATE(&b.cb, path.c_str(), kPlain, nullptr));
  // From here every allocation through the hooks fails, until -1 turns the failures off again.
  b.hooks.alloc_fail_after = 0;
  EXPECT_EQ(D4OPEN(&b.cb, path.c_str()), nullptr);
  EXPECT_EQ(b.cb.error_code, e4memory);
  E4ERROR_SET(&b.cb, 0);
  // The creation step's copy of the name comes from the same allocator.
  FILE4 file;
  // The file itself is made before the name is copied, so COPY stays on disk after this failure.
  // The handle must read -1, so that no caller closes or uses it.
  EXPECT_EQ(H4CREATE(&file, &b.cb, dir.File("COPY").c_str(), 1, nullptr, nullptr), e4memory);
  EXPECT_EQ(file.hand, -1);
  // One message comes from the failed open and one from the failed create.
  ASSERT_EQ(b.hooks.messages.size(), 2u);
  EXPECT_EQ(b.hooks.messages[1].code, e4memory);
  b.hooks.alloc_fail_after = -1;
  E4ERROR_SET(&b.cb, 0);
  // Without an answer to ask, an existing file is kept.
  EXPECT_EQ(H4CREATE(&file, &b.cb, dir.File("COPY").c_str(), 1, nullptr, nullptr), r4noCreate);
  ASSERT_EQ(H4CREATE(&file, &b.cb, dir.File("NEW").c_str(), 1, nullptr, nullptr), 0);
  EXPECT_EQ(file.do_alloc_free, 1);
  EXPECT_EQ(std::string(file.name), dir.File("NEW"));
  // A do_alloc_free of 1 means that the name is a copy from the hooks' allocator. No table owns
  // this FILE4, so the test has to free the name with the same hooks and close the handle itself.
  b.hooks.Free(const_cast<char *>(file.name));
  close(file.hand);
}

// --- Reading files of others and malformed files ---

std::vector<uint8_t> SmallTable() {
  // Two fields (C 3, N 2), two records.
  std::vector<uint8_t> b(32 + 64 + 1, 0);
  b[0] = 0x03;
  b[4] = 2;
  // Must come before the records are added: at this point the vector holds just the header, 97
  // bytes, which also fits the low byte of the 16-bit field.
  b[8] = static_cast<uint8_t>(b.size());
  // The deletion flag and the widths 3 and 2 make 6 bytes.
  b[10] = 6;
  std::memcpy(&b[32], "NAME", 4);
  // Within a 32-byte descriptor the type is at offset 11 and the length at offset 16. The
  // descriptors start at 32 and 64, and the terminator follows at 96.
  b[32 + 11] = 'C';
  b[32 + 16] = 3;
  std::memcpy(&b[64], "QTY", 3);
  b[64 + 11] = 'N';
  b[64 + 16] = 2;
  b[96] = 0x0D;
  // The first byte of a record is the deletion flag: blank for the first, '*' for the second,
  // which is thus marked as deleted.
  for (const char *r : {" abc 7", "*xyz12"}) b.insert(b.end(), r, r + 6);
  b.push_back(0x1A);
  return b;
}

// An unknown type letter must not stop the table from opening; the field's text stays readable.
TEST(XbaseRead, ReadsAHandMadeTableAndReportsUnknownTypesAsTheyAre) {
  TempDir dir;
  auto bytes = SmallTable();
  bytes[64 + 11] = 'Y';
  ASSERT_TRUE(fixture::WriteFile(dir.File("T.DBF"), bytes));
  Base b(Dialect4::DBase3);
  DATA4 *d = D4OPEN(&b.cb, dir.File("T").c_str());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(F4TYPE(D4FIELD_J(d, 2)), 'Y');
  ASSERT_EQ(D4TOP(d), 0);
  EXPECT_STREQ(M4STR(D4FIELD_J(d, 1)), "abc");
  // The second record carries the deletion mark, and the skip still stops on it.
  ASSERT_EQ(D4SKIP(d, 1), 0);
  EXPECT_STREQ(M4STR(D4FIELD_J(d, 2)), "12");
  EXPECT_EQ(D4SKIP(d, 1), r4eof);
  // Field numbers start at 1 and the table has two fields, so 3 is out of range. That gives null
  // and sets e4parm.
  EXPECT_EQ(D4FIELD_J(d, 3), nullptr);
  EXPECT_EQ(b.cb.error_code, e4parm);
}

TEST(XbaseRead, MalformedDataFilesAreRefused) {
  struct Case {
    const char *what;
    void (*spoil)(std::vector<uint8_t> &);
  };
  // Each entry breaks one rule of the 97-byte header. Byte 17 of a descriptor is the high byte of
  // a character field's length, so setting it to 1 turns 3 into 259, far wider than the 6-byte
  // record. A header length of 98 without a terminator leaves two bytes after the descriptors, too
  // few for another one.
  const Case cases[] = {
      {"empty file", [](std::vector<uint8_t> &b) { b.clear(); }},
      {"cut header", [](std::vector<uint8_t> &b) { b.resize(20); }},
      {"unknown version", [](std::vector<uint8_t> &b) { b[0] = 0x42; }},
      {"header longer than the file", [](std::vector<uint8_t> &b) { b[8] = 0xFF; b[9] = 0x7F; }},
      {"header too short", [](std::vector<uint8_t> &b) { b[8] = 20; }},
      {"zero record length", [](std::vector<uint8_t> &b) { b[10] = 0; }},
      {"fields wider than the record", [](std::vector<uint8_t> &b) { b[64 + 16] = 200; }},
      {"long character field past the record", [](std::vector<uint8_t> &b) { b[32 + 17] = 1; }},
      {"no terminator and a partial descriptor", [](std::vector<uint8_t> &b) { b[96] = 'X'; b[8] = 98; }},
  };
  TempDir dir;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from a fresh table, so damage does not add up. The file is overwritten
    // each time.
    auto bytes = SmallTable();
    c.spoil(bytes);
    ASSERT_TRUE(fixture::WriteFile(dir.File("BAD.DBF"), bytes));
    Base b(Dialect4::DBase3);
    EXPECT_EQ(D4OPEN(&b.cb, dir.File("BAD.DBF").c_str()), nullptr);
    ASSERT_EQ(b.hooks.messages.size(), 1u);
    EXPECT_EQ(b.hooks.messages[0].code, e4data);
    EXPECT_EQ(b.hooks.messages[0].text1, dir.File("BAD.DBF"));
  }
}

// The header claims 200 records, but the file is 97 + 12 + 1 - 4 = 106 bytes long. The 9 bytes
// after the header hold one whole 6-byte record, so the count must be 1.
TEST(XbaseRead, RecordCountIsBoundedByTheFile) {
  TempDir dir;
  auto bytes = SmallTable();
  bytes[4] = 200;
  bytes.resize(bytes.size() - 4);  // the second record is cut short
  ASSERT_TRUE(fixture::WriteFile(dir.File("CUT.DBF"), bytes));
  Base b(Dialect4::DBase3);
  DATA4 *d = D4OPEN(&b.cb, dir.File("CUT.DBF").c_str());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(D4RECCOUNT(d), 1);
}

// A new table with an empty memo is patched to point at a block that was never written. With the
// block sizes of the dialects, block 99 in FoxPro would start at byte 6336 and block 9 in dBASE IV
// at 4608.
TEST(XbaseRead, MemoBlocksOutsideTheFileAreReported) {
  struct Case {
    Dialect4 dialect;
    const char *ext;
    const char *ref;
  };
  const Case cases[] = {
      {Dialect4::FoxPro, ".FPT", "        99"},
      {Dialect4::DBase4, ".DBT", "         9"},
      {Dialect4::DBase3, ".DBT", "      9999"},
  };
  TempDir dir;
  for (const Case &c : cases) {
    std::string path = dir.File("MEMO");
    {
      Base b(c.dialect);
      DATA4 *d = D4CREATE(&b.cb, path.c_str(), kFields, nullptr);
      ASSERT_NE(d, nullptr);
      D4APPEND_START(d, 0);
      D4APPEND(d);
      D4CLOSE(d);
    }
    auto bytes = fixture::ReadFile(path + ".DBF");
    uint16_t header_len = Le16At(bytes, 8);
    // The memo reference starts 46 bytes into the record, after the deletion flag and the six
    // other fields. Exactly ten characters are copied, without the closing zero, which would land
    // beyond the field.
    std::memcpy(&bytes[header_len + 1 + 12 + 6 + 10 + 8 + 8 + 1], c.ref, 10);
    fixture::WriteFile(path + ".DBF", bytes);
    Base b(c.dialect);
    DATA4 *d = D4OPEN(&b.cb, path.c_str());
    ASSERT_NE(d, nullptr);
    // Moving to the record succeeds. The bad reference shows only when the memo is read, which
    // gives empty text, sets e4read and names the memo file in the message.
    ASSERT_EQ(D4TOP(d), 0);
    EXPECT_STREQ(M4STR(D4FIELD_J(d, 7)), "");
    EXPECT_EQ(b.cb.error_code, e4read);
    ASSERT_EQ(b.hooks.messages.size(), 1u);
    EXPECT_EQ(b.hooks.messages[0].text2, path + c.ext);
  }
}

TEST(XbaseFields, NumbersAreRightJustifiedAndOverflowShowsAsterisks) {
  struct Case {
    char type;
    uint16_t len, dec;
    int32_t value;
    const char *stored;
    int32_t read;
  };
  // 1234 needs four characters and the field has three, so it is filled with asterisks and reads
  // back as 0. The smallest 32-bit number needs all 11 characters, sign included. With two
  // decimals, 7 is stored as "7.00" behind four blanks.
  const Case cases[] = {
      {'N', 6, 0, 42, "    42", 42},
      {'N', 6, 0, -42, "   -42", -42},
      {'N', 8, 2, 7, "    7.00", 7},
      {'N', 3, 0, 1234, "***", 0},
      {'N', 11, 0, INT32_MIN, "-2147483648", INT32_MIN},
      {'C', 5, 0, 12, "   12", 12},
  };
  TempDir dir;
  Base b(Dialect4::DBase3);
  for (const Case &c : cases) {
    const FIELD4INFO fields[] = {{"V", c.type, c.len, c.dec}, {nullptr, 0, 0, 0}};
    DATA4 *d = D4CREATE(&b.cb, dir.File("NUM").c_str(), fields, nullptr);
    ASSERT_NE(d, nullptr);
    FIELD4 *f = D4FIELD_J(d, 1);
    F4ASSIGN_LONG(f, c.value);
    // The pointer leads into the record buffer, where no zero ends the field, so the length has to
    // be given. No append is needed to see the assigned value.
    EXPECT_EQ(std::string(F4PTR(f), c.len), c.stored);
    EXPECT_EQ(F4INT(f), c.read);
    D4CLOSE(d);
  }
}

TEST(XbaseFields, TextIsCutOrPaddedToTheField) {
  TempDir dir;
  Base b(Dialect4::FoxPro);
  const FIELD4INFO fields[] = {{"C", 'C', 4, 0}, {"L", 'L', 1, 0}, {"D", 'D', 8, 0}, {nullptr, 0, 0, 0}};
  DATA4 *d = D4CREATE(&b.cb, dir.File("TXT").c_str(), fields, nullptr);
  ASSERT_NE(d, nullptr);
  F4ASSIGN(D4FIELD_J(d, 1), "abcdef");
  EXPECT_EQ(std::string(F4PTR(D4FIELD_J(d, 1)), 4), "abcd");
  // A null text blanks the whole field, so nothing of the earlier "abcd" may remain.
  F4ASSIGN(D4FIELD_J(d, 1), nullptr);
  EXPECT_EQ(std::string(F4PTR(D4FIELD_J(d, 1)), 4), "    ");
  F4ASSIGN_CHAR(D4FIELD_J(d, 2), 'Y');
  EXPECT_EQ(F4CHAR(D4FIELD_J(d, 2)), 'Y');
  // A date is stored as plain text: a short one is padded with blanks and not refused.
  F4ASSIGN(D4FIELD_J(d, 3), "2024");
  EXPECT_EQ(std::string(F4PTR(D4FIELD_J(d, 3)), 8), "2024    ");
}

// --- Index headers ---

fixture::Tag NameTag() { return {"NAME", "UPPER(NAME)", "", false, false, 10, {{"ADAMS", 3}, {"BAKER", 1}}}; }
// The only unique tag of the three, with no filter and in ascending order.
fixture::Tag CustTag() { return {"CUSTNO", "CUSTNO", "", true, false, 6, {{"100", 1}, {"200", 2}}}; }
// The only tag with a filter and the only descending one, so each property can be told apart in
// the results.
fixture::Tag CityTag() { return {"CITY", "CITY", "CITY<>' '", false, true, 8, {{"OSLO", 2}}}; }

// Holds copies of the strings, so the values stay usable after the index is closed. The flags stay
// numbers because their exact stored value matters in some tests.
struct TagView {
  std::string name, expr, filter;
  int32_t type_code, unique, descending;
};

// Opens an index the way a server of the dialect does: multiple-tag files
// with I4OPEN, single-tag files with T4OPEN and the tag's index.
INDEX4 *OpenIndex(DATA4 *scratch, const std::string &path, bool multiple) {
  if (multiple) return I4OPEN(scratch, path.c_str());
  // The tag is opened without an existing index, so the library supplies one. That index is
  // returned, and the caller closes it with I4CLOSE.
  TAG4 *t = T4OPEN(scratch, nullptr, path.c_str());
  return t != nullptr ? t->index : nullptr;
}

std::vector<TagView> Tags(INDEX4 *ix) {
  std::vector<TagView> out;
  // A null position asks L4NEXT for the first tag, and null comes back after the last. A tag
  // without a filter may have a null pointer, which is turned into empty text here.
  for (auto *t = static_cast<TAG4 *>(L4NEXT(&ix->tags, nullptr)); t != nullptr;
       t = static_cast<TAG4 *>(L4NEXT(&ix->tags, t)))
    out.push_back({t->alias, t->expr, t->filter ? t->filter : "", t->type_code, t->unique, t->descending});
  return out;
}

// Multiple-tag files: FoxPro lists its tags in directory (name) order and
// keeps the sort order in the tag header; dBASE IV lists them in tag-table
// order and marks a descending tag in its key format byte.
TEST(XbaseIndex, MultipleTagIndexesGiveEachTagsHeader) {
  struct Want {
    const char *name, *expr, *filter;
    bool unique, descending;
  };
  struct Case {
    Dialect4 dialect;
    const char *file;
    std::vector<uint8_t> bytes;
    std::vector<Want> tags;
  };
  const Case cases[] = {
      {Dialect4::FoxPro, "T.CDX", fixture::Cdx({NameTag(), CustTag(), CityTag()}),
       {{"CITY", "CITY", "CITY<>' '", false, true}, {"CUSTNO", "CUSTNO", "", true, false},
        {"NAME", "UPPER(NAME)", "", false, false}}},
      {Dialect4::DBase4, "T.MDX", fixture::Mdx({NameTag(), CustTag(), CityTag()}),
       {{"NAME", "UPPER(NAME)", "", false, false}, {"CUSTNO", "CUSTNO", "", true, false},
        {"CITY", "CITY", "CITY<>' '", false, true}}},
  };
  TempDir dir;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(fixture::WriteFile(dir.File(c.file), c.bytes));
    Base b(c.dialect);
    // These tests have no table file; the scratch DATA4 is there because the open calls need one.
    DATA4 *scratch = d4scratch(&b.cb);
    std::string name = dir.File(c.file);
    // Cuts off the four characters of the extension, so the library has to add the one that fits
    // the dialect.
    INDEX4 *ix = OpenIndex(scratch, name.substr(0, name.size() - 4), true);
    ASSERT_NE(ix, nullptr);
    EXPECT_EQ(ix->tags.n_link, 3);
    auto tags = Tags(ix);
    ASSERT_EQ(tags.size(), c.tags.size());
    for (size_t i = 0; i < tags.size(); ++i) {
      const Want &w = c.tags[i];
      EXPECT_EQ(tags[i].name, w.name);
      EXPECT_EQ(tags[i].expr, w.expr);
      EXPECT_EQ(tags[i].filter, w.filter);
      EXPECT_EQ(tags[i].unique != 0, w.unique) << w.name;
      if (c.dialect == Dialect4::FoxPro) {
        // Bit 0x20 must be set for every FoxPro tag and bit 0x01 only for a unique one: 0x21 for
        // CUSTNO, 0x20 for the others.
        EXPECT_EQ(tags[i].type_code & 0x21, 0x20 | (w.unique ? 1 : 0)) << "compact, unique bit";
        EXPECT_EQ(tags[i].descending, w.descending ? 1 : 0);
      } else {
        EXPECT_EQ((tags[i].type_code & 0x08) != 0, w.descending);
      }
    }
    // The index was opened through the scratch DATA4, so it is closed before that is released.
    I4CLOSE(ix);
    d4scratchFree(scratch);
  }
}

TEST(XbaseIndex, SingleIndexTagsAreNamedAfterTheirFile) {
  struct Case {
    Dialect4 dialect;
    const char *file;
    std::vector<uint8_t> bytes;
    // Compared exactly and not as yes or no, because the value differs by format: a unique .ndx
    // gives 0x100, the others 1.
    int16_t unique;
    std::string filter;
  };
  const Case cases[] = {
      {Dialect4::FoxPro, "custno.cdx", fixture::FoxSingle(CustTag()), 1, ""},
      {Dialect4::Clipper, "custno.ntx", fixture::Ntx(CustTag()), 1, ""},
      {Dialect4::Clipper, "cityname.NTX", fixture::Ntx(CityTag()), 0, "CITY<>' '"},
      {Dialect4::DBase3, "custno.ndx", fixture::Ndx(CustTag()), 0x100, ""},
      {Dialect4::DBase3, "averylongname.ndx", fixture::Ndx(NameTag()), 0, ""},
  };
  TempDir dir;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(fixture::WriteFile(dir.File(c.file), c.bytes));
    Base b(c.dialect);
    DATA4 *scratch = d4scratch(&b.cb);
    INDEX4 *ix = OpenIndex(scratch, dir.File(c.file), c.dialect == Dialect4::FoxPro);
    ASSERT_NE(ix, nullptr);
    auto tags = Tags(ix);
    ASSERT_EQ(tags.size(), 1u);
    std::string base = c.file;
    // The expected name comes from the file and not from the tag in the fixture. It is the part
    // before the dot in upper case, cut to ten characters, so "averylongname.ndx" gives
    // "AVERYLONGN".
    base = base.substr(0, base.find('.'));
    for (char &ch : base) ch = static_cast<char>(toupper(ch));
    EXPECT_EQ(tags[0].name, base.substr(0, 10));
    EXPECT_EQ(tags[0].unique, c.unique);
    EXPECT_EQ(tags[0].filter, c.filter);
    EXPECT_EQ(tags[0].descending, 0);
    I4CLOSE(ix);
    d4scratchFree(scratch);
  }
}

TEST(XbaseIndex, MissingAndMalformedIndexFiles) {
  struct Case {
    Dialect4 dialect;
    const char *file;
    std::vector<uint8_t> bytes;  // empty: no file
    int32_t error;
  };
  auto cdx = fixture::Cdx({NameTag(), CustTag()});
  // The damage is done to copies, because the intact bytes are needed again for the shortened
  // files. The .cdx cut at 1200 ends 176 bytes into the directory node at 1024.
  auto bad_root = cdx;
  bad_root[0] = 0x10;  // directory root off a node boundary
  auto bad_tag = cdx;
  bad_tag[1024 + 24] = 0xFF;  // first directory entry points past the file
  bad_tag[1024 + 25] = 0xFF;
  auto ntx = fixture::Ntx(CustTag());
  auto bad_ntx = ntx;
  bad_ntx[0] = 0x55;
  auto ndx = fixture::Ndx(CustTag());
  auto bad_ndx = ndx;
  bad_ndx[12] = 0;
  auto mdx = fixture::Mdx({NameTag()});
  auto bad_mdx = mdx;
  bad_mdx[28] = 200;
  const Case cases[] = {
      {Dialect4::FoxPro, "none.cdx", {}, e4open},
      {Dialect4::Clipper, "none.ntx", {}, e4open},
      {Dialect4::FoxPro, "root.cdx", bad_root, e4index},
      {Dialect4::FoxPro, "tag.cdx", bad_tag, e4index},
      {Dialect4::FoxPro, "cut.cdx", std::vector<uint8_t>(cdx.begin(), cdx.begin() + 1200), e4index},
      {Dialect4::Clipper, "sig.ntx", bad_ntx, e4index},
      {Dialect4::Clipper, "cut.ntx", std::vector<uint8_t>(ntx.begin(), ntx.begin() + 1024), e4index},
      {Dialect4::DBase3, "key.ndx", bad_ndx, e4index},
      {Dialect4::DBase4, "tags.mdx", bad_mdx, e4index},
  };
  TempDir dir;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    if (!c.bytes.empty()) {
      ASSERT_TRUE(fixture::WriteFile(dir.File(c.file), c.bytes));
    }
    Base b(c.dialect);
    DATA4 *scratch = d4scratch(&b.cb);
    // Has to match the file kind, since it decides between I4OPEN and T4OPEN in OpenIndex. Both
    // ways must give null on failure.
    bool multiple = c.dialect == Dialect4::FoxPro || c.dialect == Dialect4::DBase4;
    EXPECT_EQ(OpenIndex(scratch, dir.File(c.file), multiple), nullptr);
    EXPECT_EQ(b.cb.error_code, c.error);
    ASSERT_EQ(b.hooks.messages.size(), 1u);
    // The two kinds of failure fill the message differently: a missing file has a label first and
    // the name second, a malformed one has the name first.
    if (c.error == e4open) {
      EXPECT_EQ(b.hooks.messages[0].text1, "File Name:");
      EXPECT_EQ(b.hooks.messages[0].text2, dir.File(c.file));
    } else {
      EXPECT_EQ(b.hooks.messages[0].text1, dir.File(c.file));
    }
    d4scratchFree(scratch);
  }
}

}  // namespace
