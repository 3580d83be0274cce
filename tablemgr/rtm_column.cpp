/*
 * Stores the cells of a table column, with one class per kind of value. Values and null flags are
 * kept in separate arrays that grow on demand: storing a value clears the row's null mark, marking
 * a row null leaves its value alone, and reading past the stored rows gives zero, an empty string
 * or null. AddToTable builds a column through Make and hands it to the table. Bulk appends take
 * two steps: Reserve does all the allocating and may throw, then TakeRows moves cells through
 * TakeCell and must not. Block and table columns own what their cells refer to until they are
 * destroyed or cleared.
 */
#include "rtm_column.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "rtm_heap.h"
#include "rtm_module.h"
#include "rtm_table.h"

namespace {

INT16 Sign(long long d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

// A zero value word stands for the empty string, so the callers can use the result without a null
// test.
const char *StringOf(RtmValue value) { return value ? reinterpret_cast<const char *>(value) : ""; }

BYTE Fold(BYTE c) { return c >= 'A' && c <= 'Z' ? static_cast<BYTE>(c - 'A' + 'a') : c; }

// Room for n entries, growing by at least half again, so that making room
// for one more row at a time stays cheap.
template <class T>
void Grow(std::vector<T> &v, size_t n) {
  // Only the capacity changes, not the size. With capacity 100, asking for 101 reserves 150, so
  // the next 49 rows cost no allocation.
  if (n > v.capacity()) v.reserve(std::max(n, v.capacity() + v.capacity() / 2));
}

// Index i of a growable array, which grows to i + 1 entries when needed.
template <class T>
T &At(std::vector<T> &v, WORD i) {
  // New entries, including those for skipped rows, start as zero, null or empty. Within the
  // reserved capacity neither branch allocates, which the noexcept TakeCell methods depend on.
  if (i == v.size()) return v.emplace_back();  // the usual case: the next row
  if (i > v.size()) v.resize(static_cast<size_t>(i) + 1);
  return v[i];
}

}  // namespace

// ---- RtmColumn ----

RtmColumn::RtmColumn(INT16 type, const char *name) : name_(name ? name : ""), type_(type) {}

DWORD RtmColumn::MemoryEstimate() const {
  return static_cast<DWORD>(name_.size() + null_flags_.size() + 15);
}

// Rows skipped on the way to row get 0, which means not null.
void RtmColumn::MarkNull(WORD row) { At(null_flags_, row) = 1; }

void RtmColumn::ReserveNullFlags(size_t rows) { Grow(null_flags_, rows); }

std::unique_ptr<RtmColumn> RtmColumn::Make(INT16 type, const char *name) {
  switch (type) {
    case RTM_TYPE_SHORT:
    case RTM_TYPE_LONG:
      return std::make_unique<RtmIntColumn>(type, name);
    case RTM_TYPE_STRING:
      return std::make_unique<RtmStringColumn>(type, name);
    case RTM_TYPE_DATETIME:
      return std::make_unique<RtmDateTimeColumn>(type, name);
    case RTM_TYPE_BLOCK:
      return std::make_unique<RtmBlockColumn>(type, name);
    // AddToTable lets only the known type codes through, so from there this case is reached for
    // RTM_TYPE_TABLE alone.
    default:
      return std::make_unique<RtmTableColumn>(type, name);
  }
}

INT16 RtmColumn::AddToTable(RtmTable &table, INT16 type, const char *name) {
  if (type < RTM_TYPE_SHORT || type > RTM_TYPE_TABLE || table.ColumnCount() >= kRtmMaxColumns) return -1;
  std::unique_ptr<RtmColumn> column;
  try {
    column = Make(type, name);
  } catch (const std::bad_alloc &) {
    // The index is used all the same; the table has no column there.
  }
  return table.AddColumn(std::move(column));
}

// With first 10 and n 3, cells 0, 1 and 2 of from go to rows 10, 11 and 12. Reserve(first + n)
// must have succeeded before: an allocation that fails in here would end the program, because the
// method is noexcept. The value behind a null cell is not moved and stays with from.
void RtmColumn::TakeRows(RtmColumn &from, WORD first, WORD n) noexcept {
  for (WORD r = 0; r < n; ++r) {
    WORD row = static_cast<WORD>(first + r);
    if (from.IsNull(r))
      SetNull(row, true);
    else
      TakeCell(from, r, row);
  }
}

// ---- RtmIntColumn ----

void RtmIntColumn::SetValue(WORD row, RtmValue value) {
  // A short keeps only the low 16 bits, sign-extended: 0xFFFF is stored as -1 and 70000 as 4464.
  At(values_, row) = Type() == RTM_TYPE_SHORT ? static_cast<int16_t>(value) : static_cast<int32_t>(value);
  SetNull(row, false);
}

INT16 RtmIntColumn::Compare(WORD row, RtmValue value) const {
  // Two 16-bit values are subtracted as int and cannot overflow. The 32-bit case below needs long
  // long: 2147483647 minus -1 does not fit in 32 bits.
  if (Type() == RTM_TYPE_SHORT) return Sign(static_cast<int16_t>(Stored(row)) - static_cast<int16_t>(value));
  return Sign(static_cast<long long>(Stored(row)) - static_cast<int32_t>(value));
}

void RtmIntColumn::Clear() {
  values_.clear();
  RtmColumn::Clear();
}

DWORD RtmIntColumn::MemoryEstimate() const {
  return RtmColumn::MemoryEstimate() + 58 + 4 * static_cast<DWORD>(values_.size());
}

void RtmIntColumn::Reserve(size_t rows) {
  // The values and the null flags both need room, since TakeRows may write to either array for a
  // row.
  Grow(values_, rows);
  RtmColumn::Reserve(rows);
}

void RtmIntColumn::TakeCell(RtmColumn &from, WORD from_row, WORD row) noexcept {
  At(values_, row) = static_cast<RtmIntColumn &>(from).Stored(from_row);
  SetNull(row, false);
}

// ---- RtmStringColumn ----

void RtmStringColumn::SetValue(WORD row, RtmValue value) {
  // Copied before the entry is replaced: value may point at this very cell.
  const char *text = StringOf(value);
  Entry entry;
  entry.length = std::strlen(text);
  // The new text is complete before the cell is touched, so a failed allocation leaves the old
  // string in place. An empty string gets no buffer; Text supplies "" for it.
  if (entry.length) {
    entry.chars.reset(new char[entry.length + 1]);
    std::memcpy(entry.chars.get(), text, entry.length + 1);
  }
  Entry &cell = At(entries_, row);
  // This has to come before the move, which overwrites cell.length. The unsigned difference may
  // wrap, but the sum comes out right: a total of 10 with a cell going from 5 to 2 becomes 7.
  total_length_ += entry.length - cell.length;
  cell = std::move(entry);
  SetNull(row, false);
}

WORD RtmStringColumn::ValueSize(WORD row) const {
  return row < entries_.size() ? static_cast<WORD>(entries_[row].length) : 0;
}

INT16 RtmStringColumn::Compare(WORD row, RtmValue value) const {
  // strcmp promises only the sign of its result, so it is reduced to -1, 0 or 1 before it is
  // narrowed to 16 bits.
  return Sign(std::strcmp(Text(row), StringOf(value)));
}

INT16 RtmStringColumn::CompareNoCase(WORD row, RtmValue value) const {
  // Bytes are compared unsigned, as strcmp does, so those above 0x7F sort after ASCII. A string
  // that ends first is the smaller: "ab" against "ABC" compares 0 with 'c' and gives -1.
  auto a = reinterpret_cast<const BYTE *>(Text(row));
  auto b = reinterpret_cast<const BYTE *>(StringOf(value));
  for (;; ++a, ++b) {
    BYTE x = Fold(*a), y = Fold(*b);
    if (x != y) return x < y ? -1 : 1;
    if (!x) return 0;
  }
}

void RtmStringColumn::Clear() {
  entries_.clear();
  total_length_ = 0;
  RtmColumn::Clear();
}

DWORD RtmStringColumn::MemoryEstimate() const {
  return RtmColumn::MemoryEstimate() + 58 + static_cast<DWORD>(total_length_ + 8 * entries_.size());
}

void RtmStringColumn::Reserve(size_t rows) {
  Grow(entries_, rows);
  RtmColumn::Reserve(rows);
}

void RtmStringColumn::TakeCell(RtmColumn &from, WORD from_row, WORD row) noexcept {
  auto &source = static_cast<RtmStringColumn &>(from);
  Entry entry;
  // The buffer changes owner without an allocation. If from has no entry for the row, the empty
  // entry replaces whatever the target cell held.
  if (from_row < source.entries_.size()) {
    entry = std::move(source.entries_[from_row]);
    source.total_length_ -= entry.length;
  }
  Entry &cell = At(entries_, row);
  total_length_ += entry.length - cell.length;
  cell = std::move(entry);
  SetNull(row, false);
}

// ---- RtmDateTimeColumn ----

void RtmDateTimeColumn::SetValue(WORD row, RtmValue value) {
  // A null pointer writes no record and does not raise the capacity; it only clears the null mark.
  // A row above the capacity therefore still reads as null afterwards.
  if (value) {
    // Read before the storage may move: value may point into it.
    RtmDateTime record;
    std::memcpy(&record, reinterpret_cast<const void *>(value), sizeof record);
    if (row >= capacity_) {
      // Row 15 gives 16, and row 16 gives 32. The storage may already be larger after Reserve, so
      // it is only ever enlarged here, never cut down to the capacity.
      DWORD capacity = CapacityFor(row);
      if (records_.size() < capacity) records_.resize(capacity);  // new records are zero
      capacity_ = capacity;
    }
    records_[row] = record;
  }
  SetNull(row, false);
}

INT16 RtmDateTimeColumn::Compare(WORD row, RtmValue value) const {
  const RtmDateTime *stored = Record(row);
  // A missing time follows the same given-minus-stored direction as the fields below. The sign is
  // thus the reverse of the integer and string columns: a stored time later than the given one
  // yields a negative result.
  if (!stored || !value) {
    if (stored) return -1;  // the given time is missing: the earliest
    return value ? 1 : 0;
  }
  RtmDateTime given;
  std::memcpy(&given, reinterpret_cast<const void *>(value), sizeof given);
  // Given minus stored: a later given time is positive. The difference is
  // kept within 16 bits without changing its sign.
  const INT16 RtmDateTime::*fields[] = {&RtmDateTime::year, &RtmDateTime::yday, &RtmDateTime::hour,
                                        &RtmDateTime::min, &RtmDateTime::sec};
  // The fields run from the most to the least significant, and the first one that differs decides.
  // A difference of 40000 would turn negative in 16 bits, so it is returned as 32767.
  for (auto field : fields) {
    int d = given.*field - stored->*field;
    if (d) return static_cast<INT16>(std::clamp(d, -32767, 32767));
  }
  return 0;
}

void RtmDateTimeColumn::Clear() {
  // The capacity stays, so rows below it keep a record, now all zero, instead of reading as null
  // again.
  std::fill(records_.begin(), records_.end(), RtmDateTime{});
  RtmColumn::Clear();
}

DWORD RtmDateTimeColumn::MemoryEstimate() const {
  return RtmColumn::MemoryEstimate() + 36 + 18 * capacity_;
}

void RtmDateTimeColumn::Reserve(size_t rows) {
  // The test for zero keeps rows - 1 from wrapping. Only the storage grows: capacity_ is left
  // alone, because raising it would give records to rows that have none yet.
  if (rows && records_.size() < CapacityFor(rows - 1)) records_.resize(CapacityFor(rows - 1));
  RtmColumn::Reserve(rows);
}

// Only a row that has a record in from passes one on; from is filled from a
// column whose rows with records come first, so these are exactly the rows
// whose source had one.
void RtmDateTimeColumn::TakeCell(RtmColumn &from, WORD from_row, WORD row) noexcept {
  if (const RtmDateTime *record = static_cast<RtmDateTimeColumn &>(from).Record(from_row)) {
    // Only the capacity is raised, since Reserve has already made records_ large enough for this
    // row. Without that call the write below would land outside the storage.
    if (row >= capacity_) capacity_ = CapacityFor(row);
    records_[row] = *record;
  }
  SetNull(row, false);
}

// ---- RtmBlockColumn ----

RtmBlockColumn::~RtmBlockColumn() {
  for (void *block : blocks_) Heap().Release(block);
}

void RtmBlockColumn::SetValue(WORD row, RtmValue value) {
  // The pointer itself is stored, and the block now belongs to this column. No two cells may share
  // a block, because the destructor releases the block of each cell; CopyValue makes one that can
  // go into another cell.
  At(blocks_, row) = reinterpret_cast<void *>(value);
  SetNull(row, false);
}

RtmValue RtmBlockColumn::CopyValue(WORD row) const {
  void *block = Stored(row);
  if (!block) return 0;
  void *copy = Heap().Duplicate(block);
  // A cell without a block has already returned 0, so a null copy can only mean that the heap
  // failed.
  if (!copy) throw std::bad_alloc();
  return reinterpret_cast<RtmValue>(copy);
}

WORD RtmBlockColumn::ValueSize(WORD row) const { return Heap().SizeOf(Stored(row)); }

INT16 RtmBlockColumn::Compare(WORD row, RtmValue value) const {
  const void *stored = Stored(row);
  const void *given = reinterpret_cast<const void *>(value);
  WORD s = Heap().SizeOf(stored), g = Heap().SizeOf(given);
  WORD m = std::min(s, g);
  // The shared length is compared first and the shorter block sorts first on a tie: 3 bytes
  // against 5 that begin with the same 3 give -1.
  if (m) {
    if (int d = std::memcmp(stored, given, m)) return Sign(d);
  }
  return Sign(static_cast<int>(s) - g);
}

void RtmBlockColumn::Clear() {
  // Dropping the pointers also ends the ownership: the destructor finds no cells for these blocks
  // and does not release them.
  blocks_.clear();
  RtmColumn::Clear();
}

DWORD RtmBlockColumn::MemoryEstimate() const {
  DWORD sizes = 0;
  for (void *block : blocks_) sizes += Heap().SizeOf(block);
  return RtmColumn::MemoryEstimate() + 58 + 4 * static_cast<DWORD>(blocks_.size()) + sizes;
}

void RtmBlockColumn::Reserve(size_t rows) {
  Grow(blocks_, rows);
  RtmColumn::Reserve(rows);
}

void RtmBlockColumn::TakeCell(RtmColumn &from, WORD from_row, WORD row) noexcept {
  auto &source = static_cast<RtmBlockColumn &>(from);
  void *block = nullptr;
  // The swap leaves null in the source cell. If the pointer stayed there, from would release the
  // block on its destruction while this column still used it.
  if (from_row < source.blocks_.size()) std::swap(block, source.blocks_[from_row]);
  At(blocks_, row) = block;
  SetNull(row, false);
}

// ---- RtmTableColumn ----

RtmTableColumn::~RtmTableColumn() {
  // Handle 0 marks a cell without a table, as in skipped rows or cells whose table TakeCell moved
  // away.
  for (HRTM h : handles_)
    if (h) Tables().Delete(h);
}

void RtmTableColumn::SetValue(WORD row, RtmValue value) {
  At(handles_, row) = static_cast<HRTM>(value);
  SetNull(row, false);
}

RtmValue RtmTableColumn::CopyValue(WORD row) const {
  HRTM h = Stored(row);
  if (!Tables().Get(h)) return 0;  // none, or a table deleted on its own since
  HRTM copy = Tables().CopyNested(h);
  if (!copy) throw std::bad_alloc();
  return copy;
}

void RtmTableColumn::Clear() {
  handles_.clear();
  RtmColumn::Clear();
}

DWORD RtmTableColumn::MemoryEstimate() const {
  return RtmColumn::MemoryEstimate() + 58 + 4 * static_cast<DWORD>(handles_.size());
}

void RtmTableColumn::Reserve(size_t rows) {
  Grow(handles_, rows);
  RtmColumn::Reserve(rows);
}

void RtmTableColumn::TakeCell(RtmColumn &from, WORD from_row, WORD row) noexcept {
  auto &source = static_cast<RtmTableColumn &>(from);
  HRTM h = 0;
  // The source cell is left with 0, so destroying from does not delete the table that now belongs
  // here.
  if (from_row < source.handles_.size()) std::swap(h, source.handles_[from_row]);
  At(handles_, row) = h;
  SetNull(row, false);
}
