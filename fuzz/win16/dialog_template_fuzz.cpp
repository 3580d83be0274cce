// Any bytes as a dialog template: a modal run from a global block and a
// modeless one from the locked bytes. A bad template is refused, a good one
// makes a dialog that ends and goes; nothing reads past the bytes given.
#include <win16.h>

#include <cstring>

namespace {

BOOL CALLBACK Proc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > 0x10000) return 0;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size));
  if (!h) return 0;
  void *bytes = GlobalLock(h);
  if (size) std::memcpy(bytes, data, size);
  DialogBoxIndirectParam(0, h, 0, Proc, 0);
  if (HWND dlg = CreateDialogIndirectParam(0, bytes, 0, Proc, 0)) DestroyWindow(dlg);
  GlobalUnlock(h);
  GlobalFree(h);
  return 0;
}
