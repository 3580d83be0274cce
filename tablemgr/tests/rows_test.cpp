// Rows, cells, stepping and lookups.
#include "rtm_fixture.h"

namespace {

using Rows = RtmTest;

TEST_F(Rows, InitNullMarksOnlyRowsAddedAfterwards) {
  HRTM h = MakeTable({{RTM_TYPE_LONG, "a"}, {RTM_TYPE_LONG, "b"}});
  HRTMROW before = rtm_row_add(h);
  rtm_col_init_null(h, 1);
  HRTMROW row = rtm_row_add(h);
  EXPECT_EQ(rtm_is_null(1, row), 1);
  EXPECT_EQ(rtm_is_null(0, row), 0);
  EXPECT_EQ(rtm_is_null(1, before), 0);
  rtm_row_set(h, row, 1, 9);
  EXPECT_EQ(rtm_is_null(1, row), 0);
  EXPECT_EQ(rtm_is_null(5, row), 0);  // no such column
  EXPECT_EQ(rtm_is_null(1, 0), 0);
}

TEST_F(Rows, PrevAndNext) {
  HRTM h = MakeTable({});
  AddRows(h, 5);
  EXPECT_EQ(rtm_row_prev(h, h), 0u);
  EXPECT_EQ(rtm_row_prev(h, RTM_MAKE_ROW(h, 3)), RTM_MAKE_ROW(h, 2));
  EXPECT_EQ(rtm_row_next(h, RTM_MAKE_ROW(h, 2)), RTM_MAKE_ROW(h, 3));
  EXPECT_EQ(rtm_row_next(h, RTM_MAKE_ROW(h, 4)), 0u);
  // The table part of the result is the row handle's own; h only has to be live.
  HRTM other = MakeTable({});
  EXPECT_EQ(rtm_row_prev(h, RTM_MAKE_ROW(other, 9)), RTM_MAKE_ROW(other, 8));
  EXPECT_EQ(rtm_row_next(h, RTM_MAKE_ROW(other, 1)), RTM_MAKE_ROW(other, 2));
  EXPECT_EQ(rtm_row_prev(0, RTM_MAKE_ROW(h, 3)), 0u);
  EXPECT_EQ(rtm_row_next(0, RTM_MAKE_ROW(h, 1)), 0u);
  ExpectNoBox();
}

TEST_F(Rows, ValueReadMessagesAndFailures) {
  HRTM h = MakeTable({{RTM_TYPE_LONG, "n"}});
  AddRows(h, 2);
  rtm_row_set(h, RTM_MAKE_ROW(h, 1), 0, 77);
  EXPECT_EQ(rtm_row_val(0, RTM_MAKE_ROW(h, 1)), 77);
  EXPECT_EQ(rtm_row_val(0, RTM_MAKE_ROW(h, 2)), -1);
  ExpectOneBox("Internal error. Invalid row handle");
  // The row is checked before the column.
  EXPECT_EQ(rtm_row_val(1, RTM_MAKE_ROW(h, 2)), -1);
  ExpectOneBox("Internal error. Invalid row handle");
  EXPECT_EQ(rtm_row_val(0, 0), -1);
  EXPECT_EQ(rtm_row_val(1, RTM_MAKE_ROW(h, 1)), -1);  // column index = column count
  EXPECT_EQ(rtm_row_val(-1, RTM_MAKE_ROW(h, 1)), -1);
  HRTM gone = rtm_create("gone");
  rtm_row_add(gone);
  rtm_delete(gone);
  EXPECT_EQ(rtm_row_val(0, gone), -1);
  ExpectNoBox();
}

TEST_F(Rows, NthRow) {
  HRTM h = MakeTable({});
  AddRows(h, 3);
  EXPECT_EQ(rtm_nth_row(h, 2), RTM_MAKE_ROW(h, 2));
  EXPECT_EQ(rtm_nth_row(h, 3), 0u);
  ExpectOneBox("Internal error. Row number out of range");
  EXPECT_EQ(rtm_nth_row(0, 0), 0u);
  ExpectNoBox();
}

TEST_F(Rows, ValuesStoredAheadOfTheRowsAreThereWhenTheRowsComeIn) {
  HRTM h = MakeTable({{RTM_TYPE_STRING, "s"}});
  rtm_row_set(h, RTM_MAKE_ROW(h, 10), 0, Str("ahead"));
  EXPECT_EQ(rtm_row_val_size(0, RTM_MAKE_ROW(h, 10)), 5);  // sizes act on any row number
  EXPECT_EQ(rtm_row_val(0, RTM_MAKE_ROW(h, 10)), -1);
  ExpectOneBox("Internal error. Invalid row handle");
  AddRows(h, 10);
  EXPECT_EQ(rtm_row_val(0, RTM_MAKE_ROW(h, 10)), -1);
  ExpectOneBox("Internal error. Invalid row handle");
  rtm_row_add(h);
  EXPECT_STREQ(reinterpret_cast<const char *>(rtm_row_val(0, RTM_MAKE_ROW(h, 10))), "ahead");
  // Only the row number of the row handle counts when a table handle is given.
  rtm_row_set(h, RTM_MAKE_ROW(9999, 3), 0, Str("three"));
  EXPECT_STREQ(reinterpret_cast<const char *>(rtm_row_val(0, RTM_MAKE_ROW(h, 3))), "three");
  ExpectNoBox();
}

TEST_F(Rows, SingleColumnSearch) {
  HRTM h = MakeTable({{RTM_TYPE_STRING, "s"}, {RTM_TYPE_SHORT, "n"}, {RTM_TYPE_DATETIME, "d"}});
  const char *names[] = {"alpha", "Beta", "beta", "gamma"};
  RtmDateTime when = Date(95, 10, 1, 2, 3);
  for (WORD r = 0; r < 4; ++r) {
    HRTMROW row = rtm_row_add(h);
    rtm_row_set(h, row, 0, Str(names[r]));
    rtm_row_set(h, row, 1, r * 100);
    if (r == 2) rtm_row_set(h, row, 2, Ptr(&when));
  }
  RtmDateTime other_month = when;
  other_month.mon = 7;
  other_month.mday = 9;
  other_month.wday = 3;
  other_month.isdst = 1;
  const struct {
    const char *what;
    INT16 col;
    RtmValue value;
    int exact;    // row found by the case-sensitive search, -1 none
    int no_case;  // row found ignoring the case of A to Z
  } cases[] = {
      {"exact string", 0, Str("beta"), 2, 1},
      {"upper-case string", 0, Str("BETA"), -1, 1},
      {"missing string", 0, Str("delta"), -1, -1},
      {"short by low 16 bits", 1, 0x7A5B0000 | 300, 3, 3},
      {"date by compared fields only", 2, Ptr(&other_month), 2, 2},
      {"no such column", 7, 0, -1, -1},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(rtm_find_row(h, c.col, c.value), c.exact < 0 ? 0u : RTM_MAKE_ROW(h, c.exact));
    EXPECT_EQ(rtm_find_row_no_case(h, c.col, c.value), c.no_case < 0 ? 0u : RTM_MAKE_ROW(h, c.no_case));
  }
  EXPECT_EQ(rtm_find_row(0, 0, Str("beta")), 0u);
}

TEST_F(Rows, MultiColumnSearch) {
  HRTM h = MakeTable({{RTM_TYPE_LONG, "n"}, {RTM_TYPE_STRING, "s"}});
  const struct {
    LONG n;
    const char *s;
  } data[] = {{4, "x"}, {5, "y"}, {5, "x"}};
  for (auto &d : data) {
    HRTMROW row = rtm_row_add(h);
    rtm_row_set(h, row, 0, d.n);
    rtm_row_set(h, row, 1, Str(d.s));
  }
  const RtmCriterion five[] = {{0, 5}, {99, 12345}, {RTM_CRITERIA_END, 0}};
  const RtmCriterion five_x[] = {{0, 5}, {1, Str("x")}, {RTM_CRITERIA_END, 0}};
  const RtmCriterion none[] = {{0, 6}, {RTM_CRITERIA_END, 0}};
  const RtmCriterion empty[] = {{RTM_CRITERIA_END, 0}};
  EXPECT_EQ(rtm_find_row_multi(h, five), RTM_MAKE_ROW(h, 1));  // column 99 counts as met
  EXPECT_EQ(rtm_find_row_multi(h, five_x), RTM_MAKE_ROW(h, 2));
  EXPECT_EQ(rtm_find_row_multi(h, none), 0u);
  EXPECT_EQ(rtm_find_row_multi(h, empty), static_cast<HRTMROW>(h));
  EXPECT_EQ(rtm_find_row_multi(h, nullptr), 0u);
  EXPECT_EQ(rtm_find_row_multi(0, empty), 0u);
  HRTM no_rows = MakeTable({{RTM_TYPE_LONG, "n"}});
  EXPECT_EQ(rtm_find_row_multi(no_rows, empty), 0u);
}

}  // namespace
