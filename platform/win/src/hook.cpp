// Keyboard and mouse hooks: one chain per hook type, newest first, each hook
// for one task or for all. A hook removed while a chain runs stays in place,
// inactive, until no chain runs, so CallNextHookEx from it still reaches the
// hooks after it.
#include <list>

#include "state.h"

namespace win16 {
namespace {

Hooks &C() { return State().hooks; }

// Handles carry a tag in the high word and are never reused.
constexpr HHOOK kTag = 0x48000000u;
constexpr DWORD kMaxSerial = 0x00FFFFFFu;

bool Applies(const Hook &h, INT16 type) { return h.live && h.type == type && (!h.task || h.task == CurrentTask()); }

std::list<Hook>::iterator Find(HHOOK handle) {
  auto &l = C().hooks;
  for (auto it = l.begin(); it != l.end(); ++it)
    if (it->handle == handle) return it;
  return l.end();
}

void Purge() {
  if (C().running) return;
  C().hooks.remove_if([](const Hook &h) { return !h.live; });
}

// Calls the first applicable hook from `from` on; 0 when none is left.
LRESULT CallFrom(std::list<Hook>::iterator from, INT16 type, INT16 code, WPARAM wp, LPARAM lp) {
  for (auto it = from; it != C().hooks.end(); ++it) {
    if (!Applies(*it, type)) continue;
    HOOKPROC proc = it->proc;
    ++C().running;
    LRESULT r;
    {
      CallScope scope;
      r = Guarded<LRESULT>(0, [&] { return proc(code, wp, lp); });
    }
    --C().running;
    Purge();
    return r;
  }
  return 0;
}

}  // namespace

LRESULT CallHooks(INT16 type, INT16 code, WPARAM wp, LPARAM lp) {
  return CallFrom(C().hooks.begin(), type, code, wp, lp);
}

}  // namespace win16

using namespace win16;

extern "C" {

HHOOK WINAPI SetWindowsHookEx(INT16 id, HOOKPROC proc, HINSTANCE, HTASK task) {
  return Guarded<HHOOK>(0, [&]() -> HHOOK {
    if ((id != WH_KEYBOARD && id != WH_MOUSE) || !proc) return 0;
    if (task && Handles().KindOf(task) != Kind::Task) return 0;
    Hooks &c = C();
    if (c.serial == kMaxSerial) return 0;  // the handle space is spent
    HHOOK h = kTag | ++c.serial;
    c.hooks.push_front(Hook{h, id, proc, task, true});
    return h;
  });
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hook) {
  auto it = Find(hook);
  if (it == C().hooks.end() || !it->live) return FALSE;
  it->live = false;
  Purge();
  return TRUE;
}

LRESULT WINAPI CallNextHookEx(HHOOK hook, INT16 code, WPARAM wp, LPARAM lp) {
  auto it = Find(hook);
  if (it == C().hooks.end()) return 0;
  INT16 type = it->type;
  return CallFrom(++it, type, code, wp, lp);
}

}  // extern "C"
