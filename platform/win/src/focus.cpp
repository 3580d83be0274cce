// Focus, activation, capture, visibility and the enabled state.
#include "state.h"

namespace win16 {
namespace {

Focus &S() { return State().focus; }

// A zero handle is inside no window, so callers can pass an unset focus or capture as it stands.
bool Inside(const Window *w, HWND h) { return h && IsDescendant(w, Win(h)); }

// Makes a top-level window the active one; with set_focus, the focus moves
// to it unless it is already inside it.
HWND Activate(HWND top, bool set_focus) {
  HWND old = Win(S().active) ? S().active : 0;
  if (old == top) return old;
  // Recorded before any message goes out, so a handler that asks for the active window already
  // gets the new one.
  S().active = top;
  if (old) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(top, IsIconic(old)));
  // The handler of the first message may have activated another window or destroyed this one, so
  // both are checked again.
  if (S().active == top && Win(top)) SendMessage(top, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(old, IsIconic(top)));
  Window *t = Win(top);
  // The top-level window is already the active one here, so SetFocus does not call back into
  // Activate.
  if (set_focus && t && S().active == top && !Inside(t, S().focus)) SetFocus(top);
  return old;
}

bool Activatable(const Window *w) { return !(w->style & WS_CHILD) && !(w->style & WS_DISABLED); }

// A window being hidden gives up the focus and, when active, the activation,
// which goes to its owner.
void GiveUp(HWND h) {
  Window *w = Win(h);
  if (!w) return;
  if (Inside(w, S().focus)) SetFocus(0);
  if (S().active != h) return;
  SendMessage(h, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(0, IsIconic(h)));
  // Cleared only if the handler has not activated another window in the meantime.
  if (S().active == h) S().active = 0;
  w = Win(h);
  if (!w || !w->owner) return;
  Window *o = Win(w->owner);
  // With no owner that is top-level, enabled and visible, no window is made active in its place.
  if (o && Activatable(o) && IsWindowVisible(w->owner)) SetActiveWindow(w->owner);
}

}  // namespace

// Drops the references to a window without sending any message. Focus and capture go when they lie
// anywhere inside it, the activation only when it is the window itself.
void ForgetWindow(Window *w) {
  Focus &s = S();
  if (Inside(w, s.focus)) s.focus = 0;
  if (Inside(w, s.capture)) s.capture = 0;
  if (s.active == w->handle) s.active = 0;
}

}  // namespace win16

using namespace win16;

extern "C" {

HWND WINAPI SetFocus(HWND wnd) {
  Focus &s = S();
  HWND old = Win(s.focus) ? s.focus : 0;
  if (!wnd) {
    s.focus = 0;
    if (old) SendMessage(old, WM_KILLFOCUS, 0, 0);
    return old;
  }
  Window *w = Win(wnd);
  if (!w || w == Desktop()) return 0;
  Window *top = TopLevelOf(w);
  // Activation comes before the focus moves, with set_focus false so that Activate does not focus
  // the top-level window instead. Under a disabled top-level window the focus moves without
  // activation.
  if (s.active != top->handle && Activatable(top)) Activate(top->handle, false);
  if (!Win(wnd)) return old;
  // Read again because activation handlers may have moved the focus; the return value stays the
  // focus held on entry.
  HWND prev = Win(s.focus) ? s.focus : 0;
  if (prev == wnd) return old;
  s.focus = wnd;
  if (prev) SendMessage(prev, WM_KILLFOCUS, wnd, 0);
  if (s.focus == wnd && Win(wnd)) SendMessage(wnd, WM_SETFOCUS, prev, 0);
  return old;
}

HWND WINAPI GetFocus(void) { return Win(S().focus) ? S().focus : 0; }

HWND WINAPI SetActiveWindow(HWND wnd) {
  Window *w = Win(wnd);
  if (!w || w == Desktop()) return 0;
  return Activate(TopLevelOf(w)->handle, true);
}

HWND WINAPI GetActiveWindow(void) { return Win(S().active) ? S().active : 0; }

HWND WINAPI SetCapture(HWND wnd) {
  if (!Win(wnd)) return 0;
  HWND old = GetCapture();
  S().capture = wnd;
  return old;
}

void WINAPI ReleaseCapture(void) { S().capture = 0; }

HWND WINAPI GetCapture(void) { return Win(S().capture) ? S().capture : 0; }

BOOL WINAPI ShowWindow(HWND wnd, INT16 show) {
  Window *w = Win(wnd);
  if (!w || w == Desktop()) return FALSE;
  BOOL was = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  if (show == SW_HIDE) {
    if (!was) return FALSE;
    // The bit is cleared before the message and GiveUp, so handlers already see the window as
    // hidden.
    w->style &= ~WS_VISIBLE;
    SendMessage(wnd, WM_SHOWWINDOW, FALSE, 0);
    GiveUp(wnd);
    return TRUE;
  }
  bool activate = true;
  switch (show) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
      // Of the three minimizing commands, SW_SHOWMINIMIZED alone activates.
      activate = show == SW_SHOWMINIMIZED;
      break;
    case SW_SHOWMAXIMIZED: w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE; break;
    case SW_SHOWNORMAL:
    case SW_RESTORE: w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE); break;
    case SW_SHOW: break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA: activate = false; break;
    default: return was;
  }
  if (!was) {
    w->style |= WS_VISIBLE;
    SendMessage(wnd, WM_SHOWWINDOW, TRUE, 0);
  }
  // Looked up again, as the WM_SHOWWINDOW handler may have destroyed the window.
  w = Win(wnd);
  if (w && activate && Activatable(w)) SetActiveWindow(wnd);
  return was;
}

BOOL WINAPI IsWindowVisible(HWND wnd) {
  Window *w = Win(wnd);
  if (!w) return FALSE;
  // A visible child of a hidden parent counts as hidden; the desktop's own style is not tested.
  for (Window *d = Desktop(); w && w != d; w = w->parent)
    if (!(w->style & WS_VISIBLE)) return FALSE;
  return TRUE;
}

BOOL WINAPI IsWindowEnabled(HWND wnd) {
  Window *w = Win(wnd);
  return w && !(w->style & WS_DISABLED);
}

BOOL WINAPI IsIconic(HWND wnd) {
  Window *w = Win(wnd);
  return w && (w->style & WS_MINIMIZE);
}

BOOL WINAPI EnableWindow(HWND wnd, BOOL enable) {
  Window *w = Win(wnd);
  if (!w || w == Desktop()) return FALSE;
  BOOL was_disabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  // Any nonzero enable counts as true: 5 on an enabled window compares 0 with 0 and returns
  // without a message.
  if (was_disabled == !enable) return was_disabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    // A disabled window loses focus and capture but keeps the activation.
    if (Inside(w, S().focus)) SetFocus(0);
    if (Inside(w, S().capture)) S().capture = 0;
  }
  SendMessage(wnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return was_disabled;
}

}  // extern "C"
