// The exports: thin wrappers that resolve handles by the validity rule (0, a
// deleted table or a number never given out names no table) and give each
// export's own result when they name nothing. Every export runs inside
// win16::Guarded, so a shortage of memory ends the call with that result.
#include <qorva/rowset16.h>
#include <win16/guard.h>

#include <string>

#include "rtm_heap.h"
#include "rtm_iterator.h"
#include "rtm_module.h"
#include "rtm_table.h"

namespace {

// The results that name nothing.
constexpr HRTM kNoTable = 0;
constexpr HRTMROW kNoRow = 0;
constexpr INT16 kNoColumn = -1;
constexpr INT16 kNoType = -1;
constexpr INT16 kNoRowNumber = -1;
constexpr RtmValue kNoValue = -1;
constexpr WORD kNoSize = 0;
constexpr WORD kNoCount = 0;
constexpr DWORD kNoMemory = 0;
constexpr BOOL kRefused = FALSE;
constexpr LPCSTR kNoName = nullptr;
constexpr LPCSTR kEmptyColumnName = "";
constexpr RtmIterator *kNoIterator = nullptr;
constexpr LPVOID kNoBlock = nullptr;

RtmTable *TableOf(HRTM h) { return Tables().Get(h); }

RtmColumn *ColumnOf(HRTM h, INT16 col) {
  RtmTable *table = TableOf(h);
  return table ? table->GetColumn(static_cast<WORD>(col)) : nullptr;
}

// The iterator and its table, when both are still there.
RtmIterator *IteratorOf(RtmIterator *it, RtmTable *&table) {
  RtmIterator *live = Iterators().Find(it);
  table = live ? TableOf(live->TableHandle()) : nullptr;
  return table ? live : nullptr;
}

WORD RowNumber(HRTMROW row) { return HIWORD(row); }
HRTM TableHandle(HRTMROW row) { return LOWORD(row); }

template <class Compare>
HRTMROW FindRow(HRTM h, INT16 col, Compare equal) {
  RtmTable *table = TableOf(h);
  const RtmColumn *column = table ? table->GetColumn(static_cast<WORD>(col)) : nullptr;
  if (!column) return kNoRow;
  for (WORD r = 0; r < table->RowCount(); ++r)
    if (equal(*column, r)) return RTM_MAKE_ROW(h, r);
  return kNoRow;
}

}  // namespace

extern "C" {

// ---- Tables and columns ----

HRTM WINAPI rtm_create(LPCSTR name) {
  return win16::Guarded(kNoTable, [&] { return Tables().Create(name); });
}

LPCSTR WINAPI rtm_name(HRTM h) {
  return win16::Guarded(kNoName, [&] {
    RtmTable *table = TableOf(h);
    return table ? table->Name().c_str() : kNoName;
  });
}

HRTM WINAPI rtm_find(LPCSTR name) {
  return win16::Guarded(kNoTable, [&] { return Tables().Find(name); });
}

WORD WINAPI rtm_get_nrows(HRTM h) {
  return win16::Guarded(kNoCount, [&] {
    RtmTable *table = TableOf(h);
    return table ? table->RowCount() : kNoCount;
  });
}

WORD WINAPI rtm_get_ncols(HRTM h) {
  return win16::Guarded(kNoCount, [&] {
    RtmTable *table = TableOf(h);
    return table ? table->ColumnCount() : kNoCount;
  });
}

INT16 WINAPI rtm_get_nrow(HRTMROW row) {
  return win16::Guarded(kNoRowNumber, [&] { return row ? static_cast<INT16>(RowNumber(row)) : kNoRowNumber; });
}

HRTM WINAPI rtm_get_hrtm(HRTMROW row) {
  return win16::Guarded(kNoTable, [&] { return TableHandle(row); });
}

void WINAPI rtm_set_empty(HRTM h) {
  win16::Guarded([&] {
    if (RtmTable *table = TableOf(h)) table->SetEmpty();
  });
}

void WINAPI rtm_delete(HRTM h) {
  win16::Guarded([&] { Tables().Delete(h); });
}

DWORD WINAPI rtm_memory_used(void) {
  return win16::Guarded(kNoMemory, [] { return Tables().MemoryUsed(); });
}

INT16 WINAPI rtm_col_add_ex(HRTM h, INT16 type, LPCSTR name, INT16, INT16) {
  return win16::Guarded(kNoColumn, [&] {
    RtmTable *table = TableOf(h);
    return table ? RtmColumn::AddToTable(*table, type, name) : kNoColumn;
  });
}

INT16 WINAPI rtm_col_add(HRTM h, INT16 type, LPCSTR name) { return rtm_col_add_ex(h, type, name, 0, 256); }

void WINAPI rtm_col_init_null(HRTM h, INT16 col) {
  win16::Guarded([&] {
    if (RtmColumn *column = ColumnOf(h, col)) column->SetInitNull();
  });
}

INT16 WINAPI rtm_col_index(HRTM h, LPCSTR name) {
  return win16::Guarded(kNoColumn, [&] {
    if (h == kNoTable) {
      RtmMessage("Internal error. Null RTM handle");
      return kNoColumn;
    }
    RtmTable *table = TableOf(h);
    if (!table) return kNoColumn;
    int col = table->FindColumn(name);
    if (col < 0) {
      RtmMessage(("Internal error. Invalid RTM column name '" + std::string(name ? name : "") + "'").c_str());
      return kNoColumn;
    }
    return static_cast<INT16>(col);
  });
}

BOOL WINAPI rtm_col_exists(HRTM h, LPCSTR name) {
  return win16::Guarded(kRefused, [&] {
    RtmTable *table = TableOf(h);
    return static_cast<BOOL>(table && table->FindColumn(name) >= 0);
  });
}

INT16 WINAPI rtm_col_type(HRTM h, INT16 col) {
  return win16::Guarded(kNoType, [&] {
    RtmColumn *column = ColumnOf(h, col);
    return column ? column->Type() : kNoType;
  });
}

LPCSTR WINAPI rtm_col_name(HRTM h, INT16 col) {
  return win16::Guarded(kEmptyColumnName, [&] {
    RtmColumn *column = ColumnOf(h, col);
    return column ? column->Name().c_str() : kEmptyColumnName;
  });
}

// ---- Rows, cells and lookups ----

HRTMROW WINAPI rtm_row_add(HRTM h) {
  return win16::Guarded(kNoRow, [&] {
    RtmTable *table = TableOf(h);
    int row = table ? table->AddRow() : -1;
    return row < 0 ? kNoRow : RTM_MAKE_ROW(h, row);
  });
}

void WINAPI rtm_row_set(HRTM h, HRTMROW row, INT16 col, RtmValue value) {
  win16::Guarded([&] {
    if (RtmColumn *column = ColumnOf(h, col)) column->SetValue(RowNumber(row), value);
  });
}

void WINAPI rtm_set_null(HRTM h, HRTMROW row, INT16 col) {
  win16::Guarded([&] {
    if (RtmColumn *column = ColumnOf(h, col)) column->SetNull(RowNumber(row), true);
  });
}

BOOL WINAPI rtm_is_null(INT16 col, HRTMROW row) {
  return win16::Guarded(kRefused, [&] {
    RtmColumn *column = ColumnOf(TableHandle(row), col);
    return static_cast<BOOL>(column && column->IsNull(RowNumber(row)));
  });
}

HRTMROW WINAPI rtm_row_prev(HRTM h, HRTMROW row) {
  return win16::Guarded(kNoRow, [&] {
    if (!TableOf(h) || RowNumber(row) == 0) return kNoRow;
    return RTM_MAKE_ROW(TableHandle(row), RowNumber(row) - 1);
  });
}

HRTMROW WINAPI rtm_row_next(HRTM h, HRTMROW row) {
  return win16::Guarded(kNoRow, [&] {
    RtmTable *table = TableOf(h);
    DWORD next = RowNumber(row) + 1u;
    if (!table || next >= table->RowCount()) return kNoRow;
    return RTM_MAKE_ROW(TableHandle(row), next);
  });
}

RtmValue WINAPI rtm_row_val(INT16 col, HRTMROW row) {
  return win16::Guarded(kNoValue, [&] {
    RtmTable *table = row ? TableOf(TableHandle(row)) : nullptr;
    if (!table) return kNoValue;
    if (RowNumber(row) >= table->RowCount()) {
      RtmMessage("Internal error. Invalid row handle");
      return kNoValue;
    }
    RtmColumn *column = table->GetColumn(static_cast<WORD>(col));
    return column ? column->GetValue(RowNumber(row)) : kNoValue;
  });
}

WORD WINAPI rtm_row_val_size(INT16 col, HRTMROW row) {
  return win16::Guarded(kNoSize, [&] {
    RtmColumn *column = row ? ColumnOf(TableHandle(row), col) : nullptr;
    return column ? column->ValueSize(RowNumber(row)) : kNoSize;
  });
}

HRTMROW WINAPI rtm_nth_row(HRTM h, WORD n) {
  return win16::Guarded(kNoRow, [&] {
    RtmTable *table = TableOf(h);
    if (!table) return kNoRow;
    if (n >= table->RowCount()) {
      RtmMessage("Internal error. Row number out of range");
      return kNoRow;
    }
    return RTM_MAKE_ROW(h, n);
  });
}

HRTMROW WINAPI rtm_find_row(HRTM h, INT16 col, RtmValue value) {
  return win16::Guarded(kNoRow, [&] {
    return FindRow(h, col, [value](const RtmColumn &c, WORD r) { return c.Compare(r, value) == 0; });
  });
}

HRTMROW WINAPI rtm_find_row_no_case(HRTM h, INT16 col, RtmValue value) {
  return win16::Guarded(kNoRow, [&] {
    return FindRow(h, col, [value](const RtmColumn &c, WORD r) { return c.CompareNoCase(r, value) == 0; });
  });
}

HRTMROW WINAPI rtm_find_row_multi(HRTM h, const RtmCriterion *criteria) {
  return win16::Guarded(kNoRow, [&] {
    RtmTable *table = TableOf(h);
    if (!table || !criteria) return kNoRow;
    for (WORD r = 0; r < table->RowCount(); ++r) {
      bool meets = true;
      for (const RtmCriterion *c = criteria; meets && c->column != RTM_CRITERIA_END; ++c) {
        // A criterion on a column the table lacks counts as met.
        const RtmColumn *column = table->GetColumn(static_cast<WORD>(c->column));
        meets = !column || column->Compare(r, c->value) == 0;
      }
      if (meets) return RTM_MAKE_ROW(h, r);
    }
    return kNoRow;
  });
}

// ---- Iterators ----

RtmIterator *WINAPI rtm_iter_create(HRTM h) {
  return win16::Guarded(kNoIterator, [&] {
    RtmTable *table = TableOf(h);
    return table ? Iterators().Create(h, table->RowCount()) : kNoIterator;
  });
}

void WINAPI rtm_iter_destroy(RtmIterator *it) {
  win16::Guarded([&] { Iterators().Destroy(it); });
}

void WINAPI rtm_iter_reset(RtmIterator *it) {
  win16::Guarded([&] {
    RtmTable *table;
    if (RtmIterator *live = IteratorOf(it, table)) live->Rewind();
  });
}

BOOL WINAPI rtm_iter_sort(RtmIterator *it, INT16 col) {
  return win16::Guarded(kRefused, [&] {
    RtmTable *table;
    RtmIterator *live = IteratorOf(it, table);
    return live ? live->Sort(*table, static_cast<WORD>(col)) : kRefused;
  });
}

HRTMROW WINAPI rtm_iter_get(RtmIterator *it) {
  return win16::Guarded(kNoRow, [&] {
    RtmTable *table;
    RtmIterator *live = IteratorOf(it, table);
    return live ? live->Next(*table) : kNoRow;
  });
}

BOOL WINAPI rtm_iter_add_filter(RtmIterator *it, INT16 col, RtmValue value) {
  return win16::Guarded(kRefused, [&] {
    RtmTable *table;
    RtmIterator *live = IteratorOf(it, table);
    return static_cast<BOOL>(live && live->AddFilter(static_cast<WORD>(col), value));
  });
}

BOOL WINAPI rtm_iter_add_int_filter(RtmIterator *it, INT16 col, LONG value) {
  return rtm_iter_add_filter(it, col, value);
}

BOOL WINAPI rtm_iter_add_string_filter(RtmIterator *it, INT16 col, LPCSTR value) {
  return rtm_iter_add_filter(it, col, reinterpret_cast<RtmValue>(value));
}

// ---- Table copy and the table of tables ----

HRTM WINAPI rtm_append(HRTM dest, HRTM src) {
  return win16::Guarded(kNoTable, [&] { return Tables().Append(dest, src); });
}

HRTM WINAPI rtm_rtm_list(void) {
  return win16::Guarded(kNoTable, [] { return Tables().List(); });
}

// ---- The heap ----

LPVOID WINAPI rtm_block_alloc(UINT size) {
  return win16::Guarded(kNoBlock, [&] { return Heap().Alloc(size); });
}

void WINAPI rtm_block_free(LPVOID block) {
  win16::Guarded([&] { Heap().Release(block); });
}

}  // extern "C"
