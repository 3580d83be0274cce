/* ROWSET16, the table manager: named in-memory tables with typed columns,
 * 16-bit table handles, 32-bit row handles, value lookups, table copies and
 * row iterators with equality filters and a stable sort.
 *
 * The exports' names begin with an underscore and an upper-case letter (one
 * with two underscores), which C and C++ reserve; they are declared here under
 * legal lower-case names bound to the exact export names with asm labels. A
 * host that loads the module by name binds the exact names with
 * GetProcAddress. Usable from C and C++. */
#ifndef QORVA_ROWSET16_H
#define QORVA_ROWSET16_H
#include <win16/types.h>

#ifdef __cplusplus
#define ROWSET16_STATIC_ASSERT(c, m) static_assert(c, m)
#else
#define ROWSET16_STATIC_ASSERT(c, m) _Static_assert(c, m)
#endif
#define ROWSET16_API __attribute__((visibility("default")))
#define ROWSET16_EXPORT(name) __asm__(name)

/* Table handle: index into the module-wide table list; 0 names no table.
 * Handles are given out from 1 upward and never given out twice. */
typedef uint16_t HRTM;
/* Row handle: the table's HRTM in the low 16 bits, the 0-based row number in
 * the high 16 bits; 0 means no row. */
typedef uint32_t HRTMROW;
#define RTM_MAKE_ROW(h, row) ((HRTMROW)((WORD)(h) | ((DWORD)(WORD)(row) << 16)))

/* Cell value word. It carries pointers (strings, date-time records, memory
 * blocks), so it is pointer-sized: integers and table handles sit in its low
 * 32 or 16 bits. */
typedef intptr_t RtmValue;

/* Column type codes. */
#define RTM_TYPE_SHORT 0    /* signed 16-bit integer in the low 16 bits */
#define RTM_TYPE_LONG 1     /* signed 32-bit integer */
#define RTM_TYPE_STRING 2   /* pointer to a zero-terminated string, copied by the table */
#define RTM_TYPE_DATETIME 3 /* pointer to an RtmDateTime, copied by the table */
#define RTM_TYPE_BLOCK 4    /* pointer to a block from rtm_block_alloc, taken over by the table */
#define RTM_TYPE_TABLE 5    /* HRTM in the low 16 bits, whose table the table takes over */

/* Date-time record: the broken-down calendar time with 16-bit fields, 18
 * bytes. Compared by year, day of year, hour, minutes and seconds only. */
typedef struct RtmDateTime {
  INT16 sec;
  INT16 min;
  INT16 hour;
  INT16 mday;
  INT16 mon;
  INT16 year;
  INT16 wday;
  INT16 yday;
  INT16 isdst;
} RtmDateTime;
ROWSET16_STATIC_ASSERT(sizeof(RtmDateTime) == 18, "date-time record is 18 bytes");

/* Search criteria list of rtm_find_row_multi: consecutive records ended by
 * one whose column is RTM_CRITERIA_END (its value is not read). The value
 * word is pointer-sized, so the record has the platform's native layout. */
#define RTM_CRITERIA_END 0x7FFF
typedef struct RtmCriterion {
  INT16 column;
  RtmValue value;
} RtmCriterion;
ROWSET16_STATIC_ASSERT(__builtin_offsetof(RtmCriterion, column) == 0, "criterion column at 0");
ROWSET16_STATIC_ASSERT(__builtin_offsetof(RtmCriterion, value) == sizeof(RtmValue), "criterion value after padding");
ROWSET16_STATIC_ASSERT(sizeof(RtmCriterion) == 2 * sizeof(RtmValue), "criterion record size");

/* Iterator: opaque; created by rtm_iter_create, destroyed by rtm_iter_destroy. */
typedef struct RtmIterator RtmIterator;

WIN16_EXTERN_C_BEGIN

/* ---- Tables and columns ---- */
ROWSET16_API HRTM WINAPI rtm_create(LPCSTR name) ROWSET16_EXPORT("_RTM_CREATE");
ROWSET16_API LPCSTR WINAPI rtm_name(HRTM h) ROWSET16_EXPORT("_RTM_NAME");
ROWSET16_API HRTM WINAPI rtm_find(LPCSTR name) ROWSET16_EXPORT("_RTM_FIND");
ROWSET16_API WORD WINAPI rtm_get_nrows(HRTM h) ROWSET16_EXPORT("_RTM_GET_NROWS");
ROWSET16_API WORD WINAPI rtm_get_ncols(HRTM h) ROWSET16_EXPORT("_RTM_GET_NCOLS");
ROWSET16_API INT16 WINAPI rtm_get_nrow(HRTMROW row) ROWSET16_EXPORT("_RTM_GET_NROW");
ROWSET16_API HRTM WINAPI rtm_get_hrtm(HRTMROW row) ROWSET16_EXPORT("_RTM_GET_HRTM");
ROWSET16_API void WINAPI rtm_set_empty(HRTM h) ROWSET16_EXPORT("_RTM_SET_EMPTY");
ROWSET16_API void WINAPI rtm_delete(HRTM h) ROWSET16_EXPORT("_RTM_DELETE");
ROWSET16_API DWORD WINAPI rtm_memory_used(void) ROWSET16_EXPORT("_RTM_MEMORY_USED");
/* The two trailing arguments are accepted and ignored. */
ROWSET16_API INT16 WINAPI rtm_col_add_ex(HRTM h, INT16 type, LPCSTR name, INT16 unused1, INT16 unused2)
    ROWSET16_EXPORT("__RTM_COL_ADD");
ROWSET16_API INT16 WINAPI rtm_col_add(HRTM h, INT16 type, LPCSTR name) ROWSET16_EXPORT("_RTM_COL_ADD");
ROWSET16_API void WINAPI rtm_col_init_null(HRTM h, INT16 col) ROWSET16_EXPORT("_RTM_COL_INIT_NULL");
ROWSET16_API INT16 WINAPI rtm_col_index(HRTM h, LPCSTR name) ROWSET16_EXPORT("_RTM_COL_INDEX");
ROWSET16_API BOOL WINAPI rtm_col_exists(HRTM h, LPCSTR name) ROWSET16_EXPORT("_RTM_COL_EXISTS");
ROWSET16_API INT16 WINAPI rtm_col_type(HRTM h, INT16 col) ROWSET16_EXPORT("_RTM_COL_TYPE");
ROWSET16_API LPCSTR WINAPI rtm_col_name(HRTM h, INT16 col) ROWSET16_EXPORT("_RTM_COL_NAME");

/* ---- Rows, cells and lookups ---- */
ROWSET16_API HRTMROW WINAPI rtm_row_add(HRTM h) ROWSET16_EXPORT("_RTM_ROW_ADD");
ROWSET16_API void WINAPI rtm_row_set(HRTM h, HRTMROW row, INT16 col, RtmValue value) ROWSET16_EXPORT("_RTM_ROW_SET");
ROWSET16_API void WINAPI rtm_set_null(HRTM h, HRTMROW row, INT16 col) ROWSET16_EXPORT("_RTM_SET_NULL");
ROWSET16_API BOOL WINAPI rtm_is_null(INT16 col, HRTMROW row) ROWSET16_EXPORT("_RTM_IS_NULL");
ROWSET16_API HRTMROW WINAPI rtm_row_prev(HRTM h, HRTMROW row) ROWSET16_EXPORT("_RTM_ROW_PREV");
ROWSET16_API HRTMROW WINAPI rtm_row_next(HRTM h, HRTMROW row) ROWSET16_EXPORT("_RTM_ROW_NEXT");
ROWSET16_API RtmValue WINAPI rtm_row_val(INT16 col, HRTMROW row) ROWSET16_EXPORT("_RTM_ROW_VAL");
ROWSET16_API WORD WINAPI rtm_row_val_size(INT16 col, HRTMROW row) ROWSET16_EXPORT("_RTM_ROW_VAL_SIZE");
ROWSET16_API HRTMROW WINAPI rtm_nth_row(HRTM h, WORD n) ROWSET16_EXPORT("_RTM_NTH_ROW");
ROWSET16_API HRTMROW WINAPI rtm_find_row(HRTM h, INT16 col, RtmValue value) ROWSET16_EXPORT("_RTM_FIND_ROW");
ROWSET16_API HRTMROW WINAPI rtm_find_row_no_case(HRTM h, INT16 col, RtmValue value)
    ROWSET16_EXPORT("_RTM_FIND_ROW_NO_CASE");
ROWSET16_API HRTMROW WINAPI rtm_find_row_multi(HRTM h, const RtmCriterion *criteria)
    ROWSET16_EXPORT("_RTM_FIND_ROW_MULTI");

/* ---- Iterators ---- */
ROWSET16_API RtmIterator *WINAPI rtm_iter_create(HRTM h) ROWSET16_EXPORT("_RTM_ITER_CREATE");
ROWSET16_API void WINAPI rtm_iter_destroy(RtmIterator *it) ROWSET16_EXPORT("_RTM_ITER_DESTROY");
ROWSET16_API void WINAPI rtm_iter_reset(RtmIterator *it) ROWSET16_EXPORT("_RTM_ITER_RESET");
ROWSET16_API BOOL WINAPI rtm_iter_sort(RtmIterator *it, INT16 col) ROWSET16_EXPORT("_RTM_ITER_SORT");
ROWSET16_API HRTMROW WINAPI rtm_iter_get(RtmIterator *it) ROWSET16_EXPORT("_RTM_ITER_GET");
ROWSET16_API BOOL WINAPI rtm_iter_add_filter(RtmIterator *it, INT16 col, RtmValue value)
    ROWSET16_EXPORT("_RTM_ITER_ADD_FILTER");
ROWSET16_API BOOL WINAPI rtm_iter_add_int_filter(RtmIterator *it, INT16 col, LONG value)
    ROWSET16_EXPORT("_RTM_ITER_ADD_INT_FILTER");
ROWSET16_API BOOL WINAPI rtm_iter_add_string_filter(RtmIterator *it, INT16 col, LPCSTR value)
    ROWSET16_EXPORT("_RTM_ITER_ADD_STRING_FILTER");

/* ---- Table copy and the table of tables ---- */
ROWSET16_API HRTM WINAPI rtm_append(HRTM dest, HRTM src) ROWSET16_EXPORT("_RTM_APPEND");
ROWSET16_API HRTM WINAPI rtm_rtm_list(void) ROWSET16_EXPORT("_RTM_RTM_LIST");

/* ---- The table manager's heap ----
 * Blocks stored in RTM_TYPE_BLOCK cells must come from here: the table
 * releases them here when it is deleted, and reports the size asked for as
 * the cell's value size. A cell owns its block, so a block is stored in one
 * cell only. A block taken back out of a table (replaced by a later store, or
 * dropped by emptying the table) is the caller's to release. Blocks are
 * zero-filled; null when memory is short. Releasing null does nothing. Blocks
 * still live when the module is unloaded are released with it. */
ROWSET16_API LPVOID WINAPI rtm_block_alloc(UINT size) ROWSET16_EXPORT("_RTM_BLOCK_ALLOC");
ROWSET16_API void WINAPI rtm_block_free(LPVOID block) ROWSET16_EXPORT("_RTM_BLOCK_FREE");

WIN16_EXTERN_C_END
#endif
