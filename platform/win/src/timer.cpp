// Timers on the virtual clock. Advancing the clock fires every due timer in
// order of due time (ties in the order they were set or last fired), each in
// its task, and dispatches what was posted meanwhile.
#include <algorithm>

#include "state.h"

namespace win16 {
namespace {

Clock &K() { return State().clock; }

std::vector<Timer>::iterator Find(HWND wnd, UINT id) {
  auto &t = K().timers;
  return std::find_if(t.begin(), t.end(), [&](const Timer &x) { return x.wnd == wnd && x.id == id; });
}

// A fresh identifier for a timer that belongs to no window.
UINT FreshId() {
  Clock &k = K();
  for (;;) {
    UINT id = k.next_free_id++;
    if (k.next_free_id == 0) k.next_free_id = 1;
    if (id && Find(0, id) == k.timers.end()) return id;
  }
}

}  // namespace

void KillTimersOf(HWND h) {
  auto &t = K().timers;
  t.erase(std::remove_if(t.begin(), t.end(), [h](const Timer &x) { return x.wnd == h; }), t.end());
}

}  // namespace win16

using namespace win16;

extern "C" {

UINT WINAPI SetTimer(HWND wnd, UINT id, UINT elapse_ms, TIMERPROC proc) {
  return Guarded<UINT>(0, [&]() -> UINT {
    Clock &k = K();
    Window *w = nullptr;
    if (wnd && !(w = Win(wnd))) return 0;
    if (!wnd) id = FreshId();
    // At least one millisecond apart, so that advancing the clock always ends.
    DWORD elapse = std::max<DWORD>(elapse_ms, 1);
    Timer t{wnd, id, elapse, proc, w ? w->task : CurrentTask(), k.now + elapse, ++k.order};
    auto it = Find(wnd, id);
    if (it != k.timers.end()) *it = t;
    else k.timers.push_back(t);
    return id ? id : 1;  // a window's timer 0 is set too; the result only says so
  });
}

BOOL WINAPI KillTimer(HWND wnd, UINT id) {
  auto it = Find(wnd, id);
  if (it == K().timers.end()) return FALSE;
  K().timers.erase(it);
  return TRUE;
}

DWORD WINAPI GetTickCount(void) { return K().now; }

DWORD WINAPI Win16TimerCount(void) { return static_cast<DWORD>(K().timers.size()); }

void WINAPI Win16AdvanceClock(DWORD ms) {
  Clock &k = K();
  DWORD target = k.now + ms;
  const DWORD start = k.now;
  for (;;) {
    auto next = k.timers.end();
    for (auto it = k.timers.begin(); it != k.timers.end(); ++it) {
      if (it->due - start > target - start) continue;  // not due by the target
      if (next == k.timers.end() || it->due - start < next->due - start ||
          (it->due == next->due && it->order < next->order))
        next = it;
    }
    if (next == k.timers.end()) break;
    k.now = next->due;
    next->due += next->elapse;
    next->order = ++k.order;
    Timer fire = *next;
    {
      TaskScope task(fire.task);
      if (fire.proc) {
        CallScope scope;
        Guarded([&] { fire.proc(fire.wnd, WM_TIMER, fire.id, k.now); });
      } else if (Win(fire.wnd)) {
        SendMessage(fire.wnd, WM_TIMER, static_cast<WPARAM>(fire.id), 0);
      }
    }
    Win16PumpMessages();
    // A call made while firing (a modal dialog's user) may have moved the
    // clock past the target; it never runs back.
    if (k.now - start > target - start) target = k.now;
  }
  k.now = target;
  Win16PumpMessages();
}

}  // extern "C"
