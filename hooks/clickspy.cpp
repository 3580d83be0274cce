// CLICKSPY: one popup registration and the mouse hook that closes the popup
// on a left-button press elsewhere or a release outside the exempt rectangle.
#include <qorva/clickspy.h>
#include <win16/guard.h>

namespace {

// What a call that fails gives back: the hook procedure never discards a
// message, and a reset reports no release inside the popup.
constexpr LRESULT kPassMessage = 0;
constexpr INT16 kNotInside = 0;
constexpr HWND kNoWindow = 0;

HHOOK hook = 0;
HWND popup = 0;
HWND accepting = 0;
INT16 released_inside = 0;
RECT exempt = {0, 0, 0, 0};

// WM_CLOSE is posted, so the popup closes after the hook has returned; a
// popup that is gone already is left alone.
void ClosePopup() {
  if (IsWindow(popup)) PostMessage(popup, WM_CLOSE, 0, 0);
}

}  // namespace

extern "C" {

HWND WINAPI SETMENUMOUSEHOOK(HWND popup_window, HWND accepting_window, const RECT *exempt_rect) {
  return win16::Guarded(kNoWindow, [&] {
    if (!hook) hook = SetWindowsHookEx(WH_MOUSE, MENUMOUSEHOOK, GetModuleHandle("clickspy"), 0);
    popup = popup_window;
    // No rectangle exempts nothing: an empty one holds no point.
    exempt = exempt_rect ? *exempt_rect : RECT{0, 0, 0, 0};
    accepting = accepting_window;
    return accepting_window;
  });
}

LRESULT CALLBACK MENUMOUSEHOOK(INT16 code, WPARAM message, LPARAM hook_struct) {
  return win16::Guarded(kPassMessage, [&]() -> LRESULT {
    if (code < 0 || code == HC_NOREMOVE) return CallNextHookEx(hook, code, message, hook_struct);
    const auto *mouse = reinterpret_cast<const MOUSEHOOKSTRUCT *>(hook_struct);
    switch (message) {
      case WM_NCLBUTTONDOWN:
      case WM_LBUTTONDOWN:
        if (mouse->hwnd != accepting) ClosePopup();
        return CallNextHookEx(hook, code, message, hook_struct);
      case WM_LBUTTONUP: {
        if (PtInRect(&exempt, mouse->pt)) return CallNextHookEx(hook, code, message, hook_struct);
        RECT r = {0, 0, 0, 0};
        if (IsWindow(popup)) GetWindowRect(popup, &r);
        released_inside = PtInRect(&r, mouse->pt) ? 1 : 0;
        LRESULT next = CallNextHookEx(hook, code, message, hook_struct);
        ClosePopup();
        return next;
      }
      default:
        return CallNextHookEx(hook, code, message, hook_struct);
    }
  });
}

INT16 WINAPI RESETMENUMOUSEHOOK(void) {
  return win16::Guarded(kNotInside, [] {
    if (!hook) return kNotInside;
    UnhookWindowsHookEx(hook);
    hook = 0;
    popup = 0;
    accepting = 0;
    INT16 inside = released_inside;
    released_inside = 0;
    return inside;
  });
}

}  // extern "C"
