// Icons, cursors and bitmaps: records of what was loaded from where. An icon
// or cursor is loaded once per group resource, as on Windows, and takes the
// group's image closest to 32 by 32 pixels (the layer's icon and cursor
// size), the most colours first; instance 0 gives the system's own icons and
// cursors. Each LoadBitmap makes a new bitmap that the caller deletes.
#include <win16/resource_formats.h>

#include <cstdlib>

#include "state.h"

namespace win16 {
namespace {

constexpr int kPictureSize = 32;

ResourceHandles &Loaded(bool cursor) { return cursor ? State().cursors : State().icons; }

HANDLE Add(Kind kind, const Picture &picture) { return Own(kind, std::make_unique<Picture>(picture)); }

bool IsSystemId(WORD id, bool cursor) {
  if (id >= 32512 && id <= 32516) return true;
  return cursor && id >= 32640 && id <= 32645;
}

HANDLE System(LPCSTR name, bool cursor) {
  if (!IS_INTRESOURCE(name)) return 0;
  WORD id = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
  if (!IsSystemId(id, cursor)) return 0;
  std::map<WORD, HANDLE> &made = cursor ? State().system_cursors : State().system_icons;
  auto it = made.find(id);
  if (it != made.end()) return it->second;
  Picture p;
  p.id = id;
  p.width = p.height = kPictureSize;
  p.bit_count = cursor ? 1 : 4;
  HANDLE h = Add(cursor ? Kind::Cursor : Kind::Icon, p);
  if (!h) return 0;
  Rollback release([&] { ReleaseOwned(h); });
  made.emplace(id, h);
  release.Keep();
  return h;
}

// Picks the image of a group directory and checks it exists.
bool Choose(HINSTANCE instance, const QorvaResource &group, bool cursor, Picture &out) {
  res::GroupDirectory dir;
  if (!res::Decode(group.data, group.size, dir) || dir.reserved != 0 ||
      dir.type != (cursor ? res::kCursorGroup : res::kIconGroup) || dir.entries.empty())
    return false;
  int best_score = 0;
  for (size_t i = 0; i < dir.entries.size(); ++i) {
    const res::GroupEntry &e = dir.entries[i];
    // An icon's width or height of 0 stands for 256; a cursor's are words.
    int w = (e.width || cursor) ? e.width : 256, h = (e.height || cursor) ? e.height : 256;
    int score = std::abs(w - kPictureSize) + std::abs(h - kPictureSize);
    if (i == 0 || score < best_score || (score == best_score && e.bit_count > out.bit_count)) {
      best_score = score;
      out.width = static_cast<INT16>(w);
      out.height = static_cast<INT16>(h);
      out.bit_count = e.bit_count;
      out.image = e.id;
    }
  }
  const QorvaResource *image = LookupResource(instance, MAKEINTRESOURCE(out.image), cursor ? RT_CURSOR : RT_ICON);
  if (!image) return false;
  if (cursor) {
    res::CursorHotspot hot;
    if (!res::Decode(image->data, image->size, hot)) return false;
    out.hot_x = static_cast<INT16>(hot.x);
    out.hot_y = static_cast<INT16>(hot.y);
  }
  return true;
}

HANDLE LoadGroup(HINSTANCE instance, LPCSTR name, bool cursor) {
  if (instance == 0) return System(name, cursor);
  const QorvaResource *group = LookupResource(instance, name, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON);
  if (!group) return 0;
  if (HANDLE known = Loaded(cursor).Get(instance, group)) return known;
  Picture p;
  if (!Choose(instance, *group, cursor, p)) return 0;
  p.module = instance;
  p.id = group->name ? 0 : group->name_id;
  if (group->name) p.name = group->name;
  HANDLE h = Add(cursor ? Kind::Cursor : Kind::Icon, p);
  if (!h) return 0;
  Rollback release([&] { ReleaseOwned(h); });
  Loaded(cursor).Put(instance, group, h);
  release.Keep();
  return h;
}

// Icons and cursors of modules go; the system's stay.
BOOL Destroy(HANDLE h, bool cursor) {
  auto *p = Handles().As<Picture>(h, cursor ? Kind::Cursor : Kind::Icon);
  if (!p || p->module == 0) return FALSE;
  Loaded(cursor).Forget(h);
  ReleaseOwned(h);
  return TRUE;
}

}  // namespace

const Picture *PictureOf(HANDLE picture) {
  Kind k = Handles().KindOf(picture);
  if (k != Kind::Icon && k != Kind::Cursor && k != Kind::Bitmap) return nullptr;
  return Handles().As<Picture>(picture, k);
}

bool DeleteBitmap(HBITMAP bitmap) {
  if (!Handles().As<Picture>(bitmap, Kind::Bitmap)) return false;
  ReleaseOwned(bitmap);
  return true;
}

}  // namespace win16

using namespace win16;

extern "C" {

HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name) {
  return Guarded<HICON>(0, [&] { return LoadGroup(instance, name, false); });
}
HCURSOR WINAPI LoadCursor(HINSTANCE instance, LPCSTR name) {
  return Guarded<HCURSOR>(0, [&] { return LoadGroup(instance, name, true); });
}
BOOL WINAPI DestroyIcon(HICON icon) { return Destroy(icon, false); }
BOOL WINAPI DestroyCursor(HCURSOR cursor) { return Destroy(cursor, true); }

// The resource is a device-independent bitmap with a core or an info
// header.
HBITMAP WINAPI LoadBitmap(HINSTANCE instance, LPCSTR name) {
  return Guarded<HBITMAP>(0, [&]() -> HBITMAP {
    const QorvaResource *r = instance ? LookupResource(instance, name, RT_BITMAP) : nullptr;
    res::BitmapHeader header;
    if (!r || !res::Decode(r->data, r->size, header)) return 0;
    Picture p;
    if (header.size == res::kCoreHeaderSize) {
      p.width = static_cast<INT16>(header.width);
      p.height = static_cast<INT16>(header.height);
    } else if (header.size >= res::kInfoHeaderMinSize && header.size <= r->size) {
      int32_t w = header.width, h = header.height;
      if (w <= 0 || w > 0x7FFF || h == 0 || h < -0x7FFF || h > 0x7FFF) return 0;
      p.width = static_cast<INT16>(w);
      p.height = static_cast<INT16>(h < 0 ? -h : h);  // negative: stored top down
    } else {
      return 0;
    }
    p.bit_count = header.bit_count;
    p.module = instance;
    p.id = r->name ? 0 : r->name_id;
    if (r->name) p.name = r->name;
    return Add(Kind::Bitmap, p);
  });
}

BOOL WINAPI Win16PictureSource(HANDLE picture, HINSTANCE *module, LPCSTR *name) {
  const Picture *p = PictureOf(picture);
  if (!p) return FALSE;
  if (module) *module = p->module;
  if (name) *name = p->name.empty() ? MAKEINTRESOURCE(p->id) : p->name.c_str();
  return TRUE;
}

}  // extern "C"
