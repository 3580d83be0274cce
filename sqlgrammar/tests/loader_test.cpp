// The grammar loader, on SQLGFIX loaded by name: tables joined into one
// locked block at the offsets their index resources give, the host's
// variables and handle slots, the size box, the discard call, and lists that
// cannot be loaded.
#include <gtest/gtest.h>
#include <win16/bytes.h>
#include <win16/module.h>
#include <win16/testing.h>

#include <cstring>
#include <string>

#include "fixture/fixture.h"
#include "sqlgram_test.h"

// Strings 3003 and 3004 of another resource module (tests/strings.rc).
extern "C" const QorvaResource sqlgstr_resources[];
// Length of the array above. The array is declared without a bound here, so the module description
// in the string test needs this count.
extern "C" const uint32_t sqlgstr_resource_count;

namespace {

using sqlgram_test::TableList;

// Ids of index resources, not of the tables' data: each index names the parts to join and their
// lengths. The order matters, since the expected offsets follow it.
const std::vector<DWORD> kSql = {12015, 12016, 12017, 12018, 12019, 12020, 12021, 12022};
const std::vector<DWORD> kModel = {12023, 12024, 12025, 12026, 12027, 12028, 12029, 12030};

// Appends b to a copy of a and keeps duplicates, so one id can be asked for twice in a list.
std::vector<DWORD> Join(std::vector<DWORD> a, const std::vector<DWORD> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The bytes the table of index `id` must hold: the named length of each part.
std::vector<uint8_t> Expected(DWORD id) {
  // Built from the fixture's own description and not from the library, so the loader is checked
  // against an independent source. An id without an index there gives an empty vector.
  std::vector<uint8_t> out;
  for (const sqlgfix::Index &x : sqlgfix::Indexes())
    if (x.id == id)
      for (const sqlgfix::Part &p : x.parts)
        for (uint32_t i = 0; i < p.length; ++i) out.push_back(sqlgfix::PartByte(p.id, i));
  return out;
}

struct Box {
  HWND owner;
  std::string text, caption;
  UINT style;
};

// Stands in for the message box, so nothing waits for a user. A null string is stored as empty,
// because a std::string can't be built from null, and IDOK answers as if the box had been
// confirmed.
INT16 RecordBox(void *ctx, HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  static_cast<std::vector<Box> *>(ctx)->push_back({owner, text ? text : "", caption ? caption : "", style});
  return IDOK;
}

// Loads both libraries afresh for each test, records message boxes and checks afterwards that no
// global memory block is left.
class Loader : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fix_.lib) << "SQLGFIX: error " << fix_.lib.error();
    ASSERT_TRUE(fix_.Bind());
    ASSERT_TRUE(appres_.lib) << "APPRES: error " << appres_.lib.error();
    EXPECT_EQ(fix_.set_rc(appres_.lib.handle()), appres_.lib.handle());
    Win16User user{RecordBox, nullptr, nullptr, &boxes_};
    previous_user_ = Win16SetUser(&user);
    // Taken after the libraries are loaded, so that blocks of their own count as the starting
    // level and not as leaks.
    globals_ = Win16GlobalCount();
  }
  void TearDown() override {
    Win16SetUser(&previous_user_);
    EXPECT_EQ(Win16GlobalCount(), globals_) << "a block was left behind";
  }

  // Offsets of the list's tables from the first, after checking that each
  // holds its parts' bytes and that the block is the one in the first slot.
  std::vector<long> Offsets(const TableList &list) {
    std::vector<long> out;
    for (size_t i = 0; i < list.size(); ++i) {
      std::vector<uint8_t> want = Expected(list.id(i));
      EXPECT_EQ(std::memcmp(list.table(i), want.data(), want.size()), 0) << "table " << i;
      // GlobalHandle gives the handle in its low word. Equality for every table shows that they
      // lie in one block and not in several.
      EXPECT_EQ(LOWORD(GlobalHandle(list.table(i))), list.block()) << "table " << i;
      out.push_back(static_cast<long>(list.table(i) - list.table(0)));
    }
    return out;
  }

  // The state of a list after a load that failed.
  void ExpectCleared(const TableList &list) {
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list.variable(i), nullptr) << "table " << i;
    // One slot more than there are tables, because the end record has a handle slot too.
    for (size_t i = 0; i <= list.size(); ++i) EXPECT_EQ(list.slot(i), 0) << "slot " << i;
  }

  sqlgram_test::Exports fix_{"SQLGFIX"};
  sqlgram_test::Exports appres_{"APPRES"};
  std::vector<Box> boxes_;
  Win16User previous_user_{};
  DWORD globals_ = 0;
};

TEST_F(Loader, EachSetJoinsItsPartsAtTheirOffsetsInOneLockedBlock) {
  // Offsets are running sums of the table sizes: the first table has 1486 bytes and the second
  // 12032, so the third starts at 13518. In the joined list the model tables keep their spacing,
  // shifted by the 37100 bytes of the SQL set.
  struct Case {
    std::vector<DWORD> ids;
    std::vector<long> offsets;
    DWORD size;
  } cases[] = {
      {kSql, {0, 1486, 13518, 18820, 20172, 23334, 26496, 31798}, 37100},
      {kModel, {0, 110, 964, 1612, 1914, 2402, 2890, 3538}, 4186},
      {Join(kSql, kModel),
       {0, 1486, 13518, 18820, 20172, 23334, 26496, 31798, 37100, 37210, 38064, 38712, 39014, 39502, 39990, 40638},
       41286},
  };
  for (const Case &c : cases) {
    TableList list(c.ids);
    fix_.load(list.entries());
    ASSERT_NE(list.block(), 0);
    EXPECT_EQ(Offsets(list), c.offsets);
    EXPECT_EQ(GlobalSize(list.block()), c.size);
    // The loader leaves exactly one lock on the block, which keeps the pointers in the host's
    // variables usable until the discard.
    EXPECT_EQ(GlobalFlags(list.block()) & GMEM_LOCKCOUNT, 1u);
    for (size_t i = 1; i <= list.size(); ++i) EXPECT_EQ(list.slot(i), 0) << "slot " << i;
    EXPECT_EQ(fix_.discard(list.entries()), 0);
  }
  // Grammar 1's action table is parts 2 and 3 joined: its first 4008 entries
  // (8016 bytes) from part 2, the other 2008 from part 3.
  TableList actions({12016});
  fix_.load(actions.entries());
  EXPECT_EQ(GlobalSize(actions.block()), 12032u);
  // Checks both sides of the seam: byte 8015 is the last of part 2, and byte 8016 is the first of
  // part 3.
  EXPECT_EQ(actions.table(0)[8015], sqlgfix::PartByte(2, 8015));
  EXPECT_EQ(actions.table(0)[8016], sqlgfix::PartByte(3, 0));
  EXPECT_EQ(fix_.discard(actions.entries()), 0);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(Loader, AnEmptyListGetsAOneByteBlockInItsEndRecordThatTheDiscardFrees) {
  TableList list({});
  fix_.load(list.entries());
  // With no tables, slot 0 is the end record's. The handle is copied so that it can still be
  // examined after the discard.
  HGLOBAL block = list.slot(0);
  ASSERT_NE(block, 0);
  EXPECT_EQ(GlobalSize(block), 1u);
  EXPECT_EQ(fix_.discard(list.entries()), 0);
  EXPECT_EQ(GlobalSize(block), 0u);
  // The handle is gone: a second discard is refused with it.
  EXPECT_EQ(fix_.discard(list.entries()), block);
}

TEST_F(Loader, TwoListsHaveTwoBlocksAndEachDiscardFreesOnlyItsOwn) {
  TableList first(kSql), second(kModel);
  fix_.load(first.entries());
  fix_.load(second.entries());
  ASSERT_NE(first.block(), 0);
  ASSERT_NE(second.block(), first.block());
  EXPECT_EQ(fix_.discard(first.entries()), 0);
  EXPECT_EQ(GlobalSize(first.block()), 0u);
  // Rereads all tables of the second list, so damage done by the first discard would show as wrong
  // bytes or offsets.
  EXPECT_EQ(Offsets(second), (std::vector<long>{0, 110, 964, 1612, 1914, 2402, 2890, 3538}));
  EXPECT_EQ(GlobalFlags(second.block()) & GMEM_LOCKCOUNT, 1u);
  EXPECT_EQ(fix_.discard(second.entries()), 0);
}

TEST_F(Loader, ListsOf65535BytesOrMoreShowTheBoxAndStayUsableInFull) {
  // The two sets take 41286 bytes, and this fill adds 24248 to reach 65534, the largest total
  // without a box. The next list is one byte longer and gets it.
  TableList under(Join(Join(kSql, kModel), {sqlgfix::kFill65534}));
  fix_.load(under.entries());
  EXPECT_EQ(GlobalSize(under.block()), 65534u);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(fix_.discard(under.entries()), 0);

  TableList at(Join(Join(kSql, kModel), {sqlgfix::kFill65535}));
  fix_.load(at.entries());
  EXPECT_EQ(GlobalSize(at.block()), 65535u);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].owner, 0);
  EXPECT_EQ(boxes_[0].text, "Parser Table Size Exceeds 64K!");
  EXPECT_EQ(boxes_[0].caption, "Qorva Internal Error");
  EXPECT_EQ(boxes_[0].style, UINT{MB_SYSTEMMODAL});
  EXPECT_EQ(Offsets(at).back(), 41286);
  EXPECT_EQ(at.slot(0), at.block());
  EXPECT_EQ(fix_.discard(at.entries()), 0);

  // A table that starts past the 64K mark is whole and where its offset says.
  TableList past(Join(Join(Join({sqlgfix::kFill65535}, kSql), kModel), {12015}));
  fix_.load(past.entries());
  EXPECT_EQ(GlobalSize(past.block()), 65535u + 1486u);
  EXPECT_EQ(Offsets(past).back(), 65535);
  // Counts over the whole test: one box from the previous list and one from this.
  EXPECT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(fix_.discard(past.entries()), 0);
}

TEST_F(Loader, TheBoxTakesItsStringsFromTheResourceModuleItWasGiven) {
  // Static, so the module is registered once per process even if the test is repeated.
  static const QorvaModuleInfo info = {QORVA_MODULE_MAGIC, QORVA_MODULE_ABI,       "SQLGSTR", nullptr, 0, nullptr, 0,
                                       sqlgstr_resources,  sqlgstr_resource_count, nullptr,   nullptr, 0};
  static const HINSTANCE strings = Win16RegisterStaticModule(&info);
  // Win16 module handles below 32 are error codes.
  ASSERT_GE(strings, 32);
  EXPECT_EQ(fix_.set_rc(strings), strings);
  TableList list(Join(Join({sqlgfix::kFill65535}, kSql), kModel));
  fix_.load(list.entries());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "tables too big");
  EXPECT_EQ(boxes_[0].caption, "loader");
  EXPECT_EQ(fix_.discard(list.entries()), 0);
}

TEST_F(Loader, AListWithATableThatCannotBeLoadedIsClearedAndLeavesNothing) {
  // The bad entry stands last, in the middle or first, so tables already processed must be undone
  // and later ones must not be filled in.
  struct Case {
    const char *what;
    std::vector<DWORD> ids;
  } cases[] = {
      {"a missing part", {12015, 12016, sqlgfix::kMissingPart}},
      {"a part shorter than its index says", {12015, sqlgfix::kShortPart, 12017}},
      {"an index cut before its end word", {12023, sqlgfix::kCutIndex}},
      {"a missing index", {sqlgfix::kMissingIndex, 12015}},
      {"an id whose low word is 0", {12015, 0x10000}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TableList list(c.ids);
    fix_.load(list.entries());
    ExpectCleared(list);
    // Checked before the discard, which shows that the failed load itself released its memory.
    EXPECT_EQ(Win16GlobalCount(), globals_);
    // Nothing to free: the discard of the cleared list has no block.
    EXPECT_EQ(fix_.discard(list.entries()), 0);
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(Loader, ANullListOrVariableIsNeverWrittenThrough) {
  fix_.load(nullptr);
  EXPECT_EQ(fix_.discard(nullptr), 0);
  TableList list({12023, 12024, 12025});
  list.entries()[1].table = nullptr;
  fix_.load(list.entries());
  EXPECT_EQ(list.variable(1), TableList::kUnset);
  // The table without a variable still takes its 854 bytes, from 110 to 964, so the tables behind
  // it don't move.
  EXPECT_EQ(list.table(2) - list.table(0), 964);
  EXPECT_EQ(fix_.discard(list.entries()), 0);
}

TEST_F(Loader, ResourcesAreFoundAndLoadedInTheLibraryWhateverInstanceIsGiven) {
  for (HINSTANCE instance : {HINSTANCE{0}, appres_.lib.handle()}) {
    HRSRC found = fix_.find_resource(instance, MAKEINTRESOURCE(12016), RT_RCDATA);
    ASSERT_NE(found, 0);
    EXPECT_EQ(SizeofResource(fix_.lib.handle(), found), 16u);
    HGLOBAL loaded = fix_.load_resource(instance, found);
    ASSERT_NE(loaded, 0);
    const auto *index = static_cast<const uint8_t *>(LockResource(loaded));
    // An index begins with a part's id and its length as 16-bit words: part 2 with 8016 bytes, as
    // in the action table above.
    EXPECT_EQ(win16::GetU16(index), 2);
    EXPECT_EQ(win16::GetU16(index + 2), 8016);
    UnlockResource(loaded);
    EXPECT_EQ(FreeResource(loaded), 0);
  }
  EXPECT_EQ(fix_.find_resource(0, MAKEINTRESOURCE(sqlgfix::kMissingIndex), RT_RCDATA), 0);
  // The id exists, but under another type, so both must match.
  EXPECT_EQ(fix_.find_resource(0, MAKEINTRESOURCE(12016), RT_STRING), 0);
  EXPECT_EQ(fix_.load_resource(0, 0), 0);
}

}  // namespace
