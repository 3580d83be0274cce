// Tables, handles, columns and the memory estimate.
#include <cstring>

#include "rtm_fixture.h"

namespace {

using Tables = RtmTest;

TEST_F(Tables, HandlesGrowAndAreNeverReused) {
  HRTM a = rtm_create("a");
  HRTM b = Keep(rtm_create("b"));
  EXPECT_NE(a, 0);
  EXPECT_EQ(b, a + 1);
  rtm_delete(a);
  EXPECT_EQ(rtm_name(a), nullptr);
  EXPECT_EQ(rtm_get_nrows(a), 0);
  HRTM c = Keep(rtm_create("c"));
  EXPECT_EQ(c, b + 1);
  rtm_delete(a);  // a second delete does nothing
  EXPECT_STREQ(rtm_name(b), "b");
}

TEST_F(Tables, NoTableResults) {
  HRTM gone = rtm_create("gone");
  rtm_delete(gone);
  for (HRTM h : {HRTM{0}, gone, HRTM{0xFFFF}}) {
    SCOPED_TRACE(h);
    EXPECT_EQ(rtm_name(h), nullptr);
    EXPECT_EQ(rtm_get_nrows(h), 0);
    EXPECT_EQ(rtm_get_ncols(h), 0);
    rtm_set_empty(h);
    rtm_delete(h);
    EXPECT_EQ(rtm_col_add(h, RTM_TYPE_LONG, "x"), -1);
    EXPECT_EQ(rtm_col_exists(h, "x"), 0);
    EXPECT_EQ(rtm_col_type(h, 0), -1);
    EXPECT_STREQ(rtm_col_name(h, 0), "");
    rtm_col_init_null(h, 0);
    EXPECT_EQ(rtm_row_add(h), 0u);
  }
  ExpectNoBox();
}

TEST_F(Tables, FindByNameIsCaseSensitiveAndTakesTheLowestHandle) {
  HRTM first = rtm_create("Orders");
  HRTM second = Keep(rtm_create("Orders"));
  EXPECT_EQ(rtm_find("Orders"), first);
  EXPECT_EQ(rtm_find("ORDERS"), 0);
  EXPECT_EQ(rtm_find("orders"), 0);
  rtm_delete(first);
  EXPECT_EQ(rtm_find("Orders"), second);
}

TEST_F(Tables, NullNameIsTheEmptyName) {
  HRTM h = Keep(rtm_create(nullptr));
  EXPECT_STREQ(rtm_name(h), "");
  EXPECT_EQ(rtm_find(""), h);
  EXPECT_EQ(rtm_find(nullptr), h);
  EXPECT_EQ(rtm_col_add(h, RTM_TYPE_LONG, nullptr), 0);
  EXPECT_STREQ(rtm_col_name(h, 0), "");
  EXPECT_EQ(rtm_col_exists(h, ""), 1);
}

TEST_F(Tables, RowHandlesAreTakenApartWithoutTheTable) {
  EXPECT_EQ(rtm_get_nrow(0), -1);
  EXPECT_EQ(rtm_get_hrtm(0), 0);
  HRTMROW row7 = RTM_MAKE_ROW(1234, 7);
  EXPECT_EQ(rtm_get_nrow(row7), 7);
  EXPECT_EQ(rtm_get_hrtm(row7), 1234);
  HRTM h = MakeTable({});
  EXPECT_EQ(rtm_row_add(h), static_cast<HRTMROW>(h));  // row 0 is the handle itself
  EXPECT_EQ(rtm_row_add(h), RTM_MAKE_ROW(h, 1));
}

TEST_F(Tables, ColumnsAreAddedInOrderAndLookedUpByName) {
  HRTM h = MakeTable({});
  EXPECT_EQ(rtm_col_add(h, RTM_TYPE_SHORT, "a"), 0);
  EXPECT_EQ(rtm_col_add(h, RTM_TYPE_STRING, "b"), 1);
  EXPECT_EQ(rtm_col_add_ex(h, RTM_TYPE_DATETIME, "a", 7, -3), 2);  // the further arguments take no part
  EXPECT_EQ(rtm_col_add(h, 6, "bad"), -1);                         // no class for type 6
  EXPECT_EQ(rtm_col_add(h, -1, "bad"), -1);
  EXPECT_EQ(rtm_get_ncols(h), 3);
  EXPECT_EQ(rtm_col_index(h, "a"), 0);  // the lower of two equal names
  EXPECT_EQ(rtm_col_index(h, "b"), 1);
  EXPECT_EQ(rtm_col_exists(h, "a"), 1);
  EXPECT_EQ(rtm_col_exists(h, "A"), 0);
  EXPECT_EQ(rtm_col_type(h, 2), RTM_TYPE_DATETIME);
  EXPECT_STREQ(rtm_col_name(h, 1), "b");
  for (INT16 col : {INT16{3}, INT16{-1}}) {
    EXPECT_EQ(rtm_col_type(h, col), -1);
    EXPECT_STREQ(rtm_col_name(h, col), "");
  }
  ExpectNoBox();
}

TEST_F(Tables, ColumnIndexMessages) {
  HRTM h = MakeTable({{RTM_TYPE_LONG, "id"}});
  EXPECT_EQ(rtm_col_index(0, "id"), -1);
  ExpectOneBox("Internal error. Null RTM handle");
  EXPECT_EQ(rtm_col_index(h, "Id"), -1);
  ExpectOneBox("Internal error. Invalid RTM column name 'Id'");
  std::string long_name(300, 'x');
  EXPECT_EQ(rtm_col_index(h, long_name.c_str()), -1);
  ExpectOneBox("Internal error. Invalid RTM column name '" + long_name + "'");
  HRTM gone = rtm_create("gone");
  rtm_delete(gone);
  EXPECT_EQ(rtm_col_index(gone, "id"), -1);
  ExpectNoBox();
}

TEST_F(Tables, EmptyingKeepsColumnsAndDropsRows) {
  HRTM h = MakeTable({{RTM_TYPE_LONG, "n"}, {RTM_TYPE_STRING, "s"}});
  rtm_col_init_null(h, 1);
  AddRows(h, 3);
  rtm_row_set(h, RTM_MAKE_ROW(h, 2), 1, Str("text"));
  rtm_set_empty(h);
  EXPECT_EQ(rtm_get_nrows(h), 0);
  EXPECT_EQ(rtm_get_ncols(h), 2);
  EXPECT_STREQ(rtm_col_name(h, 1), "s");
  HRTMROW row = rtm_row_add(h);
  EXPECT_EQ(rtm_is_null(1, row), 1);  // the init-null mark stays
  EXPECT_EQ(rtm_row_val_size(1, RTM_MAKE_ROW(h, 2)), 0);  // the string was released
}

TEST_F(Tables, MemoryEstimateOfAnEmptyTableIs40) {
  DWORD before = rtm_memory_used();
  HRTM h = rtm_create("anything at all");
  EXPECT_EQ(rtm_memory_used() - before, 40u);
  rtm_delete(h);
  EXPECT_EQ(rtm_memory_used(), before);
}

// A small table worked out by hand. Each column adds its base term (name
// length + null-flag count + 15) and its own part.
TEST_F(Tables, MemoryEstimateFigures) {
  DWORD before = rtm_memory_used();
  HRTM h = MakeTable({{RTM_TYPE_LONG, "id"},
                      {RTM_TYPE_STRING, "name"},
                      {RTM_TYPE_DATETIME, "when"},
                      {RTM_TYPE_BLOCK, "blob"},
                      {RTM_TYPE_TABLE, "sub"}});
  AddRows(h, 3);
  for (WORD r = 0; r < 3; ++r) rtm_row_set(h, RTM_MAKE_ROW(h, r), 0, r);
  rtm_row_set(h, RTM_MAKE_ROW(h, 0), 1, Str("ann"));
  rtm_row_set(h, RTM_MAKE_ROW(h, 1), 1, Str("bo"));
  rtm_row_set(h, RTM_MAKE_ROW(h, 2), 1, Str(""));
  rtm_set_null(h, RTM_MAKE_ROW(h, 1), 1);
  RtmDateTime d = Date(95);
  rtm_row_set(h, RTM_MAKE_ROW(h, 0), 2, Ptr(&d));
  rtm_row_set(h, RTM_MAKE_ROW(h, 2), 3, Ptr(rtm_block_alloc(10)));
  rtm_row_set(h, RTM_MAKE_ROW(h, 0), 4, rtm_create("nested"));
  const DWORD table = 40 + 4 * 5;                   // 60
  const DWORD id = (2 + 0 + 15) + 58 + 4 * 3;       // 87
  const DWORD name = (4 + 2 + 15) + 58 + 11 + 10 + 8;  // 108: null flags 0..1; "ann", "bo", ""
  const DWORD when = (4 + 0 + 15) + 36 + 18 * 16;   // 343: capacity 16
  const DWORD blob = (4 + 0 + 15) + 58 + 4 * 3 + 10;  // 99
  const DWORD sub = (3 + 0 + 15) + 58 + 4 * 1;      // 80
  const DWORD nested = 40;                          // a live table of its own
  EXPECT_EQ(rtm_memory_used() - before, table + id + name + when + blob + sub + nested);
  EXPECT_EQ(table + id + name + when + blob + sub + nested, 817u);
}

TEST_F(Tables, RowCountStopsAt65535) {
  HRTM h = MakeTable({{RTM_TYPE_SHORT, "n"}});
  rtm_col_init_null(h, 0);
  AddRows(h, 0xFFFF);
  EXPECT_EQ(rtm_get_nrows(h), 0xFFFF);
  EXPECT_EQ(rtm_is_null(0, RTM_MAKE_ROW(h, 0xFFFE)), 1);
  EXPECT_EQ(rtm_row_add(h), 0u);
  EXPECT_EQ(rtm_get_nrows(h), 0xFFFF);
  EXPECT_EQ(rtm_is_null(0, RTM_MAKE_ROW(h, 0xFFFF)), 0);  // the refused row left no mark
  EXPECT_EQ(rtm_nth_row(h, 0xFFFE), RTM_MAKE_ROW(h, 0xFFFE));
  EXPECT_EQ(rtm_row_next(h, RTM_MAKE_ROW(h, 0xFFFE)), 0u);
}

}  // namespace
