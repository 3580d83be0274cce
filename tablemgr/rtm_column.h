// Column classes: every column of a table is an RtmColumn of the class its
// type code selects. A column holds the values of all rows for its type, the
// per-row null flags and its name, and answers the nine virtual operations
// through which tables, rows, lookups and iterators reach the values.
#ifndef ROWSET16_RTM_COLUMN_H
#define ROWSET16_RTM_COLUMN_H
#include <qorva/rowset16.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class RtmTable;

class RtmColumn {
 public:
  RtmColumn(INT16 type, const char *name);
  RtmColumn(const RtmColumn &) = delete;
  RtmColumn &operator=(const RtmColumn &) = delete;

  // The nine operations, in slot order.
  virtual ~RtmColumn() = default;
  virtual void SetValue(WORD row, RtmValue value) = 0;
  virtual RtmValue GetValue(WORD row) const = 0;
  // A value word that may be stored into another cell.
  virtual RtmValue CopyValue(WORD row) const { return GetValue(row); }
  virtual WORD ValueSize(WORD row) const = 0;
  // Stored value of row against value: negative, 0 or positive.
  virtual INT16 Compare(WORD row, RtmValue value) const = 0;
  virtual INT16 CompareNoCase(WORD row, RtmValue value) const { return Compare(row, value); }
  virtual void Clear() { null_flags_.clear(); }
  // Name length + null-flag count + 15: the base term of every estimate.
  virtual DWORD MemoryEstimate() const;

  // Creates the column the type code selects and appends it to the table;
  // the new column's index, or -1 for a type code that selects no class or a
  // table that has no index left to give.
  static INT16 AddToTable(RtmTable &table, INT16 type, const char *name);
  // An empty column of the class the type code selects (0 to 5).
  static std::unique_ptr<RtmColumn> Make(INT16 type, const char *name);

  // Appending rows all or nothing (RtmTable::TakeRows): Reserve makes room
  // for cells up to row rows - 1, so that taking cells into them afterwards
  // allocates nothing; TakeRows then moves cells 0 to n - 1 of from, a
  // column of the same class, into rows first to first + n - 1. A null cell
  // of from only marks its row null, leaving the value stored there.
  virtual void Reserve(size_t rows) { ReserveNullFlags(rows); }
  void TakeRows(RtmColumn &from, WORD first, WORD n) noexcept;
  // Room for null marks up to row rows - 1.
  void ReserveNullFlags(size_t rows);

  // A set flag extends the null flags up to and including row; a cleared flag
  // only changes a row the flags already cover.
  void SetNull(WORD row, bool flag) {
    if (flag) MarkNull(row);
    else if (row < null_flags_.size()) null_flags_[row] = 0;
  }
  bool IsNull(WORD row) const { return row < null_flags_.size() && null_flags_[row]; }

  const std::string &Name() const { return name_; }
  INT16 Type() const { return type_; }
  bool InitNull() const { return init_null_; }
  void SetInitNull() { init_null_ = true; }

 protected:
  // Moves the value of from_row of from into row (not null in from); ends
  // with the row's null mark cleared, as SetValue does.
  virtual void TakeCell(RtmColumn &from, WORD from_row, WORD row) noexcept = 0;

 private:
  void MarkNull(WORD row);

  std::string name_;
  INT16 type_;
  std::vector<BYTE> null_flags_;
  bool init_null_ = false;
};

// Types 0 (signed 16-bit, kept sign-extended) and 1 (signed 32-bit).
class RtmIntColumn final : public RtmColumn {
 public:
  using RtmColumn::RtmColumn;
  void SetValue(WORD row, RtmValue value) override;
  RtmValue GetValue(WORD row) const override { return Stored(row); }
  WORD ValueSize(WORD) const override { return Type() == RTM_TYPE_SHORT ? 2 : 4; }
  INT16 Compare(WORD row, RtmValue value) const override;
  void Clear() override;
  DWORD MemoryEstimate() const override;
  void Reserve(size_t rows) override;

 protected:
  void TakeCell(RtmColumn &from, WORD from_row, WORD row) noexcept override;

 private:
  int32_t Stored(WORD row) const { return row < values_.size() ? values_[row] : 0; }
  std::vector<int32_t> values_;
};

// Type 2: each entry is the column's own copy of a string. The characters of
// an entry stay where they are until that cell is set again, however the
// array grows.
class RtmStringColumn final : public RtmColumn {
 public:
  using RtmColumn::RtmColumn;
  void SetValue(WORD row, RtmValue value) override;
  RtmValue GetValue(WORD row) const override { return reinterpret_cast<RtmValue>(Text(row)); }
  WORD ValueSize(WORD row) const override;
  INT16 Compare(WORD row, RtmValue value) const override;
  INT16 CompareNoCase(WORD row, RtmValue value) const override;
  void Clear() override;
  DWORD MemoryEstimate() const override;
  void Reserve(size_t rows) override;

 protected:
  void TakeCell(RtmColumn &from, WORD from_row, WORD row) noexcept override;

 private:
  struct Entry {
    std::unique_ptr<char[]> chars;  // null for the empty string
    size_t length = 0;
  };
  const char *Text(WORD row) const {
    return row < entries_.size() && entries_[row].chars ? entries_[row].chars.get() : "";
  }
  std::vector<Entry> entries_;
  size_t total_length_ = 0;
};

// Type 3: a record for every row below the capacity, which grows to the
// smallest multiple of 16 above the highest row set. Records are zero until
// set. A row at or above the capacity has no record: it reads as a null
// pointer, compares as the earliest value and copies as nothing.
class RtmDateTimeColumn final : public RtmColumn {
 public:
  using RtmColumn::RtmColumn;
  void SetValue(WORD row, RtmValue value) override;
  RtmValue GetValue(WORD row) const override { return reinterpret_cast<RtmValue>(Record(row)); }
  WORD ValueSize(WORD) const override { return sizeof(RtmDateTime); }
  INT16 Compare(WORD row, RtmValue value) const override;
  void Clear() override;
  DWORD MemoryEstimate() const override;
  void Reserve(size_t rows) override;

 protected:
  void TakeCell(RtmColumn &from, WORD from_row, WORD row) noexcept override;

 private:
  // The smallest multiple of 16 above row.
  static DWORD CapacityFor(size_t row) { return static_cast<DWORD>((row / 16 + 1) * 16); }
  const RtmDateTime *Record(WORD row) const { return row < capacity_ ? &records_[row] : nullptr; }
  // The storage holds at least capacity_ records; it may hold more, so that
  // it need not move each time the capacity steps up.
  std::vector<RtmDateTime> records_;
  DWORD capacity_ = 0;
};

// Type 4: pointers to blocks of the table manager's heap, one cell per block,
// which the column owns: it releases them when it is destroyed, not when it
// is cleared.
class RtmBlockColumn final : public RtmColumn {
 public:
  using RtmColumn::RtmColumn;
  ~RtmBlockColumn() override;
  void SetValue(WORD row, RtmValue value) override;
  RtmValue GetValue(WORD row) const override { return reinterpret_cast<RtmValue>(Stored(row)); }
  // A new heap block with the stored block's bytes; throws std::bad_alloc
  // when the heap has no room for it.
  RtmValue CopyValue(WORD row) const override;
  WORD ValueSize(WORD row) const override;
  INT16 Compare(WORD row, RtmValue value) const override;
  void Clear() override;
  DWORD MemoryEstimate() const override;
  void Reserve(size_t rows) override;

 protected:
  void TakeCell(RtmColumn &from, WORD from_row, WORD row) noexcept override;

 private:
  void *Stored(WORD row) const { return row < blocks_.size() ? blocks_[row] : nullptr; }
  std::vector<void *> blocks_;
};

// Type 5: table handles. The column owns the tables it holds and deletes them
// when it is destroyed; clearing it leaves them alive under their handles.
class RtmTableColumn final : public RtmColumn {
 public:
  using RtmColumn::RtmColumn;
  ~RtmTableColumn() override;
  void SetValue(WORD row, RtmValue value) override;
  RtmValue GetValue(WORD row) const override { return Stored(row); }
  // A deep copy of the nested table under a new handle; 0 stays 0. Throws
  // std::bad_alloc when the copy cannot be made whole (no handle or memory
  // left for it or for a table nested in it).
  RtmValue CopyValue(WORD row) const override;
  WORD ValueSize(WORD) const override { return 2; }
  // 0 for the same handle, 1 for any other: handles have no order.
  INT16 Compare(WORD row, RtmValue value) const override { return Stored(row) == static_cast<HRTM>(value) ? 0 : 1; }
  void Clear() override;
  DWORD MemoryEstimate() const override;
  void Reserve(size_t rows) override;

  HRTM Stored(WORD row) const { return row < handles_.size() ? handles_[row] : 0; }

 protected:
  void TakeCell(RtmColumn &from, WORD from_row, WORD row) noexcept override;

 private:
  std::vector<HRTM> handles_;
};

#endif
