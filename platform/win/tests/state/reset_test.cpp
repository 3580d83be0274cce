// Win16ResetLayer: the layer as it was when it was loaded, but for the handle
// kinds other libraries registered.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <win16.h>
#include <win16/handles.h>
#include <win16/testing.h>

#include <cerrno>
#include <string>

namespace {

int ticks = 0;
int hooked = 0;
void CALLBACK Tick(HWND, UINT, UINT, DWORD) { ++ticks; }
LRESULT CALLBACK Hook(INT16, WPARAM, LPARAM) { return ++hooked, 0; }
INT16 Answer(void *, HWND, LPCSTR, LPCSTR, UINT) { return IDNO; }

void RegisterPlain() {
  WNDCLASS wc{};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "Plain";
  RegisterClass(&wc);
}

TEST(Reset, ForgetsEverythingButRegisteredKinds) {
  ASSERT_TRUE(Win16ResetLayer());
  const DWORD fresh = Win16HandleCount();  // the first task, the desktop, the stock objects
  WORD kind = Win16RegisterHandleKind("Reset.Kind");
  int object = 0;
  ASSERT_NE(Win16AddHandle(kind, &object), 0);

  RegisterPlain();
  HWND wnd = CreateWindow("Plain", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_NE(wnd, 0);
  SetFocus(wnd);
  GlobalAlloc(GHND, 10);
  CreateMenu();
  SetTimer(0, 0, 10, Tick);
  SetWindowsHookEx(WH_KEYBOARD, Hook, 0, 0);
  PostMessage(wnd, WM_USER, 0, 0);
  ASSERT_GE(LoadLibrary("WINFIXB"), WIN16_LOAD_FIRST_MODULE);  // and WINFIXA, its import
  std::string path = ::testing::TempDir() + "reset.txt";
  OFSTRUCT of{};
  HFILE file = OpenFile(path.c_str(), &of, OF_CREATE | OF_READWRITE);
  int fd = Win16FileDescriptor(file);
  Win16InjectFileFault(WIN16_FAULT_OPEN, nullptr, 0, EACCES);
  Win16AdvanceClock(5);
  Win16SetSystemMetric(SM_CXSCREEN, 800);
  Win16SetFontMetrics(6, 12);
  Win16SetCurrentTask(Win16CreateTask());
  Win16User user{Answer, nullptr, nullptr, nullptr};
  Win16SetUser(&user);

  ASSERT_TRUE(Win16ResetLayer());
  EXPECT_EQ(Win16HandleCount(), fresh);
  EXPECT_EQ(Win16GlobalCount(), 0u);
  EXPECT_EQ(Win16OpenFileCount(), 0u);
  EXPECT_EQ(fcntl(fd, F_GETFD), -1);  // the file was closed
  EXPECT_FALSE(IsWindow(wnd));
  EXPECT_EQ(GetFocus(), 0);
  EXPECT_EQ(GetModuleHandle("WINFIXA"), 0);
  EXPECT_FALSE(PeekMessage(nullptr, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(GetTickCount(), 0u);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(LOWORD(GetDialogBaseUnits()), 8);
  EXPECT_EQ(MessageBox(0, "reset", "Reset", MB_YESNO), IDYES);  // the default user again
  EXPECT_EQ(CreateWindow("Plain", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);  // no such class
  Win16AdvanceClock(100);
  Win16InjectKey(WM_KEYDOWN, 'A', 1, HC_ACTION);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(hooked, 0);
  HFILE again = OpenFile(path.c_str(), &of, OF_READ);  // the fault went too
  EXPECT_NE(again, HFILE_ERROR);
  _lclose(again);
  Win16Remove(path.c_str());

  EXPECT_EQ(Win16RegisterHandleKind("Reset.Kind"), kind);
  HANDLE h = Win16AddHandle(kind, &object);
  EXPECT_EQ(Win16HandleObject(h, kind), &object);
  // A module loads afresh: its load entry runs as at its first load.
  HINSTANCE a = LoadLibrary("WINFIXA");
  auto loads = reinterpret_cast<INT16 (*)()>(GetProcAddress(a, "FIXA_LOADS"));
  ASSERT_NE(loads, nullptr);
  EXPECT_EQ(loads(), 10000 + 1024);
  FreeLibrary(a);
}

LRESULT CALLBACK ResetsInside(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER) return Win16ResetLayer();
  return DefWindowProc(w, m, wp, lp);
}

TEST(Reset, IsRefusedWhileAProcedureRuns) {
  WNDCLASS wc{};
  wc.lpfnWndProc = ResetsInside;
  wc.lpszClassName = "ResetsInside";
  RegisterClass(&wc);
  HWND wnd = CreateWindow("ResetsInside", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
  EXPECT_EQ(SendMessage(wnd, WM_USER, 0, 0), FALSE);
  EXPECT_TRUE(IsWindow(wnd));
  DestroyWindow(wnd);
  UnregisterClass("ResetsInside", 0);
}

}  // namespace
