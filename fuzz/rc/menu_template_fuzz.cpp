// Input: a 16-bit menu template in a global block, as LoadMenuIndirect is
// given one; it must be read within the block and every menu it makes must
// be destroyable.
#include <win16.h>

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size));
  if (!block) return 0;
  void *p = GlobalLock(block);
  if (size) std::memcpy(p, data, size);
  if (HMENU menu = LoadMenuIndirect(p)) {
    for (INT16 i = 0; i < GetMenuItemCount(menu); ++i) GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    DestroyMenu(menu);
  }
  GlobalUnlock(block);
  GlobalFree(block);
  return 0;
}
