// Window geometry: frames and client areas by style, moving and sizing,
// z-order, coordinate mapping and the window under a point.
#include <algorithm>

#include "window_internal.h"

namespace win16 {
namespace {

void SetRectChecked(Window *w, HWND h, const RECT &r) {
  bool moved = r.left != w->rect.left || r.top != w->rect.top;
  bool sized = (r.right - r.left) != (w->rect.right - w->rect.left) || (r.bottom - r.top) != (w->rect.bottom - w->rect.top);
  w->rect = r;
  if (sized) {
    RECT client;
    GetClientRect(h, &client);
    SendMessage(h, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
  }
  if (moved && (w = Win(h))) {
    RECT cr = ClientScreenRect(w);
    POINT origin{cr.left, cr.top};
    if ((w->style & WS_CHILD) && w->parent) ScreenToClient(w->parent->handle, &origin);
    SendMessage(h, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  }
}

// The topmost visible window under a screen point, descending into the
// children of the window whose client area holds it.
Window *Under(Window *parent, POINT pt) {
  for (Window *c : parent->children) {
    if (!(c->style & WS_VISIBLE)) continue;
    RECT outer = ScreenRect(c);
    if (!PtInRect(&outer, pt)) continue;
    RECT client = ClientScreenRect(c);
    if (PtInRect(&client, pt))
      if (Window *sub = Under(c, pt)) return sub;
    return c;
  }
  return nullptr;
}

}  // namespace

INT16 Clamp16(long v) { return static_cast<INT16>(std::clamp<long>(v, -32768, 32767)); }

NcParts NonClient(DWORD style, DWORD ex_style, bool has_menu, bool scroll_bars) {
  NcParts p;
  if (style & WS_THICKFRAME) {
    p.fx = GetSystemMetrics(SM_CXFRAME);
    p.fy = GetSystemMetrics(SM_CYFRAME);
  } else if ((style & WS_DLGFRAME) || (ex_style & WS_EX_DLGMODALFRAME)) {
    p.fx = GetSystemMetrics(SM_CXDLGFRAME);
    p.fy = GetSystemMetrics(SM_CYDLGFRAME);
  } else if (style & WS_BORDER) {
    p.fx = GetSystemMetrics(SM_CXBORDER);
    p.fy = GetSystemMetrics(SM_CYBORDER);
  }
  if ((style & WS_CAPTION) == WS_CAPTION) p.caption = GetSystemMetrics(SM_CYCAPTION);
  if (has_menu && !(style & WS_CHILD)) p.menu = GetSystemMetrics(SM_CYMENU);
  if (scroll_bars && (style & WS_VSCROLL)) p.vscroll = GetSystemMetrics(SM_CXVSCROLL);
  if (scroll_bars && (style & WS_HSCROLL)) p.hscroll = GetSystemMetrics(SM_CYHSCROLL);
  return p;
}

NcParts NonClient(const Window *w) {
  if (w == Desktop()) return {};
  return NonClient(w->style, w->ex_style, w->menu != 0, true);
}

RECT ScreenRect(const Window *w) {
  if (!w->parent) return w->rect;
  RECT origin = ClientScreenRect(w->parent);
  RECT r = w->rect;
  OffsetRect(&r, origin.left, origin.top);
  return r;
}

RECT ClientScreenRect(const Window *w) {
  RECT r = ScreenRect(w);
  NcParts p = NonClient(w);
  RECT c;
  c.left = Clamp16(r.left + p.fx);
  c.top = Clamp16(r.top + p.fy + p.caption + p.menu);
  c.right = Clamp16(std::max<long>(c.left, r.right - p.fx - p.vscroll));
  c.bottom = Clamp16(std::max<long>(c.top, r.bottom - p.fy - p.hscroll));
  return c;
}

}  // namespace win16

using namespace win16;

extern "C" {

void WINAPI GetWindowRect(HWND wnd, LPRECT rect) {
  Window *w = Win(wnd);
  if (w && rect) *rect = ScreenRect(w);
}

void WINAPI GetClientRect(HWND wnd, LPRECT rect) {
  Window *w = Win(wnd);
  if (!w || !rect) return;
  RECT c = ClientScreenRect(w);
  SetRect(rect, 0, 0, Clamp16(c.right - c.left), Clamp16(c.bottom - c.top));
}

BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD ex_style) {
  if (!rect) return FALSE;
  NcParts p = NonClient(style, ex_style, menu, false);
  rect->left = Clamp16(rect->left - p.fx);
  rect->top = Clamp16(rect->top - p.fy - p.caption - p.menu);
  rect->right = Clamp16(rect->right + p.fx);
  rect->bottom = Clamp16(rect->bottom + p.fy);
  return TRUE;
}

void WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { AdjustWindowRectEx(rect, style, menu, 0); }

void WINAPI ScreenToClient(HWND wnd, LPPOINT pt) {
  Window *w = Win(wnd);
  if (!w || !pt) return;
  RECT c = ClientScreenRect(w);
  pt->x = Clamp16(pt->x - c.left);
  pt->y = Clamp16(pt->y - c.top);
}

void WINAPI ClientToScreen(HWND wnd, LPPOINT pt) {
  Window *w = Win(wnd);
  if (!w || !pt) return;
  RECT c = ClientScreenRect(w);
  pt->x = Clamp16(pt->x + c.left);
  pt->y = Clamp16(pt->y + c.top);
}

void WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT count) {
  Window *f = from ? Win(from) : Desktop();
  Window *t = to ? Win(to) : Desktop();
  if (!f || !t || !pts) return;
  RECT a = ClientScreenRect(f), b = ClientScreenRect(t);
  for (UINT i = 0; i < count; ++i) {
    pts[i].x = Clamp16(pts[i].x + a.left - b.left);
    pts[i].y = Clamp16(pts[i].y + a.top - b.top);
  }
}

HWND WINAPI WindowFromPoint(POINT pt) {
  Window *w = Under(Desktop(), pt);
  return w ? w->handle : Desktop()->handle;
}

BOOL WINAPI SetWindowPos(HWND wnd, HWND after, INT16 x, INT16 y, INT16 cx, INT16 cy, UINT flags) {
  Window *w = Win(wnd);
  if (!w || w == Desktop()) return FALSE;
  if (!(flags & SWP_NOZORDER) && w->parent) {
    auto &sib = w->parent->children;
    Window *a = (after == HWND_TOP || after == HWND_BOTTOM) ? nullptr : Win(after);
    if (a == w || (after != HWND_TOP && after != HWND_BOTTOM && (!a || a->parent != w->parent))) {
      // An unknown or foreign window to place after leaves the z-order alone.
    } else {
      sib.erase(std::find(sib.begin(), sib.end(), w));
      if (after == HWND_TOP) sib.insert(sib.begin(), w);
      else if (after == HWND_BOTTOM) sib.push_back(w);
      else sib.insert(std::find(sib.begin(), sib.end(), a) + 1, w);
    }
  }
  RECT r = w->rect;
  if (!(flags & SWP_NOMOVE)) OffsetRect(&r, Clamp16(x - r.left), Clamp16(y - r.top));
  if (!(flags & SWP_NOSIZE)) {
    r.right = Clamp16(r.left + std::max<INT16>(cx, 0));
    r.bottom = Clamp16(r.top + std::max<INT16>(cy, 0));
  }
  SetRectChecked(w, wnd, r);
  if (!Win(wnd)) return TRUE;
  if (flags & SWP_SHOWWINDOW) ShowWindow(wnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(wnd, SW_HIDE);
  return TRUE;
}

void WINAPI MoveWindow(HWND wnd, INT16 x, INT16 y, INT16 cx, INT16 cy, BOOL) {
  SetWindowPos(wnd, HWND_TOP, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void WINAPI InvalidateRect(HWND, LPCRECT, BOOL) {}
void WINAPI UpdateWindow(HWND) {}

}  // extern "C"
