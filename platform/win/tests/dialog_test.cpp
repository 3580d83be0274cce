#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "user_fixture.h"

using namespace user_test;

namespace {

constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Name edit 100, default button OK, Cancel; a label that takes no tab stop.
DialogBytes AskTemplate() {
  DialogBytes t(kDialog, 10, 10, 100, 50, "Ask");
  t.Item(4, 4, 30, 8, 0xFFFF, kChild, 0x82, "Name:");
  t.Item(36, 4, 60, 12, 100, kChild | WS_BORDER | WS_TABSTOP, 0x81, "");
  t.Item(4, 30, 40, 14, IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0x80, "OK");
  t.Item(50, 30, 40, 14, IDCANCEL, kChild | WS_TABSTOP, 0x80, "Cancel");
  return t;
}

struct Seen {
  LPARAM init = 0;
  bool init_focus_is_edit = false;
  std::vector<WPARAM> commands;
  std::vector<LPARAM> command_lps;
  std::string name;
  bool ignore_cancel = false;
  bool end_in_init = false;
} seen;

BOOL CALLBACK AskProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      seen.init = lp;
      seen.init_focus_is_edit = wp == GetDlgItem(dlg, 100);
      if (seen.end_in_init) EndDialog(dlg, 77);
      return TRUE;
    case WM_COMMAND: {
      if (HIWORD(lp) != BN_CLICKED) return FALSE;  // the edit's notifications
      seen.commands.push_back(wp);
      seen.command_lps.push_back(lp);
      if (wp == IDOK) {
        char name[32];
        GetDlgItemText(dlg, 100, name, sizeof name);
        seen.name = name;
        EndDialog(dlg, 42);
      } else if (wp == IDCANCEL && !seen.ignore_cancel) {
        EndDialog(dlg, IDCANCEL);
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    seen = {};
    RegisterLoggingClass();
    owner = CreateWindow("Logged", "", WS_OVERLAPPED | WS_VISIBLE, 50, 60, 300, 200, 0, 0, 0, nullptr);
  }
  void TearDown() override {
    DestroyWindow(owner);
    Win16PumpMessages();
  }
  INT16 Run(const DialogBytes &t, HINSTANCE instance = 0, DLGPROC proc = AskProc, LPARAM init = 5) {
    HGLOBAL h = t.Global();
    INT16 r = DialogBoxIndirectParam(instance, h, owner, proc, init);
    GlobalFree(h);
    return r;
  }
  HWND owner = 0;
};

TEST_F(Dialogs, ModalRunIsHandedToTheUserWithTheOwnerDisabled) {
  HWND dlg = 0;
  ScriptedUser user([&](HWND d) {
    dlg = d;
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_TRUE(IsWindowVisible(d));
    EXPECT_EQ(GetActiveWindow(), d);
    HWND edit = GetDlgItem(d, 100);
    EXPECT_EQ(GetFocus(), edit);  // the first tab stop
    RECT r;
    GetClientRect(d, &r);
    EXPECT_EQ(Edges(r), (std::vector<int>{0, 0, 200, 100}));  // 100 x 50 dialog units
    GetWindowRect(edit, &r);
    POINT origin{0, 0};
    ClientToScreen(d, &origin);
    EXPECT_EQ(Xy(origin), (std::vector<int>{50 + 20, 60 + 20}));  // relative to the owner's client area
    EXPECT_EQ(Edges(r), (std::vector<int>{70 + 72, 80 + 8, 70 + 192, 80 + 32}));
    char caption[8];
    GetWindowText(d, caption, sizeof caption);
    EXPECT_STREQ(caption, "Ask");
    EXPECT_TRUE(Win16TypeText(edit, "abc"));
    EXPECT_TRUE(Win16ClickButton(d, IDOK));
  });
  EXPECT_EQ(Run(AskTemplate()), 42);
  EXPECT_EQ(user.dialogs, 1);
  EXPECT_EQ(seen.init, 5);
  EXPECT_TRUE(seen.init_focus_is_edit);
  EXPECT_EQ(seen.name, "abc");
  EXPECT_FALSE(IsWindow(dlg));
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(Dialogs, AnUnendedDialogGetsCancelThenIsEndedByForce) {
  ScriptedUser idle(nullptr);
  EXPECT_EQ(Run(AskTemplate()), IDCANCEL);
  ASSERT_EQ(seen.commands, std::vector<WPARAM>{IDCANCEL});
  EXPECT_EQ(HIWORD(seen.command_lps[0]), BN_CLICKED);
  EXPECT_NE(LOWORD(seen.command_lps[0]), 0);  // the Cancel button

  seen = {};
  seen.ignore_cancel = true;
  EXPECT_EQ(Run(AskTemplate()), IDCANCEL);
  EXPECT_EQ(seen.commands, std::vector<WPARAM>{IDCANCEL});

  seen = {};
  seen.end_in_init = true;
  EXPECT_EQ(Run(AskTemplate()), 77);
  EXPECT_EQ(idle.dialogs, 2);  // a dialog ended in WM_INITDIALOG is not handed over
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(Dialogs, KeysInsideAModalDialog) {
  struct Case {
    const char *what;
    std::vector<WORD> keys;
    INT16 result;
  } cases[] = {
      {"Esc cancels", {VK_ESCAPE}, IDCANCEL},
      {"Enter presses the default button", {VK_RETURN}, 42},
      {"Enter on a focused push button presses it", {VK_TAB, VK_TAB, VK_RETURN}, IDCANCEL},
      {"Tab wraps to the edit, Enter is the default again", {VK_TAB, VK_TAB, VK_TAB, VK_RETURN}, 42},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    seen = {};
    ScriptedUser user([&](HWND) {
      for (WORD k : c.keys) {
        Win16InjectKey(WM_KEYDOWN, k, 1, HC_ACTION);
        Win16InjectKey(WM_KEYUP, k, 0xC0000001, HC_ACTION);
      }
    });
    EXPECT_EQ(Run(AskTemplate()), c.result);
  }
  seen = {};
  ScriptedUser shift_tab([&](HWND d) {
    Win16InjectKey(WM_KEYDOWN, VK_SHIFT, 1, HC_ACTION);
    Win16InjectKey(WM_KEYDOWN, VK_TAB, 1, HC_ACTION);
    Win16InjectKey(WM_KEYUP, VK_SHIFT, 0xC0000001, HC_ACTION);
    EXPECT_EQ(GetFocus(), GetDlgItem(d, IDCANCEL));  // backwards from the edit, wrapping
    Win16InjectKey(WM_KEYDOWN, VK_TAB, 1, HC_ACTION);
    EXPECT_EQ(GetFocus(), GetDlgItem(d, 100));
    EnableWindow(GetDlgItem(d, IDOK), FALSE);
    Win16InjectKey(WM_KEYDOWN, VK_TAB, 1, HC_ACTION);  // the disabled OK is skipped
    EXPECT_EQ(GetFocus(), GetDlgItem(d, IDCANCEL));
    SetFocus(GetDlgItem(d, 100));
    SendMessage(d, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(SendMessage(d, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
    Win16InjectKey(WM_KEYDOWN, VK_RETURN, 1, HC_ACTION);
  });
  EXPECT_EQ(Run(AskTemplate()), IDCANCEL);
}

TEST_F(Dialogs, BadTemplatesAndMissingClassesFailWithoutLeftovers) {
  ScriptedUser user([](HWND) { ADD_FAILURE() << "no dialog should run"; });
  std::vector<BYTE> good = AskTemplate().bytes;
  for (size_t n = 0; n < good.size(); ++n) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(n));
    if (n) std::copy(good.begin(), good.begin() + static_cast<long>(n), static_cast<BYTE *>(GlobalLock(h)));
    GlobalUnlock(h);
    EXPECT_EQ(DialogBoxIndirectParam(0, h, owner, AskProc, 0), -1) << n;
    GlobalFree(h);
  }
  DialogBytes bad_class(kDialog, 0, 0, 10, 10, "x");
  bad_class.Item(0, 0, 5, 5, 1, kChild, 0x86, "");
  EXPECT_EQ(Run(bad_class), -1);
  DialogBytes no_dialog_class(kDialog, 0, 0, 10, 10, "x", "NoSuchDialogClass");
  EXPECT_EQ(Run(no_dialog_class), -1);
  DialogBytes no_control_class(kDialog, 0, 0, 10, 10, "x");
  no_control_class.Item(0, 0, 5, 5, 1, kChild, 0x80, "ok").NamedItem(0, 0, 5, 5, 2, kChild, "NoSuchControl", "");
  std::vector<HWND> before;
  EnumWindows([](HWND w, LPARAM lp) -> BOOL { reinterpret_cast<std::vector<HWND> *>(lp)->push_back(w); return TRUE; },
              reinterpret_cast<LPARAM>(&before));
  EXPECT_EQ(Run(no_control_class), -1);
  std::vector<HWND> after;
  EnumWindows([](HWND w, LPARAM lp) -> BOOL { reinterpret_cast<std::vector<HWND> *>(lp)->push_back(w); return TRUE; },
              reinterpret_cast<LPARAM>(&after));
  EXPECT_EQ(before, after);
  EXPECT_EQ(DialogBoxIndirectParam(0, 0xFFF1, owner, AskProc, 0), -1);
  HGLOBAL h = AskTemplate().Global();
  EXPECT_EQ(DialogBoxIndirectParam(0, h, 0xFFF1, AskProc, 0), -1);  // a stale owner
  GlobalFree(h);
  EXPECT_EQ(CreateDialogIndirectParam(0, bad_class.bytes.data(), owner, AskProc, 0), 0);
}

LRESULT CALLBACK QorvaDialogProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefDlgProc(w, m, wp, lp); }
LRESULT CALLBACK EditCtrlProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER) return 20;
  return DefWindowProc(w, m, wp, lp);
}

TEST_F(Dialogs, ClassesTheTemplateNamesAreFoundUnderTheCreatingInstance) {
  static StaticModule host("DLGHOST"), other("DLGOTHER");
  WNDCLASS wc{};
  wc.lpfnWndProc = QorvaDialogProc;
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hInstance = host.instance;
  wc.lpszClassName = "QorvaDialog";
  ASSERT_NE(RegisterClass(&wc), 0);
  wc.lpfnWndProc = EditCtrlProc;
  wc.cbWndExtra = 0;
  wc.lpszClassName = "QorvaEditCtrl20";
  ASSERT_NE(RegisterClass(&wc), 0);
  DialogBytes t(kDialog, 0, 0, 100, 50, "Editor", "QorvaDialog");
  t.NamedItem(4, 4, 60, 30, 200, kChild | WS_TABSTOP, "QorvaEditCtrl20", "Template Code");
  t.Item(4, 36, 40, 12, IDOK, kChild | WS_TABSTOP, 0x80, "OK");
  ScriptedUser user([](HWND d) {
    char cls[32];
    GetClassName(d, cls, sizeof cls);
    EXPECT_STREQ(cls, "QorvaDialog");
    EXPECT_EQ(SendDlgItemMessage(d, 200, WM_USER, 0, 0), 20);
    char text[32];
    GetDlgItemText(d, 200, text, sizeof text);
    EXPECT_STREQ(text, "Template Code");
    SetWindowLong(d, DWL_USER, 1234);
    EXPECT_EQ(GetWindowLong(d, DWL_USER), 1234);
    Win16ClickButton(d, IDOK);
  });
  EXPECT_EQ(Run(t, host.instance), 42);
  EXPECT_EQ(Run(t, other.instance), -1);  // the classes are the host's alone
  EXPECT_EQ(user.dialogs, 1);
  UnregisterClass("QorvaDialog", host.instance);
  UnregisterClass("QorvaEditCtrl20", host.instance);
}

TEST_F(Dialogs, NestedModalDialogsAndTheFontOfTheTemplate) {
  DialogBytes inner(kDialog | DS_SETFONT, 0, 0, 60, 30, "Inner", "", 8, "Helv");
  inner.Item(4, 4, 40, 12, IDOK, kChild | WS_TABSTOP, 0x80, "OK");
  HFONT font = 0;
  int depth = 0;
  ScriptedUser user([&](HWND d) {
    ++depth;
    if (depth == 1) {
      HGLOBAL h = inner.Global();
      EXPECT_EQ(DialogBoxIndirectParam(0, h, d, AskProc, 9), 42);
      GlobalFree(h);
      EXPECT_TRUE(IsWindowEnabled(d));  // given back by the inner run
      Win16ClickButton(d, IDCANCEL);
    } else {
      EXPECT_FALSE(IsWindowEnabled(GetParent(d)));
      font = static_cast<HFONT>(SendMessage(d, WM_GETFONT, 0, 0));
      EXPECT_NE(font, 0);
      EXPECT_EQ(SendDlgItemMessage(d, IDOK, WM_GETFONT, 0, 0), font);
      LOGFONT lf{};
      GetObject(font, sizeof lf, &lf);
      EXPECT_EQ(lf.lfHeight, -11);  // 8 points at 96 pixels an inch
      EXPECT_STREQ(lf.lfFaceName, "Helv");
      Win16ClickButton(d, IDOK);
    }
  });
  EXPECT_EQ(Run(AskTemplate()), IDCANCEL);
  EXPECT_EQ(depth, 2);
  LOGFONT lf;
  EXPECT_EQ(GetObject(font, sizeof lf, &lf), 0);  // the dialog's font went with it
}

TEST_F(Dialogs, ModelessDialogFromLockedBytes) {
  DialogBytes t(WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 100, 50, "Tool");
  t.Item(4, 4, 60, 12, 100, kChild | WS_TABSTOP | WS_BORDER, 0x81, "");
  t.Item(4, 30, 40, 14, IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0x80, "OK");
  HGLOBAL h = t.Global();
  const void *bytes = GlobalLock(h);
  HWND dlg = CreateDialogIndirectParam(0, bytes, owner, AskProc, 3);
  GlobalUnlock(h);
  GlobalFree(h);
  ASSERT_NE(dlg, 0);
  EXPECT_EQ(seen.init, 3);
  EXPECT_TRUE(IsWindowVisible(dlg));
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 100));
  EXPECT_EQ(GetParent(dlg), owner);
  MSG m{GetFocus(), WM_KEYDOWN, VK_TAB, 1, 0, {}};
  EXPECT_TRUE(IsDialogMessage(dlg, &m));
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDOK));
  m = {owner, WM_KEYDOWN, VK_TAB, 1, 0, {}};
  EXPECT_FALSE(IsDialogMessage(dlg, &m));  // not the dialog's
  SetDlgItemText(dlg, 100, "x");
  m = {GetDlgItem(dlg, 100), WM_KEYDOWN, VK_RETURN, 1, 0, {}};
  EXPECT_TRUE(IsDialogMessage(dlg, &m));
  EXPECT_EQ(seen.name, "x");
  EXPECT_TRUE(IsWindow(dlg));  // EndDialog does not destroy a modeless dialog
  SendMessage(dlg, WM_CLOSE, 0, 0);
  EXPECT_EQ(seen.commands.back(), static_cast<WPARAM>(IDCANCEL));
  EXPECT_TRUE(DestroyWindow(dlg));
}

TEST_F(Dialogs, ItemHelpersAndDialogUnits) {
  HGLOBAL h = AskTemplate().Global();
  HWND dlg = CreateDialogIndirectParam(0, GlobalLock(h), owner, AskProc, 0);
  GlobalUnlock(h);
  GlobalFree(h);
  ASSERT_NE(dlg, 0);
  EXPECT_FALSE(IsWindowVisible(dlg));  // the template does not ask to be shown
  struct Case {
    const char *text;
    BOOL is_signed;
    UINT value;
    BOOL ok;
  } cases[] = {
      {"12", FALSE, 12, TRUE},      {"  -5", TRUE, static_cast<UINT>(-5), TRUE},
      {"-5", FALSE, 0, FALSE},      {"12a", FALSE, 0, FALSE},
      {"", FALSE, 0, FALSE},        {"70000", FALSE, 0, FALSE},
      {"40000", TRUE, 0, FALSE},    {"40000", FALSE, 40000, TRUE},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    SetDlgItemText(dlg, 100, c.text);
    BOOL ok = 2;
    EXPECT_EQ(GetDlgItemInt(dlg, 100, &ok, c.is_signed), c.value);
    EXPECT_EQ(ok, c.ok);
  }
  SetDlgItemInt(dlg, 100, static_cast<UINT>(-7), TRUE);
  char text[8];
  GetDlgItemText(dlg, 100, text, sizeof text);
  EXPECT_STREQ(text, "-7");
  SetDlgItemInt(dlg, 100, 65535, FALSE);
  GetDlgItemText(dlg, 100, text, sizeof text);
  EXPECT_STREQ(text, "65535");
  EXPECT_EQ(GetDlgItemText(dlg, 999, text, sizeof text), 0);
  EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dlg, IDCANCEL)), IDCANCEL);
  EXPECT_EQ(SendDlgItemMessage(dlg, 999, WM_GETTEXTLENGTH, 0, 0), 0);
  RECT r{4, 8, 12, 16};
  MapDialogRect(dlg, &r);
  EXPECT_EQ(Edges(r), (std::vector<int>{8, 16, 24, 32}));
  Win16SetFontMetrics(6, 12);
  r = {4, 8, 12, 16};
  MapDialogRect(dlg, &r);
  EXPECT_EQ(Edges(r), (std::vector<int>{6, 12, 18, 24}));
  Win16SetFontMetrics(8, 16);
  DestroyWindow(dlg);
}

// ---- The modal loop: posted messages and timers while a dialog is up ----

// Posts itself kFill at WM_INITDIALOG and sets timer 5 (30 ms); kFill
// fills the edit, the timer ends the dialog with 60.
constexpr UINT kFill = WM_USER + 100;  // WM_USER itself is DM_GETDEFID
struct Looped {
  int user_messages = 0;
  int ticks = 0;
  DWORD tick_time = 0;
} looped;

BOOL CALLBACK LoopProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      PostMessage(dlg, kFill, 0, 0);
      SetTimer(dlg, 5, 30, nullptr);
      return TRUE;
    case kFill:
      ++looped.user_messages;
      SetDlgItemText(dlg, 100, "posted");
      return TRUE;
    case WM_TIMER:
      ++looped.ticks;
      looped.tick_time = GetTickCount();
      EndDialog(dlg, 60);
      return TRUE;
    default: return AskProc(dlg, msg, wp, lp);
  }
}

TEST_F(Dialogs, TheModalLoopDeliversPostedMessagesAndRunsTimersWhileTheDialogIsUp) {
  struct Case {
    const char *what;
    std::function<void(HWND)> user;
    INT16 result;
    int ticks;
  } cases[] = {
      {"time the user lets pass runs the timer set at WM_INITDIALOG",
       [](HWND) {
         DWORD start = GetTickCount();
         Win16AdvanceClock(29);
         EXPECT_EQ(looped.ticks, 0);
         Win16AdvanceClock(1);
         EXPECT_EQ(looped.tick_time, start + 30);
       },
       60, 1},
      {"a command the user posts last is delivered before the dialog is cancelled",
       [](HWND d) { PostMessage(d, WM_COMMAND, IDOK, 0); }, 42, 0},
      {"a posted key goes through the dialog's keyboard handling",
       [](HWND d) { PostMessage(GetDlgItem(d, 100), WM_KEYDOWN, VK_RETURN, 1); }, 42, 0},
      {"without time passing, the timer never fires", [](HWND) {}, IDCANCEL, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    seen = {};
    looped = {};
    ScriptedUser user([&](HWND d) {
      // What WM_INITDIALOG posted came before the user's turn.
      EXPECT_EQ(looped.user_messages, 1);
      char text[16];
      GetDlgItemText(d, 100, text, sizeof text);
      EXPECT_STREQ(text, "posted");
      c.user(d);
    });
    EXPECT_EQ(Run(AskTemplate(), 0, LoopProc), c.result);
    EXPECT_EQ(looped.ticks, c.ticks);
    EXPECT_EQ(looped.user_messages, 1);
  }
  Win16AdvanceClock(100);  // the dialog's timer went with it
  EXPECT_EQ(looped.ticks, 0);
}

// Timers A and B fall due together; A opens a modal dialog, whose loop runs
// B while it is up. Time its user lets pass moves the clock on for good.
struct Nested {
  DialogBytes *inner = nullptr;
  HWND owner = 0;
  std::vector<std::string> events;
} nested;

void CALLBACK TimerA(HWND, UINT, UINT id, DWORD) {
  KillTimer(0, id);
  nested.events.push_back("A");
  HGLOBAL h = nested.inner->Global();
  DialogBoxIndirectParam(0, h, nested.owner, AskProc, 0);
  GlobalFree(h);
  nested.events.push_back("A done");
}

void CALLBACK TimerB(HWND, UINT, UINT id, DWORD time) {
  KillTimer(0, id);
  nested.events.push_back("B at " + std::to_string(time));
}

TEST_F(Dialogs, TimersDueWhileANestedDialogIsUpRunInItsLoop) {
  DialogBytes inner(kDialog, 0, 0, 60, 30, "Inner");
  inner.Item(4, 4, 40, 12, IDOK, kChild | WS_TABSTOP, 0x80, "OK");
  nested = {&inner, owner, {}};
  DWORD start = GetTickCount();
  ScriptedUser user([&](HWND) {
    nested.events.push_back("user");
    Win16AdvanceClock(100);
  });
  SetTimer(0, 0, 50, TimerA);
  SetTimer(0, 0, 50, TimerB);
  Win16AdvanceClock(60);
  EXPECT_EQ(nested.events, (std::vector<std::string>{"A", "B at " + std::to_string(start + 50), "user", "A done"}));
  EXPECT_EQ(GetTickCount(), start + 150);  // never back to start + 60
}

}  // namespace
