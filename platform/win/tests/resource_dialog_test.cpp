// Dialogs, icon statics and menus from the resources of a module.
#include <gtest/gtest.h>

#include "user_fixture.h"

using namespace user_test;

namespace {

constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Menu template: version and header offset words, then one item (flags
// MF_END, id 1, text).
const BYTE kMenu[] = {0, 0, 0, 0, 0x80, 0, 1, 0, '&', 'F', 'i', 'l', 'e', 0};
// Icon group: reserved, type 1, one entry of 32 x 32, 16 colours, 1 plane, 4
// bits, 8 bytes, image id 1.
const BYTE kGroup[] = {0, 0, 1, 0, 1, 0, 32, 32, 16, 0, 1, 0, 4, 0, 8, 0, 0, 0, 1, 0};
const BYTE kImage[] = {1, 2, 3, 4, 5, 6, 7, 8};

struct Module {
  DialogBytes icons{kDialog, 0, 0, 120, 60, "Icons"};
  DialogBytes with_menu{kDialog, 0, 0, 100, 40, "Menu"};
  std::vector<QorvaResource> table;
  HINSTANCE instance = 0;
  Module() {
    icons.IconItem(4, 4, 18, 20, 10, kChild | SS_ICON, 32514)   // the system's question icon
        .IconItem(30, 4, 18, 20, 11, kChild | SS_ICON, 7)       // the module's own
        .IconItem(60, 4, 18, 20, 12, kChild | SS_ICON, 999)     // none of that id
        .Item(4, 40, 40, 14, IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0x80, "OK");
    with_menu.WithMenu(50).Item(4, 20, 40, 14, IDOK, kChild | WS_TABSTOP, 0x80, "OK");
    table = {
        {3, nullptr, 1, nullptr, kImage, sizeof kImage, 0x1030},
        {4, nullptr, 50, nullptr, kMenu, sizeof kMenu, 0x1030},
        {5, nullptr, 100, nullptr, icons.bytes.data(), static_cast<DWORD>(icons.bytes.size()), 0x1030},
        {5, nullptr, 0, "WITHMENU", with_menu.bytes.data(), static_cast<DWORD>(with_menu.bytes.size()), 0x1030},
        {14, nullptr, 7, nullptr, kGroup, sizeof kGroup, 0x1030},
    };
    static StaticModule registered("DLGRES", table.data(), static_cast<DWORD>(table.size()));
    instance = registered.instance;
  }
};

Module &Res() {
  static Module m;
  return m;
}

BOOL CALLBACK OkProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && wp == IDOK) {
    EndDialog(dlg, 8);
    return TRUE;
  }
  return FALSE;
}

int Width(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  return r.right - r.left;
}

TEST(ResourceDialogs, IconStaticsLoadTheirIconAndTakeItsSize) {
  HINSTANCE mod = Res().instance;
  ASSERT_NE(mod, 0);
  ScriptedUser user([mod](HWND d) {
    HICON system = static_cast<HICON>(SendDlgItemMessage(d, 10, STM_GETICON, 0, 0));
    HICON own = static_cast<HICON>(SendDlgItemMessage(d, 11, STM_GETICON, 0, 0));
    HINSTANCE from = 99;
    LPCSTR name = nullptr;
    ASSERT_TRUE(Win16PictureSource(system, &from, &name));
    EXPECT_EQ(from, 0);
    EXPECT_EQ(name, MAKEINTRESOURCE(32514));
    ASSERT_TRUE(Win16PictureSource(own, &from, &name));
    EXPECT_EQ(from, mod);
    EXPECT_EQ(name, MAKEINTRESOURCE(7));
    EXPECT_EQ(SendDlgItemMessage(d, 12, STM_GETICON, 0, 0), 0);
    EXPECT_EQ(Width(GetDlgItem(d, 10)), 32);  // SM_CXICON
    EXPECT_EQ(Width(GetDlgItem(d, 11)), 32);
    EXPECT_EQ(Width(GetDlgItem(d, 12)), 36);  // as the template sized it
    Win16ClickButton(d, IDOK);
  });
  EXPECT_EQ(DialogBoxParam(mod, MAKEINTRESOURCE(100), 0, OkProc, 0), 8);
  EXPECT_EQ(DialogBox(mod, "#100", 0, OkProc), 8);
  EXPECT_EQ(DialogBox(mod, "NOSUCH", 0, OkProc), -1);
  EXPECT_EQ(DialogBox(0, MAKEINTRESOURCE(100), 0, OkProc), -1);
  EXPECT_EQ(user.dialogs, 2);
  EXPECT_EQ(CreateDialog(mod, "NOSUCH", 0, OkProc), 0);
  DWORD blocks = Win16GlobalCount();
  HWND modeless = CreateDialog(mod, MAKEINTRESOURCE(100), 0, OkProc);
  ASSERT_NE(modeless, 0);
  EXPECT_EQ(Win16GlobalCount(), blocks);  // the template was released after creation
  DestroyWindow(modeless);
}

TEST(ResourceDialogs, TemplateMenuIsLoadedAndGoesWithTheDialog) {
  HMENU menu = 0;
  ScriptedUser user([&](HWND d) {
    menu = GetMenu(d);
    EXPECT_EQ(GetMenuItemCount(menu), 1);
    RECT outer, client;
    GetWindowRect(d, &outer);
    GetClientRect(d, &client);
    EXPECT_EQ(client.bottom, 40 * 2);
    EXPECT_EQ((outer.bottom - outer.top) - client.bottom, 2 * 4 + 20 + 18);  // frame, caption and menu bar
    Win16ClickButton(d, IDOK);
  });
  EXPECT_EQ(DialogBox(Res().instance, "withmenu", 0, OkProc), 8);
  ASSERT_NE(menu, 0);
  EXPECT_FALSE(IsMenu(menu));
}

TEST(ResourceDialogs, WindowMenusAndTheSystemMenu) {
  HWND w = CreateWindow("Static", "", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 0, 100, 100, 0, 0, 0, nullptr);
  HMENU sys = GetSystemMenu(w, FALSE);
  ASSERT_NE(sys, 0);
  EXPECT_EQ(GetSystemMenu(w, FALSE), sys);
  EXPECT_EQ(GetMenuItemCount(sys), 7);
  EXPECT_NE(GetMenuState(sys, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(GetSystemMenu(w, TRUE), 0);
  EXPECT_FALSE(IsMenu(sys));
  HMENU bar = CreateMenu();
  EXPECT_FALSE(SetMenu(w, static_cast<HMENU>(w)));  // not a menu
  EXPECT_TRUE(SetMenu(w, bar));
  EXPECT_EQ(GetMenu(w), bar);
  RECT client;
  GetClientRect(w, &client);
  EXPECT_EQ(client.bottom, 100 - 8 - 20 - 18);
  HWND plain = CreateWindow("Static", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  EXPECT_EQ(GetSystemMenu(plain, FALSE), 0);  // no system menu style
  DestroyWindow(plain);
  DestroyWindow(w);
  EXPECT_FALSE(IsMenu(bar));  // a window's menu goes with it
}

}  // namespace
