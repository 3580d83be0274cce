// Shared state of the Windows layer: the handle table, modules, tasks and the
// installed user. Internal to libwin16.
#pragma once
#include <win16.h>
#include <win16/module.h>
#include <win16/testing.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace win16 {

// What a handle stands for. A handle is refused when it is not live or names
// an object of another kind.
enum class Kind : uint8_t {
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
};

// One table of 16-bit handles shared by every kind. Freed slots go to the
// back of a FIFO and are reused last, so a stale handle keeps being refused
// for as long as possible.
class HandleTable {
 public:
  HandleTable();
  HANDLE Add(Kind kind, void *object);  // 0 when the table is full
  void *Get(HANDLE h, Kind kind) const;  // null when not live or not that kind
  Kind KindOf(HANDLE h) const;
  void Remove(HANDLE h);
  size_t Count(Kind kind) const;

  template <class T>
  T *As(HANDLE h, Kind kind) const { return static_cast<T *>(Get(h, kind)); }

 private:
  struct Slot {
    Kind kind = Kind::Free;
    void *object = nullptr;
  };
  std::vector<Slot> slots_;  // index == handle value; slots 0 to 31 unused
  std::vector<uint16_t> free_;
  size_t free_head_ = 0;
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
};
Module *ModuleOf(HINSTANCE instance);  // null when not a live module handle
// The resource directory of a module: null with count 0 for a bad handle.
const QorvaResource *ModuleResources(HINSTANCE instance, DWORD *count);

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
