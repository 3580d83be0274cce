#include "rtm_iterator.h"

#include <algorithm>
#include <new>
#include <numeric>

#include "rtm_column.h"
#include "rtm_module.h"
#include "rtm_table.h"

namespace {

// A row goes before another when its value compares below the other's: the
// stable ascending order of the column's own comparison (latest first for
// date-times, whose comparison has the opposite sign), equal values in their
// previous order. The comparison is called without virtual dispatch.
template <class Column>
void StableSortBy(const Column &column, std::vector<WORD> &order) {
  std::stable_sort(order.begin(), order.end(), [&column](WORD a, WORD b) {
    return column.Column::Compare(a, column.Column::GetValue(b)) < 0;
  });
}

// Handles have no order: a row is placed before every row of a different
// handle met so far and after every row of its own handle. The rows come out
// grouped by handle, the groups in the reverse order of their first rows and
// each group in its previous order.
void GroupByHandle(const RtmTableColumn &column, std::vector<WORD> &order) {
  std::unordered_map<HRTM, size_t> group_of;
  std::vector<size_t> group(order.size());
  for (size_t i = 0; i < order.size(); ++i)
    group[i] = group_of.try_emplace(column.Stored(order[i]), group_of.size()).first->second;
  const size_t groups = group_of.size();
  // start[k]: where the k-th group from the back begins in the result.
  std::vector<size_t> start(groups + 1, 0);
  for (size_t g : group) ++start[groups - g];
  std::partial_sum(start.begin(), start.end(), start.begin());
  std::vector<WORD> sorted(order.size());
  for (size_t i = 0; i < order.size(); ++i) sorted[start[groups - 1 - group[i]]++] = order[i];
  order.swap(sorted);
}

// The type code selects the column's class (RtmColumn::AddToTable).
void SortRows(const RtmColumn &column, std::vector<WORD> &order) {
  switch (column.Type()) {
    case RTM_TYPE_SHORT:
    case RTM_TYPE_LONG: StableSortBy(static_cast<const RtmIntColumn &>(column), order); break;
    case RTM_TYPE_STRING: StableSortBy(static_cast<const RtmStringColumn &>(column), order); break;
    case RTM_TYPE_DATETIME: StableSortBy(static_cast<const RtmDateTimeColumn &>(column), order); break;
    case RTM_TYPE_BLOCK: StableSortBy(static_cast<const RtmBlockColumn &>(column), order); break;
    case RTM_TYPE_TABLE: GroupByHandle(static_cast<const RtmTableColumn &>(column), order); break;
  }
}

}  // namespace

// ---- RtmIterator ----

void RtmIterator::ResetOrder(WORD rows) {
  order_.resize(rows);
  std::iota(order_.begin(), order_.end(), WORD{0});
  Rewind();
}

bool RtmIterator::AddFilter(WORD col, RtmValue value) {
  if (filter_count_ >= kMaxFilters) return false;
  filters_[filter_count_++] = {col, value};
  return true;
}

HRTMROW RtmIterator::Next(const RtmTable &table) {
  while (position_ < count_) {
    WORD row = order_[position_++];
    bool passes = true;
    for (WORD f = 0; f < filter_count_ && passes; ++f) {
      const RtmColumn *column = table.GetColumn(filters_[f].column);
      passes = !column || column->Compare(row, filters_[f].value) == 0;
    }
    if (passes) return RTM_MAKE_ROW(table_handle_, row);
  }
  return 0;
}

BOOL RtmIterator::Sort(const RtmTable &table, WORD col) {
  BOOL sorted = TRUE;
  if (const RtmColumn *column = table.GetColumn(col)) {
    try {
      SortRows(*column, order_);
    } catch (const std::bad_alloc &) {
      sorted = FALSE;
      try {
        ResetOrder(table.RowCount());
      } catch (const std::bad_alloc &) {
        order_.clear();
      }
    }
  } else if (order_.size() >= 2) {
    sorted = FALSE;  // nothing to sort by: the order stays
  }
  Rewind();
  // Told once the iterator is in order again, so that a box that cannot be
  // shown leaves nothing half done.
  if (!sorted && table.GetColumn(col)) RtmMessage("Internal error. Unable to add sort item");
  return sorted;
}

// ---- RtmIteratorList ----

RtmIterator *RtmIteratorList::Create(HRTM table, WORD rows) {
  auto it = std::make_unique<RtmIterator>(table, rows);
  RtmIterator *raw = it.get();
  live_.emplace(raw, std::move(it));
  return raw;
}

RtmIterator *RtmIteratorList::Find(const RtmIterator *it) const {
  auto found = live_.find(it);
  return found == live_.end() ? nullptr : found->second.get();
}

void RtmIteratorList::Destroy(RtmIterator *it) { live_.erase(it); }
