// The library's one warning box.
#include <cstdarg>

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

INT16 Warn(HWND owner, LPCSTR format, ...) {
  char text[1024];  // wsprintf writes at most 1024 bytes, the terminator included
  va_list args;
  va_start(args, format);
  wvsprintfv(text, format, args);
  va_end(args);
  return centered_message_box(owner, text);
}

}  // namespace pttoqz
