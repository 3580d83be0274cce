// PAGEKEYS: the registration table of up to 64 task-keyed callbacks and the
// keyboard hook that serves them. The hook is installed with the first
// registration and removed when the last task leaves.
#include <qorva/pagekeys.h>
#include <win16/guard.h>

namespace {

struct Slot {
  NOTEBOOKKEYPROC callback;
  HTASK task;
};

// Registrations a task has made and not yet ended with EXITNOTEBOOKHOOK. A
// task that registered twice holds two, although its first leave empties
// both of its slots; its second leave then ends the last of them.
struct Pending {
  HTASK task;
  INT16 count;
};

// What the hook procedure gives back when a call into it fails: the key goes
// on, as when no callback takes it.
constexpr LRESULT kPassKey = 0;

HHOOK hook = 0;
bool installed = false;
INT16 count = 0;
Slot slots[PAGEKEYS_MAX_REGISTRATIONS];
Pending pending[PAGEKEYS_MAX_REGISTRATIONS];

Pending *PendingOf(HTASK task) {
  for (Pending &p : pending)
    if (p.count > 0 && p.task == task) return &p;
  return nullptr;
}

void AddPending(HTASK task) {
  if (Pending *p = PendingOf(task)) {
    ++p->count;
    return;
  }
  for (Pending &p : pending)
    if (p.count == 0) {
      p = {task, 1};
      return;
    }
}

}  // namespace

extern "C" {

void WINAPI INITNOTEBOOKHOOK(NOTEBOOKKEYPROC callback) {
  win16::Guarded([&] {
    if (count >= PAGEKEYS_MAX_REGISTRATIONS) return;
    HTASK task = GetCurrentTask();
    // The filled slots stay packed at the front. A task registered twice
    // empties both its slots at its first leave while the count drops by one
    // only, so the count can run ahead of the filled slots: the new slot is the
    // first empty one, never slot `count`, which could lie past the filled ones
    // (out of the search) or, later, on top of a live one.
    int free_slot = 0;
    while (free_slot < PAGEKEYS_MAX_REGISTRATIONS && slots[free_slot].task != 0) ++free_slot;
    if (free_slot == PAGEKEYS_MAX_REGISTRATIONS) return;
    slots[free_slot] = {callback, task};
    ++count;
    AddPending(task);
    // Installed with the first registration; a failed installation is tried
    // again with the next one.
    if (!installed) {
      hook = SetWindowsHookEx(WH_KEYBOARD, NOTEBOOKKEYHOOKPROC, GetModuleHandle("PAGEKEYS"), 0);
      installed = hook != 0;
    }
  });
}

void WINAPI EXITNOTEBOOKHOOK(void) {
  win16::Guarded([&] {
    if (count <= 0) return;
    HTASK task = GetCurrentTask();
    Pending *mine = PendingOf(task);
    if (!mine) return;  // another task's registrations are not this task's to end
    --mine->count;
    // Keep every filled slot of other tasks, in order, and clear the rest.
    int kept = 0;
    for (const Slot &s : slots)
      if (s.task != task && s.task != 0) slots[kept++] = s;
    for (int i = kept; i < PAGEKEYS_MAX_REGISTRATIONS; ++i) slots[i] = {nullptr, 0};
    --count;
    if (count == 0 && installed) {
      UnhookWindowsHookEx(hook);  // the stored handle is left as it was
      installed = false;
    }
  });
}

LRESULT CALLBACK NOTEBOOKKEYHOOKPROC(INT16 code, WPARAM vkey, LPARAM key_data) {
  return win16::Guarded(kPassKey, [&]() -> LRESULT {
    if (code < 0) return CallNextHookEx(hook, code, vkey, key_data);
    if (code == HC_NOREMOVE) return kPassKey;
    HWND focus = GetFocus();
    HTASK task = GetCurrentTask();
    if (!IsIconic(focus)) {
      // Every filled slot is a live registration; the empty ones match no task.
      for (int i = 0; i < PAGEKEYS_MAX_REGISTRATIONS && slots[i].task != 0; ++i) {
        if (slots[i].task != task) continue;
        INT16 handled = slots[i].callback(focus, vkey, static_cast<DWORD>(key_data));
        if (handled) return static_cast<LONG>(handled);
        break;
      }
    }
    return CallNextHookEx(hook, code, vkey, key_data);
  });
}

}  // extern "C"
