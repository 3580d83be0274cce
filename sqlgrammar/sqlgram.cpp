// SQLGRAM: joins the parser tables that a host lists into one locked block,
// writes each table's address into the host's variables, and hands out any
// resource of this library (the keyword tables among them) by name.
//
// Each table is described by an index resource: (part id, part length) word
// pairs ended by a part id of 0; the table is the first `length` bytes of each
// part in index order. Every resource is checked as it is found, loaded and
// locked, and every part must hold the length its index names; a load that
// cannot be completed leaves no block behind, every variable null and every
// handle slot 0, so a host never works from half a table.
#include <qorva/appres_ids.h>
#include <qorva/sqlgram.h>
#include <win16.h>
#include <win16/bytes.h>
#include <win16/guard.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

HINSTANCE module_instance = 0;
// The module holding the size box's strings (the host hands over APPRES).
HINSTANCE resource_module = 0;

constexpr HGLOBAL kNoBlock = 0;
constexpr HGLOBAL kNotLoaded = 0;
constexpr HRSRC kNotFound = 0;
// A list this long no longer fits the 16-bit offsets the tables were made
// for; the host is told, though every byte stays reachable here.
constexpr DWORD kOversizedList = 65535;
constexpr INT16 kStringSize = 128;
constexpr UINT kBlockFlags = GMEM_MOVEABLE | GMEM_ZEROINIT;

// An RCDATA resource of this library, found, loaded and locked for as long as
// the object lives.
class LockedResource {
 public:
  explicit LockedResource(WORD id) {
    HRSRC found = FindResource(module_instance, MAKEINTRESOURCE(id), RT_RCDATA);
    if (!found) return;
    handle_ = LoadResource(module_instance, found);
    if (!handle_) return;
    data_ = static_cast<const uint8_t *>(LockResource(handle_));
    size_ = data_ ? SizeofResource(module_instance, found) : 0;
  }
  LockedResource(const LockedResource &) = delete;
  LockedResource &operator=(const LockedResource &) = delete;
  ~LockedResource() {
    if (!handle_) return;
    if (data_) UnlockResource(handle_);
    FreeResource(handle_);
  }

  explicit operator bool() const { return data_ != nullptr; }
  const uint8_t *data() const { return data_; }
  DWORD size() const { return size_; }

 private:
  HGLOBAL handle_ = 0;
  const uint8_t *data_ = nullptr;
  DWORD size_ = 0;
};

// The table block while it is being filled; freed unless released.
class TableBlock {
 public:
  TableBlock() : handle_(GlobalAlloc(kBlockFlags, 1)) {}
  TableBlock(const TableBlock &) = delete;
  TableBlock &operator=(const TableBlock &) = delete;
  ~TableBlock() {
    if (handle_) GlobalFree(handle_);
  }

  explicit operator bool() const { return handle_ != 0; }

  // Grows the block to `size` bytes, keeping its contents and zero-filling
  // the new ones.
  bool Grow(DWORD size) {
    HGLOBAL grown = GlobalReAlloc(handle_, size, kBlockFlags);
    if (!grown) return false;
    handle_ = grown;
    return true;
  }

  bool CopyTo(DWORD offset, const uint8_t *bytes, DWORD count) {
    auto *base = static_cast<uint8_t *>(GlobalLock(handle_));
    if (!base) return false;
    if (count) std::memcpy(base + offset, bytes, count);
    GlobalUnlock(handle_);
    return true;
  }

  HGLOBAL Release() { return std::exchange(handle_, 0); }

 private:
  HGLOBAL handle_;
};

// Appends the table of index resource `index_id` to the block at `offset`;
// the table's length, or -1 when a resource is missing or short or the block
// cannot grow.
long AppendTable(WORD index_id, TableBlock &block, DWORD offset) {
  LockedResource index(index_id);
  if (!index) return -1;
  win16::ByteReader pairs(index.data(), index.size());
  DWORD length = 0;
  for (;;) {
    WORD part_id = pairs.U16();
    if (!pairs.ok()) return -1;
    if (part_id == 0) return static_cast<long>(length);
    WORD part_length = pairs.U16();
    if (!pairs.ok()) return -1;
    LockedResource part(part_id);
    if (!part || part.size() < part_length) return -1;
    if (!block.Grow(offset + length + part_length)) return -1;
    if (!block.CopyTo(offset + length, part.data(), part_length)) return -1;
    length += part_length;
  }
}

// What a failed load leaves: no variable pointing anywhere, no handle.
void ClearList(GrammarTableEntry *list) {
  GrammarTableEntry *e = list;
  for (; e->resource_id != 0; ++e) {
    if (e->table) *e->table = nullptr;
    e->block_handle = 0;
  }
  e->block_handle = 0;
}

// Loads every table of the list into one block and points the host's
// variables into it; false (with the block freed) when any table fails.
bool LoadList(GrammarTableEntry *list, DWORD &total) {
  TableBlock block;
  if (!block) return false;
  std::vector<DWORD> offsets;
  total = 0;
  for (const GrammarTableEntry *e = list; e->resource_id != 0; ++e) {
    long length = AppendTable(LOWORD(e->resource_id), block, total);
    if (length < 0) return false;
    offsets.push_back(total);
    total += static_cast<DWORD>(length);
  }
  HGLOBAL handle = block.Release();
  const auto *base = static_cast<const uint8_t *>(GlobalLock(handle));  // held until the discard call
  if (!base) {
    GlobalFree(handle);
    return false;
  }
  size_t i = 0;
  for (GrammarTableEntry *e = list; e->resource_id != 0; ++e, ++i) {
    if (e->table) *e->table = reinterpret_cast<const INT16 *>(base + offsets[i]);
    e->block_handle = 0;
  }
  list[i].block_handle = 0;
  list->block_handle = handle;
  return true;
}

void ShowOversizedBox() {
  char text[kStringSize];
  char caption[kStringSize];
  LoadString(resource_module, IDS_PARSER_TABLE_TOO_BIG, text, kStringSize);
  LoadString(resource_module, IDS_INTERNAL_ERROR, caption, kStringSize);
  MessageBox(0, text, caption, MB_SYSTEMMODAL);
}

void Load(GrammarTableEntry *list) {
  if (!list) return;
  DWORD total = 0;
  // Whatever stops the load, out of memory included, the list is cleared.
  if (!win16::Guarded(false, [&] { return LoadList(list, total); })) {
    ClearList(list);
    return;
  }
  // The box comes after the load, which stands whatever becomes of the box.
  if (total >= kOversizedList) ShowOversizedBox();
}

}  // namespace

extern "C" {

INT16 WINAPI LibMain(HINSTANCE instance, WORD /*data_segment*/, WORD /*heap_size*/, LPSTR /*command_line*/) {
  module_instance = instance;
  return 1;
}

void WINAPI SQLTAB_LOAD_RESOURCES(GrammarTableEntry *list) {
  win16::Guarded([&] { Load(list); });
}

HGLOBAL WINAPI SQLTAB_DISCARD_RESOURCES(GrammarTableEntry *list) {
  HGLOBAL block = list ? list->block_handle : kNoBlock;
  return win16::Guarded(block, [&] {
    GlobalUnlock(block);
    return GlobalFree(block);
  });
}

HGLOBAL WINAPI SQLTAB_LOADRESOURCE(HINSTANCE /*instance*/, HRSRC resource) {
  return win16::Guarded(kNotLoaded, [&] { return LoadResource(module_instance, resource); });
}

HRSRC WINAPI SQLTAB_FINDRESOURCE(HINSTANCE /*instance*/, LPCSTR name, LPCSTR type) {
  return win16::Guarded(kNotFound, [&] { return FindResource(module_instance, name, type); });
}

DWORD WINAPI SQLTAB_VERSION(void) {
  return win16::Guarded(DWORD{SQLTAB_VERSION_VALUE}, [] { return DWORD{SQLTAB_VERSION_VALUE}; });
}

HINSTANCE WINAPI SQLGRAM_SET_RC_HANDLE(HINSTANCE module) {
  return win16::Guarded(module, [&] {
    resource_module = module;
    return module;
  });
}

}  // extern "C"
