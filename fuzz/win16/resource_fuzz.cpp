// Any bytes as each kind of resource a module holds (strings, accelerators,
// icon and cursor groups and their images, a bitmap, a menu, a dialog), read
// through the loaders. A malformed resource is refused, nothing is read past
// its bytes, and whatever is made can be freed.
#include <win16.h>
#include <win16/module.h>
#include <win16/testing.h>

#include <vector>

namespace {

BOOL CALLBACK Proc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > 0x10000) return 0;
  // A fresh layer each time: the loaders keep one object per resource.
  if (!Win16ResetLayer()) return 0;
  static std::vector<BYTE> bytes;
  bytes.assign(data, data + size);  // exactly size bytes, so a read past them is caught
  bytes.shrink_to_fit();
  const BYTE *p = bytes.data();
  auto n = static_cast<DWORD>(size);
  static QorvaResource table[9];
  const WORD types[9] = {1, 2, 3, 4, 5, 6, 9, 12, 14};  // in the directory's order
  for (int i = 0; i < 9; ++i) table[i] = {types[i], nullptr, 1, nullptr, p, n, 0};
  static QorvaModuleInfo info = {QORVA_MODULE_MAGIC, QORVA_MODULE_ABI, "FUZZRES", nullptr, 0, nullptr, 0,
                                 table, 9, nullptr, nullptr, 0};
  HINSTANCE m = Win16RegisterStaticModule(&info);
  char text[256];
  for (UINT id = 0; id < 16; ++id) LoadString(m, id, text, sizeof text);
  LoadAccelerators(m, MAKEINTRESOURCE(1));
  if (HICON icon = LoadIcon(m, MAKEINTRESOURCE(1))) DestroyIcon(icon);
  if (HCURSOR cursor = LoadCursor(m, MAKEINTRESOURCE(1))) DestroyCursor(cursor);
  if (HBITMAP bitmap = LoadBitmap(m, MAKEINTRESOURCE(1))) DeleteObject(bitmap);
  if (HMENU menu = LoadMenu(m, MAKEINTRESOURCE(1))) DestroyMenu(menu);
  DialogBoxParam(m, MAKEINTRESOURCE(1), 0, Proc, 0);
  return 0;
}
