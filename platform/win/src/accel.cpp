// Accelerator tables: loaded once per resource (Windows has no call that
// frees one), and matched against key and character messages.
#include <win16/resource_formats.h>

#include "state.h"

namespace win16 {
namespace {

using AccelTable = res::AcceleratorTable;
using res::Accelerator;

ResourceHandles &Tables() { return State().accelerators; }

}  // namespace
}  // namespace win16

using namespace win16;

extern "C" {

HACCEL WINAPI LoadAccelerators(HINSTANCE instance, LPCSTR name) {
  return Guarded<HACCEL>(0, [&]() -> HACCEL {
    const QorvaResource *r = LookupResource(instance, name, RT_ACCELERATOR);
    if (!r) return 0;
    if (HACCEL known = Tables().Get(instance, r)) return known;
    auto table = std::make_unique<AccelTable>();
    if (!res::Decode(r->data, r->size, *table) || table->entries.empty()) return 0;
    HACCEL h = Own(Kind::Accel, std::move(table));
    if (!h) return 0;
    Rollback release([&] { ReleaseOwned(h); });
    Tables().Put(instance, r, h);
    release.Keep();
    return h;
  });
}

// Virtual-key entries answer WM_KEYDOWN and WM_SYSKEYDOWN when the shift,
// control and alt states match exactly; character entries answer WM_CHAR,
// or WM_SYSCHAR when they want alt. A match sends WM_COMMAND with the
// entry's command and 1 in the high word of lParam.
INT16 WINAPI TranslateAccelerator(HWND wnd, HACCEL accel, LPMSG msg) {
  const AccelTable *table = Handles().As<AccelTable>(accel, Kind::Accel);
  if (!table || !msg || !wnd) return 0;
  bool virtual_key = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  if (!virtual_key && msg->message != WM_CHAR && msg->message != WM_SYSCHAR) return 0;
  bool shift = false, control = false, alt = msg->message == WM_SYSCHAR;
  if (virtual_key) {
    shift = GetKeyState(VK_SHIFT) < 0;
    control = GetKeyState(VK_CONTROL) < 0;
    alt = GetKeyState(VK_MENU) < 0 || (msg->message == WM_SYSKEYDOWN && (msg->lParam & 0x20000000));
  }
  for (const Accelerator &a : table->entries) {
    if (((a.flags & FVIRTKEY) != 0) != virtual_key || a.key != msg->wParam) continue;
    if (((a.flags & FALT) != 0) != alt) continue;
    if (virtual_key && (((a.flags & FSHIFT) != 0) != shift || ((a.flags & FCONTROL) != 0) != control)) continue;
    SendMessage(wnd, WM_COMMAND, a.command, MAKELPARAM(0, 1));
    return 1;
  }
  return 0;
}

}  // extern "C"
