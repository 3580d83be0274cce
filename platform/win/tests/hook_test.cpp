#include <gtest/gtest.h>

#include "user_fixture.h"

using namespace user_test;

namespace {

struct Call {
  int hook;
  INT16 code;
  WPARAM wp;
  LPARAM lp;
  HTASK task;
};
std::vector<Call> calls;
HHOOK hooks[3];
LRESULT answers[3];
bool unhook_first_inside = false;

LRESULT Step(int i, INT16 code, WPARAM wp, LPARAM lp) {
  calls.push_back({i, code, wp, lp, GetCurrentTask()});
  if (i == 0 && unhook_first_inside) {
    EXPECT_TRUE(UnhookWindowsHookEx(hooks[0]));
  }
  if (answers[i] < 0) return -answers[i];  // answers without passing on
  LRESULT next = CallNextHookEx(hooks[i], code, wp, lp);
  return answers[i] ? answers[i] : next;
}
LRESULT CALLBACK Hook0(INT16 c, WPARAM w, LPARAM l) { return Step(0, c, w, l); }
LRESULT CALLBACK Hook1(INT16 c, WPARAM w, LPARAM l) { return Step(1, c, w, l); }
LRESULT CALLBACK Hook2(INT16 c, WPARAM w, LPARAM l) { return Step(2, c, w, l); }

class Hooks : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLoggingClass();
    calls.clear();
    unhook_first_inside = false;
    for (LRESULT &a : answers) a = 0;
    mine = GetCurrentTask();
    other = Win16CreateTask();
    Win16SetCurrentTask(other);
    target = CreateWindow("Logged", "", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 100, 100, 200, 100, 0, 0, 0, nullptr);
    Win16SetCurrentTask(mine);
    SetFocus(target);
    Log().clear();
  }
  void TearDown() override {
    for (HHOOK &h : hooks) {
      if (h) UnhookWindowsHookEx(h);
      h = 0;
    }
    DestroyWindow(target);
    Win16PumpMessages();
  }
  // Installed oldest first, so hook 2 is called first.
  void Install(INT16 type, HTASK for_task = 0) {
    hooks[0] = SetWindowsHookEx(type, Hook0, 0, for_task);
    hooks[1] = SetWindowsHookEx(type, Hook1, 0, for_task);
    hooks[2] = SetWindowsHookEx(type, Hook2, 0, for_task);
  }
  std::vector<int> Order() const {
    std::vector<int> v;
    for (const Call &c : calls) v.push_back(c.hook);
    return v;
  }
  HTASK mine = 0, other = 0;
  HWND target = 0;
};

TEST_F(Hooks, KeyboardChainRunsNewestFirstInTheFocusWindowsTask) {
  Install(WH_KEYBOARD);
  int toggled = GetKeyState('A') & 1;
  EXPECT_TRUE(Win16InjectKey(WM_KEYDOWN, 'A', 0x001E0001, HC_ACTION));
  EXPECT_EQ(Order(), (std::vector<int>{2, 1, 0}));
  for (const Call &c : calls) {
    EXPECT_EQ(c.code, HC_ACTION);
    EXPECT_EQ(c.wp, 'A');
    EXPECT_EQ(c.lp, 0x001E0001);
    EXPECT_EQ(c.task, other);
  }
  EXPECT_EQ(GetCurrentTask(), mine);
  ASSERT_EQ(WindowsThatGot(WM_KEYDOWN), std::vector<HWND>{target});
  EXPECT_LT(GetKeyState('A'), 0);
  Win16InjectKey(WM_KEYUP, 'A', 0xC01E0001, HC_ACTION);
  EXPECT_GE(GetKeyState('A'), 0);
  EXPECT_EQ(GetKeyState('A') & 1, !toggled);  // toggled by the press
}

TEST_F(Hooks, CallNextHookExReturnsTheRestOfTheChainAndADiscardStopsDelivery) {
  Install(WH_KEYBOARD);
  answers[0] = 0;   // the end of the chain answers 0
  answers[1] = 0;
  answers[2] = 0;
  EXPECT_TRUE(Win16InjectKey(WM_KEYDOWN, 'B', 0, HC_ACTION));

  calls.clear();
  Log().clear();
  answers[1] = -7;  // hook 1 discards without passing on
  EXPECT_FALSE(Win16InjectKey(WM_KEYDOWN, 'C', 0, HC_ACTION));
  EXPECT_EQ(Order(), (std::vector<int>{2, 1}));
  EXPECT_TRUE(WindowsThatGot(WM_KEYDOWN).empty());
  EXPECT_GE(GetKeyState('C'), 0);  // never delivered
  EXPECT_LT(GetAsyncKeyState('C'), 0);

  calls.clear();
  answers[1] = 0;
  answers[0] = 5;  // the last hook's answer comes back up the chain
  EXPECT_FALSE(Win16InjectKey(WM_KEYDOWN, 'D', 0, HC_ACTION));
  EXPECT_EQ(Order(), (std::vector<int>{2, 1, 0}));
}

TEST_F(Hooks, PeekedKeysOnlyVisitTheHooks) {
  Install(WH_KEYBOARD);
  EXPECT_TRUE(Win16InjectKey(WM_KEYDOWN, 'E', 0, HC_NOREMOVE));
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].code, HC_NOREMOVE);
  EXPECT_TRUE(Log().empty());
  EXPECT_GE(GetKeyState('E'), 0);
}

TEST_F(Hooks, TaskHooksSeeOnlyTheirTask) {
  hooks[0] = SetWindowsHookEx(WH_KEYBOARD, Hook0, 0, mine);
  hooks[1] = SetWindowsHookEx(WH_KEYBOARD, Hook1, 0, other);
  EXPECT_EQ(SetWindowsHookEx(WH_KEYBOARD, Hook2, 0, static_cast<HTASK>(0xFFF0)), 0u);
  EXPECT_EQ(SetWindowsHookEx(WH_CBT, Hook2, 0, 0), 0u);  // only keyboard and mouse hooks run
  Win16InjectKey(WM_KEYDOWN, 'F', 0, HC_ACTION);
  EXPECT_EQ(Order(), std::vector<int>{1});
}

TEST_F(Hooks, UnhookInsideTheChainAndStaleHandles) {
  Install(WH_KEYBOARD);
  unhook_first_inside = true;
  answers[0] = 0;
  // Hook 0 unhooks itself while it runs and still passes the key on.
  Win16InjectKey(WM_KEYDOWN, 'G', 0, HC_ACTION);
  EXPECT_EQ(Order(), (std::vector<int>{2, 1, 0}));
  unhook_first_inside = false;
  calls.clear();
  Win16InjectKey(WM_KEYDOWN, 'G', 0, HC_ACTION);
  EXPECT_EQ(Order(), (std::vector<int>{2, 1}));
  EXPECT_FALSE(UnhookWindowsHookEx(hooks[0]));
  EXPECT_EQ(CallNextHookEx(hooks[0], HC_ACTION, 0, 0), 0);
  EXPECT_FALSE(UnhookWindowsHookEx(0x12345678));
  hooks[0] = 0;
}

LRESULT CALLBACK UnhooksTheNext(INT16 c, WPARAM w, LPARAM l) {
  calls.push_back({9, c, w, l, GetCurrentTask()});
  UnhookWindowsHookEx(hooks[1]);
  return CallNextHookEx(hooks[2], c, w, l);
}

TEST_F(Hooks, HookRemovedAheadInTheChainIsSkipped) {
  hooks[0] = SetWindowsHookEx(WH_KEYBOARD, Hook0, 0, 0);
  hooks[1] = SetWindowsHookEx(WH_KEYBOARD, Hook1, 0, 0);
  hooks[2] = SetWindowsHookEx(WH_KEYBOARD, UnhooksTheNext, 0, 0);
  Win16InjectKey(WM_KEYDOWN, 'H', 0, HC_ACTION);
  EXPECT_EQ(Order(), (std::vector<int>{9, 0}));
  hooks[1] = 0;
}

TEST_F(Hooks, MouseHooksGetTheHookStructThenTheWindowGetsClientCoordinates) {
  struct Seen {
    WPARAM msg;
    MOUSEHOOKSTRUCT mh;
  };
  static std::vector<Seen> seen;
  seen.clear();
  static HHOOK mouse;
  mouse = SetWindowsHookEx(
      WH_MOUSE,
      [](INT16 c, WPARAM w, LPARAM l) -> LRESULT {
        seen.push_back({w, *reinterpret_cast<MOUSEHOOKSTRUCT *>(l)});
        return CallNextHookEx(mouse, c, w, l);
      },
      0, 0);
  HWND child = CreateWindow("Logged", "", kChild, 10, 10, 50, 30, target, 1, 0, nullptr);
  Log().clear();
  ASSERT_TRUE(Win16InjectMouse(WM_LBUTTONDOWN, 104 + 15, 124 + 12, HC_ACTION));  // client origin 104,124
  ASSERT_TRUE(Win16InjectMouse(WM_NCLBUTTONDOWN, 150, 110, HC_ACTION));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].mh.hwnd, child);
  EXPECT_EQ(Xy(seen[0].mh.pt), (std::vector<int>{119, 136}));
  EXPECT_EQ(seen[0].mh.wHitTestCode, static_cast<UINT>(HTCLIENT));
  EXPECT_EQ(seen[1].mh.hwnd, target);
  EXPECT_EQ(seen[1].mh.wHitTestCode, static_cast<UINT>(HTCAPTION));
  std::vector<Logged> got;
  for (const Logged &l : Log())
    if (l.msg == WM_LBUTTONDOWN || l.msg == WM_NCLBUTTONDOWN) got.push_back(l);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].wnd, child);
  EXPECT_EQ(got[0].lp, MAKELPARAM(5, 2));
  EXPECT_EQ(got[0].wp, MK_LBUTTON);
  EXPECT_EQ(got[1].wp, HTCAPTION);
  EXPECT_EQ(got[1].lp, MAKELPARAM(150, 110));
  POINT cursor;
  GetCursorPos(&cursor);
  EXPECT_EQ(Xy(cursor), (std::vector<int>{150, 110}));

  SetCapture(child);
  seen.clear();
  Win16InjectMouse(WM_LBUTTONUP, 400, 400, HC_ACTION);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].mh.hwnd, child);  // the capture gets it wherever it is
  ReleaseCapture();
  UnhookWindowsHookEx(mouse);
}

}  // namespace
