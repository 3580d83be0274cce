// Nested tables, table copies (onto another table, into a new one, onto
// itself) and the table of tables.
#include <cstring>

#include "rtm_fixture.h"

namespace {

using Copies = RtmTest;

const char *Text(INT16 col, HRTMROW row) { return reinterpret_cast<const char *>(rtm_row_val(col, row)); }

// A table with one column of every type and two rows; row 1 is null in the
// string column and its block cell is empty.
HRTM Sample(RtmTest &t, HRTM nested) {
  HRTM h = t.MakeTable({{RTM_TYPE_SHORT, "s"},
                        {RTM_TYPE_LONG, "l"},
                        {RTM_TYPE_STRING, "str"},
                        {RTM_TYPE_DATETIME, "d"},
                        {RTM_TYPE_BLOCK, "b"},
                        {RTM_TYPE_TABLE, "t"}},
                       "sample");
  rtm_col_init_null(h, 2);
  RtmDateTime d = Date(95, 3, 4, 5, 6);
  for (WORD r = 0; r < 2; ++r) {
    HRTMROW row = rtm_row_add(h);
    rtm_row_set(h, row, 0, -5 - r);
    rtm_row_set(h, row, 1, 100000 + r);
    rtm_row_set(h, row, 3, Ptr(&d));
  }
  rtm_row_set(h, h, 2, Str("first"));
  rtm_row_set(h, h, 4, Ptr(Block({1, 2, 3})));
  rtm_row_set(h, h, 5, nested);
  return h;
}

// Row r of copy holds what row r of original holds, with blocks and nested
// tables duplicated.
void ExpectSameRow(HRTM original, WORD r, HRTM copy, WORD rc) {
  SCOPED_TRACE(testing::Message() << "row " << r << " copied to row " << rc);
  HRTMROW a = RTM_MAKE_ROW(original, r), b = RTM_MAKE_ROW(copy, rc);
  for (INT16 c = 0; c < rtm_get_ncols(original); ++c) EXPECT_EQ(rtm_is_null(c, a), rtm_is_null(c, b)) << c;
  EXPECT_EQ(rtm_row_val(0, a), rtm_row_val(0, b));
  EXPECT_EQ(rtm_row_val(1, a), rtm_row_val(1, b));
  EXPECT_STREQ(Text(2, a), Text(2, b));
  auto *date_a = reinterpret_cast<const RtmDateTime *>(rtm_row_val(3, a));
  auto *date_b = reinterpret_cast<const RtmDateTime *>(rtm_row_val(3, b));
  ASSERT_EQ(date_a == nullptr, date_b == nullptr);
  if (date_a) {
    EXPECT_EQ(std::memcmp(date_a, date_b, sizeof *date_a), 0);
  }
  RtmValue block_a = rtm_row_val(4, a), block_b = rtm_row_val(4, b);
  EXPECT_EQ(rtm_row_val_size(4, a), rtm_row_val_size(4, b));
  if (block_a) {
    EXPECT_NE(block_a, block_b);
    EXPECT_EQ(std::memcmp(reinterpret_cast<void *>(block_a), reinterpret_cast<void *>(block_b), rtm_row_val_size(4, a)), 0);
  } else {
    EXPECT_EQ(block_b, 0);
  }
  HRTM nested_a = static_cast<HRTM>(rtm_row_val(5, a)), nested_b = static_cast<HRTM>(rtm_row_val(5, b));
  if (nested_a) {
    EXPECT_NE(nested_a, nested_b);
    EXPECT_STREQ(rtm_name(nested_a), rtm_name(nested_b));
    EXPECT_EQ(rtm_get_nrows(nested_a), rtm_get_nrows(nested_b));
    EXPECT_EQ(rtm_row_val(0, nested_a), rtm_row_val(0, nested_b));
  } else {
    EXPECT_EQ(nested_b, 0);
  }
}

HRTM Nested() {
  HRTM n = rtm_create("inner");
  rtm_col_add(n, RTM_TYPE_LONG, "v");
  rtm_row_set(n, rtm_row_add(n), 0, 4242);
  return n;
}

TEST_F(Copies, IntoANewTable) {
  HRTM src = Sample(*this, Nested());
  HRTM copy = Keep(rtm_append(0, src));
  ASSERT_NE(copy, 0);
  EXPECT_NE(copy, src);
  EXPECT_STREQ(rtm_name(copy), "sample");
  ASSERT_EQ(rtm_get_ncols(copy), 6);
  for (INT16 c = 0; c < 6; ++c) {
    EXPECT_EQ(rtm_col_type(copy, c), rtm_col_type(src, c));
    EXPECT_STREQ(rtm_col_name(copy, c), rtm_col_name(src, c));
  }
  ASSERT_EQ(rtm_get_nrows(copy), 2);
  for (WORD r = 0; r < 2; ++r) ExpectSameRow(src, r, copy, r);
  EXPECT_EQ(rtm_is_null(2, RTM_MAKE_ROW(copy, 1)), 1);
  EXPECT_EQ(rtm_is_null(2, rtm_row_add(copy)), 1);  // the init-null mark came along
  // A deleted destination handle also gives a new table.
  HRTM gone = rtm_create("gone");
  rtm_delete(gone);
  HRTM again = Keep(rtm_append(gone, src));
  EXPECT_GT(again, copy);
  EXPECT_EQ(rtm_get_nrows(again), 2);
}

TEST_F(Copies, MissingDateTimeRecordsCopyAsNothing) {
  HRTM src = MakeTable({{RTM_TYPE_DATETIME, "d"}});
  AddRows(src, 20);
  RtmDateTime d = Date(95);
  rtm_row_set(src, src, 0, Ptr(&d));  // capacity 16: rows 16 to 19 have no record
  HRTM copy = Keep(rtm_append(0, src));
  ASSERT_EQ(rtm_get_nrows(copy), 20);
  EXPECT_EQ(reinterpret_cast<const RtmDateTime *>(rtm_row_val(0, copy))->year, 95);
  EXPECT_NE(rtm_row_val(0, RTM_MAKE_ROW(copy, 15)), 0);
  EXPECT_EQ(rtm_row_val(0, RTM_MAKE_ROW(copy, 16)), 0);
  EXPECT_EQ(rtm_row_val(0, RTM_MAKE_ROW(copy, 19)), 0);
}

TEST_F(Copies, OntoItself) {
  HRTM h = Sample(*this, Nested());
  // Enough rows to make every column's storage grow while it copies from itself.
  for (WORD r = 2; r < 40; ++r) {
    HRTMROW row = rtm_row_add(h);
    rtm_row_set(h, row, 2, Str("a string longer than any small-string buffer"));
    rtm_row_set(h, row, 4, Ptr(Block({static_cast<BYTE>(r)})));
  }
  const char *kept = Text(2, h);
  EXPECT_EQ(rtm_append(h, h), h);
  ASSERT_EQ(rtm_get_nrows(h), 80);
  for (WORD r = 0; r < 40; ++r) ExpectSameRow(h, r, h, static_cast<WORD>(r + 40));
  EXPECT_EQ(Text(2, h), kept);  // a string stays put until its own cell is set
}

TEST_F(Copies, OntoAnotherTable) {
  HRTM src = MakeTable({{RTM_TYPE_LONG, "n"}, {RTM_TYPE_STRING, "s"}});
  HRTMROW row = rtm_row_add(src);
  rtm_row_set(src, row, 0, 0x12345);
  rtm_row_set(src, row, 1, Str("x"));
  // Columns are paired by index; 0 and 1 both hold integers.
  HRTM dest = MakeTable({{RTM_TYPE_SHORT, "other"}, {RTM_TYPE_STRING, "names"}});
  rtm_row_add(dest);
  EXPECT_EQ(rtm_append(dest, src), dest);
  ASSERT_EQ(rtm_get_nrows(dest), 2);
  EXPECT_EQ(rtm_row_val(0, RTM_MAKE_ROW(dest, 1)), 0x2345);  // stored as the short column stores
  EXPECT_STREQ(Text(1, RTM_MAKE_ROW(dest, 1)), "x");
  // A null cell is only marked null in the copy: the value it keeps stays behind.
  rtm_set_null(src, row, 1);
  EXPECT_EQ(rtm_append(dest, src), dest);
  ASSERT_EQ(rtm_get_nrows(dest), 3);
  EXPECT_EQ(rtm_is_null(1, RTM_MAKE_ROW(dest, 2)), 1);
  EXPECT_EQ(rtm_row_val_size(1, RTM_MAKE_ROW(dest, 2)), 0);
  EXPECT_EQ(rtm_is_null(0, RTM_MAKE_ROW(dest, 2)), 0);
}

TEST_F(Copies, RefusedCopiesChangeNothing) {
  HRTM src = MakeTable({{RTM_TYPE_LONG, "a"}, {RTM_TYPE_STRING, "b"}});
  rtm_row_add(src);
  HRTM wider = MakeTable({{RTM_TYPE_LONG, "a"}, {RTM_TYPE_STRING, "b"}, {RTM_TYPE_LONG, "c"}});
  HRTM other_types = MakeTable({{RTM_TYPE_LONG, "a"}, {RTM_TYPE_BLOCK, "b"}});
  HRTM full = MakeTable({{RTM_TYPE_LONG, "a"}, {RTM_TYPE_STRING, "b"}});
  AddRows(full, 0xFFFF);
  for (HRTM dest : {wider, other_types, full}) {
    SCOPED_TRACE(dest);
    WORD rows = rtm_get_nrows(dest);
    EXPECT_EQ(rtm_append(dest, src), 0);
    EXPECT_EQ(rtm_get_nrows(dest), rows);
  }
  // No source: the destination comes back and nothing happens.
  EXPECT_EQ(rtm_append(wider, 0), wider);
  EXPECT_EQ(rtm_append(0, 0), 0);
  EXPECT_EQ(rtm_get_nrows(wider), 0);
}

TEST_F(Copies, NestedTablesBelongToTheirHolder) {
  HRTM holder = rtm_create("holder");
  rtm_col_add(holder, RTM_TYPE_TABLE, "t");
  rtm_col_add(holder, RTM_TYPE_TABLE, "u");
  HRTM shared = Nested(), own = Nested(), dropped = Nested(), early = Nested();
  AddRows(holder, 3);
  rtm_row_set(holder, holder, 0, shared);
  rtm_row_set(holder, RTM_MAKE_ROW(holder, 1), 1, shared);  // one table in two cells
  rtm_row_set(holder, RTM_MAKE_ROW(holder, 1), 0, own);
  rtm_row_set(holder, RTM_MAKE_ROW(holder, 2), 0, dropped);
  rtm_row_set(holder, RTM_MAKE_ROW(holder, 2), 0, early);  // dropped is no longer held
  rtm_delete(early);  // deleted on its own first: not touched again
  rtm_set_null(holder, RTM_MAKE_ROW(holder, 1), 0);  // null cells still own their table
  rtm_delete(holder);
  for (HRTM gone : {shared, own, early}) EXPECT_EQ(rtm_name(gone), nullptr) << gone;
  EXPECT_STREQ(rtm_name(dropped), "inner");
  rtm_delete(dropped);
}

TEST_F(Copies, EmptyingLeavesNestedTablesAndBlocksAlive) {
  HRTM holder = MakeTable({{RTM_TYPE_TABLE, "t"}, {RTM_TYPE_BLOCK, "b"}});
  HRTM nested = Keep(Nested());
  void *block = Block({7, 8});
  HRTMROW row = rtm_row_add(holder);
  rtm_row_set(holder, row, 0, nested);
  rtm_row_set(holder, row, 1, Ptr(block));
  rtm_set_empty(holder);
  EXPECT_STREQ(rtm_name(nested), "inner");
  EXPECT_EQ(rtm_row_val(0, nested), 4242);
  // The block is no longer the table's: still readable, and the caller's to release.
  EXPECT_EQ(static_cast<const BYTE *>(block)[1], 8);
  rtm_block_free(block);
}

TEST_F(Copies, TablesHoldingThemselves) {
  // Directly.
  HRTM self = rtm_create("self");
  rtm_col_add(self, RTM_TYPE_TABLE, "me");
  rtm_row_set(self, rtm_row_add(self), 0, self);
  HRTM copy = rtm_append(0, self);
  ASSERT_NE(copy, 0);
  EXPECT_EQ(rtm_row_val(0, copy), copy);  // the copy holds itself the same way
  EXPECT_EQ(rtm_append(self, self), self);
  EXPECT_EQ(rtm_row_val(0, RTM_MAKE_ROW(self, 1)), self);
  rtm_delete(self);
  rtm_delete(copy);
  EXPECT_EQ(rtm_name(self), nullptr);
  EXPECT_EQ(rtm_name(copy), nullptr);

  // Through another table.
  HRTM a = rtm_create("a"), b = rtm_create("b");
  rtm_col_add(a, RTM_TYPE_TABLE, "next");
  rtm_col_add(b, RTM_TYPE_TABLE, "next");
  rtm_row_set(a, rtm_row_add(a), 0, b);
  rtm_row_set(b, rtm_row_add(b), 0, a);
  HRTM a2 = rtm_append(0, a);
  HRTM b2 = static_cast<HRTM>(rtm_row_val(0, a2));
  EXPECT_NE(b2, b);
  EXPECT_STREQ(rtm_name(b2), "b");
  EXPECT_EQ(rtm_row_val(0, b2), a2);
  rtm_delete(a);
  EXPECT_EQ(rtm_name(b), nullptr);
  rtm_delete(a2);
  EXPECT_EQ(rtm_name(b2), nullptr);
}

TEST_F(Copies, DeeplyNestedTablesAreDeletedWithoutRecursion) {
  HRTM top = rtm_create("top");
  HRTM at = top;
  for (int depth = 0; depth < 20000; ++depth) {
    HRTM next = rtm_create("level");
    rtm_col_add(at, RTM_TYPE_TABLE, "down");
    rtm_row_set(at, rtm_row_add(at), 0, next);
    at = next;
  }
  rtm_delete(top);
  EXPECT_EQ(rtm_name(at), nullptr);
}

TEST_F(Copies, TableOfTables) {
  HRTM named = MakeTable({}, "named");
  AddRows(named, 5);
  HRTM unnamed = MakeTable({}, "");
  HRTM list = Keep(rtm_rtm_list());
  EXPECT_GT(list, unnamed);
  EXPECT_STREQ(rtm_name(list), "RTM List");
  ASSERT_EQ(rtm_get_ncols(list), 3);
  const struct {
    const char *name;
    INT16 type;
  } columns[] = {{"Handle", RTM_TYPE_LONG}, {"Name", RTM_TYPE_STRING}, {"Rows", RTM_TYPE_LONG}};
  for (INT16 c = 0; c < 3; ++c) {
    EXPECT_STREQ(rtm_col_name(list, c), columns[c].name);
    EXPECT_EQ(rtm_col_type(list, c), columns[c].type);
  }
  WORD rows = rtm_get_nrows(list);
  ASSERT_GE(rows, 3);
  HRTMROW last = RTM_MAKE_ROW(list, rows - 1);  // the list itself, last, counting its own row
  EXPECT_EQ(rtm_row_val(0, last), list);
  EXPECT_STREQ(Text(1, last), "RTM List");
  EXPECT_EQ(rtm_row_val(2, last), rows);
  HRTMROW row = rtm_find_row(list, 0, named);
  EXPECT_STREQ(Text(1, row), "named");
  EXPECT_EQ(rtm_row_val(2, row), 5);
  row = rtm_find_row(list, 0, unnamed);
  EXPECT_STREQ(Text(1, row), "[unnamed]");
  EXPECT_EQ(rtm_row_val(2, row), 0);
}

}  // namespace
