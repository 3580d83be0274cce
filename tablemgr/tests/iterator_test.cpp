// Row iterators: walking, filters, sorting and iterators that outlive their
// table.
#include "rtm_fixture.h"

namespace {

using Iterators = RtmTest;
using Order = std::vector<WORD>;

TEST_F(Iterators, WalksTheRowsInOrderAndRewinds) {
  HRTM h = MakeTable({});
  AddRows(h, 3);
  RtmIterator *it = rtm_iter_create(h);
  ASSERT_NE(it, nullptr);
  EXPECT_EQ(rtm_iter_get(it), static_cast<HRTMROW>(h));
  EXPECT_EQ(Walk(it), (Order{1, 2}));
  EXPECT_EQ(rtm_iter_get(it), 0u);
  EXPECT_EQ(rtm_iter_get(it), 0u);
  rtm_iter_reset(it);
  EXPECT_EQ(Walk(it), (Order{0, 1, 2}));
  rtm_row_add(h);  // not seen by this iterator
  rtm_iter_reset(it);
  EXPECT_EQ(Walk(it), (Order{0, 1, 2}));
  rtm_set_empty(h);  // the iterator keeps its row numbers
  rtm_iter_reset(it);
  EXPECT_EQ(Walk(it), (Order{0, 1, 2}));
  rtm_iter_destroy(it);
  RtmIterator *fresh = rtm_iter_create(h);
  EXPECT_EQ(rtm_iter_get(fresh), 0u);
  EXPECT_EQ(rtm_iter_sort(fresh, 0), 1);  // an empty order sorts, even by no column
  rtm_iter_destroy(fresh);
}

TEST_F(Iterators, Filters) {
  HRTM h = MakeTable({{RTM_TYPE_LONG, "n"}, {RTM_TYPE_STRING, "s"}});
  const struct {
    LONG n;
    const char *s;
  } data[] = {{5, "a"}, {4, "a"}, {5, "b"}, {5, "a"}};
  for (auto &d : data) {
    HRTMROW row = rtm_row_add(h);
    rtm_row_set(h, row, 0, d.n);
    rtm_row_set(h, row, 1, Str(d.s));
  }
  RtmIterator *it = rtm_iter_create(h);
  EXPECT_EQ(rtm_iter_add_int_filter(it, 0, 5), 1);
  EXPECT_EQ(Walk(it), (Order{0, 2, 3}));
  EXPECT_EQ(rtm_iter_add_string_filter(it, 1, "a"), 1);
  rtm_iter_reset(it);
  EXPECT_EQ(Walk(it), (Order{0, 3}));
  EXPECT_EQ(rtm_iter_add_filter(it, 9, 1234), 1);  // no column 9: counts as met
  EXPECT_EQ(rtm_iter_add_filter(it, 0, 5), 1);
  EXPECT_EQ(rtm_iter_add_filter(it, 1, Str("a")), 1);
  EXPECT_EQ(rtm_iter_add_int_filter(it, 0, 4), 0);  // a sixth: refused
  rtm_iter_reset(it);
  EXPECT_EQ(Walk(it), (Order{0, 3}));
  // The sort orders every row; the filters apply as rows are fetched.
  EXPECT_EQ(rtm_iter_sort(it, 1), 1);
  EXPECT_EQ(Walk(it), (Order{0, 3}));
  rtm_iter_destroy(it);
}

TEST_F(Iterators, SortOrders) {
  RtmDateTime y90 = Date(90), y95 = Date(95), y92 = Date(92);
  const struct {
    const char *what;
    INT16 type;
    std::vector<RtmValue> values;
    Order sorted;
  } cases[] = {
      {"long ascending, ties in previous order", RTM_TYPE_LONG, {3, 1, 2, 1}, {1, 3, 2, 0}},
      {"short as signed 16-bit", RTM_TYPE_SHORT, {30000, -30000, 0x10005}, {1, 2, 0}},
      {"strings in byte order", RTM_TYPE_STRING, {Str("b"), Str("a"), Str("B"), Str("A")}, {3, 2, 1, 0}},
      {"date-times latest first", RTM_TYPE_DATETIME, {Ptr(&y90), Ptr(&y95), Ptr(&y92)}, {1, 2, 0}},
      {"different handles reversed", RTM_TYPE_TABLE, {60001, 60002, 60003}, {2, 1, 0}},
      {"handles grouped", RTM_TYPE_TABLE, {60001, 60002, 60001, 60003, 60002}, {3, 1, 4, 0, 2}},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    HRTM h = MakeTable({{c.type, "c"}});
    for (RtmValue v : c.values) rtm_row_set(h, rtm_row_add(h), 0, v);
    RtmIterator *it = rtm_iter_create(h);
    EXPECT_EQ(rtm_iter_sort(it, 0), 1);
    EXPECT_EQ(rtm_iter_get(it), RTM_MAKE_ROW(h, c.sorted[0]));
    rtm_iter_reset(it);
    EXPECT_EQ(Walk(it), c.sorted);
    rtm_iter_destroy(it);
  }
}

TEST_F(Iterators, SortingByBThenByAOrdersByAThenB) {
  HRTM h = MakeTable({{RTM_TYPE_LONG, "a"}, {RTM_TYPE_STRING, "b"}});
  const struct {
    LONG a;
    const char *b;
  } data[] = {{2, "y"}, {1, "z"}, {2, "x"}, {1, "x"}};
  for (auto &d : data) {
    HRTMROW row = rtm_row_add(h);
    rtm_row_set(h, row, 0, d.a);
    rtm_row_set(h, row, 1, Str(d.b));
  }
  RtmIterator *it = rtm_iter_create(h);
  rtm_iter_sort(it, 1);
  rtm_iter_sort(it, 0);
  EXPECT_EQ(Walk(it), (Order{3, 1, 2, 0}));
  // A column the table lacks leaves the order as it is, rewound.
  EXPECT_EQ(rtm_iter_sort(it, 2), 0);
  EXPECT_EQ(Walk(it), (Order{3, 1, 2, 0}));
  EXPECT_EQ(rtm_iter_sort(it, -1), 0);
  EXPECT_EQ(Walk(it), (Order{3, 1, 2, 0}));
  rtm_iter_destroy(it);
  ExpectNoBox();
}

TEST_F(Iterators, NullAndDeadIterators) {
  EXPECT_EQ(rtm_iter_create(0), nullptr);
  EXPECT_EQ(rtm_iter_get(nullptr), 0u);
  EXPECT_EQ(rtm_iter_sort(nullptr, 0), 0);
  EXPECT_EQ(rtm_iter_add_filter(nullptr, 0, 0), 0);
  rtm_iter_reset(nullptr);
  rtm_iter_destroy(nullptr);

  HRTM h = rtm_create("doomed");
  rtm_col_add(h, RTM_TYPE_LONG, "n");
  AddRows(h, 3);
  RtmIterator *orphan = rtm_iter_create(h);
  RtmIterator *destroyed = rtm_iter_create(h);
  rtm_iter_destroy(destroyed);
  EXPECT_EQ(rtm_iter_get(destroyed), 0u);
  EXPECT_EQ(rtm_iter_sort(destroyed, 0), 0);
  EXPECT_EQ(rtm_iter_add_filter(destroyed, 0, 0), 0);
  rtm_iter_reset(destroyed);
  rtm_iter_destroy(destroyed);  // a second destroy does nothing

  rtm_delete(h);  // the iterator outlives its table
  EXPECT_EQ(rtm_iter_get(orphan), 0u);
  EXPECT_EQ(rtm_iter_sort(orphan, 0), 0);
  EXPECT_EQ(rtm_iter_add_filter(orphan, 0, 0), 0);
  rtm_iter_reset(orphan);
  EXPECT_EQ(rtm_iter_get(orphan), 0u);
  rtm_iter_destroy(orphan);
  ExpectNoBox();
}

}  // namespace
