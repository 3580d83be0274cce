#include <gtest/gtest.h>

#include <cstring>

#include "user_fixture.h"

using namespace user_test;

namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLoggingClass();
    Log().clear();
  }
  HWND Make(DWORD style, INT16 x, INT16 y, INT16 cx, INT16 cy, HWND parent = 0, WORD id = 0, const char *text = "") {
    HWND w = CreateWindow("Logged", text, style, x, y, cx, cy, parent, id, 0, nullptr);
    EXPECT_NE(w, 0);
    made_.push_back(w);
    return w;
  }
  void TearDown() override {
    for (HWND w : made_) DestroyWindow(w);
    Win16PumpMessages();
  }
  std::vector<HWND> made_;
};

TEST_F(WindowTest, StaleAndMadeUpHandlesAreRefused) {
  HWND w = Make(WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, "alive");
  HWND child = Make(kChild, 0, 0, 10, 10, w, 7);
  ASSERT_TRUE(DestroyWindow(w));
  HGLOBAL other_kind = GlobalAlloc(GMEM_MOVEABLE, 4);
  for (HWND bad : {w, child, static_cast<HWND>(other_kind), static_cast<HWND>(0xFFFF), static_cast<HWND>(0)}) {
    SCOPED_TRACE(bad);
    char text[16] = "untouched";
    EXPECT_FALSE(IsWindow(bad));
    EXPECT_EQ(GetWindowText(bad, text, sizeof text), 0);
    EXPECT_FALSE(DestroyWindow(bad));
    EXPECT_EQ(SendMessage(bad, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(PostMessage(bad, WM_USER, 0, 0) && bad != 0);
    EXPECT_EQ(GetParent(bad), 0);
    EXPECT_EQ(GetDlgItem(bad, 7), 0);
    EXPECT_EQ(SetFocus(bad), 0);
    EXPECT_EQ(GetWindowLong(bad, GWL_STYLE), 0);
    UINT timer = SetTimer(bad, 1, 10, nullptr);
    EXPECT_EQ(timer != 0, bad == 0);  // no window: a fresh identifier
    if (!bad) KillTimer(0, timer);
    HDC dc = GetDC(bad);
    EXPECT_EQ(dc != 0, bad == 0);  // no window: the screen
    ReleaseDC(bad, dc);
  }
  GlobalFree(other_kind);
  Win16PumpMessages();  // drops the one message posted to no window
}

TEST_F(WindowTest, DestroyGoesParentFirstThenNcDestroyChildrenFirst) {
  HWND parent = Make(WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
  HWND first = Make(kChild, 0, 0, 10, 10, parent, 1);
  HWND grandchild = Make(kChild, 0, 0, 5, 5, first, 3);
  HWND second = Make(kChild, 20, 0, 10, 10, parent, 2);
  HWND owned = Make(WS_POPUP, 0, 0, 10, 10, parent);
  SetFocus(grandchild);
  SetCapture(second);
  SetTimer(first, 5, 10, nullptr);
  PostMessage(grandchild, WM_USER, 0, 0);
  Log().clear();
  ASSERT_TRUE(DestroyWindow(parent));
  EXPECT_EQ(WindowsThatGot(WM_DESTROY), (std::vector<HWND>{owned, parent, first, grandchild, second}));
  EXPECT_EQ(WindowsThatGot(WM_NCDESTROY), (std::vector<HWND>{owned, grandchild, first, second, parent}));
  EXPECT_EQ(Log().back().msg, static_cast<UINT>(WM_NCDESTROY));
  EXPECT_EQ(GetFocus(), 0);
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_NE(GetActiveWindow(), parent);
  Log().clear();
  Win16AdvanceClock(50);
  EXPECT_EQ(Win16PumpMessages(), 0u);
  EXPECT_TRUE(Log().empty());
  for (HWND w : {parent, first, grandchild, second, owned}) EXPECT_FALSE(IsWindow(w));
}

LRESULT CALLBACK DestroysItself(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER) {
    DestroyWindow(w);
    // The record is still readable while this call runs; the handle is not.
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(GetWindowTextLength(w), 0);
    return 5;
  }
  return DefWindowProc(w, m, wp, lp);
}

TEST_F(WindowTest, WindowDestroyedInsideItsOwnProcedure) {
  HWND w = Make(WS_OVERLAPPED, 0, 0, 10, 10);
  Win16SetWindowProc(w, DestroysItself);
  EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 5);
  EXPECT_FALSE(IsWindow(w));
  HWND c = Make(WS_OVERLAPPED, 0, 0, 10, 10);
  SendMessage(c, WM_CLOSE, 0, 0);  // the default procedure destroys it
  EXPECT_FALSE(IsWindow(c));
}

LRESULT CALLBACK LocalProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER) return 1;
  return DefWindowProc(w, m, wp, lp);
}
LRESULT CALLBACK GlobalProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER) return 2;
  return DefWindowProc(w, m, wp, lp);
}

TEST_F(WindowTest, ClassesAreFoundLocalFirstThenGlobalThenSystem) {
  static StaticModule a("CLSA"), b("CLSB");
  ASSERT_TRUE(a.instance && b.instance);
  WNDCLASS wc{};
  wc.lpszClassName = "Panel";
  wc.lpfnWndProc = LocalProc;
  wc.hInstance = a.instance;
  ATOM local = RegisterClass(&wc);
  ASSERT_NE(local, 0);
  EXPECT_EQ(RegisterClass(&wc), 0);  // the same name twice for one instance
  wc.lpfnWndProc = GlobalProc;
  wc.hInstance = b.instance;
  wc.style = CS_GLOBALCLASS;
  ASSERT_NE(RegisterClass(&wc), 0);
  EXPECT_EQ(RegisterClass(&wc), 0);  // a second global class of that name
  wc.style = 0;
  wc.lpszClassName = "button";  // an instance may hide a system class
  wc.lpfnWndProc = LocalProc;
  wc.hInstance = a.instance;
  ASSERT_NE(RegisterClass(&wc), 0);

  auto answer = [](LPCSTR cls, HINSTANCE inst) {
    HWND w = CreateWindow(cls, "", WS_OVERLAPPED, 0, 0, 1, 1, 0, 0, inst, nullptr);
    LRESULT r = w ? SendMessage(w, WM_USER, 0, 0) : -1;
    DestroyWindow(w);
    return r;
  };
  EXPECT_EQ(answer("PANEL", a.instance), 1);
  EXPECT_EQ(answer("panel", b.instance), 2);
  EXPECT_EQ(answer("Panel", 0), 2);
  EXPECT_EQ(answer(MAKEINTATOM(local), a.instance), 1);
  EXPECT_EQ(answer("Button", a.instance), 1);
  EXPECT_EQ(answer("Button", b.instance), 0);  // the system's button
  EXPECT_EQ(answer("NoSuchClass", a.instance), -1);

  WNDCLASS info{};
  ASSERT_TRUE(GetClassInfo(0, "panel", &info));
  EXPECT_EQ(info.lpfnWndProc, GlobalProc);
  EXPECT_STREQ(info.lpszClassName, "Panel");
  ASSERT_TRUE(GetClassInfo(0, "EDIT", &info));
  EXPECT_STREQ(info.lpszClassName, "Edit");

  HWND held = CreateWindow("Panel", "", WS_OVERLAPPED, 0, 0, 1, 1, 0, 0, a.instance, nullptr);
  char name[32];
  EXPECT_EQ(GetClassName(held, name, sizeof name), 5);
  EXPECT_STREQ(name, "Panel");
  EXPECT_FALSE(UnregisterClass("Panel", a.instance));  // a window of it is alive
  DestroyWindow(held);
  EXPECT_TRUE(UnregisterClass("Panel", a.instance));
  EXPECT_EQ(answer("Panel", a.instance), 2);  // the global one now
  EXPECT_FALSE(UnregisterClass("Panel", a.instance));
  EXPECT_TRUE(UnregisterClass("Panel", b.instance));
  EXPECT_TRUE(UnregisterClass("button", a.instance));
  EXPECT_FALSE(UnregisterClass("Button", 0));  // system classes stay
}

LRESULT CALLBACK FailsCreate(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  LoggingProc(w, m, wp, lp);
  if (m == WM_NCCREATE) return reinterpret_cast<const CREATESTRUCT *>(lp)->lpCreateParams ? TRUE : FALSE;
  if (m == WM_CREATE) return -1;
  return DefWindowProc(w, m, wp, lp);
}

TEST_F(WindowTest, CreationMessagesAndRefusedCreation) {
  static int param = 0;
  HWND parent = Make(WS_OVERLAPPED, 0, 0, 100, 100);
  Log().clear();
  HWND w = CreateWindow("Logged", "title", kChild | WS_BORDER, 3, 4, 30, 40, parent, 9, 0, &param);
  ASSERT_NE(w, 0);
  ASSERT_GE(Log().size(), 4u);
  EXPECT_EQ(Log()[0].msg, static_cast<UINT>(WM_NCCREATE));
  EXPECT_EQ(Log()[1].msg, static_cast<UINT>(WM_CREATE));
  EXPECT_EQ(Log()[2].msg, static_cast<UINT>(WM_SIZE));
  EXPECT_EQ(Log()[2].lp, MAKELPARAM(28, 38));  // client area inside the border
  EXPECT_EQ(Log()[3].msg, static_cast<UINT>(WM_MOVE));
  EXPECT_EQ(Log()[3].lp, MAKELPARAM(4, 5));
  char text[8];
  GetWindowText(w, text, sizeof text);
  EXPECT_STREQ(text, "title");
  EXPECT_EQ(GetDlgCtrlID(w), 9);
  EXPECT_EQ(GetParent(w), parent);
  EXPECT_TRUE(IsChild(parent, w));

  WNDCLASS wc{};
  wc.lpszClassName = "FailsCreate";
  wc.lpfnWndProc = FailsCreate;
  RegisterClass(&wc);
  Log().clear();
  EXPECT_EQ(CreateWindow("FailsCreate", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(WindowsThatGot(WM_CREATE).size(), 0u);
  Log().clear();
  EXPECT_EQ(CreateWindow("FailsCreate", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, &param), 0);
  EXPECT_EQ(WindowsThatGot(WM_DESTROY).size(), 1u);
  EXPECT_EQ(WindowsThatGot(WM_NCDESTROY).size(), 1u);
  EXPECT_FALSE(IsWindow(Log().back().wnd));
  EXPECT_EQ(CreateWindow("Logged", "", WS_CHILD, 0, 0, 1, 1, 0, 0, 0, nullptr), 0);  // a child needs a parent
  EXPECT_TRUE(UnregisterClass("FailsCreate", 0));
}

TEST_F(WindowTest, GeometryFollowsStylesAndMetrics) {
  HWND top = Make(WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 10, 20, 200, 100);
  RECT r;
  GetWindowRect(top, &r);
  EXPECT_EQ(Edges(r), (std::vector<int>{10, 20, 210, 120}));
  GetClientRect(top, &r);
  EXPECT_EQ(Edges(r), (std::vector<int>{0, 0, 200 - 2 * 4, 100 - 2 * 4 - 20}));  // dialog frame, caption
  POINT p{0, 0};
  ClientToScreen(top, &p);
  EXPECT_EQ(Xy(p), (std::vector<int>{14, 44}));

  HWND child = Make(kChild | WS_BORDER, 5, 6, 50, 40, top, 1);
  GetWindowRect(child, &r);
  EXPECT_EQ(Edges(r), (std::vector<int>{19, 50, 69, 90}));
  POINT pts[2] = {{0, 0}, {10, 10}};
  MapWindowPoints(child, top, pts, 2);
  EXPECT_EQ(Xy(pts[0]), (std::vector<int>{6, 7}));
  EXPECT_EQ(Xy(pts[1]), (std::vector<int>{16, 17}));
  p = {30, 60};
  ScreenToClient(child, &p);
  EXPECT_EQ(Xy(p), (std::vector<int>{10, 9}));

  EXPECT_EQ(WindowFromPoint(POINT{25, 60}), child);
  EXPECT_EQ(WindowFromPoint(POINT{100, 30}), top);  // on the caption
  EXPECT_EQ(WindowFromPoint(POINT{400, 400}), GetDesktopWindow());
  ShowWindow(child, SW_HIDE);
  EXPECT_EQ(WindowFromPoint(POINT{25, 60}), top);
  ShowWindow(child, SW_SHOWNA);

  Log().clear();
  MoveWindow(child, 0, 0, 60, 40, TRUE);
  EXPECT_EQ(WindowsThatGot(WM_SIZE).size(), 1u);
  EXPECT_EQ(WindowsThatGot(WM_MOVE).size(), 1u);
  Log().clear();
  SetWindowPos(child, 0, 99, 99, 1, 1, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_TRUE(Log().empty());

  Win16SetSystemMetric(SM_CYCAPTION, 30);
  GetClientRect(top, &r);
  EXPECT_EQ(r.bottom, 100 - 8 - 30);
  Win16SetSystemMetric(SM_CYCAPTION, 20);

  RECT adjusted{0, 0, 100, 50};
  AdjustWindowRect(&adjusted, WS_POPUP | WS_CAPTION, FALSE);
  EXPECT_EQ(Edges(adjusted), (std::vector<int>{-4, -24, 104, 54}));
}

TEST_F(WindowTest, RectanglesKeepLeftAndTopEdgesOnly) {
  RECT r;
  SetRect(&r, 10, 10, 20, 20);
  EXPECT_TRUE(PtInRect(&r, POINT{10, 10}));
  EXPECT_FALSE(PtInRect(&r, POINT{20, 15}));
  EXPECT_FALSE(PtInRect(&r, POINT{15, 20}));
  RECT a{0, 0, 15, 15}, out;
  EXPECT_TRUE(IntersectRect(&out, &r, &a));
  EXPECT_EQ(Edges(out), (std::vector<int>{10, 10, 15, 15}));
  RECT apart{30, 30, 40, 40};
  EXPECT_FALSE(IntersectRect(&out, &r, &apart));
  EXPECT_TRUE(IsRectEmpty(&out));
  OffsetRect(&r, -5, 5);
  InflateRect(&r, 1, 2);
  EXPECT_EQ(Edges(r), (std::vector<int>{4, 13, 16, 27}));
}

TEST_F(WindowTest, FocusMovesActivationAndReportsThePreviousWindow) {
  HWND a = Make(WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50);
  HWND b = Make(WS_OVERLAPPED, 100, 0, 50, 50);
  HWND edit = Make(kChild, 0, 0, 20, 10, b, 1);
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), a);
  Log().clear();
  EXPECT_EQ(SetFocus(edit), a);
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(WindowsThatGot(WM_ACTIVATE), (std::vector<HWND>{a, b}));
  EXPECT_EQ(WindowsThatGot(WM_KILLFOCUS), (std::vector<HWND>{a}));
  EXPECT_EQ(WindowsThatGot(WM_SETFOCUS), (std::vector<HWND>{edit}));
  EXPECT_EQ(SetFocus(edit), edit);  // already there: the previous focus is itself
  EXPECT_EQ(SetFocus(0), edit);
  EXPECT_EQ(SetFocus(edit), 0);     // nothing had the focus
  EXPECT_FALSE(EnableWindow(b, FALSE));
  EXPECT_EQ(GetFocus(), 0);  // disabling takes the focus away
  EXPECT_TRUE(EnableWindow(b, TRUE));
  EXPECT_FALSE(IsWindowVisible(edit));  // b is hidden
  EXPECT_FALSE(ShowWindow(b, SW_SHOWMINIMIZED));
  EXPECT_TRUE(IsWindowVisible(edit));
  EXPECT_TRUE(IsIconic(b));
  EXPECT_TRUE(ShowWindow(b, SW_RESTORE));
  EXPECT_FALSE(IsIconic(b));
  SetActiveWindow(a);
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), a);
}

BOOL CALLBACK Collect(HWND w, LPARAM lp) {
  auto *v = reinterpret_cast<std::vector<HWND> *>(lp);
  v->push_back(w);
  return v->size() < 100;
}
BOOL CALLBACK StopAtTwo(HWND w, LPARAM lp) {
  auto *v = reinterpret_cast<std::vector<HWND> *>(lp);
  v->push_back(w);
  return v->size() < 2;
}

TEST_F(WindowTest, EnumerationAndRelations) {
  HTASK mine = GetCurrentTask();
  HTASK other = Win16CreateTask();
  HWND older = Make(WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, "Older");
  Win16SetCurrentTask(other);
  HWND foreign = Make(WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, "Foreign");
  Win16SetCurrentTask(mine);
  HWND newer = Make(WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, "Newer");
  HWND c1 = Make(kChild, 0, 0, 1, 1, newer, 1);
  HWND c11 = Make(kChild, 0, 0, 1, 1, c1, 11);
  HWND c2 = Make(kChild, 0, 0, 1, 1, newer, 2);

  std::vector<HWND> all;
  EXPECT_TRUE(EnumWindows(Collect, reinterpret_cast<LPARAM>(&all)));
  auto at = [&](HWND w) { return std::find(all.begin(), all.end(), w) - all.begin(); };
  EXPECT_LT(at(newer), at(foreign));  // newest on top
  EXPECT_LT(at(foreign), at(older));
  std::vector<HWND> own;
  EXPECT_TRUE(EnumTaskWindows(other, Collect, reinterpret_cast<LPARAM>(&own)));
  EXPECT_EQ(own, std::vector<HWND>{foreign});
  EXPECT_EQ(GetWindowTask(foreign), other);
  std::vector<HWND> kids;
  EXPECT_TRUE(EnumChildWindows(newer, Collect, reinterpret_cast<LPARAM>(&kids)));
  EXPECT_EQ(kids, (std::vector<HWND>{c1, c11, c2}));
  kids.clear();
  EXPECT_FALSE(EnumChildWindows(newer, StopAtTwo, reinterpret_cast<LPARAM>(&kids)));
  EXPECT_EQ(kids.size(), 2u);

  EXPECT_EQ(GetWindow(newer, GW_CHILD), c1);
  EXPECT_EQ(GetWindow(c1, GW_HWNDNEXT), c2);
  EXPECT_EQ(GetWindow(c2, GW_HWNDNEXT), 0);
  EXPECT_EQ(GetWindow(c2, GW_HWNDFIRST), c1);
  EXPECT_EQ(FindWindow("logged", "foreign"), foreign);
  EXPECT_EQ(FindWindow(nullptr, "Newer"), newer);
  EXPECT_EQ(FindWindow("Logged", "child"), 0);
  EXPECT_EQ(SetParent(c2, c1), newer);
  EXPECT_EQ(GetParent(c2), c1);
  EXPECT_EQ(SetParent(c1, c2), 0);  // no cycles
}

TEST_F(WindowTest, WordsTextAndData) {
  HWND w = Make(WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, "0123456789");
  SetWindowLong(w, 0, 0x11223344);
  SetWindowWord(w, 6, 0xBEEF);
  EXPECT_EQ(GetWindowLong(w, 0), 0x11223344);
  EXPECT_EQ(GetWindowWord(w, 2), 0x1122);
  EXPECT_EQ(GetWindowWord(w, 6), 0xBEEF);
  EXPECT_EQ(GetWindowLong(w, 6), 0);  // past the eight extra bytes
  EXPECT_EQ(SetWindowLong(w, 5, 1), 0);
  EXPECT_EQ(GetWindowLong(w, GWL_STYLE) & WS_CAPTION, 0);
  SetWindowLong(w, GWL_STYLE, WS_OVERLAPPED | WS_VISIBLE);
  EXPECT_TRUE(IsWindowVisible(w));
  HWND c = Make(kChild, 0, 0, 1, 1, w, 4);
  EXPECT_EQ(SetWindowWord(c, GWW_ID, 12), 4);
  EXPECT_EQ(GetDlgItem(w, 12), c);
  EXPECT_EQ(GetWindowWord(c, GWW_HWNDPARENT), w);
  char buf[5];
  EXPECT_EQ(GetWindowText(w, buf, sizeof buf), 4);
  EXPECT_STREQ(buf, "0123");
  EXPECT_EQ(GetWindowTextLength(w), 10);
  EXPECT_EQ(Win16SetWindowData(w, 77), 0);
  EXPECT_EQ(Win16GetWindowData(w), 77);
  EXPECT_EQ(Win16SetWindowProc(w, GlobalProc), LoggingProc);
  EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 2);
  EXPECT_EQ(CallWindowProc(LocalProc, w, WM_USER, 0, 0), 1);
}

}  // namespace
