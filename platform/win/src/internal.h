// Shared state of the Windows layer: the handle table, modules, tasks and the
// installed user. Internal to libwin16.
#pragma once
#include <win16.h>
#include <win16/guard.h>
#include <win16/module.h>
#include <win16/testing.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace win16 {

// What a handle stands for. A handle is refused when it is not live or names
// an object of another kind. Kinds from kFirstRegistered on belong to other
// platform libraries (win16/handles.h).
enum class Kind : uint16_t {
  Free = 0,
  Global,
  Module,
  Resource,  // HRSRC
  Window,
  Menu,
  Icon,
  Cursor,
  Bitmap,
  Accel,
  Task,
  DC,
  Font,
  Brush,
  Proc,  // a procedure's token
};
constexpr uint16_t kFirstRegistered = 0x100;

// One table of 16-bit handles shared by every kind. Values are handed out
// fresh, in rising order, until all are used; released ones then come back
// in the order they were released, so a stale handle keeps being refused
// for as long as possible. Values below 32 are never handed out: LoadLibrary
// and its kin return error codes there. The table does not own the objects.
class HandleTable {
 public:
  HandleTable();
  // 0 when every value is in use or the table cannot grow.
  HANDLE Add(Kind kind, void *object) noexcept;
  void *Get(HANDLE h, Kind kind) const noexcept;  // null when not live or not that kind
  Kind KindOf(HANDLE h) const noexcept;
  void Remove(HANDLE h) noexcept;
  size_t Live() const { return live_; }  // live handles of every kind
  // Calls f(handle, kind, object) for every live handle.
  template <class F>
  void ForEach(F &&f) const {
    for (size_t h = 0; h < slots_.size(); ++h)
      if (slots_[h].kind != Kind::Free) f(static_cast<HANDLE>(h), slots_[h].kind, slots_[h].object);
  }

  template <class T>
  T *As(HANDLE h, Kind kind) const { return static_cast<T *>(Get(h, kind)); }

 private:
  struct Slot {
    void *object = nullptr;
    Kind kind = Kind::Free;
    uint16_t next_free = 0;  // the next released value, 0 for none
  };
  std::vector<Slot> slots_;  // index == handle value
  uint16_t free_head_ = 0, free_tail_ = 0;  // released values, oldest first
  size_t live_ = 0;
};
HandleTable &Handles();

// ---- Modules ----
struct Module {
  std::string name;       // module name, upper case
  std::string file_name;  // full path of the library
  void *dl = nullptr;     // dlopen handle; null for a static module
  const QorvaModuleInfo *info = nullptr;
  HINSTANCE instance = 0;
  int usage = 0;
  std::vector<HINSTANCE> imports;  // modules bound for this one's imports
};
Module *ModuleOf(HINSTANCE instance);  // null when not a live module handle
// The resource directory of a module: null with count 0 for a bad handle.
const QorvaResource *ModuleResources(HINSTANCE instance, DWORD *count);
// Whether a directory is in the order module.h gives, each entry once, its
// names upper case: only such a directory can be searched.
bool SortedDirectory(const QorvaResource *resources, DWORD count);

// ---- Tasks ----
HTASK CurrentTask();

// ---- The user ----
const Win16User &User();

// ---- Global memory for the layer's own use (resources, templates) ----
// Allocates a block that holds a copy of bytes.
HGLOBAL GlobalFromBytes(UINT flags, const void *bytes, DWORD size);

// Takes back what a call made part-way, when the call fails or throws: the
// function runs at the end of the scope unless Keep() was called. The
// function must not need memory, as memory may be what ran out.
template <class F>
class Rollback {
 public:
  explicit Rollback(F undo) : undo_(std::move(undo)) {}
  ~Rollback() {
    if (!kept_) undo_();
  }
  Rollback(const Rollback &) = delete;
  Rollback &operator=(const Rollback &) = delete;
  void Keep() { kept_ = true; }

 private:
  F undo_;
  bool kept_ = false;
};

// Case-insensitive ASCII comparison, as resource and class names use.
int CompareNoCase(const char *a, const char *b);
std::string Upper(const char *s);

}  // namespace win16
