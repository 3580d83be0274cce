// The exports: thin wrappers that resolve handles by the validity rule (0, a
// deleted table or a number never given out names no table) and give each
// export's own result when they name nothing. No C++ exception leaves an
// export: a shortage of memory ends the call with its failure result.
#include <qorva/rowset16.h>

#include <new>
#include <string>

#include "rtm_heap.h"
#include "rtm_iterator.h"
#include "rtm_module.h"
#include "rtm_table.h"

namespace {

template <class R, class F>
R Guarded(R failure, F &&body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc &) {
    return failure;
  }
}

template <class F>
void Guarded(F &&body) noexcept {
  try {
    body();
  } catch (const std::bad_alloc &) {
  }
}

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
  if (!column) return 0;
  for (WORD r = 0; r < table->RowCount(); ++r)
    if (equal(*column, r)) return RTM_MAKE_ROW(h, r);
  return 0;
}

}  // namespace

extern "C" {

// ---- Tables and columns ----

HRTM WINAPI rtm_create(LPCSTR name) {
  return Guarded(HRTM{0}, [&] { return Tables().Create(name); });
}

LPCSTR WINAPI rtm_name(HRTM h) {
  RtmTable *table = TableOf(h);
  return table ? table->Name().c_str() : nullptr;
}

HRTM WINAPI rtm_find(LPCSTR name) { return Tables().Find(name); }

WORD WINAPI rtm_get_nrows(HRTM h) {
  RtmTable *table = TableOf(h);
  return table ? table->RowCount() : 0;
}

WORD WINAPI rtm_get_ncols(HRTM h) {
  RtmTable *table = TableOf(h);
  return table ? table->ColumnCount() : 0;
}

INT16 WINAPI rtm_get_nrow(HRTMROW row) { return row ? static_cast<INT16>(RowNumber(row)) : -1; }

HRTM WINAPI rtm_get_hrtm(HRTMROW row) { return TableHandle(row); }

void WINAPI rtm_set_empty(HRTM h) {
  if (RtmTable *table = TableOf(h)) table->SetEmpty();
}

void WINAPI rtm_delete(HRTM h) {
  Guarded([&] { Tables().Delete(h); });
}

DWORD WINAPI rtm_memory_used(void) { return Tables().MemoryUsed(); }

INT16 WINAPI rtm_col_add_ex(HRTM h, INT16 type, LPCSTR name, INT16, INT16) {
  RtmTable *table = TableOf(h);
  if (!table) return -1;
  return Guarded(INT16{-1}, [&] { return RtmColumn::AddToTable(*table, type, name); });
}

INT16 WINAPI rtm_col_add(HRTM h, INT16 type, LPCSTR name) { return rtm_col_add_ex(h, type, name, 0, 256); }

void WINAPI rtm_col_init_null(HRTM h, INT16 col) {
  if (RtmColumn *column = ColumnOf(h, col)) column->SetInitNull();
}

INT16 WINAPI rtm_col_index(HRTM h, LPCSTR name) {
  if (h == 0) {
    RtmMessage("Internal error. Null RTM handle");
    return -1;
  }
  RtmTable *table = TableOf(h);
  if (!table) return -1;
  int col = table->FindColumn(name);
  if (col < 0)
    Guarded([&] {
      RtmMessage(("Internal error. Invalid RTM column name '" + std::string(name ? name : "") + "'").c_str());
    });
  return static_cast<INT16>(col);
}

BOOL WINAPI rtm_col_exists(HRTM h, LPCSTR name) {
  RtmTable *table = TableOf(h);
  return table && table->FindColumn(name) >= 0;
}

INT16 WINAPI rtm_col_type(HRTM h, INT16 col) {
  RtmColumn *column = ColumnOf(h, col);
  return column ? column->Type() : -1;
}

LPCSTR WINAPI rtm_col_name(HRTM h, INT16 col) {
  RtmColumn *column = ColumnOf(h, col);
  return column ? column->Name().c_str() : "";
}

// ---- Rows, cells and lookups ----

HRTMROW WINAPI rtm_row_add(HRTM h) {
  RtmTable *table = TableOf(h);
  if (!table) return 0;
  return Guarded(HRTMROW{0}, [&] {
    int row = table->AddRow();
    return row < 0 ? 0 : RTM_MAKE_ROW(h, row);
  });
}

void WINAPI rtm_row_set(HRTM h, HRTMROW row, INT16 col, RtmValue value) {
  if (RtmColumn *column = ColumnOf(h, col)) Guarded([&] { column->SetValue(RowNumber(row), value); });
}

void WINAPI rtm_set_null(HRTM h, HRTMROW row, INT16 col) {
  if (RtmColumn *column = ColumnOf(h, col)) Guarded([&] { column->SetNull(RowNumber(row), true); });
}

BOOL WINAPI rtm_is_null(INT16 col, HRTMROW row) {
  RtmColumn *column = ColumnOf(TableHandle(row), col);
  return column && column->IsNull(RowNumber(row));
}

HRTMROW WINAPI rtm_row_prev(HRTM h, HRTMROW row) {
  if (!TableOf(h) || RowNumber(row) == 0) return 0;
  return RTM_MAKE_ROW(TableHandle(row), RowNumber(row) - 1);
}

HRTMROW WINAPI rtm_row_next(HRTM h, HRTMROW row) {
  RtmTable *table = TableOf(h);
  DWORD next = RowNumber(row) + 1u;
  if (!table || next >= table->RowCount()) return 0;
  return RTM_MAKE_ROW(TableHandle(row), next);
}

RtmValue WINAPI rtm_row_val(INT16 col, HRTMROW row) {
  RtmTable *table = row ? TableOf(TableHandle(row)) : nullptr;
  if (!table) return -1;
  if (RowNumber(row) >= table->RowCount()) {
    RtmMessage("Internal error. Invalid row handle");
    return -1;
  }
  RtmColumn *column = table->GetColumn(static_cast<WORD>(col));
  return column ? column->GetValue(RowNumber(row)) : -1;
}

WORD WINAPI rtm_row_val_size(INT16 col, HRTMROW row) {
  RtmColumn *column = row ? ColumnOf(TableHandle(row), col) : nullptr;
  return column ? column->ValueSize(RowNumber(row)) : 0;
}

HRTMROW WINAPI rtm_nth_row(HRTM h, WORD n) {
  RtmTable *table = TableOf(h);
  if (!table) return 0;
  if (n >= table->RowCount()) {
    RtmMessage("Internal error. Row number out of range");
    return 0;
  }
  return RTM_MAKE_ROW(h, n);
}

HRTMROW WINAPI rtm_find_row(HRTM h, INT16 col, RtmValue value) {
  return FindRow(h, col, [value](const RtmColumn &c, WORD r) { return c.Compare(r, value) == 0; });
}

HRTMROW WINAPI rtm_find_row_no_case(HRTM h, INT16 col, RtmValue value) {
  return FindRow(h, col, [value](const RtmColumn &c, WORD r) { return c.CompareNoCase(r, value) == 0; });
}

HRTMROW WINAPI rtm_find_row_multi(HRTM h, const RtmCriterion *criteria) {
  RtmTable *table = TableOf(h);
  if (!table || !criteria) return 0;
  for (WORD r = 0; r < table->RowCount(); ++r) {
    bool meets = true;
    for (const RtmCriterion *c = criteria; meets && c->column != RTM_CRITERIA_END; ++c) {
      // A criterion on a column the table lacks counts as met.
      const RtmColumn *column = table->GetColumn(static_cast<WORD>(c->column));
      meets = !column || column->Compare(r, c->value) == 0;
    }
    if (meets) return RTM_MAKE_ROW(h, r);
  }
  return 0;
}

// ---- Iterators ----

RtmIterator *WINAPI rtm_iter_create(HRTM h) {
  RtmTable *table = TableOf(h);
  if (!table) return nullptr;
  return Guarded(static_cast<RtmIterator *>(nullptr), [&] { return Iterators().Create(h, table->RowCount()); });
}

void WINAPI rtm_iter_destroy(RtmIterator *it) { Iterators().Destroy(it); }

void WINAPI rtm_iter_reset(RtmIterator *it) {
  RtmTable *table;
  if (RtmIterator *live = IteratorOf(it, table)) live->Rewind();
}

BOOL WINAPI rtm_iter_sort(RtmIterator *it, INT16 col) {
  RtmTable *table;
  RtmIterator *live = IteratorOf(it, table);
  return live ? live->Sort(*table, static_cast<WORD>(col)) : FALSE;
}

HRTMROW WINAPI rtm_iter_get(RtmIterator *it) {
  RtmTable *table;
  RtmIterator *live = IteratorOf(it, table);
  return live ? live->Next(*table) : 0;
}

BOOL WINAPI rtm_iter_add_filter(RtmIterator *it, INT16 col, RtmValue value) {
  RtmTable *table;
  RtmIterator *live = IteratorOf(it, table);
  return live && live->AddFilter(static_cast<WORD>(col), value);
}

BOOL WINAPI rtm_iter_add_int_filter(RtmIterator *it, INT16 col, LONG value) {
  return rtm_iter_add_filter(it, col, value);
}

BOOL WINAPI rtm_iter_add_string_filter(RtmIterator *it, INT16 col, LPCSTR value) {
  return rtm_iter_add_filter(it, col, reinterpret_cast<RtmValue>(value));
}

// ---- Table copy and the table of tables ----

HRTM WINAPI rtm_append(HRTM dest, HRTM src) {
  return Guarded(HRTM{0}, [&] { return Tables().Append(dest, src); });
}

HRTM WINAPI rtm_rtm_list(void) {
  return Guarded(HRTM{0}, [&] { return Tables().List(); });
}

// ---- The heap ----

LPVOID WINAPI rtm_block_alloc(UINT size) { return Heap().Alloc(size); }

void WINAPI rtm_block_free(LPVOID block) { Heap().Release(block); }

}  // extern "C"
