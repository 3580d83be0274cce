#include <gtest/gtest.h>
#include <qorva/clickspy.h>
#include <win16.h>
#include <win16/bind.h>
#include <win16/testing.h>

#include <string>
#include <vector>

namespace {

// The order in which the next hook ran and WM_CLOSE reached the popup. The
// next hook also tells whether WM_CLOSE was already queued when it ran.
std::vector<std::string> events;
HHOOK next_hook = 0;
HWND watched_popup = 0;

LRESULT CALLBACK NextHook(INT16 code, WPARAM wp, LPARAM lp) {
  MSG queued;
  bool close_queued = PeekMessage(&queued, watched_popup, WM_CLOSE, WM_CLOSE, PM_NOREMOVE);
  events.push_back(close_queued ? "next after post" : "next");
  CallNextHookEx(next_hook, code, wp, lp);
  return 42;
}

LRESULT CALLBACK PopupProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_CLOSE) {
    events.push_back("close");
    return 0;
  }
  return DefWindowProc(w, m, wp, lp);
}

class ClickSpy : public ::testing::Test {
 public:
  void SetUp() override {
    events.clear();
    next_hook = SetWindowsHookEx(WH_MOUSE, NextHook, 0, 0);
    module = LoadLibrary("CLICKSPY");
    ASSERT_GE(module, 32);
    win16::Bind(module, "SETMENUMOUSEHOOK", set);
    win16::Bind(module, "RESETMENUMOUSEHOOK", reset);
    win16::Bind(module, "MENUMOUSEHOOK", proc);
    ASSERT_TRUE(set && reset && proc);
    WNDCLASS wc{};
    wc.lpfnWndProc = PopupProc;
    wc.lpszClassName = "SpyPopup";
    RegisterClass(&wc);
    // The popup covers 100,100 to 200,200; the accepting window (the button
    // that opened it) lies at 100,80 to 200,100; another window elsewhere.
    popup = CreateWindow("SpyPopup", "", WS_POPUP | WS_VISIBLE, 100, 100, 100, 100, 0, 0, 0, nullptr);
    accepting = CreateWindow("SpyPopup", "", WS_POPUP | WS_VISIBLE, 100, 80, 100, 20, 0, 0, 0, nullptr);
    other = CreateWindow("SpyPopup", "", WS_POPUP | WS_VISIBLE, 300, 300, 100, 100, 0, 0, 0, nullptr);
    watched_popup = popup;
  }
  void TearDown() override {
    reset();
    UnhookWindowsHookEx(next_hook);
    FreeLibrary(module);
  }
  void Arm(const RECT *exempt) { EXPECT_EQ(set(popup, accepting, exempt), accepting); }
  // Calls the hook procedure as Windows would, then lets posted messages arrive.
  LRESULT Mouse(INT16 code, UINT message, INT16 x, INT16 y, HWND target) {
    MOUSEHOOKSTRUCT m{{x, y}, target, HTCLIENT, 0};
    LRESULT r = proc(code, message, reinterpret_cast<LPARAM>(&m));
    Win16PumpMessages();
    return r;
  }

  HINSTANCE module = 0;
  HWND(WINAPI *set)(HWND, HWND, const RECT *) = nullptr;
  INT16(WINAPI *reset)() = nullptr;
  LRESULT(CALLBACK *proc)(INT16, WPARAM, LPARAM) = nullptr;
  HWND popup = 0, accepting = 0, other = 0;
};

TEST_F(ClickSpy, ResetWithoutArmingAnswersZero) { EXPECT_EQ(reset(), 0); }

TEST_F(ClickSpy, MessageCases) {
  const RECT exempt = {100, 80, 200, 100};  // the accepting button
  struct Case {
    const char *what;
    INT16 code;
    UINT message;
    INT16 x, y;
    HWND ClickSpy::*target;
    std::vector<std::string> events;
    INT16 flag;  // what the reset answers afterwards
  } cases[] = {
      {"press on the accepting window", HC_ACTION, WM_LBUTTONDOWN, 150, 90, &ClickSpy::accepting, {"next"}, 0},
      {"press elsewhere posts first", HC_ACTION, WM_LBUTTONDOWN, 350, 350, &ClickSpy::other,
       {"next after post", "close"}, 0},
      {"non-client press elsewhere", HC_ACTION, WM_NCLBUTTONDOWN, 350, 350, &ClickSpy::other,
       {"next after post", "close"}, 0},
      {"release in the exempt rectangle", HC_ACTION, WM_LBUTTONUP, 150, 90, &ClickSpy::accepting, {"next"}, 0},
      {"release inside the popup", HC_ACTION, WM_LBUTTONUP, 150, 150, &ClickSpy::popup, {"next", "close"}, 1},
      {"release on its left/top edge", HC_ACTION, WM_LBUTTONUP, 100, 100, &ClickSpy::popup, {"next", "close"}, 1},
      {"release on its right edge", HC_ACTION, WM_LBUTTONUP, 200, 150, &ClickSpy::other, {"next", "close"}, 0},
      {"release on its bottom edge", HC_ACTION, WM_LBUTTONUP, 150, 200, &ClickSpy::other, {"next", "close"}, 0},
      {"release on the exempt bottom edge", HC_ACTION, WM_LBUTTONUP, 150, 100, &ClickSpy::popup, {"next", "close"}, 1},
      {"release on the exempt right edge", HC_ACTION, WM_LBUTTONUP, 200, 90, &ClickSpy::other, {"next", "close"}, 0},
      {"press on the popup itself", HC_ACTION, WM_LBUTTONDOWN, 150, 150, &ClickSpy::popup,
       {"next after post", "close"}, 0},
      {"release outside both", HC_ACTION, WM_LBUTTONUP, 350, 350, &ClickSpy::other, {"next", "close"}, 0},
      {"right button", HC_ACTION, WM_RBUTTONDOWN, 350, 350, &ClickSpy::other, {"next"}, 0},
      {"middle button", HC_ACTION, WM_MBUTTONUP, 350, 350, &ClickSpy::other, {"next"}, 0},
      {"move", HC_ACTION, WM_MOUSEMOVE, 350, 350, &ClickSpy::other, {"next"}, 0},
      {"non-client release", HC_ACTION, WM_NCLBUTTONUP, 350, 350, &ClickSpy::other, {"next"}, 0},
      {"peeked press", HC_NOREMOVE, WM_LBUTTONDOWN, 350, 350, &ClickSpy::other, {"next"}, 0},
      {"negative code", -1, WM_LBUTTONUP, 350, 350, &ClickSpy::other, {"next"}, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Arm(&exempt);
    events.clear();
    EXPECT_EQ(Mouse(c.code, c.message, c.x, c.y, this->*c.target), 42);  // the next hook's result
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(reset(), c.flag);
  }
}

TEST_F(ClickSpy, NullRectangleExemptsNothing) {
  Arm(nullptr);
  events.clear();
  EXPECT_EQ(Mouse(HC_ACTION, WM_LBUTTONUP, 150, 90, accepting), 42);
  EXPECT_EQ(events, (std::vector<std::string>{"next", "close"}));
  EXPECT_EQ(reset(), 0);
  EXPECT_EQ(reset(), 0);  // the flag was taken
}

TEST_F(ClickSpy, TheFlagKeepsTheLastClosingRelease) {
  const RECT exempt = {100, 80, 200, 100};
  Arm(&exempt);
  Mouse(HC_ACTION, WM_LBUTTONUP, 150, 150, popup);  // inside: 1
  Mouse(HC_ACTION, WM_LBUTTONUP, 150, 90, accepting);  // exempt: not a closing release
  Mouse(HC_ACTION, WM_LBUTTONDOWN, 350, 350, other);  // presses leave the flag alone
  Arm(&exempt);  // and so does arming again
  EXPECT_EQ(reset(), 1);
  Arm(&exempt);
  Mouse(HC_ACTION, WM_LBUTTONUP, 150, 150, popup);
  Mouse(HC_ACTION, WM_LBUTTONUP, 350, 350, other);  // a later one outside
  EXPECT_EQ(reset(), 0);
}

TEST_F(ClickSpy, OneHookWhileArmedAndNoneAfterTheReset) {
  Arm(nullptr);
  Arm(nullptr);  // arming again installs no second hook
  events.clear();
  Win16InjectMouse(WM_LBUTTONDOWN, 350, 350, HC_ACTION);
  Win16PumpMessages();
  EXPECT_EQ(events, (std::vector<std::string>{"next after post", "close"}));
  reset();
  events.clear();
  Win16InjectMouse(WM_LBUTTONDOWN, 350, 350, HC_ACTION);
  Win16PumpMessages();
  EXPECT_EQ(events, (std::vector<std::string>{"next"}));
  EXPECT_EQ(reset(), 0);
}

TEST_F(ClickSpy, InjectedClicksReachTheHook) {
  Arm(nullptr);
  events.clear();
  Win16InjectMouse(WM_LBUTTONDOWN, 150, 90, HC_ACTION);  // on the accepting window
  Win16PumpMessages();
  EXPECT_EQ(events, (std::vector<std::string>{"next"}));
  Win16InjectMouse(WM_LBUTTONUP, 150, 150, HC_ACTION);  // inside the popup
  Win16PumpMessages();
  EXPECT_EQ(events, (std::vector<std::string>{"next", "next", "close"}));
  EXPECT_EQ(reset(), 1);
}

TEST_F(ClickSpy, ReArmingReplacesTheRegistrationAndAGonePopupIsLeftAlone) {
  const RECT everywhere = {0, 0, 640, 480};
  Arm(&everywhere);
  Arm(nullptr);  // replaces the rectangle
  DestroyWindow(popup);
  events.clear();
  EXPECT_EQ(Mouse(HC_ACTION, WM_LBUTTONUP, 150, 150, other), 42);
  EXPECT_EQ(events, (std::vector<std::string>{"next"}));  // nothing posted to a window that is gone
  EXPECT_EQ(reset(), 0);  // its release counts as outside
}

}  // namespace
