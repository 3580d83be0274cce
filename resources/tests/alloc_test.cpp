// Both resource libraries' exports while memory runs out: each allocation a
// call makes fails in turn; the call gives what the Windows call it mirrors
// gives when it fails (or an answer from the second library, which the
// fallback rule asks whenever the first gives nothing) and no exception
// leaves it. The runners free their template however the run ends.
#include <alloc_fault.h>
#include <gtest/gtest.h>
#include <qorva/appres.h>
#include <win16.h>
#include <win16/bind.h>
#include <win16/testing.h>

namespace {

// qorva::test::UntilWhole, naming the line of the call it drives.
template <class Call, class Failed>
auto UntilWhole(Call call, Failed failed, int line = __builtin_LINE()) {
  SCOPED_TRACE(testing::Message() << "called at line " << line);
  return qorva::test::UntilWhole(call, failed);
}

BOOL CALLBACK EndingProc(HWND dialog, UINT message, WPARAM wp, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND) {
    EndDialog(dialog, static_cast<INT16>(wp));
    return TRUE;
  }
  return FALSE;
}

// Presses OK in every dialog it is handed.
void PressOk(void *, HWND dialog) {
  SendMessage(dialog, WM_COMMAND, IDOK, MAKELPARAM(GetDlgItem(dialog, IDOK), BN_CLICKED));
}

TEST(AppResOutOfMemory, EveryExportFailsAsItsWindowsCallFails) {
  win16::Library appres("APPRES"), first("RESFIX1"), second("RESFIX2");
  ASSERT_TRUE(appres && first && second);
  QORVARC_SET_HINSTANCE(first.handle());
  QORVARC2_SET_HINSTANCE(second.handle());
  Win16User user{};
  user.dialog = PressOk;
  Win16User previous = Win16SetUser(&user);

  char text[400];
  EXPECT_EQ(UntilWhole([&] { return QORVARC_LOADSTRING(0, 5, text, sizeof text); }, [](INT16 n) { EXPECT_EQ(n, 0); }),
            4);
  EXPECT_EQ(UntilWhole([&] { return QORVARC_PVCSERRORSTRING(1, text); }, [](INT16 r) { EXPECT_EQ(r, 1); }), 1);

  // The block only the second library holds.
  const HRSRC found = FindResource(second.handle(), MAKEINTRESOURCE(300), RT_RCDATA);
  EXPECT_EQ(UntilWhole([] { return QORVARC_FINDRESOURCE(0, MAKEINTRESOURCE(300), RT_RCDATA); },
                       [&](HRSRC r) { EXPECT_TRUE(r == 0 || r == found); }),
            found);
  EXPECT_EQ(UntilWhole([] { return QORVARC_WHICHRESOURCE(MAKEINTRESOURCE(300), RT_RCDATA); },
                       [&](HINSTANCE h) { EXPECT_TRUE(h == 0 || h == second.handle()); }),
            second.handle());
  const DWORD blocks = Win16GlobalCount();
  HGLOBAL block = UntilWhole([] { return QORVARC_FINDANDLOADRESOURCE(0, MAKEINTRESOURCE(300), RT_RCDATA); },
                             [&](HGLOBAL h) {
                               EXPECT_EQ(h, 0);
                               EXPECT_EQ(Win16GlobalCount(), blocks);
                             });
  ASSERT_NE(block, 0);
  FreeResource(block);

  // The runners: the dialog's result, or the failure result of the Windows
  // call they mirror; the template is freed either way.
  EXPECT_EQ(UntilWhole([] { return QORVARC_DIALOGBOXPARAM(0, MAKEINTRESOURCE(100), 0, EndingProc, 3); },
                       [&](INT16 r) {
                         EXPECT_TRUE(r == -1 || r == IDOK);
                         EXPECT_EQ(Win16GlobalCount(), blocks);
                       }),
            IDOK);
  HWND dialog = UntilWhole([] { return QORVARC_CREATEDIALOGPARAM(0, MAKEINTRESOURCE(100), 0, EndingProc, 3); },
                           [&](HWND made) {
                             if (made) DestroyWindow(made);
                             EXPECT_EQ(Win16GlobalCount(), blocks);
                           });
  ASSERT_NE(dialog, 0);
  DestroyWindow(dialog);
  EXPECT_EQ(UntilWhole([] { return QORVARC_BUILD_ABOUT(0, 0); }, [](BOOL r) { EXPECT_EQ(r, 0); }), 0);

  // Pictures, menus and accelerators: nothing, or the second library's.
  HMENU menu = UntilWhole([] { return QORVARC_LOADMENU(0, "BOTHMENU"); },
                          [](HMENU m) {
                            if (m) DestroyMenu(m);
                          });
  ASSERT_NE(menu, 0);
  DestroyMenu(menu);
  EXPECT_NE(UntilWhole([] { return QORVARC_LOADICON(0, "BOTHICON"); }, [](HICON) {}), 0);
  EXPECT_NE(UntilWhole([] { return QORVARC_LOADCURSOR(0, "BOTHCUR"); }, [](HCURSOR) {}), 0);
  EXPECT_NE(UntilWhole([] { return QORVARC_LOADACCELERATORS(0, "BOTHKEYS"); }, [](HACCEL) {}), 0);
  HBITMAP bitmap = UntilWhole([] { return QORVARC_LOADBITMAP(0, "BOTHBMP"); },
                              [](HBITMAP b) {
                                if (b) DeleteObject(b);
                              });
  ASSERT_NE(bitmap, 0);
  DeleteObject(bitmap);

  // A common dialog whose template only the second library holds.
  char file[260] = "";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.Flags = OFN_ENABLETEMPLATE;
  ofn.lpTemplateName = MAKEINTRESOURCE(400);
  UntilWhole([&] { return QORVARC_GETSAVEFILENAME(&ofn); }, [](BOOL chosen) { EXPECT_EQ(chosen, FALSE); });
  EXPECT_EQ(ofn.hInstance, second.handle());

  Win16SetUser(&previous);
}

}  // namespace
