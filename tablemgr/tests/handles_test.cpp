// A copy that runs out of table handles part-way. Handles are never given
// out twice, so this program holds one test: it uses up nearly all of them.
#include "rtm_fixture.h"

namespace {

using HandlesRunOut = RtmTest;

// A one-column table holding value in its one row.
HRTM Leaf(const char *name, RtmValue value) {
  HRTM h = rtm_create(name);
  rtm_col_add(h, RTM_TYPE_LONG, "v");
  rtm_row_set(h, rtm_row_add(h), 0, value);
  return h;
}

TEST_F(HandlesRunOut, ACopyThatRunsOutOfHandlesPartWayChangesNothing) {
  // Row 0 holds a table that holds another, row 1 a third: copying the rows
  // takes three new handles.
  HRTM middle = rtm_create("middle");
  rtm_col_add(middle, RTM_TYPE_TABLE, "t");
  rtm_row_set(middle, rtm_row_add(middle), 0, Leaf("inner", 1));
  const std::initializer_list<std::pair<INT16, const char *>> columns = {
      {RTM_TYPE_LONG, "n"}, {RTM_TYPE_TABLE, "t"}, {RTM_TYPE_BLOCK, "b"}, {RTM_TYPE_STRING, "s"}};
  HRTM src = MakeTable(columns, "src");
  HRTMROW row = rtm_row_add(src);
  rtm_row_set(src, row, 0, 1);
  rtm_row_set(src, row, 1, middle);
  rtm_row_set(src, row, 2, Ptr(Block({1, 2, 3})));
  rtm_row_set(src, row, 3, Str("one"));
  row = rtm_row_add(src);
  rtm_row_set(src, row, 0, 2);
  rtm_row_set(src, row, 1, Leaf("other", 2));
  HRTM dest = MakeTable(columns, "dest");
  rtm_row_set(dest, rtm_row_add(dest), 3, Str("kept"));
  rtm_row_set(dest, RTM_MAKE_ROW(dest, 1), 3, Str("stored ahead of its row"));
  HRTM flat = MakeTable({{RTM_TYPE_LONG, "n"}});
  rtm_row_set(flat, rtm_row_add(flat), 0, 7);
  const DWORD memory = rtm_memory_used();

  // Use up the handles until two are left.
  HRTM next = 0;
  do {
    next = rtm_create("spent");
    rtm_delete(next);
  } while (next < 0xFFFF - 2);

  EXPECT_EQ(rtm_append(dest, src), 0);
  EXPECT_EQ(rtm_memory_used(), memory);
  EXPECT_EQ(rtm_get_nrows(dest), 1);
  EXPECT_STREQ(reinterpret_cast<const char *>(rtm_row_val(3, dest)), "kept");
  // The two nested copies made before the handles ran out are gone again.
  EXPECT_EQ(rtm_name(0xFFFE), nullptr);
  EXPECT_EQ(rtm_name(0xFFFF), nullptr);
  // Nothing reached the row numbers the copy would have taken.
  rtm_row_add(dest);
  EXPECT_STREQ(reinterpret_cast<const char *>(rtm_row_val(3, RTM_MAKE_ROW(dest, 1))), "stored ahead of its row");
  EXPECT_EQ(rtm_row_val(1, RTM_MAKE_ROW(dest, 1)), 0);

  // With none left, a new table cannot be made; a copy that needs no new
  // handle still works.
  EXPECT_EQ(rtm_append(0, src), 0);
  EXPECT_EQ(rtm_append(flat, flat), flat);
  EXPECT_EQ(rtm_row_val(0, RTM_MAKE_ROW(flat, 1)), 7);
}

}  // namespace
