#include "rtm_column.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "rtm_heap.h"
#include "rtm_module.h"
#include "rtm_table.h"

namespace {

INT16 Sign(long long d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

const char *StringOf(RtmValue value) { return value ? reinterpret_cast<const char *>(value) : ""; }

BYTE Fold(BYTE c) { return c >= 'A' && c <= 'Z' ? static_cast<BYTE>(c - 'A' + 'a') : c; }

// Index i of a growable array, which grows to i + 1 entries when needed.
template <class T>
T &At(std::vector<T> &v, WORD i) {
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

void RtmColumn::MarkNull(WORD row) { At(null_flags_, row) = 1; }

INT16 RtmColumn::AddToTable(RtmTable &table, INT16 type, const char *name) {
  if (type < RTM_TYPE_SHORT || type > RTM_TYPE_TABLE || table.ColumnCount() >= kRtmMaxColumns) return -1;
  std::unique_ptr<RtmColumn> column;
  try {
    switch (type) {
      case RTM_TYPE_SHORT:
      case RTM_TYPE_LONG: column = std::make_unique<RtmIntColumn>(type, name); break;
      case RTM_TYPE_STRING: column = std::make_unique<RtmStringColumn>(type, name); break;
      case RTM_TYPE_DATETIME: column = std::make_unique<RtmDateTimeColumn>(type, name); break;
      case RTM_TYPE_BLOCK: column = std::make_unique<RtmBlockColumn>(type, name); break;
      default: column = std::make_unique<RtmTableColumn>(type, name); break;
    }
  } catch (const std::bad_alloc &) {
    // The index is used all the same; the table has no column there.
  }
  return table.AddColumn(std::move(column));
}

// ---- RtmIntColumn ----

void RtmIntColumn::SetValue(WORD row, RtmValue value) {
  At(values_, row) = Type() == RTM_TYPE_SHORT ? static_cast<int16_t>(value) : static_cast<int32_t>(value);
  SetNull(row, false);
}

INT16 RtmIntColumn::Compare(WORD row, RtmValue value) const {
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

// ---- RtmStringColumn ----

void RtmStringColumn::SetValue(WORD row, RtmValue value) {
  // Copied before the entry is replaced: value may point at this very cell.
  const char *text = StringOf(value);
  Entry entry;
  entry.length = std::strlen(text);
  if (entry.length) {
    entry.chars.reset(new char[entry.length + 1]);
    std::memcpy(entry.chars.get(), text, entry.length + 1);
  }
  Entry &cell = At(entries_, row);
  total_length_ += entry.length - cell.length;
  cell = std::move(entry);
  SetNull(row, false);
}

WORD RtmStringColumn::ValueSize(WORD row) const {
  return row < entries_.size() ? static_cast<WORD>(entries_[row].length) : 0;
}

INT16 RtmStringColumn::Compare(WORD row, RtmValue value) const {
  return Sign(std::strcmp(Text(row), StringOf(value)));
}

INT16 RtmStringColumn::CompareNoCase(WORD row, RtmValue value) const {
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

// ---- RtmDateTimeColumn ----

void RtmDateTimeColumn::SetValue(WORD row, RtmValue value) {
  if (value) {
    // Read before the storage may move: value may point into it.
    RtmDateTime record;
    std::memcpy(&record, reinterpret_cast<const void *>(value), sizeof record);
    if (row >= capacity_) {
      capacity_ = (row / 16 + 1) * 16;
      if (records_.size() < capacity_) records_.resize(capacity_);  // new records are zero
    }
    records_[row] = record;
  }
  SetNull(row, false);
}

INT16 RtmDateTimeColumn::Compare(WORD row, RtmValue value) const {
  const RtmDateTime *stored = Record(row);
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
  for (auto field : fields) {
    int d = given.*field - stored->*field;
    if (d) return static_cast<INT16>(std::clamp(d, -32767, 32767));
  }
  return 0;
}

void RtmDateTimeColumn::Clear() {
  std::fill(records_.begin(), records_.end(), RtmDateTime{});
  RtmColumn::Clear();
}

DWORD RtmDateTimeColumn::MemoryEstimate() const {
  return RtmColumn::MemoryEstimate() + 36 + 18 * capacity_;
}

// ---- RtmBlockColumn ----

RtmBlockColumn::~RtmBlockColumn() {
  for (void *block : blocks_) Heap().Release(block);
}

void RtmBlockColumn::SetValue(WORD row, RtmValue value) {
  At(blocks_, row) = reinterpret_cast<void *>(value);
  SetNull(row, false);
}

RtmValue RtmBlockColumn::CopyValue(WORD row) const {
  void *block = Stored(row);
  if (!block) return 0;
  return reinterpret_cast<RtmValue>(Heap().Duplicate(block));
}

WORD RtmBlockColumn::ValueSize(WORD row) const { return RtmHeap::SizeOf(Stored(row)); }

INT16 RtmBlockColumn::Compare(WORD row, RtmValue value) const {
  const void *stored = Stored(row);
  const void *given = reinterpret_cast<const void *>(value);
  WORD s = RtmHeap::SizeOf(stored), g = RtmHeap::SizeOf(given);
  WORD m = std::min(s, g);
  if (m) {
    if (int d = std::memcmp(stored, given, m)) return Sign(d);
  }
  return Sign(static_cast<int>(s) - g);
}

void RtmBlockColumn::Clear() {
  blocks_.clear();
  RtmColumn::Clear();
}

DWORD RtmBlockColumn::MemoryEstimate() const {
  DWORD sizes = 0;
  for (void *block : blocks_) sizes += RtmHeap::SizeOf(block);
  return RtmColumn::MemoryEstimate() + 58 + 4 * static_cast<DWORD>(blocks_.size()) + sizes;
}

// ---- RtmTableColumn ----

RtmTableColumn::~RtmTableColumn() {
  for (HRTM h : handles_)
    if (h) Tables().Delete(h);
}

void RtmTableColumn::SetValue(WORD row, RtmValue value) {
  At(handles_, row) = static_cast<HRTM>(value);
  SetNull(row, false);
}

RtmValue RtmTableColumn::CopyValue(WORD row) const { return Tables().CopyNested(Stored(row)); }

void RtmTableColumn::Clear() {
  handles_.clear();
  RtmColumn::Clear();
}

DWORD RtmTableColumn::MemoryEstimate() const {
  return RtmColumn::MemoryEstimate() + 58 + 4 * static_cast<DWORD>(handles_.size());
}
