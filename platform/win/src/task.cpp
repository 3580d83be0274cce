// Tasks, the installed user, message boxes, debug output and fatal exits.
#include <cstdio>
#include <cstdlib>

#include "state.h"

namespace win16 {
namespace {

HTASK &Current() { return State().current_task; }

INT16 DefaultMessageBox(void *, HWND, LPCSTR text, LPCSTR caption, UINT style) {
  INT16 answer = Win16DefaultButton(style);
  std::fprintf(stderr, "[%s] %s -> %d\n", caption ? caption : "Error", text ? text : "", answer);
  return answer;
}

void DefaultDialog(void *, HWND) {}

void DefaultFatalExit(void *, LPCSTR text) {
  std::fprintf(stderr, "fatal application exit: %s\n", text ? text : "");
  std::fflush(stderr);
  std::_Exit(3);
}

const Win16User kDefaultUser = {DefaultMessageBox, DefaultDialog, DefaultFatalExit, nullptr};

Win16User &Installed() { return State().user; }

}  // namespace

Win16User DefaultUser() { return kDefaultUser; }
HTASK CurrentTask() { return Current(); }
const Win16User &User() { return Installed(); }

}  // namespace win16

using namespace win16;

extern "C" {

HTASK WINAPI Win16CreateTask(void) { return Handles().Add(Kind::Task, TaskObject()); }

void WINAPI Win16SetCurrentTask(HTASK task) {
  if (Handles().KindOf(task) == Kind::Task) Current() = task;
}

HTASK WINAPI GetCurrentTask(void) { return Current(); }

Win16User WINAPI Win16SetUser(const Win16User *user) {
  Win16User previous = Installed();
  Win16User next = user ? *user : kDefaultUser;
  if (!next.message_box) next.message_box = kDefaultUser.message_box;
  if (!next.dialog) next.dialog = kDefaultUser.dialog;
  if (!next.fatal_exit) next.fatal_exit = kDefaultUser.fatal_exit;
  Installed() = next;
  return previous;
}

INT16 WINAPI Win16DefaultButton(UINT style) {
  static const INT16 buttons[6][3] = {
      {IDOK, IDOK, IDOK},         {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
      {IDYES, IDNO, IDCANCEL},    {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL},
  };
  UINT type = style & MB_TYPEMASK;
  if (type > 5) type = 0;
  UINT def = (style & MB_DEFMASK) >> 8;
  if (def > 2) def = 0;
  return buttons[type][def];
}

INT16 WINAPI MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  return Guarded<INT16>(0, [&]() -> INT16 {
    Win16User u = User();
    CallScope scope;
    return u.message_box(u.ctx, owner, text, caption, style);
  });
}

void WINAPI MessageBeep(UINT) {}

void WINAPI OutputDebugString(LPCSTR text) {
  if (text) std::fputs(text, stderr);
}

void WINAPI FatalAppExit(UINT, LPCSTR text) {
  Guarded([&] {
    Win16User u = User();
    CallScope scope;
    u.fatal_exit(u.ctx, text);
  });
}

BOOL WINAPI Yield(void) { return TRUE; }

}  // extern "C"
