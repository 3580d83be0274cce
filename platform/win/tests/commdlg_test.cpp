// Common dialogs: the standard ones and custom templates under an instance,
// with hooks, driven by a scripted user.
#include <gtest/gtest.h>
#include <win16/dlgs.h>

#include <cstring>
#include <string>

#include "user_fixture.h"

using namespace user_test;

namespace {

constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

struct Module {
  DialogBytes save{kDialog, 0, 0, 200, 80, "Export"};
  DialogBytes color{kDialog, 0, 0, 100, 60, "Colour"};
  std::vector<QorvaResource> table;
  HINSTANCE instance = 0;
  Module() {
    save.Item(4, 4, 120, 12, edt1, kChild | WS_TABSTOP | WS_BORDER, 0x81, "")
        .Item(4, 20, 80, 10, 4004, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0x80, "&Glossary")
        .Item(140, 4, 50, 14, IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0x80, "OK")
        .Item(140, 22, 50, 14, IDCANCEL, kChild | WS_TABSTOP, 0x80, "Cancel");
    for (int i = 0; i < 3; ++i)
      color.Item(4, static_cast<INT16>(4 + 14 * i), 30, 12, static_cast<WORD>(COLOR_RED + i), kChild | WS_BORDER,
                 0x81, "");
    color.Item(50, 4, 40, 14, IDOK, kChild | WS_TABSTOP, 0x80, "OK");
    table = {
        {5, nullptr, 0, "COLOUR", color.bytes.data(), static_cast<DWORD>(color.bytes.size()), 0x1030},
        {5, nullptr, 0, "EXPORT", save.bytes.data(), static_cast<DWORD>(save.bytes.size()), 0x1030},
    };
    static StaticModule registered("CDLGRES", table.data(), static_cast<DWORD>(table.size()));
    instance = registered.instance;
  }
};

Module &Res() {
  static Module m;
  return m;
}

struct HookLog {
  std::vector<UINT> msgs;
  LPARAM init_lp = 0;
  bool swallow_ok = false;
} hook_log;

UINT CALLBACK Hook(HWND, UINT msg, WPARAM wp, LPARAM lp) {
  hook_log.msgs.push_back(msg);
  if (msg == WM_INITDIALOG) hook_log.init_lp = lp;
  return (msg == WM_COMMAND && wp == IDOK && hook_log.swallow_ok) ? TRUE : FALSE;
}

class CommonDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    hook_log = {};
    std::strcpy(file, "old.txt");
    ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hInstance = Res().instance;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ofn.lpstrDefExt = "QZX";
    ofn.Flags = OFN_ENABLETEMPLATE | OFN_ENABLEHOOK;
    ofn.lpfnHook = Hook;
    ofn.lpTemplateName = "Export";
  }
  char file[64];
  char title[16] = "";
  OPENFILENAME ofn{};
};

TEST_F(CommonDialogs, CustomSaveTemplateUnderTheInstanceFillsTheStructure) {
  std::string shown;
  ScriptedUser user([&](HWND d) {
    char text[64];
    GetDlgItemText(d, edt1, text, sizeof text);
    shown = text;
    EXPECT_NE(GetDlgItem(d, 4004), 0);  // the template's own control
    SetDlgItemText(d, edt1, "/tmp/out/model");
    Win16ClickButton(d, IDOK);
  });
  ASSERT_TRUE(GetSaveFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(shown, "old.txt");
  EXPECT_STREQ(file, "/tmp/out/model.QZX");
  EXPECT_EQ(ofn.nFileOffset, 9);
  EXPECT_EQ(ofn.nFileExtension, 15);
  EXPECT_STREQ(title, "model.QZX");
  ASSERT_FALSE(hook_log.msgs.empty());
  EXPECT_EQ(hook_log.msgs[0], static_cast<UINT>(WM_INITDIALOG));
  EXPECT_EQ(hook_log.init_lp, reinterpret_cast<LPARAM>(&ofn));
}

TEST_F(CommonDialogs, CancelMissingTemplateAndStructureErrors) {
  ScriptedUser user([](HWND d) { Win16ClickButton(d, IDCANCEL); });
  EXPECT_FALSE(GetSaveFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_STREQ(file, "old.txt");
  EXPECT_EQ(user.dialogs, 1);

  struct Case {
    const char *what;
    void (*spoil)(OPENFILENAME &);
    DWORD error;
  } cases[] = {
      {"no such template", [](OPENFILENAME &o) { o.lpTemplateName = "Missing"; }, CDERR_FINDRESFAILURE},
      {"template under another instance", [](OPENFILENAME &o) { o.hInstance = 0; }, CDERR_FINDRESFAILURE},
      {"no template name", [](OPENFILENAME &o) { o.lpTemplateName = nullptr; }, CDERR_NOTEMPLATE},
      {"hook enabled without one", [](OPENFILENAME &o) { o.lpfnHook = nullptr; }, CDERR_NOHOOK},
      {"wrong size", [](OPENFILENAME &o) { o.lStructSize = 76; }, CDERR_STRUCTSIZE},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    OPENFILENAME o = ofn;
    c.spoil(o);
    EXPECT_FALSE(GetSaveFileName(&o));
    EXPECT_EQ(CommDlgExtendedError(), c.error);
  }
  EXPECT_EQ(user.dialogs, 1);
}

TEST_F(CommonDialogs, HookThatTakesOkAndATooSmallBuffer) {
  hook_log.swallow_ok = true;
  ScriptedUser user([](HWND d) { Win16ClickButton(d, IDOK); });
  EXPECT_FALSE(GetSaveFileName(&ofn));  // OK never reached the dialog: it ends as cancelled
  EXPECT_STREQ(file, "old.txt");
  hook_log.swallow_ok = false;
  ofn.nMaxFile = 7;  // "old.QZX" needs 8
  std::strcpy(file, "old");
  EXPECT_FALSE(GetSaveFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
}

TEST_F(CommonDialogs, StandardOpenDialogFilterAndReadOnly) {
  ofn.Flags = OFN_HIDEREADONLY;
  ofn.lpstrFilter = "Tables\0*.DBF\0All files\0*.*\0";
  ofn.nFilterIndex = 2;
  ofn.lpstrTitle = "Pick";
  ofn.lpstrDefExt = nullptr;
  ScriptedUser user([](HWND d) {
    char caption[8];
    GetWindowText(d, caption, sizeof caption);
    EXPECT_STREQ(caption, "Pick");
    HWND types = GetDlgItem(d, cmb1);
    EXPECT_EQ(SendMessage(types, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessage(types, CB_GETCURSEL, 0, 0), 1);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, chx1)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, psh15)));
    Win16SelectListItem(types, 0);
    SetDlgItemText(d, edt1, "a.dbf");
    Win16InjectKey(WM_KEYDOWN, VK_RETURN, 1, HC_ACTION);
  });
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_STREQ(file, "a.dbf");
  EXPECT_EQ(ofn.nFileExtension, 2);
  EXPECT_EQ(ofn.nFilterIndex, 1u);
}

TEST_F(CommonDialogs, ColourFromTheStandardAndACustomTemplate) {
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.rgbResult = RGB(10, 20, 30);
  cc.Flags = CC_RGBINIT;
  UINT green[2] = {}, *seen_green = green;
  ScriptedUser user([&](HWND d) {
    *seen_green++ = GetDlgItemInt(d, COLOR_GREEN, nullptr, FALSE);
    SetDlgItemText(d, COLOR_RED, "300");
    Win16ClickButton(d, IDOK);
  });
  ASSERT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(255, 20, 30));
  cc.Flags = CC_ENABLETEMPLATE;
  cc.hInstance = Res().instance;
  cc.lpTemplateName = "colour";
  cc.rgbResult = RGB(1, 2, 3);
  ASSERT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(255, 0, 0));  // started without CC_RGBINIT
  EXPECT_EQ(green[0], 20u);
  EXPECT_EQ(green[1], 0u);
}

TEST_F(CommonDialogs, FontFromTheStandardDialog) {
  LOGFONT lf{};
  lf.lfHeight = -16;
  lf.lfWeight = 400;
  std::strcpy(lf.lfFaceName, "Courier");
  CHOOSEFONT cf{};
  cf.lStructSize = sizeof cf;
  cf.lpLogFont = &lf;
  cf.Flags = CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_SCREENFONTS;
  ScriptedUser user([](HWND d) {
    char text[32];
    GetDlgItemText(d, cmb1, text, sizeof text);
    EXPECT_STREQ(text, "Courier");
    GetDlgItemText(d, cmb3, text, sizeof text);
    EXPECT_STREQ(text, "12");
    GetDlgItemText(d, cmb2, text, sizeof text);
    EXPECT_STREQ(text, "Regular");
    HWND faces = GetDlgItem(d, cmb1);
    Win16SelectListItem(faces, static_cast<INT16>(SendMessage(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                              reinterpret_cast<LPARAM>("Helv"))));
    SetDlgItemText(d, cmb2, "bold italic");
    SetDlgItemText(d, cmb3, "10");
    Win16ClickButton(d, chx2);
    Win16ClickButton(d, IDOK);
  });
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_STREQ(lf.lfFaceName, "Helv");
  EXPECT_EQ(lf.lfHeight, -13);
  EXPECT_EQ(cf.iPointSize, 100);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfStrikeOut, 0);
  cf.lpLogFont = nullptr;
  EXPECT_FALSE(ChooseFont(&cf));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
}

}  // namespace
