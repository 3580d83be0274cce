// Resources inside the layer: lookup in a module's directory, the handles
// kept per resource, and what icons, cursors and bitmaps were loaded from.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "internal.h"

namespace win16 {

// The directory entry of a module that a name and type select: integer ids,
// "#123" for id 123, or names compared without case. Null when none.
const QorvaResource *LookupResource(HINSTANCE instance, LPCSTR name, LPCSTR type);

// Objects the layer keeps behind handles (resource handles, menus,
// accelerator tables, pictures): each lives until its handle is released.
// The object is taken only when a handle is returned.
HANDLE AddOwned(Kind kind, void *object, void (*destroy)(void *));
template <class T>
HANDLE Own(Kind kind, std::unique_ptr<T> object) {
  HANDLE h = AddOwned(kind, object.get(), [](void *p) { delete static_cast<T *>(p); });
  if (h) object.release();
  return h;
}
// Releases the handle and frees its object.
void ReleaseOwned(HANDLE h);

// Handles the layer keeps one of per resource of a module (resource handles,
// accelerator tables, icons, cursors). Entries of modules that have been
// freed are dropped, with their objects, as the cache grows.
class ResourceHandles {
 public:
  HANDLE Get(HINSTANCE module, const QorvaResource *resource) const;
  void Put(HINSTANCE module, const QorvaResource *resource, HANDLE handle);
  void Forget(HANDLE handle);

 private:
  struct Entry {
    HANDLE handle;
    const QorvaModuleInfo *info;
  };
  void DropFreedModules();
  std::map<std::pair<HINSTANCE, const QorvaResource *>, Entry> entries_;
  size_t next_sweep_ = 64;
};

// Where an icon, cursor or bitmap came from, and its size.
struct Picture {
  HINSTANCE module = 0;  // 0 for the system's own icons and cursors
  WORD id = 0;           // the resource id when it was named by number
  std::string name;      // the resource name (upper case) when named by string
  WORD image = 0;        // the icon or cursor image taken from the group
  INT16 width = 0, height = 0;
  INT16 hot_x = 0, hot_y = 0;  // cursors
  WORD bit_count = 0;
};
// The record behind a live icon, cursor or bitmap handle; null otherwise.
const Picture *PictureOf(HANDLE picture);
// Releases a bitmap LoadBitmap gave; DeleteObject uses it.
bool DeleteBitmap(HBITMAP bitmap);

}  // namespace win16
