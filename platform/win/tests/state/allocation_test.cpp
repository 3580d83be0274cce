// The Windows layer's calls while memory runs out: each call that allocates
// is run with the first n allocations allowed, for every n until it runs to
// its end. Every run short of memory gives the call's failure result (or,
// for a call that goes on, a result it may give), lets no exception out,
// and leaves no handle, block, open file, modal dialog or disabled owner
// behind.
#include <gtest/gtest.h>
#include <win16.h>
#include <win16/testing.h>

#include <alloc_fault.h>

#include <cstring>
#include <functional>
#include <string>

#include "../user_fixture.h"

using namespace user_test;

namespace {

struct Case {
  const char *name;
  std::function<long()> call;
  std::function<bool(long)> succeeded;
  std::function<bool(long)> failed;      // the results a run short of memory may give
  std::function<void(long)> undo = {};   // after the run that succeeded
};

bool Zero(long r) { return r == 0; }
bool NonZero(long r) { return r != 0; }

class Exhausted : public ::testing::Test {
 protected:
  void SetUp() override {
    // A class whose procedure needs no memory of its own.
    WNDCLASS plain{};
    plain.style = CS_GLOBALCLASS;
    plain.lpfnWndProc = DefWindowProc;
    plain.lpszClassName = "Plain";
    RegisterClass(&plain);
    owner = CreateWindow("Plain", "", WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0, 300, 200, 0, 0, 0, nullptr);
    res = LoadLibrary("WINRES");
    ASSERT_GE(res, WIN16_LOAD_FIRST_MODULE);
  }
  void TearDown() override {
    FreeLibrary(res);
    DestroyWindow(owner);
  }

  void Run(const std::vector<Case> &cases) {
    for (const Case &c : cases) {
      SCOPED_TRACE(c.name);
      DWORD handles = Win16HandleCount(), blocks = Win16GlobalCount(), files = Win16OpenFileCount();
      for (long allowed = 0;; ++allowed) {
        long r;
        bool short_of_memory;
        {
          qorva::test::FailingAllocations fail(allowed);
          r = c.call();
          short_of_memory = qorva::test::AllocationFailed();
        }
        if (!short_of_memory) {
          EXPECT_TRUE(c.succeeded(r)) << r;
          if (c.undo) c.undo(r);
          break;
        }
        EXPECT_TRUE(c.failed(r)) << "with " << allowed << " allocations: " << r;
        EXPECT_EQ(Win16HandleCount(), handles) << "with " << allowed << " allocations";
        EXPECT_EQ(Win16GlobalCount(), blocks) << "with " << allowed << " allocations";
        EXPECT_EQ(Win16OpenFileCount(), files);
        EXPECT_TRUE(IsWindowEnabled(owner));
        if (::testing::Test::HasFailure()) return;
      }
    }
  }

  HWND owner = 0;
  HINSTANCE res = 0;
};

BOOL CALLBACK OkProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_COMMAND && wp == IDOK) EndDialog(dlg, 42);
  return msg == WM_INITDIALOG || msg == WM_COMMAND;
}

DialogBytes Template() {
  DialogBytes t(DS_MODALFRAME | WS_POPUP | WS_CAPTION | DS_SETFONT, 10, 10, 100, 50, "Ask", "", 8, "Helv");
  t.Item(4, 4, 30, 8, 0xFFFF, kChild, 0x82, "Name:");
  t.Item(36, 4, 60, 12, 100, kChild | WS_BORDER | WS_TABSTOP, 0x81, "text");
  t.Item(4, 30, 40, 14, IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0x80, "OK");
  return t;
}

TEST_F(Exhausted, MemoryModulesAndResources) {
  HGLOBAL grown = GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memcpy(GlobalLock(grown), "abcd", 4);
  GlobalUnlock(grown);
  // Resource handles are kept one per resource once found; these are found
  // before memory runs short.
  HRSRC data = FindResource(res, MAKEINTRESOURCE(1), RT_RCDATA);
  Run({
      {"GlobalAlloc", [] { return long{GlobalAlloc(GHND, 100)}; }, NonZero, Zero,
       [](long h) { GlobalFree(static_cast<HGLOBAL>(h)); }},
      {"GlobalReAlloc", [&] { return long{GlobalReAlloc(grown, 4096, GMEM_MOVEABLE)}; },
       [&](long h) { return h == grown && GlobalSize(grown) == 4096; },
       [&](long h) {
         return h == 0 && GlobalSize(grown) == 4 && std::memcmp(GlobalLock(grown), "abcd", 4) == 0 &&
                !GlobalUnlock(grown);
       }},
      {"LoadLibrary with an import", [] { return long{LoadLibrary("WINFIXB")}; },
       [](long h) { return h >= WIN16_LOAD_FIRST_MODULE; },
       [](long h) { return h == WIN16_LOAD_OUT_OF_MEMORY && !GetModuleHandle("WINFIXA"); },
       [](long h) { FreeLibrary(static_cast<HINSTANCE>(h)); }},
      {"GetModuleHandle", [] { return long{GetModuleHandle("winres.dll")}; }, NonZero, Zero},
      {"FindResource", [&] { return long{FindResource(res, "named", RT_DIALOG)}; }, NonZero, Zero},
      {"LoadResource", [&] { return long{LoadResource(res, data)}; }, NonZero, Zero,
       [](long h) { FreeResource(static_cast<HGLOBAL>(h)); }},
      {"LoadMenu", [&] { return long{LoadMenu(res, "QORVAQZX")}; }, NonZero, Zero,
       [](long h) { DestroyMenu(static_cast<HMENU>(h)); }},
      {"LoadAccelerators", [&] { return long{LoadAccelerators(res, "KEYS")}; }, NonZero, Zero},
      {"LoadIcon", [&] { return long{LoadIcon(res, "TOOL")}; }, NonZero, Zero},
      {"LoadCursor", [&] { return long{LoadCursor(res, "MOVE")}; }, NonZero, Zero},
      {"LoadIcon of the system's", [] { return long{LoadIcon(0, MAKEINTRESOURCE(32514))}; }, NonZero, Zero},
      {"LoadBitmap", [&] { return long{LoadBitmap(res, MAKEINTRESOURCE(4277))}; }, NonZero, Zero,
       [](long h) { DeleteObject(static_cast<HBITMAP>(h)); }},
  });
  GlobalFree(grown);
}

TEST_F(Exhausted, WindowsMenusMessagesTimersAndHooks) {
  HMENU menu = CreateMenu();
  HWND child = 0;
  static const BYTE kMenu[] = {0, 0, 0, 0, 0x10, 0, 'F', 0, 0x80, 0, 1, 0, 'x', 0, 0x80, 0, 2, 0, 'y', 0};
  HGLOBAL menu_bytes = GlobalAlloc(GMEM_MOVEABLE, sizeof kMenu);
  std::memcpy(GlobalLock(menu_bytes), kMenu, sizeof kMenu);
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "Exhausted";
  Run({
      {"RegisterClass", [&] { return long{RegisterClass(&wc)}; }, NonZero,
       [](long a) {
         WNDCLASS found;
         return a == 0 && !GetClassInfo(0, "Exhausted", &found);
       },
       [](long) { UnregisterClass("Exhausted", 0); }},
      {"CreateWindow",
       [] { return long{CreateWindow("Plain", "title", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, 0, nullptr)}; }, NonZero,
       Zero, [](long h) { DestroyWindow(static_cast<HWND>(h)); }},
      {"CreateWindow of an edit",
       [&] {
         child = CreateWindow("Edit", "text", kChild, 0, 0, 50, 12, owner, 7, 0, nullptr);
         return long{child};
       },
       NonZero, Zero},
      {"SetWindowText", [&] {
         SetWindowText(child, "a longer text than the edit held");
         char text[64];
         return long{GetWindowText(child, text, sizeof text)};
       },
       [](long n) { return n == 32; }, [](long n) { return n == 32 || n == 4; }},
      {"GetSystemMenu", [&] { return long{GetSystemMenu(owner, FALSE)}; }, NonZero, Zero},
      {"AppendMenu", [&] { return long{AppendMenu(menu, MF_STRING, 5, "a menu item")}; }, NonZero,
       [&](long r) { return r == 0 && GetMenuItemCount(menu) == 0; },
       [&](long) { DeleteMenu(menu, 0, MF_BYPOSITION); }},
      {"LoadMenuIndirect", [&] { return long{LoadMenuIndirect(GlobalLock(menu_bytes))}; }, NonZero, Zero,
       [](long h) { DestroyMenu(static_cast<HMENU>(h)); }},
      {"PostMessage", [&] { return long{PostMessage(owner, WM_USER, 1, 2)}; }, NonZero,
       [&](long r) { return r == 0 && !PeekMessage(nullptr, owner, 0, 0, PM_NOREMOVE); },
       [](long) { Win16PumpMessages(); }},
      {"SetTimer", [&] { return long{SetTimer(owner, 9, 10, nullptr)}; }, NonZero,
       [&](long r) { return r == 0 && !KillTimer(owner, 9); }, [&](long) { KillTimer(owner, 9); }},
      {"SetWindowsHookEx",
       [] {
         return long(SetWindowsHookEx(WH_KEYBOARD, [](INT16, WPARAM, LPARAM) -> LRESULT { return 0; }, 0, 0));
       },
       NonZero, Zero, [](long h) { UnhookWindowsHookEx(static_cast<HHOOK>(h)); }},
      {"GetDC", [&] { return long{GetDC(owner)}; }, NonZero, Zero,
       [&](long dc) { ReleaseDC(owner, static_cast<HDC>(dc)); }},
      {"CreateFontIndirect",
       [] {
         LOGFONT lf{};
         return long{CreateFontIndirect(&lf)};
       },
       NonZero, Zero, [](long f) { DeleteObject(static_cast<HFONT>(f)); }},
  });
  DestroyMenu(menu);
  GlobalUnlock(menu_bytes);
  GlobalFree(menu_bytes);
}

TEST_F(Exhausted, DialogsAndFiles) {
  HGLOBAL bytes = Template().Global();
  auto unlocked = [&] { return (GlobalFlags(bytes) & GMEM_LOCKCOUNT) == 0; };
  ScriptedUser user([](HWND d) { Win16ClickButton(d, IDOK); });
  std::string path = ::testing::TempDir() + "exhausted.txt";
  OFSTRUCT of{};
  FindResource(res, MAKEINTRESOURCE(330), RT_DIALOG);  // kept once found
  Run({
      {"DialogBoxIndirectParam", [&] { return long{DialogBoxIndirectParam(0, bytes, owner, OkProc, 0)}; },
       [](long r) { return r == 42; },
       [&](long r) { return (r == -1 || r == IDCANCEL || r == 42) && unlocked(); }},
      {"DialogBoxParam by name", [&] { return long{DialogBoxParam(res, MAKEINTRESOURCE(330), owner, OkProc, 0)}; },
       [](long r) { return r == 42; }, [](long r) { return r == -1 || r == IDCANCEL || r == 42; }},
      {"CreateDialogIndirectParam",
       [&] {
         HWND d = CreateDialogIndirectParam(0, GlobalLock(bytes), owner, OkProc, 0);
         GlobalUnlock(bytes);
         return long{d};
       },
       NonZero, Zero, [](long d) { DestroyWindow(static_cast<HWND>(d)); }},
      {"ChooseColor",
       [&] {
         CHOOSECOLOR cc{};
         cc.lStructSize = sizeof cc;
         cc.hwndOwner = owner;
         return long{ChooseColor(&cc)};
       },
       [](long r) { return r == TRUE; },
       [](long r) {
         DWORD e = CommDlgExtendedError();  // a run may also end cancelled, with no error
         return r == TRUE || (r == FALSE && (e == 0 || e == CDERR_MEMALLOCFAILURE || e == CDERR_DIALOGFAILURE));
       }},
      {"OpenFile to create", [&] { return long{OpenFile(path.c_str(), &of, OF_CREATE | OF_WRITE)}; },
       [](long h) { return h != HFILE_ERROR; }, [](long h) { return h == HFILE_ERROR; },
       [&](long h) {
         _lclose(static_cast<HFILE>(h));
         Win16Remove(path.c_str());
       }},
  });
  EXPECT_EQ(GlobalFree(bytes), 0);  // not left locked
}

// A fresh state is made before the old one goes: short of memory, the reset
// changes nothing.
TEST_F(Exhausted, Reset) {
  for (long allowed = 0;; ++allowed) {
    BOOL done;
    bool short_of_memory;
    {
      qorva::test::FailingAllocations fail(allowed);
      done = Win16ResetLayer();
      short_of_memory = qorva::test::AllocationFailed();
    }
    if (!short_of_memory) {
      EXPECT_TRUE(done);
      break;
    }
    ASSERT_FALSE(done);
    ASSERT_TRUE(IsWindow(owner));
    ASSERT_EQ(GetModuleHandle("WINRES"), res);
  }
  EXPECT_FALSE(IsWindow(owner));
  owner = 0;
  res = LoadLibrary("WINRES");
}

}  // namespace
