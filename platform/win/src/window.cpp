// Window classes and windows: registration and lookup under instances,
// creation and destruction, the window tree, enumeration and the window's
// words, text and procedure.
#include <algorithm>
#include <cstring>
#include <utility>

#include <win16/bytes.h>

#include "state.h"

namespace win16 {
namespace {

std::vector<std::unique_ptr<Class>> &Classes() { return State().classes; }

bool NameIs(const Class &c, LPCSTR name) {
  if (IS_INTRESOURCE(name)) return c.atom != 0 && c.atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
  return CompareNoCase(c.name.c_str(), name) == 0;
}

// Local classes of the instance, then global classes, then the system's.
Class *FindClass(HINSTANCE instance, LPCSTR name) {
  if (!name) return nullptr;
  for (int pass = 0; pass < 3; ++pass)
    for (auto &c : Classes()) {
      bool fits = pass == 0 ? (!c->system && !c->global && c->wc.hInstance == instance)
                : pass == 1 ? (!c->system && c->global)
                            : c->system;
      if (fits && NameIs(*c, name)) return c.get();
    }
  return nullptr;
}

Class *FindRegistered(HINSTANCE instance, LPCSTR name, bool global) {
  for (auto &c : Classes())
    if (!c->system && c->global == global && (global || c->wc.hInstance == instance) && NameIs(*c, name)) return c.get();
  return nullptr;
}

void Unlink(Window *w) {
  if (!w->parent) return;
  auto &kids = w->parent->children;
  kids.erase(std::remove(kids.begin(), kids.end(), w), kids.end());
}

void Link(Window *w, Window *parent) {
  w->parent = parent;
  auto &kids = parent->children;
  if (parent != Desktop()) {
    kids.push_back(w);  // controls keep their creation order, which is the tab order
    return;
  }
  // New top-level windows go on top, below the topmost ones unless topmost too.
  auto at = kids.begin();
  if (!(w->ex_style & WS_EX_TOPMOST))
    while (at != kids.end() && ((*at)->ex_style & WS_EX_TOPMOST)) ++at;
  kids.insert(at, w);
}

std::vector<HWND> Snapshot(const std::vector<Window *> &v) {
  std::vector<HWND> out;
  out.reserve(v.size());
  for (Window *w : v) out.push_back(w->handle);
  return out;
}

void CollectDescendants(const Window *w, std::vector<HWND> &out) {
  for (Window *c : w->children) {
    out.push_back(c->handle);
    CollectDescendants(c, out);
  }
}

// The first child of w that f accepts; children come and go while the
// procedures run, so lists are walked afresh rather than copied, and
// destruction needs no memory.
template <class F>
Window *FirstChild(const Window *w, F &&f) {
  for (Window *c : w->children)
    if (f(c)) return c;
  return nullptr;
}

// WM_DESTROY goes to a window before its children.
void SendDestroy(HWND h) {
  Window *w = Win(h);
  if (!w) return;
  w->destroying = true;
  w->style &= ~WS_VISIBLE;
  SendMessage(h, WM_DESTROY, 0, 0);
  while ((w = Win(h))) {
    Window *c = FirstChild(w, [](const Window *c) { return !c->destroying; });
    if (!c) break;
    SendDestroy(c->handle);
  }
}

// Frees the children, then the window itself after its WM_NCDESTROY.
void FreeTree(HWND h) {
  Window *w = Win(h);
  if (!w) return;
  w->destroying = true;
  auto free_children = [h] {
    for (Window *p; (p = Win(h)) && !p->children.empty();) FreeTree(p->children.front()->handle);
  };
  free_children();
  SendMessage(h, WM_NCDESTROY, 0, 0);
  free_children();  // made during WM_NCDESTROY
  w = Win(h);
  if (!w) return;
  ForgetWindow(w);
  KillTimersOf(h);
  DropMessagesOf(h);
  if (!(w->style & WS_CHILD)) {
    if (w->menu && IsMenu(w->menu)) DestroyMenu(w->menu);
    if (w->system_menu && IsMenu(w->system_menu)) DestroyMenu(w->system_menu);
  }
  if (w->dialog && w->dialog->owns_font) {
    DeleteObject(w->dialog->font);
    w->dialog->owns_font = false;
  }
  Unlink(w);
  w->parent = nullptr;
  w->children.clear();
  Handles().Remove(h);
  --w->cls->windows;
  Bury(w);
}

bool Destroyable(const Window *w) { return w && w != Desktop() && !w->destroying; }

// The window's extra bytes hold 16-bit words and 32-bit longs, little-endian.
bool InExtra(const Window *w, INT16 index, int size) {
  return index >= 0 && index + size <= static_cast<int>(w->extra.size());
}

LONG ReadExtra(const Window *w, INT16 index, int size) {
  if (!InExtra(w, index, size)) return 0;
  const BYTE *p = w->extra.data() + index;
  return size == 2 ? GetU16(p) : GetI32(p);
}

LONG WriteExtra(Window *w, INT16 index, int size, DWORD value) {
  if (!InExtra(w, index, size)) return 0;
  LONG old = ReadExtra(w, index, size);
  BYTE *p = w->extra.data() + index;
  if (size == 2) PutU16(p, static_cast<WORD>(value));
  else PutU32(p, value);
  return old;
}

void CopyText(const std::string &s, LPSTR buffer, INT16 size, INT16 *copied) {
  *copied = 0;
  if (!buffer || size <= 0) return;
  size_t n = std::min<size_t>(s.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, s.data(), n);
  buffer[n] = 0;
  *copied = static_cast<INT16>(n);
}

}  // namespace

Window *Win(HWND h) { return Handles().As<Window>(h, Kind::Window); }

std::vector<std::unique_ptr<Class>> SystemClasses() {
  struct System {
    const char *name;
    WNDPROC proc;
    INT16 extra;
  };
  const System system[] = {
      {"Button", ButtonProc, 0},       {"Edit", EditProc, 0},          {"Static", StaticProc, 0},
      {"ListBox", ListBoxProc, 0},     {"ComboBox", ComboBoxProc, 0},  {"ScrollBar", DefWindowProc, 0},
      {"#32770", DefDlgProc, DLGWINDOWEXTRA}, {"#32769", DefWindowProc, 0},
  };
  std::vector<std::unique_ptr<Class>> v;
  for (const System &s : system) {
    auto c = std::make_unique<Class>();
    c->name = s.name;
    c->wc = {CS_GLOBALCLASS, s.proc, 0, s.extra, 0, 0, 0, 0, nullptr, c->name.c_str()};
    c->system = true;
    v.push_back(std::move(c));
  }
  return v;
}

Window *Desktop() {
  Window *desktop = State().desktop;
  desktop->rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return desktop;
}

bool IsDescendant(const Window *ancestor, const Window *w) {
  for (; w; w = w->parent)
    if (w == ancestor) return true;
  return false;
}

Window *TopLevelOf(Window *w) {
  Window *desk = Desktop();
  while (w && w->parent && w->parent != desk) w = w->parent;
  return w;
}

bool IsClass(const Window *w, const char *system_name) {
  return w && w->cls->system && CompareNoCase(w->cls->name.c_str(), system_name) == 0;
}

void NotifyParent(HWND h, WORD code) {
  Window *w = Win(h);
  if (!w || !(w->style & WS_CHILD) || !w->parent) return;
  SendMessage(w->parent->handle, WM_COMMAND, w->id, MAKELPARAM(h, code));
}

HWND CreateWindowInternal(DWORD ex_style, LPCSTR class_name, LPCSTR text, DWORD style, INT16 x, INT16 y, INT16 cx,
                          INT16 cy, HWND parent_h, HMENU menu_or_id, HINSTANCE instance, LPVOID param,
                          std::shared_ptr<DialogState> dialog) {
  Window *parent = nullptr;
  if (parent_h && !(parent = Win(parent_h))) return 0;
  bool child = style & WS_CHILD;
  if (child && !parent) return 0;
  if (!child && menu_or_id && Handles().KindOf(menu_or_id) != Kind::Menu) return 0;
  Class *cls = FindClass(instance, class_name);
  if (!cls) return 0;
  if (x == CW_USEDEFAULT) x = y = 0;
  if (cx == CW_USEDEFAULT) {
    cx = child ? 0 : Clamp16(GetSystemMetrics(SM_CXSCREEN) * 3 / 4);
    cy = child ? 0 : Clamp16(GetSystemMetrics(SM_CYSCREEN) * 3 / 4);
  }
  cx = std::max<INT16>(cx, 0);
  cy = std::max<INT16>(cy, 0);

  auto made = std::make_unique<Window>();
  Window *w = made.get();
  w->cls = cls;
  w->style = style & ~WS_VISIBLE;
  w->ex_style = ex_style;
  w->rect = {x, y, Clamp16(x + cx), Clamp16(y + cy)};
  w->task = CurrentTask();
  w->instance = instance;
  w->proc = cls->wc.lpfnWndProc;
  size_t extra = static_cast<size_t>(std::max<int>(cls->wc.cbWndExtra, 0));
  if (dialog) extra = std::max<size_t>(extra, DLGWINDOWEXTRA);
  w->extra.assign(extra, 0);
  w->dialog = std::move(dialog);
  if (child) {
    w->id = menu_or_id;
  } else {
    w->menu = menu_or_id;
    if (parent && parent != Desktop()) w->owner = TopLevelOf(parent)->handle;
  }
  Window *into = child ? parent : Desktop();
  into->children.reserve(into->children.size() + 1);  // so that linking it cannot fail
  HWND h = Handles().Add(Kind::Window, w);
  if (!h) return 0;
  made.release();
  w->handle = h;
  ++cls->windows;
  Link(w, into);

  CREATESTRUCT cs{param, instance, menu_or_id, parent_h, cy, cx, y, x, static_cast<LONG>(style), text,
                  class_name, ex_style};
  if (!SendMessage(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (Win(h)) FreeTree(h);
    return 0;
  }
  if (!Win(h)) return 0;
  if (SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(h);
    return 0;
  }
  if (!(w = Win(h))) return 0;
  RECT client;
  GetClientRect(h, &client);
  SendMessage(h, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
  if (!(w = Win(h))) return 0;
  RECT cr = ClientScreenRect(w);
  POINT origin{cr.left, cr.top};
  if (child) ScreenToClient(parent_h, &origin);
  SendMessage(h, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  if ((style & WS_VISIBLE) && Win(h)) ShowWindow(h, SW_SHOW);
  return Win(h) ? h : 0;
}

}  // namespace win16

using namespace win16;

extern "C" {

// ---- Classes ----

namespace {
ATOM RegisterClassBody(const WNDCLASS *wc) {
  ATOM &next_atom = State().next_atom;
  if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !*wc->lpszClassName || !wc->lpfnWndProc ||
      wc->cbClsExtra < 0 || wc->cbWndExtra < 0)
    return 0;
  bool global = wc->style & CS_GLOBALCLASS;
  if (FindRegistered(wc->hInstance, wc->lpszClassName, global)) return 0;
  auto c = std::make_unique<Class>();
  c->wc = *wc;
  c->name = wc->lpszClassName;
  c->wc.lpszClassName = c->name.c_str();
  if (!IS_INTRESOURCE(wc->lpszMenuName)) {
    c->menu_name = wc->lpszMenuName;
    c->wc.lpszMenuName = c->menu_name.c_str();
  }
  c->global = global;
  c->atom = next_atom++;
  if (next_atom == 0) next_atom = 0xC000;
  ATOM atom = c->atom;
  Classes().push_back(std::move(c));
  return atom;
}
}  // namespace

ATOM WINAPI RegisterClass(const WNDCLASS *wc) {
  return Guarded<ATOM>(0, [&] { return RegisterClassBody(wc); });
}

BOOL WINAPI UnregisterClass(LPCSTR class_name, HINSTANCE instance) {
  if (!class_name) return FALSE;
  Class *c = FindRegistered(instance, class_name, false);
  if (!c) {
    c = FindRegistered(instance, class_name, true);
    if (c && c->wc.hInstance != instance) c = nullptr;
  }
  if (!c || c->windows > 0) return FALSE;
  auto &all = Classes();
  all.erase(std::find_if(all.begin(), all.end(), [c](const auto &p) { return p.get() == c; }));
  return TRUE;
}

BOOL WINAPI GetClassInfo(HINSTANCE instance, LPCSTR class_name, LPWNDCLASS wc) {
  Class *c = FindClass(instance, class_name);
  if (!c || !wc) return FALSE;
  *wc = c->wc;
  return TRUE;
}

INT16 WINAPI GetClassName(HWND wnd, LPSTR buffer, INT16 size) {
  Window *w = Win(wnd);
  INT16 n = 0;
  if (w) CopyText(w->cls->name, buffer, size, &n);
  return n;
}

// ---- Creation and destruction ----

HWND WINAPI CreateWindow(LPCSTR class_name, LPCSTR text, DWORD style, INT16 x, INT16 y, INT16 cx, INT16 cy,
                         HWND parent, HMENU menu_or_id, HINSTANCE instance, LPVOID param) {
  return Guarded<HWND>(0, [&]() -> HWND {
    return CreateWindowInternal(0, class_name, text, style, x, y, cx, cy, parent, menu_or_id, instance, param, nullptr);
  });
}

HWND WINAPI CreateWindowEx(DWORD ex_style, LPCSTR class_name, LPCSTR text, DWORD style, INT16 x, INT16 y, INT16 cx,
                           INT16 cy, HWND parent, HMENU menu_or_id, HINSTANCE instance, LPVOID param) {
  return Guarded<HWND>(0, [&]() -> HWND {
    return CreateWindowInternal(ex_style, class_name, text, style, x, y, cx, cy, parent, menu_or_id, instance, param,
                                nullptr);
  });
}

BOOL WINAPI DestroyWindow(HWND wnd) {
  Window *w = Win(wnd);
  if (!Destroyable(w)) return FALSE;
  bool was_active = GetActiveWindow() == wnd;
  HWND owner = w->owner;
  // Windows owned by this one go first.
  while (Window *t = FirstChild(Desktop(), [wnd](const Window *t) { return t->owner == wnd && !t->destroying; }))
    if (!DestroyWindow(t->handle)) break;
  if (!Destroyable(Win(wnd))) return FALSE;
  ForgetWindow(Win(wnd));
  SendDestroy(wnd);
  FreeTree(wnd);
  if (was_active && owner) {
    Window *o = Win(owner);
    if (o && !(o->style & WS_DISABLED) && IsWindowVisible(owner)) SetActiveWindow(owner);
  }
  return TRUE;
}

BOOL WINAPI IsWindow(HWND wnd) { return Win(wnd) != nullptr; }

// ---- The tree ----

BOOL WINAPI IsChild(HWND parent, HWND wnd) {
  Window *p = Win(parent), *w = Win(wnd);
  if (!p || !w) return FALSE;
  for (; w && (w->style & WS_CHILD); w = w->parent)
    if (w->parent == p) return TRUE;
  return FALSE;
}

HWND WINAPI GetParent(HWND wnd) {
  Window *w = Win(wnd);
  if (!w || w == Desktop()) return 0;
  if (w->style & WS_CHILD) return w->parent ? w->parent->handle : 0;
  return w->owner;
}

HWND WINAPI SetParent(HWND wnd, HWND parent) {
  Window *w = Win(wnd);
  Window *p = parent ? Win(parent) : Desktop();
  if (!Destroyable(w) || !p || IsDescendant(w, p)) return 0;
  HWND old = w->parent->handle;
  if (p == w->parent) return old;
  if (!Guarded(false, [&] {
        p->children.reserve(p->children.size() + 1);  // so that it is never left out of the tree
        return true;
      }))
    return 0;
  Unlink(w);
  Link(w, p);
  return old;
}

HWND WINAPI GetWindow(HWND wnd, UINT relation) {
  Window *w = Win(wnd);
  if (!w) return 0;
  if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front()->handle;
  if (relation == GW_OWNER) return (w->style & WS_CHILD) ? 0 : w->owner;
  if (!w->parent) return 0;
  const auto &sib = w->parent->children;
  auto it = std::find(sib.begin(), sib.end(), w);
  switch (relation) {
    case GW_HWNDFIRST: return sib.front()->handle;
    case GW_HWNDLAST: return sib.back()->handle;
    case GW_HWNDNEXT: return (it + 1) == sib.end() ? 0 : (*(it + 1))->handle;
    case GW_HWNDPREV: return it == sib.begin() ? 0 : (*(it - 1))->handle;
    default: return 0;
  }
}

HWND WINAPI GetDesktopWindow(void) { return Desktop()->handle; }

HWND WINAPI FindWindow(LPCSTR class_name, LPCSTR text) {
  for (Window *w : Desktop()->children) {
    if (class_name && !NameIs(*w->cls, class_name)) continue;
    if (text && CompareNoCase(w->text.c_str(), text) != 0) continue;
    return w->handle;
  }
  return 0;
}

HTASK WINAPI GetWindowTask(HWND wnd) {
  Window *w = Win(wnd);
  return w ? w->task : 0;
}

BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM lp) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL {
    if (!proc) return FALSE;
    for (HWND h : Snapshot(Desktop()->children)) {
      if (!Win(h)) continue;
      CallScope scope;
      if (!proc(h, lp)) return FALSE;
    }
    return TRUE;
  });
}

BOOL WINAPI EnumTaskWindows(HTASK task, WNDENUMPROC proc, LPARAM lp) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL {
    if (!proc || Handles().KindOf(task) != Kind::Task) return FALSE;
    for (HWND h : Snapshot(Desktop()->children)) {
      Window *w = Win(h);
      if (!w || w->task != task) continue;
      CallScope scope;
      if (!proc(h, lp)) return FALSE;
    }
    return TRUE;
  });
}

BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lp) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL {
    Window *p = Win(parent);
    if (!p || !proc) return FALSE;
    std::vector<HWND> all;
    CollectDescendants(p, all);
    for (HWND h : all) {
      if (!Win(h)) continue;
      CallScope scope;
      if (!proc(h, lp)) return FALSE;
    }
    return TRUE;
  });
}

// ---- Text ----

void WINAPI SetWindowText(HWND wnd, LPCSTR text) { SendMessage(wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }

INT16 WINAPI GetWindowText(HWND wnd, LPSTR buffer, INT16 size) {
  if (!buffer || size <= 0 || !Win(wnd)) return 0;
  buffer[0] = 0;
  return static_cast<INT16>(SendMessage(wnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

INT16 WINAPI GetWindowTextLength(HWND wnd) { return static_cast<INT16>(SendMessage(wnd, WM_GETTEXTLENGTH, 0, 0)); }

// ---- Words, procedure and data ----

LONG WINAPI GetWindowLong(HWND wnd, INT16 index) {
  Window *w = Win(wnd);
  if (!w) return 0;
  if (index == GWL_STYLE) return static_cast<LONG>(w->style);
  if (index == GWL_EXSTYLE) return static_cast<LONG>(w->ex_style);
  return ReadExtra(w, index, 4);
}

LONG WINAPI SetWindowLong(HWND wnd, INT16 index, LONG value) {
  Window *w = Win(wnd);
  if (!w) return 0;
  if (index == GWL_STYLE) return static_cast<LONG>(std::exchange(w->style, static_cast<DWORD>(value)));
  if (index == GWL_EXSTYLE) return static_cast<LONG>(std::exchange(w->ex_style, static_cast<DWORD>(value)));
  return WriteExtra(w, index, 4, static_cast<DWORD>(value));
}

WORD WINAPI GetWindowWord(HWND wnd, INT16 index) {
  Window *w = Win(wnd);
  if (!w) return 0;
  switch (index) {
    case GWW_ID: return w->id;
    case GWW_HINSTANCE: return w->instance;
    case GWW_HWNDPARENT: return GetParent(wnd);
    default: return static_cast<WORD>(ReadExtra(w, index, 2));
  }
}

WORD WINAPI SetWindowWord(HWND wnd, INT16 index, WORD value) {
  Window *w = Win(wnd);
  if (!w) return 0;
  switch (index) {
    case GWW_ID: return std::exchange(w->id, value);
    case GWW_HINSTANCE: return std::exchange(w->instance, value);
    case GWW_HWNDPARENT:
      // Changes the owner of a top-level window; a child moves with SetParent.
      if ((w->style & WS_CHILD) || (value && !Win(value))) return 0;
      return std::exchange(w->owner, value ? TopLevelOf(Win(value))->handle : 0);
    default: return static_cast<WORD>(WriteExtra(w, index, 2, value));
  }
}

WNDPROC WINAPI Win16GetWindowProc(HWND wnd) {
  Window *w = Win(wnd);
  return w ? w->proc : nullptr;
}

WNDPROC WINAPI Win16SetWindowProc(HWND wnd, WNDPROC proc) {
  Window *w = Win(wnd);
  return (w && proc) ? std::exchange(w->proc, proc) : nullptr;
}

LPARAM WINAPI Win16GetWindowData(HWND wnd) {
  Window *w = Win(wnd);
  return w ? w->data : 0;
}

LPARAM WINAPI Win16SetWindowData(HWND wnd, LPARAM value) {
  Window *w = Win(wnd);
  return w ? std::exchange(w->data, value) : 0;
}

// ---- Menus of windows ----

HMENU WINAPI GetMenu(HWND wnd) {
  Window *w = Win(wnd);
  return (w && !(w->style & WS_CHILD)) ? w->menu : 0;
}

BOOL WINAPI SetMenu(HWND wnd, HMENU menu) {
  Window *w = Win(wnd);
  if (!w || (w->style & WS_CHILD) || (menu && Handles().KindOf(menu) != Kind::Menu)) return FALSE;
  w->menu = menu;
  return TRUE;
}

HMENU WINAPI GetSystemMenu(HWND wnd, BOOL revert) {
  return Guarded<HMENU>(0, [&]() -> HMENU {
    Window *w = Win(wnd);
    if (!w || !(w->style & WS_SYSMENU)) return 0;
    if (revert) {
      if (w->system_menu && IsMenu(w->system_menu)) DestroyMenu(w->system_menu);
      w->system_menu = 0;
      return 0;
    }
    if (w->system_menu && IsMenu(w->system_menu)) return w->system_menu;
    HMENU m = CreatePopupMenu();
    if (!m) return 0;
    Rollback destroy([&] { DestroyMenu(m); });
    const struct {
      UINT flags;
      UINT id;
      const char *text;
    } items[] = {{MF_STRING, SC_RESTORE, "&Restore"},   {MF_STRING, SC_MOVE, "&Move"},
                 {MF_STRING, SC_SIZE, "&Size"},         {MF_STRING, SC_MINIMIZE, "Mi&nimize"},
                 {MF_STRING, SC_MAXIMIZE, "Ma&ximize"}, {MF_SEPARATOR, 0, nullptr},
                 {MF_STRING, SC_CLOSE, "&Close\tAlt+F4"}};
    for (const auto &item : items)
      if (!AppendMenu(m, item.flags, item.id, item.text)) return 0;
    w = Win(wnd);
    if (!w) return 0;
    destroy.Keep();
    w->system_menu = m;
    return m;
  });
}

}  // extern "C"
