// Input: system metrics, the cursor, key state, and injected keyboard and
// mouse events, which pass through the hooks before they are delivered.
#include <algorithm>

#include "state.h"

namespace win16 {
namespace {

Input &In() { return State().input; }

// Bit 0x80 means down and bit 0x01 is the toggle, which flips only when a key goes from up to
// down, so auto-repeat leaves it alone. From 0x00, press, release and press give 0x81, 0x01 and
// 0x80.
void Press(BYTE *state, WORD vk, bool down) {
  BYTE &s = state[vk & 0xFF];
  if (down && !(s & 0x80)) s ^= 0x01;
  s = static_cast<BYTE>((s & 0x01) | (down ? 0x80 : 0));
}

bool IsKeyMessage(UINT m) { return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP; }

bool IsNonClient(UINT m) { return m >= WM_NCLBUTTONDOWN && m <= 0x00A9; }

// The button a mouse message presses or releases: vk, and whether down.
bool ButtonOf(UINT m, WORD *vk, bool *down) {
  switch (m) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK:
      *vk = VK_LBUTTON, *down = true; return true;
    case WM_LBUTTONUP: case WM_NCLBUTTONUP: *vk = VK_LBUTTON, *down = false; return true;
    case WM_RBUTTONDOWN: case WM_NCRBUTTONDOWN: *vk = VK_RBUTTON, *down = true; return true;
    case WM_RBUTTONUP: case WM_NCRBUTTONUP: *vk = VK_RBUTTON, *down = false; return true;
    case WM_MBUTTONDOWN: case WM_NCMBUTTONDOWN: *vk = VK_MBUTTON, *down = true; return true;
    case WM_MBUTTONUP: case WM_NCMBUTTONUP: *vk = VK_MBUTTON, *down = false; return true;
    default: return false;
  }
}

WPARAM MouseKeys() {
  const BYTE *k = In().keys;
  WPARAM f = 0;
  if (k[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
  if (k[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
  if (k[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
  if (k[VK_SHIFT] & 0x80) f |= MK_SHIFT;
  if (k[VK_CONTROL] & 0x80) f |= MK_CONTROL;
  return f;
}

}  // namespace

}  // namespace win16

using namespace win16;

extern "C" {

INT16 WINAPI GetSystemMetrics(INT16 index) {
  if (index < 0 || index >= SM_CMETRICS) return 0;
  return In().metrics[index];
}

void WINAPI Win16SetSystemMetric(INT16 index, INT16 value) {
  if (index >= 0 && index < SM_CMETRICS) In().metrics[index] = value;
}

BOOL WINAPI GetCursorPos(LPPOINT pt) {
  if (!pt) return FALSE;
  *pt = In().cursor;
  return TRUE;
}

void WINAPI SetCursorPos(INT16 x, INT16 y) {
  Input &in = In();
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires. A width
  // of 640 allows x from 0 to 639.
  in.cursor.x = std::clamp<INT16>(x, 0, static_cast<INT16>(std::max(0, in.metrics[SM_CXSCREEN] - 1)));
  in.cursor.y = std::clamp<INT16>(y, 0, static_cast<INT16>(std::max(0, in.metrics[SM_CYSCREEN] - 1)));
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
  HCURSOR old = In().cursor_shape;
  In().cursor_shape = cursor;
  return old;
}

INT16 WINAPI ShowCursor(BOOL show) { return show ? ++In().cursor_count : --In().cursor_count; }

INT16 WINAPI GetKeyState(INT16 vkey) {
  BYTE s = In().keys[static_cast<BYTE>(vkey)];
  // Filling the high byte makes the result negative while the key is down: a state of 0x81 returns
  // 0xFF81, or -127.
  return static_cast<INT16>((s & 0x80 ? 0xFF80 : 0) | (s & 0x01));
}

INT16 WINAPI GetAsyncKeyState(INT16 vkey) {
  return static_cast<INT16>(In().async[static_cast<BYTE>(vkey)] & 0x80 ? 0x8000 : 0);
}

// Returns FALSE only when a hook swallows the key; TRUE does not mean that a window received it.
BOOL WINAPI Win16InjectKey(UINT message, WORD vkey, DWORD key_data, INT16 hook_code) {
  HWND focus = GetFocus();
  HWND context = focus ? focus : GetActiveWindow();
  TaskScope task(GetWindowTask(context));
  bool key = IsKeyMessage(message);
  bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  // The async state changes before the hooks run and keeps the change even if one swallows the
  // key. The state GetKeyState reads changes only once the hooks let the key through.
  if (key && hook_code == HC_ACTION) Press(In().async, vkey, down);
  if (key && CallHooks(WH_KEYBOARD, hook_code, vkey, static_cast<LPARAM>(key_data))) return FALSE;
  if (hook_code == HC_NOREMOVE) return TRUE;
  if (key) Press(In().keys, vkey, down);
  // A hook may have moved the focus, so the target is looked up again.
  focus = GetFocus();
  if (!focus) return TRUE;
  MSG m{focus, message, vkey, static_cast<LPARAM>(key_data), GetTickCount(), In().cursor};
  DeliverMessage(m);
  return TRUE;
}

// The cursor moves first, and stays moved even when a hook swallows the event or the call is only
// a peek with HC_NOREMOVE.
BOOL WINAPI Win16InjectMouse(UINT message, INT16 x, INT16 y, INT16 hook_code) {
  SetCursorPos(x, y);
  // Read back because SetCursorPos may have clamped the position.
  POINT pt = In().cursor;
  HWND capture = GetCapture();
  HWND target = capture ? capture : WindowFromPoint(pt);
  // Captured input counts as client area wherever the pointer is, so no hit test is sent.
  UINT hit = capture ? HTCLIENT
                     : static_cast<UINT>(SendMessage(target, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
  MOUSEHOOKSTRUCT mh{pt, target, hit, 0};
  TaskScope task(GetWindowTask(target));
  WORD vk = 0;
  bool down = false;
  bool button = ButtonOf(message, &vk, &down);
  if (button && hook_code == HC_ACTION) Press(In().async, vk, down);
  if (CallHooks(WH_MOUSE, hook_code, static_cast<WPARAM>(message), reinterpret_cast<LPARAM>(&mh))) return FALSE;
  if (hook_code == HC_NOREMOVE) return TRUE;
  // Must precede MouseKeys, so that WM_LBUTTONDOWN carries MK_LBUTTON and WM_LBUTTONUP does not.
  if (button) Press(In().keys, vk, down);
  // The hooks may have destroyed or disabled the target since it was chosen.
  if (!IsWindow(target) || !IsWindowEnabled(target)) return TRUE;
  if (IsNonClient(message)) {
    // Non-client messages carry the hit code and screen coordinates; the others carry key flags
    // and client coordinates.
    SendMessage(target, message, static_cast<WPARAM>(hit), MAKELPARAM(pt.x, pt.y));
  } else {
    POINT client = pt;
    ScreenToClient(target, &client);
    SendMessage(target, message, MouseKeys(), MAKELPARAM(client.x, client.y));
  }
  return TRUE;
}

}  // extern "C"
