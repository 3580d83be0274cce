// Tables and the module-wide table list behind the table handles.
#ifndef ROWSET16_RTM_TABLE_H
#define ROWSET16_RTM_TABLE_H
#include <qorva/rowset16.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rtm_column.h"

// Handles and row numbers are 16 bits: 65,535 handles over the module's life
// (0 names no table) and 65,535 rows per table (row numbers 0 to 65,534, so
// that every row handle stays distinct from the failure results).
constexpr DWORD kRtmMaxHandles = 0xFFFF;
constexpr DWORD kRtmMaxRows = 0xFFFF;
constexpr DWORD kRtmMaxColumns = 0xFFFF;

class RtmTable {
 public:
  explicit RtmTable(const char *name) : name_(name ? name : "") {}
  RtmTable(const RtmTable &) = delete;
  RtmTable &operator=(const RtmTable &) = delete;

  const std::string &Name() const { return name_; }
  WORD RowCount() const { return rows_; }
  WORD ColumnCount() const { return static_cast<WORD>(columns_.size()); }
  // The column at col (taken as unsigned), or null when the table has none
  // there.
  RtmColumn *GetColumn(WORD col) const { return col < columns_.size() ? columns_[col].get() : nullptr; }
  // Index of the first column with that name (a null name is the empty
  // one); -1 when none has it.
  int FindColumn(const char *name) const;
  // Appends a column slot; a null column leaves the slot without a column,
  // which every operation passes over.
  INT16 AddColumn(std::unique_ptr<RtmColumn> column);
  // The new row's number, or -1 when the table is full. Columns marked
  // init-null start the row null.
  int AddRow();
  // Appends n rows whose cells staged[c] holds for column c (rows 0 to
  // n - 1 of a column of the same class); a column without staged cells
  // gets its new rows as AddRow leaves them. All or nothing: false, with
  // the table as it was, when memory is short.
  bool TakeRows(std::vector<std::unique_ptr<RtmColumn>> &staged, WORD n);
  // Clears every column and drops the rows; columns stay.
  void SetEmpty();
  DWORD MemoryEstimate() const;

 private:
  std::string name_;
  WORD rows_ = 0;
  std::vector<std::unique_ptr<RtmColumn>> columns_;
};

class RtmTableList {
 public:
  RtmTableList() = default;
  RtmTableList(const RtmTableList &) = delete;
  RtmTableList &operator=(const RtmTableList &) = delete;
  ~RtmTableList() { DeleteAll(); }

  // A new table in a new slot; its handle, or 0 once every handle has been
  // given out. When the table itself cannot be allocated the slot is still
  // taken and its handle returned, naming no table.
  HRTM Create(const char *name);
  // The table a handle names, or null for 0, a deleted table or a number
  // never given out.
  RtmTable *Get(HRTM h) const { return h < slots_.size() ? slots_[h].get() : nullptr; }
  HRTM Find(const char *name) const;
  // Deletes the table and, through its table-typed columns, the tables it
  // holds. The slot is emptied before anything is destroyed, so a table that
  // holds its own handle, directly or through others, is deleted once.
  void Delete(HRTM h);
  void DeleteAll();
  DWORD MemoryUsed() const;

  // Copies src's rows onto dest, or onto a new table like src when dest
  // names no table; the receiving table's handle, 0 when refused. All or
  // nothing: a copy that runs out of handles or memory part-way leaves dest
  // as it was and makes no table, and its nested copies are deleted.
  HRTM Append(HRTM dest, HRTM src);
  // A deep copy of the nested table h under a new handle (0 when it cannot
  // be made whole). A table that is being copied already, because it holds
  // itself directly or through others, copies as the table receiving its
  // rows, so the copy holds itself the same way.
  HRTM CopyNested(HRTM h);
  // A new table with a row (handle, name, rows) for every live table.
  HRTM List();

 private:
  // Copies the source's rows onto target, whose handle is dest; false when
  // out of handles or memory, with target as it was.
  bool CopyRows(const RtmTable &source, RtmTable &target, HRTM dest);

  std::vector<std::unique_ptr<RtmTable>> slots_;
  // Tables taken out of their slots and waiting to be destroyed. Deleting
  // works through this list instead of recursing, however deep tables nest.
  std::vector<std::unique_ptr<RtmTable>> doomed_;
  bool deleting_ = false;
  // Tables whose rows are being copied, with the table receiving them.
  std::vector<std::pair<const RtmTable *, HRTM>> copying_;
};

#endif
