// Menus: created empty or from 16-bit menu templates, edited by position or
// by command (searching popups depth first, as Windows does).
#include <algorithm>
#include <cstring>

#include <win16/resource_formats.h>

#include "menu_internal.h"
#include "state.h"

namespace win16 {
namespace {

constexpr UINT kItemFlags = MF_GRAYED | MF_DISABLED | MF_BITMAP | MF_CHECKED | MF_POPUP | MF_MENUBARBREAK |
                            MF_MENUBREAK | MF_OWNERDRAW | MF_SEPARATOR | MF_HELP;
// Popups nested deeper than this are not searched by command, and a template
// nesting them deeper is refused.
constexpr int kMaxDepth = 32;

struct Place {
  Menu *menu;
  size_t index;
};

bool FindByCommand(Menu *m, UINT id, Place &at, int depth) {
  if (depth > kMaxDepth) return false;
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem &item = m->items[i];
    if (item.flags & MF_POPUP) {
      Menu *sub = MenuOf(item.popup);
      if (sub && FindByCommand(sub, id, at, depth + 1)) return true;
    }
    if (item.id == id) {
      at = {m, i};
      return true;
    }
  }
  return false;
}

bool Locate(HMENU menu, UINT item, UINT flags, Place &at) {
  Menu *m = MenuOf(menu);
  if (!m) return false;
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return false;
    at = {m, item};
    return true;
  }
  return FindByCommand(m, item, at, 0);
}

// The item AppendMenu, InsertMenu and ModifyMenu describe. A popup must be a
// live menu other than the one it goes into.
bool MakeItem(HMENU into, UINT flags, UINT id, LPCSTR text, MenuItem &out) {
  out.flags = flags & kItemFlags;
  out.id = id;
  if (flags & MF_POPUP) {
    if (id == into || !MenuOf(id)) return false;
    out.popup = id;
  }
  if (flags & MF_SEPARATOR) return true;
  if (flags & (MF_BITMAP | MF_OWNERDRAW)) {
    out.data = static_cast<LPARAM>(reinterpret_cast<uintptr_t>(text));
  } else {
    out.text = text ? text : "";
  }
  return true;
}

HMENU NewMenu(bool popup) {
  auto m = std::make_unique<Menu>();
  m->is_popup = popup;
  return Own(Kind::Menu, std::move(m));
}

size_t MenusIn(const std::vector<res::MenuItem> &items) {
  size_t n = 0;
  for (const res::MenuItem &item : items)
    if (item.flags & MF_POPUP) n += 1 + MenusIn(item.items);
  return n;
}

// Fills menu with one level of a template; each popup gets a menu of its
// own, kept in made.
bool Build(HMENU menu, const std::vector<res::MenuItem> &items, std::vector<HMENU> &made) {
  Menu *m = MenuOf(menu);
  m->items.reserve(items.size());
  for (const res::MenuItem &t : items) {
    MenuItem item;
    item.flags = t.flags & kItemFlags & ~static_cast<UINT>(MF_BITMAP | MF_OWNERDRAW);
    item.id = t.id;
    item.text = t.text;
    if (t.flags & MF_POPUP) {
      HMENU popup = NewMenu(true);
      if (!popup) return false;
      made.push_back(popup);
      item.popup = item.id = popup;
      m->items.push_back(std::move(item));
      if (!Build(popup, t.items, made)) return false;
    } else {
      if (t.id == 0 && t.text.empty()) item.flags |= MF_SEPARATOR;
      m->items.push_back(std::move(item));
    }
  }
  return true;
}

HMENU FromTemplate(const BYTE *p, size_t size) {
  res::MenuTemplate t;
  if (!res::Decode(p, size, t) || t.version != 0) return 0;
  // Every menu made is kept, so that a failure part-way takes them all back
  // without needing memory.
  std::vector<HMENU> made;
  made.reserve(1 + MenusIn(t.items));
  Rollback undo([&] {
    for (HMENU h : made) ReleaseOwned(h);
  });
  HMENU menu = NewMenu(false);
  if (!menu) return 0;
  made.push_back(menu);
  if (!Build(menu, t.items, made)) return 0;
  undo.Keep();
  return menu;
}

}  // namespace

Menu *MenuOf(HMENU menu) { return Handles().As<Menu>(menu, Kind::Menu); }

}  // namespace win16

using namespace win16;

extern "C" {

HMENU WINAPI CreateMenu(void) {
  return Guarded<HMENU>(0, [&] { return NewMenu(false); });
}
HMENU WINAPI CreatePopupMenu(void) {
  return Guarded<HMENU>(0, [&] { return NewMenu(true); });
}

// Destroys the menu and every popup it owns. Needs no memory: the menus
// still to go are chained through the menus themselves.
BOOL WINAPI DestroyMenu(HMENU menu) {
  Menu *m = MenuOf(menu);
  if (!m) return FALSE;
  m->doomed = true;
  for (HMENU next = menu; next;) {
    HMENU h = next;
    Menu *cur = MenuOf(h);
    next = cur->next_doomed;
    for (const MenuItem &item : cur->items) {
      Menu *sub = MenuOf(item.popup);
      if (!sub || sub->doomed) continue;  // a popup owned twice goes once
      sub->doomed = true;
      sub->next_doomed = next;
      next = item.popup;
    }
    ReleaseOwned(h);
  }
  return TRUE;
}

BOOL WINAPI IsMenu(HMENU menu) { return MenuOf(menu) != nullptr; }

HMENU WINAPI LoadMenu(HINSTANCE instance, LPCSTR name) {
  return Guarded<HMENU>(0, [&]() -> HMENU {
    const QorvaResource *r = LookupResource(instance, name, RT_MENU);
    return r ? FromTemplate(r->data, r->size) : 0;
  });
}

// A template inside a global block is read no further than the block; any
// other is the caller's own and taken to be well formed.
HMENU WINAPI LoadMenuIndirect(LPCVOID menu_template) {
  return Guarded<HMENU>(0, [&]() -> HMENU {
    if (!menu_template) return 0;
    auto *p = static_cast<const BYTE *>(menu_template);
    size_t size = SIZE_MAX / 2;
    if (HGLOBAL block = LOWORD(GlobalHandle(p))) {
      auto *base = static_cast<const BYTE *>(GlobalLock(block));
      size = GlobalSize(block) - static_cast<size_t>(p - base);
      GlobalUnlock(block);
    }
    return FromTemplate(p, size);
  });
}

INT16 WINAPI GetMenuItemCount(HMENU menu) {
  Menu *m = MenuOf(menu);
  return m ? static_cast<INT16>(m->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU menu, INT16 pos) {
  Place at;
  if (pos < 0 || !Locate(menu, static_cast<UINT>(pos), MF_BYPOSITION, at)) return static_cast<UINT>(-1);
  const MenuItem &item = at.menu->items[at.index];
  return (item.flags & MF_POPUP) ? static_cast<UINT>(-1) : item.id;
}

HMENU WINAPI GetSubMenu(HMENU menu, INT16 pos) {
  Place at;
  if (pos < 0 || !Locate(menu, static_cast<UINT>(pos), MF_BYPOSITION, at)) return 0;
  return at.menu->items[at.index].popup;
}

INT16 WINAPI GetMenuString(HMENU menu, UINT item, LPSTR buffer, INT16 size, UINT flags) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  Place at;
  if (!Locate(menu, item, flags, at)) return 0;
  const std::string &text = at.menu->items[at.index].text;
  size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
  return static_cast<INT16>(n);
}

// A popup's state carries its item count in the high byte.
UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags) {
  Place at;
  if (!Locate(menu, item, flags, at)) return static_cast<UINT>(-1);
  const MenuItem &it = at.menu->items[at.index];
  if (!(it.flags & MF_POPUP)) return it.flags;
  Menu *sub = MenuOf(it.popup);
  UINT count = sub ? static_cast<UINT>(std::min<size_t>(sub->items.size(), 0xFF)) : 0;
  return static_cast<UINT>(count << 8 | (it.flags & 0xFF));
}

BOOL WINAPI AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR text) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL {
    Menu *m = MenuOf(menu);
    MenuItem item;
    if (!m || !MakeItem(menu, flags, id, text, item)) return FALSE;
    m->items.push_back(std::move(item));
    return TRUE;
  });
}

// By position, before item (a position past the end, or -1, appends); by
// command, before the item with that id, in whichever popup holds it.
BOOL WINAPI InsertMenu(HMENU menu, UINT item, UINT flags, UINT id, LPCSTR text) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL {
    Menu *m = MenuOf(menu);
    MenuItem made;
    if (!m || !MakeItem(menu, flags, id, text, made)) return FALSE;
    Place at{m, m->items.size()};
    if (flags & MF_BYPOSITION) {
      at.index = std::min<size_t>(item, m->items.size());
    } else if (!FindByCommand(m, item, at, 0)) {
      return FALSE;
    }
    at.menu->items.insert(at.menu->items.begin() + static_cast<std::ptrdiff_t>(at.index), std::move(made));
    return TRUE;
  });
}

// A popup the item opened is destroyed unless the new item keeps it.
BOOL WINAPI ModifyMenu(HMENU menu, UINT item, UINT flags, UINT id, LPCSTR text) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL {
    Place at;
    MenuItem made;
    if (!Locate(menu, item, flags, at) || !MakeItem(menu, flags, id, text, made)) return FALSE;
    HMENU old = at.menu->items[at.index].popup;
    at.menu->items[at.index] = std::move(made);
    if (old && old != at.menu->items[at.index].popup) DestroyMenu(old);
    return TRUE;
  });
}

BOOL WINAPI RemoveMenu(HMENU menu, UINT item, UINT flags) {
  Place at;
  if (!Locate(menu, item, flags, at)) return FALSE;
  at.menu->items.erase(at.menu->items.begin() + static_cast<std::ptrdiff_t>(at.index));
  return TRUE;
}

BOOL WINAPI DeleteMenu(HMENU menu, UINT item, UINT flags) {
  Place at;
  if (!Locate(menu, item, flags, at)) return FALSE;
  HMENU popup = at.menu->items[at.index].popup;
  at.menu->items.erase(at.menu->items.begin() + static_cast<std::ptrdiff_t>(at.index));
  if (popup) DestroyMenu(popup);
  return TRUE;
}

// Both return the previous state, or -1 when there is no such item.
BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  Place at;
  if (!Locate(menu, item, flags, at)) return -1;
  UINT &f = at.menu->items[at.index].flags;
  UINT previous = f & (MF_GRAYED | MF_DISABLED);
  f = (f & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(previous);
}

BOOL WINAPI CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  Place at;
  if (!Locate(menu, item, flags, at)) return -1;
  UINT &f = at.menu->items[at.index].flags;
  UINT previous = f & MF_CHECKED;
  f = (f & ~static_cast<UINT>(MF_CHECKED)) | (flags & MF_CHECKED);
  return static_cast<BOOL>(previous);
}

}  // extern "C"
