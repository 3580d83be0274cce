// The iterator's sort against a plain copy of the search tree it replaces:
// each row of the current order is inserted in turn, comparing the node's row
// with the new row's value; a result of 0 or less continues right, a positive
// one left; the order is the tree's in-order walk. Random data with many
// duplicates, every column type, sorts chained one after another.
#include <random>

#include "rtm_column.h"
#include "rtm_fixture.h"
#include "rtm_module.h"
#include "rtm_table.h"

namespace {

using Order = std::vector<WORD>;

Order TreeOrder(const RtmColumn &column, const Order &order) {
  struct Node {
    WORD row;
    int left = -1, right = -1;
  };
  std::vector<Node> nodes;
  for (WORD row : order) {
    nodes.push_back({row});
    int added = static_cast<int>(nodes.size()) - 1;
    RtmValue value = column.GetValue(row);
    for (int at = 0; added > 0;) {
      int &next = column.Compare(nodes[at].row, value) <= 0 ? nodes[at].right : nodes[at].left;
      if (next < 0) {
        next = added;
        break;
      }
      at = next;
    }
  }
  Order walked;
  std::vector<int> stack;
  for (int at = nodes.empty() ? -1 : 0; at >= 0 || !stack.empty();) {
    if (at >= 0) {
      stack.push_back(at);
      at = nodes[at].left;
    } else {
      at = stack.back();
      stack.pop_back();
      walked.push_back(nodes[at].row);
      at = nodes[at].right;
    }
  }
  return walked;
}

class SortTree : public RtmTest {
 protected:
  static constexpr WORD kRows = 1500;

  // One column of each type, filled from small pools of values (pool = 1
  // makes every cell equal). Some rows are left unset, and the last rows lie
  // beyond every column's stored values.
  HRTM Build(std::mt19937 &rng, int pool) {
    HRTM h = MakeTable({{RTM_TYPE_SHORT, "short"},
                        {RTM_TYPE_LONG, "long"},
                        {RTM_TYPE_STRING, "string"},
                        {RTM_TYPE_DATETIME, "datetime"},
                        {RTM_TYPE_BLOCK, "block"},
                        {RTM_TYPE_TABLE, "table"}});
    static const RtmValue shorts[] = {5, -30000, 30000, 0x70000005, -1, 0};
    static const RtmValue longs[] = {7, INT32_MIN, INT32_MAX, -1, 0, 7};
    static const char *strings[] = {"ab", "", "a", "A", "_", "^", "\xE9", "b"};
    static const INT16 years[] = {95, -30000, 30000, 90, 95};
    for (int i = 0; i < 4; ++i) nested_[i] = Keep(rtm_create("nested"));
    auto pick = [&](int n) { return static_cast<int>(rng() % std::min(n, pool)); };
    AddRows(h, kRows);
    for (WORD r = 0; r + 40 < kRows; ++r) {
      HRTMROW row = RTM_MAKE_ROW(h, r);
      if (rng() % 8 == 0) continue;  // left unset: the column's default
      rtm_row_set(h, row, 0, shorts[pick(6)]);
      rtm_row_set(h, row, 1, longs[pick(6)]);
      rtm_row_set(h, row, 2, Str(strings[pick(8)]));
      RtmDateTime d = Date(years[pick(5)], static_cast<INT16>(pick(2)), static_cast<INT16>(23 * pick(2)), 0,
                           static_cast<INT16>(59 * pick(2)));
      d.mon = static_cast<INT16>(rng() % 12);  // not compared
      d.mday = static_cast<INT16>(rng() % 28);
      rtm_row_set(h, row, 3, Ptr(&d));
      int size = pick(4);
      if (size) {
        auto *b = static_cast<BYTE *>(rtm_block_alloc(static_cast<UINT>(size - 1)));
        static const BYTE bytes[] = {0, 1, 0x80};
        for (int i = 0; i < size - 1; ++i) b[i] = bytes[pick(3)];
        rtm_row_set(h, row, 4, Ptr(b));
      }
      int t = pick(6);  // four live tables, no table, a handle never given out
      rtm_row_set(h, row, 5, t < 4 ? nested_[t] : t == 4 ? 0 : 0xFFF0);
    }
    return h;
  }

  HRTM nested_[4] = {};
};

TEST_F(SortTree, ProductionSortMatchesTheTree) {
  std::mt19937 rng(20240611);
  for (int pool : {100, 3, 1}) {
    SCOPED_TRACE(pool);
    HRTM h = Build(rng, pool);
    const RtmTable &table = *Tables().Get(h);
    RtmIterator *it = rtm_iter_create(h);
    Order order = Walk(it);
    // Every type on its own from the natural order, then chained sorts.
    std::vector<WORD> columns = {0, 1, 2, 3, 4, 5, 3, 0, 5, 2, 5, 4, 1, 3, 2};
    for (size_t step = 0; step < columns.size(); ++step) {
      WORD col = columns[step];
      SCOPED_TRACE(testing::Message() << "step " << step << " column " << col);
      if (step < 6) {
        rtm_iter_destroy(it);
        it = rtm_iter_create(h);
        order = Walk(it);
      }
      Order expected = TreeOrder(*table.GetColumn(col), order);
      ASSERT_EQ(rtm_iter_sort(it, static_cast<INT16>(col)), 1);
      order = Walk(it);
      ASSERT_EQ(order, expected);
    }
    rtm_iter_destroy(it);
    rtm_delete(h);  // deletes the nested tables it holds too, each once
    EXPECT_EQ(rtm_name(nested_[0]), nullptr);
  }
  ExpectNoBox();
}

TEST_F(SortTree, PresortedAndReversedInputs) {
  HRTM h = MakeTable({{RTM_TYPE_LONG, "up"}, {RTM_TYPE_LONG, "down"}, {RTM_TYPE_TABLE, "t"}});
  for (WORD r = 0; r < kRows; ++r) {
    HRTMROW row = rtm_row_add(h);
    rtm_row_set(h, row, 0, r / 3);
    rtm_row_set(h, row, 1, kRows - r / 3);
    rtm_row_set(h, row, 2, 0xF000 + r);  // handles never given out, all different
  }
  const RtmTable &table = *Tables().Get(h);
  for (WORD col : {0, 1, 2}) {
    SCOPED_TRACE(col);
    RtmIterator *it = rtm_iter_create(h);
    Order expected = TreeOrder(*table.GetColumn(col), Walk(it));
    ASSERT_EQ(rtm_iter_sort(it, static_cast<INT16>(col)), 1);
    EXPECT_EQ(Walk(it), expected);
    rtm_iter_destroy(it);
  }
}

}  // namespace
