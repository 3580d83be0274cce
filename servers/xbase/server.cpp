// The xBase table server: database blocks, the translation between the host's
// column descriptions and the library's field lists, and the one-column-at-a-
// time row protocol for writing and reading tables.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "server_internal.h"

namespace xbaseserv {

ServerState &State() {
  static ServerState state;
  return state;
}

void ReleaseCodeBase() {
  ServerState &s = State();
  D4INIT_UNDO(&s.code_base);
  s.tables.clear();
}

int32_t InitCodeBase() {
  ReleaseCodeBase();
  D4INIT(&State().code_base);
  return State().code_base.error_code;
}

int32_t ServerHooks::Create(FILE4 *file, CODE4 *cb, const char *name, int32_t alloc) {
  return H4CREATE(file, cb, name, alloc);
}

int32_t ServerHooks::Report(CODE4 *cb, int32_t code, const char *text1, const char *text2) {
  return ReportTableError(cb, code, text1, text2);
}

void ServerHooks::ReportSevere(int32_t code, const char *text1, const char *text2) {
  ReportFatalTableError(code, text1, text2);
}

void *ServerHooks::Alloc(uint32_t size) { return U4ALLOC(size); }

void ServerHooks::Free(void *block) { U4FREE(block); }

bool ServerHooks::OpenMemoFiles() { return State().OpenMemoFiles != 0; }

namespace {

CODE4 *CodeBase() { return &State().code_base; }

INT16 Result(bool ok) { return ok && CodeBase()->error_code >= 0 ? SERVER_SUCCESS : SERVER_FAILURE; }

// The same answer after clearing a negative error code, as the create and
// open calls do.
INT16 ResultClearingError(bool ok) {
  if (CodeBase()->error_code < 0) {
    E4ERROR_SET(CodeBase(), 0);
    return SERVER_FAILURE;
  }
  return ok ? SERVER_SUCCESS : SERVER_FAILURE;
}

void Warn(const char *text) { MessageBox(0, text, SERVER_MESSAGE_CAPTION, MB_ICONQUESTION); }

// A database block, locked for the duration of one call.
using LockedBlock = Locked<SERVER_DB_BLOCK>;

// The table a block names: none, an open table, or one already released by a
// cleanup or a new code base.
struct TableRef {
  DATA4 *data = nullptr;
  bool released = false;
};

TableRef TableOf(const SERVER_DB_BLOCK *b) {
  if (b->table == 0) return {};
  auto &tables = State().tables;
  auto it = tables.find(b->table);
  if (it == tables.end()) return {nullptr, true};
  return {it->second, false};
}

// The place in the table of open tables for the table a create or open is
// about to make. It is taken before the table exists, so that once the table
// is there nothing can fail to register it; an unfilled place is given back.
class TableSlot {
 public:
  TableSlot() {
    ServerState &s = State();
    id_ = s.next_table_id++;
    if (s.next_table_id == 0) s.next_table_id = 1;
    it_ = s.tables.emplace(id_, nullptr).first;
  }
  ~TableSlot() {
    if (!filled_) State().tables.erase(it_);
  }
  TableSlot(const TableSlot &) = delete;
  TableSlot &operator=(const TableSlot &) = delete;
  // The id that names the table in a database block; 0 for no table.
  DWORD Fill(DATA4 *d) {
    if (d == nullptr) return 0;
    it_->second = d;
    filled_ = true;
    return id_;
  }

 private:
  DWORD id_;
  std::map<DWORD, DATA4 *>::iterator it_;
  bool filled_ = false;
};

// The table leaves the table of open tables first, so that no block can
// reach it once the library has released it.
void CloseTableOf(SERVER_DB_BLOCK *b, DATA4 *d) {
  State().tables.erase(b->table);
  D4CLOSE(d);
}

// The database string followed directly by the table name.
std::string FileName(const SERVER_DB_BLOCK *b, const char *table) {
  std::string name;
  if (Locked<const char> db{b->database, 1}) name.assign(db.get(), strnlen(db.get(), GlobalSize(b->database)));
  return name + table;
}

// A 32-bit counter step that wraps rather than overflows.
LONG Next(LONG v) { return static_cast<LONG>(static_cast<DWORD>(v) + 1); }

int32_t FieldType(WORD kind) {
  switch (kind) {
    case SERVER_KIND_NUMERIC: return 'N';
    case SERVER_KIND_MEMO: return 'M';
    case SERVER_KIND_DATE: return 'D';
    case SERVER_KIND_FLOAT: return 'F';
    case SERVER_KIND_LOGICAL: return 'L';
    default: return 'C';
  }
}

WORD KindOf(int32_t type) {
  switch (type) {
    case 'C': return SERVER_KIND_CHARACTER;
    case 'D': return SERVER_KIND_DATE;
    case 'F': return SERVER_KIND_FLOAT;
    case 'L': return SERVER_KIND_LOGICAL;
    case 'M': return SERVER_KIND_MEMO;
    case 'N': return SERVER_KIND_NUMERIC;
    default: return SERVER_KIND_OTHER;
  }
}

// The field of column `column` (from 0) of an open table, or null when the
// table has no such field or the library gives none.
FIELD4 *FieldOf(DATA4 *d, LONG column) {
  if (column < 0 || column >= D4NUM_FIELDS(d)) return nullptr;
  return D4FIELD_J(d, column + 1);
}

// The field of a column of the block's table, or null.
FIELD4 *ColumnField(const SERVER_DB_BLOCK *b, LONG column) {
  TableRef t = TableOf(b);
  return t.data != nullptr ? FieldOf(t.data, column) : nullptr;
}

// One set call: `store` puts the value into the field of the next column and
// tells whether it could. Without a table the call only counts, and still
// fails while the error code is negative.
template <class Store>
INT16 SetNextColumn(HGLOBAL handle, Store store) {
  LockedBlock b(handle);
  if (!b) return SERVER_FAILURE;
  TableRef t = TableOf(b.get());
  if (t.released) return SERVER_FAILURE;
  LONG column = b->counter;
  b->counter = Next(column);
  if (t.data == nullptr) return Result(true);
  FIELD4 *f = FieldOf(t.data, column);
  return Result(f != nullptr && store(f));
}

// The column description array of an open table, or 0 for a table without
// fields.
HGLOBAL DescribeColumns(DATA4 *d, LONG *count) {
  LONG n = D4NUM_FIELDS(d);
  if (count != nullptr) *count = n;
  if (n == 0) return 0;
  HGLOBAL h = GlobalAlloc(GMEM_SHARE | GMEM_MOVEABLE | GMEM_ZEROINIT,
                          static_cast<DWORD>(n) * sizeof(SERVER_COLUMN_DESC));
  auto *cols = h != 0 ? static_cast<SERVER_COLUMN_DESC *>(GlobalLock(h)) : nullptr;
  if (cols == nullptr) {
    if (h != 0) GlobalFree(h);
    ReportTableError(CodeBase(), e4memory);
    return 0;
  }
  for (LONG j = 0; j < n; ++j) {
    FIELD4 *f = D4FIELD_J(d, j + 1);
    if (f == nullptr) break;
    cols[j].kind = KindOf(F4TYPE(f));
    cols[j].width = static_cast<WORD>(F4LEN(f));
    cols[j].decimals = static_cast<WORD>(F4DECIMALS(f));
    std::strncpy(cols[j].name, F4NAME(f), sizeof cols[j].name - 1);
  }
  GlobalUnlock(h);
  return h;
}

// The library refuses more than this many fields; a longer array is read only
// as far as it takes to tell.
constexpr LONG kMaxFieldsRead = 2047;

}  // namespace
}  // namespace xbaseserv

using namespace xbaseserv;

// Every export runs its body through win16::Guarded: whatever escapes it (no
// memory above all) becomes the export's failure result.

extern "C" INT16 WINAPI LibMain(HINSTANCE instance, WORD, WORD heap_size, LPSTR) {
  return win16::Guarded<INT16>(0, [&]() -> INT16 {
    State().module_instance = instance;
    if (heap_size > 0) UnlockData(0);
    return 1;
  });
}

INT16 WINAPI WEP(INT16) {
  return win16::Guarded<INT16>(1, [] { return INT16{1}; });
}

INT16 WINAPI XBASESERV_EXPORT(SERVERINIT)(INT16, INT16 overwrite_all) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&]() -> INT16 {
    if (InitCodeBase() < 0) return SERVER_FAILURE;
    State().OverwriteAll = overwrite_all;
    return SERVER_SUCCESS;
  });
}

INT16 WINAPI XBASESERV_EXPORT(SERVERCLEANUP)(void) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&]() -> INT16 {
    ReleaseCodeBase();
    State().OverwriteAll = 0;
    return CodeBase()->error_code < 0 ? SERVER_FAILURE : SERVER_SUCCESS;
  });
}

INT16 WINAPI XBASESERV_EXPORT(SERVEROPENDATABASE)(HGLOBAL *out, LPCSTR database, const void *, const void *,
                                                  const void *) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&]() -> INT16 {
    if (out == nullptr) return SERVER_FAILURE;
    *out = 0;
    const UINT flags = GMEM_SHARE | GMEM_MOVEABLE | GMEM_ZEROINIT;
    OwnedGlobal block(GlobalAlloc(flags, sizeof(SERVER_DB_BLOCK)));
    if (block.get() == 0) return SERVER_FAILURE;
    size_t n = database != nullptr ? std::strlen(database) + 1 : 0;
    OwnedGlobal copy(n != 0 ? GlobalAlloc(flags, static_cast<DWORD>(n)) : 0);
    if (n != 0) {
      Locked<char> to(copy.get(), n);
      if (!to) return SERVER_FAILURE;
      std::memcpy(to.get(), database, n);
    }
    LockedBlock(block.get())->database = copy.release();
    *out = block.release();
    return SERVER_SUCCESS;
  });
}

INT16 WINAPI XBASESERV_EXPORT(SERVERCLOSEDATABASE)(HGLOBAL handle) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&]() -> INT16 {
    TableRef t;
    {
      LockedBlock b(handle);
      if (!b) return SERVER_FAILURE;
      t = TableOf(b.get());
      if (t.data != nullptr) CloseTableOf(b.get(), t.data);
      if (b->database != 0) GlobalFree(b->database);
    }
    GlobalFree(handle);
    // A table released under the block is the caller's error; the block is
    // freed all the same.
    return t.released ? SERVER_FAILURE : SERVER_SUCCESS;
  });
}

INT16 WINAPI XBASESERV_EXPORT(SERVERCLOSETABLE)(HGLOBAL handle) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&]() -> INT16 {
    LockedBlock b(handle);
    if (!b) return SERVER_FAILURE;
    TableRef t = TableOf(b.get());
    if (t.released) return SERVER_FAILURE;
    if (t.data != nullptr) {
      CloseTableOf(b.get(), t.data);
      b->table = 0;
    }
    State().OpenMemoFiles = 1;
    return SERVER_SUCCESS;
  });
}

INT16 WINAPI XBASESERV_EXPORT(SERVERCREATETABLE)(HGLOBAL handle, LPCSTR table, const SERVER_COLUMN_DESC *columns,
                                                 LONG count) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&]() -> INT16 {
    LockedBlock b(handle);
    if (!b || table == nullptr || count < 0 || (count > 0 && columns == nullptr)) return SERVER_FAILURE;
    b->count = count;
    b->counter = 0;
    std::string file = FileName(b.get(), table);
    LONG n = std::min(count, kMaxFieldsRead);
    std::vector<std::string> names(static_cast<size_t>(n));
    std::vector<FIELD4INFO> fields(static_cast<size_t>(n) + 1, FIELD4INFO{nullptr, 0, 0, 0});
    for (LONG i = 0; i < n; ++i) {
      const SERVER_COLUMN_DESC &c = columns[i];
      names[i].assign(c.name, strnlen(c.name, sizeof c.name));
      fields[i] = {names[i].c_str(), FieldType(c.kind), c.width, c.decimals};
    }
    TableSlot slot;
    DATA4 *d = D4CREATE(CodeBase(), file.c_str(), fields.data(), nullptr);
    b->table = slot.Fill(d);
    if (d != nullptr) D4APPEND_START(d, 0);
    // A declined replacement leaves no table and no error: the rows that follow
    // are only counted.
    return ResultClearingError(true);
  });
}

INT16 WINAPI XBASESERV_EXPORT(SERVERSETNUMCOLUMN)(HGLOBAL handle, LONG value) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&] {
    return SetNextColumn(handle, [value](FIELD4 *f) {
      if (F4TYPE(f) != 'N') {
        Warn("Setting non-numeric field");
        return false;
      }
      F4ASSIGN_LONG(f, value);
      return true;
    });
  });
}

INT16 WINAPI XBASESERV_EXPORT(SERVERSETSTRCOLUMN)(HGLOBAL handle, LPCSTR text) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&] {
    return SetNextColumn(handle, [text](FIELD4 *f) {
      switch (F4TYPE(f)) {
        case 'M':
          if (text != nullptr) M4ASSIGN(f, text);
          return true;
        case 'C':
        case 'D':
          F4ASSIGN(f, text != nullptr ? text : "");
          return true;
        case 'L':
          if (text != nullptr) F4ASSIGN_CHAR(f, static_cast<signed char>(text[0]));
          return true;
        default:
          Warn("Setting non-string/memo field to string");
          return false;
      }
    });
  });
}

INT16 WINAPI XBASESERV_EXPORT(SERVERSETLONGCOLUMN)(HGLOBAL handle, LPCSTR text) {
  return XBASESERV_EXPORT(SERVERSETSTRCOLUMN)(handle, text);
}

INT16 WINAPI XBASESERV_EXPORT(SERVERSENDROW)(HGLOBAL handle) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&]() -> INT16 {
    LockedBlock b(handle);
    if (!b) return SERVER_FAILURE;
    TableRef t = TableOf(b.get());
    if (t.released) return SERVER_FAILURE;
    // The next row starts afresh whatever becomes of this one.
    bool ok = b->counter == b->count;
    b->counter = 0;
    if (!ok) {
      MessageBox(0, "Wrong # of columns", nullptr, MB_TASKMODAL | MB_ICONHAND);
    } else if (t.data != nullptr) {
      D4APPEND(t.data);
      D4APPEND_START(t.data, 0);
    }
    return Result(ok);
  });
}

INT16 WINAPI XBASESERV_EXPORT(SERVEROPENTABLE)(HGLOBAL handle, LPCSTR table, HGLOBAL *columns, LONG *count) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&]() -> INT16 {
    LockedBlock b(handle);
    if (!b || table == nullptr) return SERVER_FAILURE;
    // A table opened for its column descriptions is opened without its memo file.
    State().OpenMemoFiles = columns == nullptr ? 1 : 0;
    std::string file = FileName(b.get(), table);
    TableSlot slot;
    DATA4 *d = D4OPEN(CodeBase(), file.c_str());
    b->table = slot.Fill(d);
    if (d != nullptr) {
      b->counter = 0;
      b->count = D4NUM_FIELDS(d);
      b->fetchStarted = 0;
      if (columns != nullptr) *columns = DescribeColumns(d, count);
    }
    return ResultClearingError(d != nullptr);
  });
}

LONG WINAPI XBASESERV_EXPORT(SERVERVERSION)(void) {
  return win16::Guarded<LONG>(SERVER_LIBRARY_VERSION, [] { return LONG{SERVER_LIBRARY_VERSION}; });
}

INT16 WINAPI XBASESERV_EXPORT(SERVERFETCHROW)(HGLOBAL handle) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&]() -> INT16 {
    LockedBlock b(handle);
    if (!b) return SERVER_FAILURE;
    TableRef t = TableOf(b.get());
    if (t.data == nullptr) return SERVER_FAILURE;
    int32_t rc;
    if (b->fetchStarted != 0) {
      rc = D4SKIP(t.data, 1);
    } else {
      rc = D4TOP(t.data);
      b->fetchStarted = 1;
    }
    if (rc == r4eof) return SERVER_NO_MORE;
    if (rc < 0) return SERVER_FAILURE;
    if (rc == 0) b->counter = 0;
    return SERVER_SUCCESS;
  });
}

LONG WINAPI XBASESERV_EXPORT(SERVERGETNUMCOLUMN)(HGLOBAL handle, LONG column) {
  return win16::Guarded<LONG>(kNoValue, [&]() -> LONG {
    LockedBlock b(handle);
    FIELD4 *f = b ? ColumnField(b.get(), column) : nullptr;
    if (f == nullptr) return kNoValue;
    if (F4TYPE(f) != 'N') {
      Warn("Getting non-numeric field");
      return kNoValue;
    }
    return F4INT(f);
  });
}

INT16 WINAPI XBASESERV_EXPORT(SERVERGETSTRCOLUMN)(HGLOBAL handle, LONG column, LPSTR buffer, LONG) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&]() -> INT16 {
    LockedBlock b(handle);
    FIELD4 *f = b && buffer != nullptr ? ColumnField(b.get(), column) : nullptr;
    if (f == nullptr) return SERVER_FAILURE;
    switch (F4TYPE(f)) {
      case 'C':
      case 'M': {
        // The buffer holds the whole text (the field's width or the memo's
        // length, and the terminating zero); trailing blanks are not delivered.
        const char *text = M4STR(f);
        size_t n = std::strlen(text);
        while (n > 0 && text[n - 1] == ' ') --n;
        std::memcpy(buffer, text, n);
        buffer[n] = '\0';
        break;
      }
      case 'L':
        buffer[0] = static_cast<char>(F4CHAR(f));
        buffer[1] = '\0';
        break;
      default:
        Warn("Getting non-string/memo field to string");
        return SERVER_FAILURE;
    }
    return Result(true);
  });
}

LONG WINAPI XBASESERV_EXPORT(SERVERGETCOLUMNSIZE)(HGLOBAL handle, LONG column) {
  return win16::Guarded<LONG>(kNoValue, [&]() -> LONG {
    LockedBlock b(handle);
    FIELD4 *f = b ? ColumnField(b.get(), column) : nullptr;
    if (f == nullptr) return kNoValue;
    return F4TYPE(f) == 'M' ? static_cast<LONG>(M4LEN(f)) : F4LEN(f);
  });
}

INT16 WINAPI XBASESERV_EXPORT(SERVERNEXTCOL)(HGLOBAL handle) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&]() -> INT16 {
    LockedBlock b(handle);
    if (!b) return SERVER_FAILURE;
    TableRef t = TableOf(b.get());
    if (t.data == nullptr) return SERVER_FAILURE;
    INT16 result = b->counter >= b->count ? SERVER_NO_MORE : SERVER_SUCCESS;
    b->counter = Next(b->counter);
    return result;
  });
}

INT16 WINAPI XBASESERV_EXPORT(SERVERSETOVERWRITE)(INT16, INT16 overwrite_all) {
  return win16::Guarded<INT16>(overwrite_all, [&] {
    State().OverwriteAll = overwrite_all;
    return overwrite_all;
  });
}

HINSTANCE WINAPI XBASESERV_EXPORT(SET_RC_HANDLE)(HINSTANCE resources) {
  return win16::Guarded<HINSTANCE>(resources, [&] {
    State().resource_instance = resources;
    return resources;
  });
}
