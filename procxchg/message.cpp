// The library's one warning box.
#include "document.h"

namespace pttoqz {

INT16 centered_message_box(HWND owner, LPCSTR text) {
  POINT saved{};
  GetCursorPos(&saved);
  SetCursorPos(static_cast<INT16>(GetSystemMetrics(SM_CXSCREEN) / 2),
               static_cast<INT16>(GetSystemMetrics(SM_CYSCREEN) / 2));
  INT16 answer = MessageBox(owner, text, "Vendrel Pelta", MB_OK | MB_ICONEXCLAMATION);
  SetCursorPos(saved.x, saved.y);
  return answer;
}

INT16 Warn(HWND owner, const std::string &text) { return centered_message_box(owner, text.c_str()); }

}  // namespace pttoqz
