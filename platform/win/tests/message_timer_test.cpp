#include <gtest/gtest.h>

#include "user_fixture.h"

using namespace user_test;

namespace {

class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLoggingClass();
    Log().clear();
    wnd = CreateWindow("Logged", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
    Log().clear();
  }
  void TearDown() override {
    DestroyWindow(wnd);
    Win16PumpMessages();
  }
  HWND wnd = 0;
};

TEST_F(Messages, PostedMessagesWaitInTheirTaskQueueUntilPumped) {
  HTASK mine = GetCurrentTask();
  HTASK other = Win16CreateTask();
  Win16SetCurrentTask(other);
  HWND foreign = CreateWindow("Logged", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
  Win16SetCurrentTask(mine);
  Log().clear();
  EXPECT_TRUE(PostMessage(wnd, WM_USER, 1, 0));
  EXPECT_TRUE(PostMessage(foreign, WM_USER, 2, 0));
  EXPECT_TRUE(PostMessage(wnd, WM_USER + 1, 3, 0));
  EXPECT_TRUE(Log().empty());

  MSG m;
  EXPECT_TRUE(PeekMessage(&m, 0, WM_USER + 1, WM_USER + 1, PM_NOREMOVE));  // filtered, left queued
  EXPECT_EQ(m.wParam, 3);
  EXPECT_FALSE(PeekMessage(&m, foreign, 0, 0, PM_NOREMOVE));  // another task's queue
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.hwnd, wnd);
  EXPECT_EQ(m.wParam, 1);
  EXPECT_EQ(DispatchMessage(&m), 0);
  EXPECT_EQ(Log().size(), 1u);

  EXPECT_EQ(Win16PumpMessages(), 2u);
  ASSERT_EQ(Log().size(), 3u);
  EXPECT_EQ(Log()[1].wp + Log()[2].wp, 5);
  EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));

  PostQuitMessage(4);
  EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(m.wParam, 4);
  DestroyWindow(foreign);
}

TEST_F(Messages, DefaultProcedureHandlesTextCloseAndHitTesting) {
  SendMessage(wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("hello"));
  char buf[4];
  EXPECT_EQ(SendMessage(wnd, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf)), 3);
  EXPECT_STREQ(buf, "hel");
  EXPECT_EQ(SendMessage(wnd, WM_GETTEXTLENGTH, 0, 0), 5);
  HWND framed = CreateWindow("Logged", "", WS_POPUP | WS_CAPTION, 100, 100, 100, 100, 0, 0, 0, nullptr);
  EXPECT_EQ(SendMessage(framed, WM_NCHITTEST, 0, MAKELPARAM(150, 150)), HTCLIENT);
  EXPECT_EQ(SendMessage(framed, WM_NCHITTEST, 0, MAKELPARAM(150, 110)), HTCAPTION);
  EXPECT_EQ(SendMessage(framed, WM_NCHITTEST, 0, MAKELPARAM(101, 150)), HTBORDER);
  EXPECT_EQ(SendMessage(framed, WM_NCHITTEST, 0, MAKELPARAM(250, 150)), HTNOWHERE);
  SendMessage(framed, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(framed));
}

TEST_F(Messages, KeysTranslateToCharacters) {
  MSG key{wnd, WM_KEYDOWN, 'Q', 0, 0, {}};
  EXPECT_TRUE(TranslateMessage(&key));
  MSG m;
  ASSERT_TRUE(GetMessage(&m, wnd, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_CHAR));
  EXPECT_EQ(m.wParam, 'q');
  key.wParam = VK_F1;
  EXPECT_FALSE(TranslateMessage(&key));
}

// ---- Timers ----

struct Fired {
  HWND wnd;
  UINT id;
  DWORD time;
};
std::vector<Fired> fired;
HTASK fired_task = 0;

void CALLBACK Record(HWND w, UINT, UINT id, DWORD time) {
  fired.push_back({w, id, time});
  fired_task = GetCurrentTask();
}

void CALLBACK KillsItselfAndSetsAnother(HWND w, UINT, UINT id, DWORD time) {
  fired.push_back({w, id, time});
  KillTimer(w, id);
  SetTimer(0, 0, 25, Record);
}

TEST_F(Messages, TimersFireInDueOrderOnTheVirtualClock) {
  fired.clear();
  DWORD start = GetTickCount();
  DWORD live = Win16TimerCount();
  SetTimer(wnd, 7, 30, nullptr);
  UINT a = SetTimer(0, 99, 20, Record);
  UINT b = SetTimer(0, 99, 50, Record);
  SetTimer(wnd, 7, 30, nullptr);  // replaces the window's timer 7
  EXPECT_NE(a, b);  // timers of no window get fresh identifiers
  EXPECT_EQ(Win16TimerCount(), live + 3);
  Win16AdvanceClock(60);
  EXPECT_EQ(GetTickCount(), start + 60);
  ASSERT_EQ(fired.size(), 4u);  // a at 20, 40, 60; b at 50
  EXPECT_EQ(fired[0].time, start + 20);
  EXPECT_EQ(fired[1].time, start + 40);
  EXPECT_EQ(fired[2].id, b);
  EXPECT_EQ(fired[3].time, start + 60);
  std::vector<Logged> timers;
  for (const Logged &l : Log())
    if (l.msg == WM_TIMER) timers.push_back(l);
  ASSERT_EQ(timers.size(), 2u);  // at 30 and 60
  EXPECT_EQ(timers[0].wp, 7);

  EXPECT_TRUE(KillTimer(0, a));
  EXPECT_FALSE(KillTimer(0, a));
  EXPECT_TRUE(KillTimer(0, b));
  EXPECT_TRUE(KillTimer(wnd, 7));
  EXPECT_EQ(Win16TimerCount(), live);
  fired.clear();
  Win16AdvanceClock(100);
  EXPECT_TRUE(fired.empty());
}

TEST_F(Messages, TimerProcedureMayKillItselfAndSetAnotherWhileFiring) {
  fired.clear();
  HTASK mine = GetCurrentTask();
  HTASK other = Win16CreateTask();
  Win16SetCurrentTask(other);
  SetTimer(0, 0, 10, KillsItselfAndSetsAnother);
  Win16SetCurrentTask(mine);
  DWORD start = GetTickCount();
  Win16AdvanceClock(40);
  ASSERT_EQ(fired.size(), 2u);  // itself once at 10, the new one at 35
  EXPECT_EQ(fired[1].time, start + 35);
  EXPECT_EQ(fired_task, other);  // each runs in the task that set it
  EXPECT_EQ(GetCurrentTask(), mine);
  KillTimer(0, fired[1].id);
}

}  // namespace
