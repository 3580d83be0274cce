// Row iterators: a row order of their own over one table, up to five equality
// filters applied as rows are fetched, and a stable sort by one column.
#ifndef ROWSET16_RTM_ITERATOR_H
#define ROWSET16_RTM_ITERATOR_H
#include <qorva/rowset16.h>

#include <memory>
#include <unordered_map>
#include <vector>

class RtmTable;

struct RtmFilter {
  WORD column;
  RtmValue value;
};

// An iterator keeps its table's handle, not the table: each call looks the
// table up, so an iterator whose table was deleted finds none and does
// nothing.
struct RtmIterator {
  static constexpr WORD kMaxFilters = 5;

  RtmIterator(HRTM table, WORD rows) : table_handle_(table) { ResetOrder(rows); }
  RtmIterator(const RtmIterator &) = delete;
  RtmIterator &operator=(const RtmIterator &) = delete;
  virtual ~RtmIterator() = default;

  HRTM TableHandle() const { return table_handle_; }
  // Order = rows 0 to rows - 1, then rewind.
  void ResetOrder(WORD rows);
  void Rewind() {
    position_ = 0;
    count_ = static_cast<WORD>(order_.size());
  }
  bool AddFilter(WORD col, RtmValue value);
  // The row handle of the next row that passes every filter, 0 when none is
  // left. A filter on a column the table lacks counts as met.
  HRTMROW Next(const RtmTable &table);
  // Reorders every row of the order by the column, keeping the previous
  // order among equal values, then rewinds. 0 when the sort could not be
  // done: a column the table lacks leaves the order as it is; a shortage of
  // memory tells the user and restores the table's natural order.
  BOOL Sort(const RtmTable &table, WORD col);

 private:
  WORD position_ = 0;
  HRTM table_handle_;
  std::vector<WORD> order_;
  WORD count_ = 0;
  RtmFilter filters_[kMaxFilters] = {};
  WORD filter_count_ = 0;
};

// The live iterators. A pointer that is not one of them (a destroyed
// iterator, a made-up pointer) is refused, never dereferenced.
class RtmIteratorList {
 public:
  RtmIterator *Create(HRTM table, WORD rows);
  RtmIterator *Find(const RtmIterator *it) const;
  void Destroy(RtmIterator *it);

 private:
  std::unordered_map<const RtmIterator *, std::unique_ptr<RtmIterator>> live_;
};

#endif
