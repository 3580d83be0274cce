// The column classes: what each type stores, returns, copies, sizes and how
// it compares.
#include <climits>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "rtm_column.h"
#include "rtm_fixture.h"
#include "rtm_module.h"
#include "rtm_table.h"

namespace {

using Columns = RtmTest;

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

const RtmColumn &ColumnObject(HRTM h, INT16 col) { return *Tables().Get(h)->GetColumn(static_cast<WORD>(col)); }

// One comparison: cell 0 holds `stored` (nothing stored when `store` is
// false), compared against `given`.
struct CompareCase {
  const char *what;
  INT16 type;
  bool store;
  RtmValue stored;
  RtmValue given;
  int sign;
  int sign_no_case;
};

RtmDateTime d95 = Date(95), d96 = Date(96), d95_other_month = [] {
  RtmDateTime d = Date(95);
  d.mon = 11;
  d.mday = 30;
  d.wday = 6;
  d.isdst = 1;
  return d;
}();
RtmDateTime d_far_past = Date(-30000), d_far_future = Date(30000);
RtmDateTime d95_later_yday = Date(95, 200), d95_later_sec = Date(95, 0, 0, 0, 1);

// Compares cell 0 of a one-column table of this type against given.
void ExpectCompare(HRTM h, RtmValue given, int sign, int sign_no_case) {
  const RtmColumn &column = ColumnObject(h, 0);
  EXPECT_EQ(Sign(column.Compare(0, given)), sign);
  EXPECT_EQ(Sign(column.CompareNoCase(0, given)), sign_no_case);
  EXPECT_EQ(rtm_find_row(h, 0, given) != 0, sign == 0);
  EXPECT_EQ(rtm_find_row_no_case(h, 0, given) != 0, sign_no_case == 0);
}

TEST_F(Columns, CompareTables) {
  const CompareCase cases[] = {
      {"short positive vs negative", 0, true, 30000, -30000, 1, 1},
      {"short negative vs positive", 0, true, -30000, 30000, -1, -1},
      {"short low 16 bits only", 0, true, 0x1234FFFF, -1, 0, 0},
      {"short given high bits ignored", 0, true, 5, 0x77770005, 0, 0},
      {"short missing cell is 0", 0, false, 0, 0, 0, 0},
      {"long 1 vs most negative", 1, true, 1, INT32_MIN, 1, 1},
      {"long most negative vs most positive", 1, true, INT32_MIN, INT32_MAX, -1, -1},
      {"long equal", 1, true, -7, -7, 0, 0},
      {"string lower", 2, true, Str("abc"), Str("abd"), -1, -1},
      {"string longer", 2, true, Str("abc"), Str("ab"), 1, 1},
      {"string case", 2, true, Str("ABC"), Str("abc"), -1, 0},
      {"string underscore vs caret", 2, true, Str("a_"), Str("A^"), 1, 1},
      {"string tilde vs caret", 2, true, Str("~"), Str("^"), 1, 1},
      {"string brackets vs braces", 2, true, Str("["), Str("{"), -1, -1},
      {"string high bytes unsigned", 2, true, Str("\xE9"), Str("z"), 1, 1},
      {"string null is empty", 2, true, Str(nullptr), Str(""), 0, 0},
      {"string missing cell is empty", 2, false, 0, Str(""), 0, 0},
      {"date later given is positive", 3, true, Ptr(&d95), Ptr(&d96), 1, 1},
      {"date earlier given is negative", 3, true, Ptr(&d96), Ptr(&d95), -1, -1},
      {"date month and day not compared", 3, true, Ptr(&d95), Ptr(&d95_other_month), 0, 0},
      {"date day of year", 3, true, Ptr(&d95), Ptr(&d95_later_yday), 1, 1},
      {"date seconds", 3, true, Ptr(&d95_later_sec), Ptr(&d95), -1, -1},
      {"date far apart keeps its sign", 3, true, Ptr(&d_far_past), Ptr(&d_far_future), 1, 1},
      {"date far apart keeps its sign reversed", 3, true, Ptr(&d_far_future), Ptr(&d_far_past), -1, -1},
      {"date missing record is earliest", 3, false, 0, Ptr(&d_far_past), 1, 1},
      {"date null given is earliest", 3, true, Ptr(&d_far_past), 0, -1, -1},
      {"date both missing", 3, false, 0, 0, 0, 0},
      {"table same handle", 5, true, 60001, 60001, 0, 0},
      {"table same low 16 bits", 5, true, 60001, 0x10000 | 60001, 0, 0},
      {"table different handle", 5, true, 60001, 60002, 1, 1},
      {"table different handle reversed", 5, true, 60002, 60001, 1, 1},
  };
  for (const CompareCase &c : cases) {
    SCOPED_TRACE(c.what);
    HRTM h = Keep(rtm_create("compare"));
    rtm_col_add(h, c.type, "c");
    rtm_row_add(h);
    if (c.store) rtm_row_set(h, h, 0, c.stored);
    ExpectCompare(h, c.given, c.sign, c.sign_no_case);
    rtm_delete(h);
  }
}

// Blocks: size and bytes; no block (null) has size 0.
TEST_F(Columns, BlockCompareTable) {
  using Bytes = std::optional<std::vector<BYTE>>;  // nullopt: a null pointer
  const struct {
    const char *what;
    Bytes stored;
    Bytes given;
    int sign;
  } cases[] = {
      {"shorter with same bytes", {{1, 2}}, {{1, 2, 3}}, -1},
      {"longer with same bytes", {{1, 2, 3}}, {{1, 2}}, 1},
      {"bytes decide before length", {{2}}, {{1, 5}}, 1},
      {"bytes are unsigned", {{0x80}}, {{0x7F}}, 1},
      {"equal", {{4, 5}}, {{4, 5}}, 0},
      {"both null", {}, {}, 0},
      {"block against null", {{1}}, {}, 1},
      {"null against block", {}, {{1}}, -1},
      {"0-byte block against null", std::vector<BYTE>{}, {}, 0},
  };
  auto make = [](const Bytes &bytes) -> void * {
    if (!bytes) return nullptr;
    auto *b = static_cast<BYTE *>(rtm_block_alloc(static_cast<UINT>(bytes->size())));
    std::copy(bytes->begin(), bytes->end(), b);
    return b;
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    HRTM h = Keep(rtm_create("compare"));
    rtm_col_add(h, RTM_TYPE_BLOCK, "b");
    rtm_row_add(h);
    rtm_row_set(h, h, 0, Ptr(make(c.stored)));  // the table owns it now
    void *given = make(c.given);
    ExpectCompare(h, Ptr(given), c.sign, c.sign);
    rtm_block_free(given);
    rtm_delete(h);
  }
}

TEST_F(Columns, ShortKeepsTheLow16BitsSignExtended) {
  HRTM h = MakeTable({{RTM_TYPE_SHORT, "s"}, {RTM_TYPE_LONG, "l"}});
  rtm_row_add(h);
  rtm_row_set(h, h, 0, 0x1234FFFF);
  rtm_row_set(h, h, 1, 0x1234FFFF);
  EXPECT_EQ(static_cast<INT16>(rtm_row_val(0, h)), -1);
  EXPECT_EQ(rtm_row_val(1, h), 0x1234FFFF);
  EXPECT_EQ(rtm_row_val_size(0, h), 2);
  EXPECT_EQ(rtm_row_val_size(1, h), 4);
  rtm_row_set(h, h, 1, INT32_MIN);
  EXPECT_EQ(rtm_row_val(1, h), INT32_MIN);
}

TEST_F(Columns, ValueSizes) {
  HRTM h = MakeTable({{RTM_TYPE_STRING, "s"}, {RTM_TYPE_DATETIME, "d"}, {RTM_TYPE_BLOCK, "b"}, {RTM_TYPE_TABLE, "t"}});
  rtm_row_add(h);
  rtm_row_set(h, h, 0, Str("four"));
  rtm_row_set(h, h, 2, Ptr(rtm_block_alloc(10)));  // the exact size asked for
  EXPECT_EQ(rtm_row_val_size(0, h), 4);
  EXPECT_EQ(rtm_row_val_size(1, h), 18);  // whatever the row holds
  EXPECT_EQ(rtm_row_val_size(2, h), 10);
  EXPECT_EQ(rtm_row_val_size(3, h), 2);
  rtm_row_set(h, h, 0, Str(nullptr));
  EXPECT_STREQ(reinterpret_cast<const char *>(rtm_row_val(0, h)), "");
  EXPECT_EQ(rtm_row_val_size(0, h), 0);
  HRTMROW beyond = RTM_MAKE_ROW(h, 500);  // any row number; past the arrays
  EXPECT_EQ(rtm_row_val_size(0, beyond), 0);
  EXPECT_EQ(rtm_row_val_size(2, beyond), 0);
  EXPECT_EQ(rtm_row_val_size(0, 0), 0);
}

TEST_F(Columns, NullMarksKeepTheValue) {
  HRTM h = MakeTable({{RTM_TYPE_LONG, "n"}});
  rtm_row_add(h);
  rtm_row_set(h, h, 0, 42);
  rtm_set_null(h, h, 0);
  EXPECT_EQ(rtm_is_null(0, h), 1);
  EXPECT_EQ(rtm_row_val(0, h), 42);
  EXPECT_EQ(rtm_find_row(h, 0, 42), static_cast<HRTMROW>(h));  // found by its stored value
  rtm_row_set(h, h, 0, 43);
  EXPECT_EQ(rtm_is_null(0, h), 0);
}

TEST_F(Columns, NullMarksReachRowsNotYetAdded) {
  HRTM h = MakeTable({{RTM_TYPE_LONG, "n"}});
  AddRows(h, 5);
  DWORD before = rtm_memory_used();
  rtm_set_null(h, RTM_MAKE_ROW(h, 300), 0);
  EXPECT_EQ(rtm_memory_used() - before, 301u);  // the null flags now cover rows 0 to 300
  EXPECT_EQ(rtm_is_null(0, RTM_MAKE_ROW(h, 300)), 1);
  AddRows(h, 301);
  EXPECT_EQ(rtm_is_null(0, RTM_MAKE_ROW(h, 300)), 1);
  EXPECT_EQ(rtm_is_null(0, RTM_MAKE_ROW(h, 299)), 0);
}

TEST_F(Columns, DateTimeCapacityStepsBy16) {
  HRTM h = MakeTable({{RTM_TYPE_DATETIME, "d"}});
  RtmDateTime d = Date(95);
  const struct {
    WORD row;
    DWORD capacity;
  } steps[] = {{0, 16}, {15, 16}, {16, 32}, {100, 112}};
  DWORD base = rtm_memory_used();  // capacity 0
  for (auto s : steps) {
    SCOPED_TRACE(s.row);
    rtm_row_set(h, RTM_MAKE_ROW(h, s.row), 0, Ptr(&d));
    EXPECT_EQ(rtm_memory_used() - base, 18 * s.capacity);
  }
  AddRows(h, 120);
  EXPECT_NE(rtm_row_val(0, RTM_MAKE_ROW(h, 111)), 0);  // inside the capacity, never set: zero
  EXPECT_EQ(reinterpret_cast<const RtmDateTime *>(rtm_row_val(0, RTM_MAKE_ROW(h, 111)))->year, 0);
  EXPECT_EQ(rtm_row_val(0, RTM_MAKE_ROW(h, 112)), 0);  // no record: a null pointer
}

TEST_F(Columns, DateTimeRecordsAreCopiedWholeAndZeroedByEmptying) {
  HRTM h = MakeTable({{RTM_TYPE_DATETIME, "d"}});
  rtm_row_add(h);
  RtmDateTime d{1, 2, 3, 4, 5, 95, 6, 7, 1};
  rtm_row_set(h, h, 0, Ptr(&d));
  d.year = 0;  // the table holds its own copy
  auto *stored = reinterpret_cast<const RtmDateTime *>(rtm_row_val(0, h));
  EXPECT_EQ(std::memcmp(stored, &(const RtmDateTime &)RtmDateTime{1, 2, 3, 4, 5, 95, 6, 7, 1}, 18), 0);
  // A record stays where it is while the storage does not grow.
  for (WORD r = 1; r < 16; ++r) rtm_row_set(h, RTM_MAKE_ROW(h, r), 0, Ptr(stored));
  EXPECT_EQ(reinterpret_cast<const RtmDateTime *>(rtm_row_val(0, h)), stored);
  EXPECT_EQ(stored->year, 95);
  rtm_set_empty(h);
  rtm_row_add(h);
  auto *after = reinterpret_cast<const RtmDateTime *>(rtm_row_val(0, h));
  ASSERT_NE(after, nullptr);  // the capacity stays
  EXPECT_EQ(std::memcmp(after, &(const RtmDateTime &)RtmDateTime{}, 18), 0);
}

TEST_F(Columns, StringPointersStayValidUntilTheirCellIsSetAgain) {
  HRTM h = MakeTable({{RTM_TYPE_STRING, "s"}});
  rtm_row_add(h);
  rtm_row_set(h, h, 0, Str("short"));  // short enough for any small-string buffer
  auto first = reinterpret_cast<const char *>(rtm_row_val(0, h));
  for (WORD r = 1; r < 2000; ++r) rtm_row_set(h, RTM_MAKE_ROW(h, r), 0, Str("x"));
  EXPECT_EQ(reinterpret_cast<const char *>(rtm_row_val(0, h)), first);
  EXPECT_STREQ(first, "short");
  rtm_row_set(h, h, 0, Str(first));  // a cell set from its own characters
  EXPECT_STREQ(reinterpret_cast<const char *>(rtm_row_val(0, h)), "short");
}

TEST_F(Columns, BlockCopyIsANewBlockWithTheSameBytes) {
  HRTM h = MakeTable({{RTM_TYPE_BLOCK, "b"}});
  AddRows(h, 2);
  void *b = Block({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  rtm_row_set(h, h, 0, Ptr(b));
  const RtmColumn &column = ColumnObject(h, 0);
  void *copy = reinterpret_cast<void *>(column.CopyValue(0));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, b);
  EXPECT_EQ(column.Compare(0, Ptr(copy)), 0);
  EXPECT_EQ(std::memcmp(copy, b, 10), 0);
  EXPECT_EQ(column.CopyValue(1), 0);  // a null cell copies as null
  rtm_block_free(copy);
  // A block replaced by a later store is no longer the table's.
  rtm_row_set(h, h, 0, Ptr(Block({9})));
  EXPECT_EQ(static_cast<const BYTE *>(b)[9], 10);
  rtm_block_free(b);
}

TEST_F(Columns, HeapBlocksAreZeroFilledAndKeepTheirRequestedSize) {
  rtm_block_free(nullptr);
  HRTM h = MakeTable({{RTM_TYPE_BLOCK, "b"}});
  const UINT sizes[] = {0, 1, 3, 17, 0xFFFF};
  for (WORD r = 0; r < 5; ++r) {
    auto *b = static_cast<BYTE *>(rtm_block_alloc(sizes[r]));
    ASSERT_NE(b, nullptr);
    for (UINT i = 0; i < sizes[r]; ++i) ASSERT_EQ(b[i], 0);
    rtm_row_set(h, rtm_row_add(h), 0, Ptr(b));
    EXPECT_EQ(rtm_row_val_size(0, RTM_MAKE_ROW(h, r)), sizes[r]);
  }
  void *spare = rtm_block_alloc(5);
  rtm_block_free(spare);
}

}  // namespace

// The heap knows its live blocks: a pointer it did not hand out, a block
// already released and a block stored in two cells are never released
// (again) when the table goes, and a foreign block is never read.
TEST_F(Columns, BlockCellsReleaseOnlyLiveBlocksOfTheHeap) {
  HRTM h = MakeTable({{RTM_TYPE_BLOCK, "b"}});
  AddRows(h, 4);
  BYTE foreign[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  void *twice = Block({7, 7});
  void *released = Block({5});
  rtm_row_set(h, RTM_MAKE_ROW(h, 0), 0, Ptr(foreign));
  rtm_row_set(h, RTM_MAKE_ROW(h, 1), 0, Ptr(twice));
  rtm_row_set(h, RTM_MAKE_ROW(h, 2), 0, Ptr(twice));
  rtm_row_set(h, RTM_MAKE_ROW(h, 3), 0, Ptr(released));
  rtm_block_free(released);
  rtm_block_free(released);  // a second release does nothing
  rtm_block_free(foreign);   // nor does releasing what the heap never gave
  EXPECT_EQ(rtm_row_val_size(0, RTM_MAKE_ROW(h, 0)), 0);
  EXPECT_EQ(rtm_row_val_size(0, RTM_MAKE_ROW(h, 3)), 0);
  EXPECT_EQ(rtm_row_val_size(0, RTM_MAKE_ROW(h, 1)), 2);
  // A foreign or released block compares and copies as an empty one.
  const RtmColumn &column = ColumnObject(h, 0);
  EXPECT_EQ(column.Compare(0, 0), 0);
  EXPECT_EQ(column.Compare(1, Ptr(foreign)), 1);
  void *copy = reinterpret_cast<void *>(column.CopyValue(3));
  ASSERT_NE(copy, nullptr);
  rtm_row_set(h, RTM_MAKE_ROW(h, 0), 0, Ptr(copy));  // the table releases it with the rest
  EXPECT_EQ(rtm_row_val_size(0, RTM_MAKE_ROW(h, 0)), 0);
  rtm_delete(h);  // releases the block of rows 1 and 2 once; the sanitizer build would see more
  EXPECT_EQ(foreign[7], 8);
}
