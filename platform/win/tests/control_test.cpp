#include <gtest/gtest.h>

#include <string>

#include "user_fixture.h"

using namespace user_test;

namespace {

class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLoggingClass();
    parent = CreateWindow("Logged", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 300, 0, 0, 0, nullptr);
    Log().clear();
  }
  void TearDown() override { DestroyWindow(parent); }
  HWND Make(const char *cls, DWORD style, WORD id = 10) {
    return CreateWindow(cls, "", kChild | style, 0, 0, 100, 100, parent, id, 0, nullptr);
  }
  // The notification codes the parent got, in order.
  std::vector<WORD> Notes() {
    std::vector<WORD> v;
    for (const Logged &l : Log())
      if (l.msg == WM_COMMAND) v.push_back(HIWORD(l.lp));
    Log().clear();
    return v;
  }
  std::string Text(HWND list, UINT get, WPARAM i) {
    char buf[64] = "";
    SendMessage(list, get, i, reinterpret_cast<LPARAM>(buf));
    return buf;
  }
  LRESULT Add(HWND w, UINT msg, const char *s) { return SendMessage(w, msg, 0, reinterpret_cast<LPARAM>(s)); }
  HWND parent = 0;
};

TEST_F(Controls, SortedListBoxInsertsIgnoringCaseAndKeepsItemData) {
  HWND lb = Make("listbox", LBS_SORT | LBS_NOTIFY);
  EXPECT_EQ(Add(lb, LB_ADDSTRING, "delta"), 0);
  EXPECT_EQ(Add(lb, LB_ADDSTRING, "Bravo"), 0);
  EXPECT_EQ(Add(lb, LB_ADDSTRING, "charlie"), 1);
  EXPECT_EQ(Add(lb, LB_ADDSTRING, "ALPHA"), 0);
  EXPECT_EQ(Add(lb, LB_ADDSTRING, "bravo"), 2);  // after the equal one
  SendMessage(lb, LB_SETITEMDATA, 3, 0x7FFF1234);
  EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 5);
  EXPECT_EQ(Text(lb, LB_GETTEXT, 1), "Bravo");
  EXPECT_EQ(SendMessage(lb, LB_GETTEXTLEN, 4, 0), 5);
  EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 3, 0), 0x7FFF1234);
  EXPECT_EQ(SendMessage(lb, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("aaa")), 5);
  EXPECT_EQ(SendMessage(lb, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zzz")), 0);  // never sorted
  EXPECT_EQ(Text(lb, LB_GETTEXT, 0), "zzz");
  EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 4, 0), 0x7FFF1234);  // data moves with its item
}

TEST_F(Controls, ListBoxFindSelectAndErrors) {
  HWND lb = Make("listbox", LBS_NOTIFY);
  for (const char *s : {"grdOne", "label", "GRDtwo", "grid"}) Add(lb, LB_ADDSTRING, s);
  struct Case {
    UINT msg;
    WPARAM start;
    const char *text;
    LRESULT found;
  } cases[] = {
      {LB_FINDSTRING, static_cast<WPARAM>(-1), "grd", 0},
      {LB_FINDSTRING, 0, "grd", 2},            // after the start, case ignored
      {LB_FINDSTRING, 2, "grd", 0},            // wraps around
      {LB_FINDSTRING, 3, "gr", 0},
      {LB_FINDSTRING, 99, "lab", 1},
      {LB_FINDSTRING, static_cast<WPARAM>(-1), "x", LB_ERR},
      {LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "GRID", 3},
      {LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "grd", LB_ERR},
      {LB_SELECTSTRING, 1, "g", 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SendMessage(lb, c.msg, c.start, reinterpret_cast<LPARAM>(c.text)), c.found);
  }
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);

  for (UINT msg : {LB_GETTEXTLEN, LB_GETITEMDATA, LB_SETITEMDATA, LB_DELETESTRING, LB_GETSEL, LB_SETCURSEL})
    EXPECT_EQ(SendMessage(lb, msg, 4, 0), LB_ERR) << msg;
  EXPECT_EQ(SendMessage(lb, LB_INSERTSTRING, 5, reinterpret_cast<LPARAM>("x")), LB_ERR);
  EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), LB_ERR);  // single selection
  EXPECT_EQ(SendMessage(lb, LB_SETSEL, TRUE, 0), LB_ERR);

  EXPECT_EQ(SendMessage(lb, LB_DELETESTRING, 0, 0), 3);  // the count left
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 1);      // the selection moved with its item
  EXPECT_EQ(SendMessage(lb, LB_DELETESTRING, 1, 0), 2);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
  EXPECT_TRUE(Notes().empty());  // selections made by messages are not reported

  EXPECT_TRUE(Win16SelectListItem(lb, 1));
  EXPECT_EQ(Notes(), std::vector<WORD>{LBN_SELCHANGE});
  EXPECT_TRUE(Win16SelectListItem(lb, 1));
  EXPECT_TRUE(Notes().empty());  // no change, no report
  EXPECT_FALSE(Win16SelectListItem(lb, 2));
  SendMessage(lb, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(Notes(), std::vector<WORD>{LBN_SELCHANGE});
  SendMessage(lb, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessage(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("")), LB_ERR);

  HWND quiet = Make("listbox", 0, 11);
  Add(quiet, LB_ADDSTRING, "a");
  EXPECT_TRUE(Win16SelectListItem(quiet, 0));
  EXPECT_TRUE(Notes().empty());  // no LBS_NOTIFY
}

TEST_F(Controls, MultipleSelectionListBox) {
  HWND lb = Make("listbox", LBS_MULTIPLESEL | LBS_NOTIFY);
  for (const char *s : {"a", "b", "c"}) Add(lb, LB_ADDSTRING, s);
  EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, 0, 0), LB_ERR);
  SendMessage(lb, LB_SETSEL, TRUE, 0);
  SendMessage(lb, LB_SETSEL, TRUE, 2);
  EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), 2);
  INT16 items[4] = {};
  EXPECT_EQ(SendMessage(lb, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(items)), 2);
  EXPECT_EQ(items[1], 2);
  Win16SelectListItem(lb, 0);  // toggles
  EXPECT_EQ(SendMessage(lb, LB_GETSEL, 0, 0), 0);
  SendMessage(lb, LB_SETSEL, FALSE, -1);
  EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), 0);
}

TEST_F(Controls, ComboBoxesSortSelectAndTypeAhead) {
  HWND cb = Make("combobox", CBS_DROPDOWNLIST | CBS_SORT);
  for (const char *s : {"grdB", "Form1", "grdA", "label1"}) Add(cb, CB_ADDSTRING, s);
  EXPECT_EQ(Text(cb, CB_GETLBTEXT, 0), "Form1");
  EXPECT_EQ(Text(cb, CB_GETLBTEXT, 1), "grdA");
  EXPECT_EQ(SendMessage(cb, CB_SETCURSEL, 2, 0), 2);
  char text[16];
  GetWindowText(cb, text, sizeof text);
  EXPECT_STREQ(text, "grdB");
  EXPECT_TRUE(Notes().empty());
  EXPECT_EQ(SendMessage(cb, CB_GETEDITSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessage(cb, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("GRDA")), 1);
  EXPECT_EQ(SendMessage(cb, CB_GETITEMDATA, 9, 0), CB_ERR);

  // Typing a letter selects the next item that begins with it, wrapping
  // around; a letter no item begins with changes nothing.
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    SendMessage(cb, WM_CHAR, 'g', 1);
    GetWindowText(cb, text, sizeof text);
    seen.push_back(text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"grdA", "grdB", "grdA"}));
  EXPECT_EQ(Notes(), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE}));
  SendMessage(cb, WM_CHAR, 'q', 1);
  EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 1);
  EXPECT_TRUE(Notes().empty());

  EXPECT_EQ(SendMessage(cb, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);
  EXPECT_EQ(GetWindowTextLength(cb), 0);
  SendMessage(cb, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(cb, CB_GETCOUNT, 0, 0), 0);

  HWND edit_combo = Make("combobox", CBS_DROPDOWN, 11);
  SendMessage(edit_combo, CB_LIMITTEXT, 3, 0);
  Win16TypeText(edit_combo, "abcd");
  GetWindowText(edit_combo, text, sizeof text);
  EXPECT_STREQ(text, "abc");
  EXPECT_EQ(Notes(), (std::vector<WORD>{CBN_EDITCHANGE, CBN_EDITCHANGE, CBN_EDITCHANGE}));
  Add(edit_combo, CB_ADDSTRING, "x");
  EXPECT_TRUE(Win16SelectListItem(edit_combo, 0));
  EXPECT_EQ(Notes(), std::vector<WORD>{CBN_SELCHANGE});
  EXPECT_EQ(SendMessage(edit_combo, CB_GETEDITSEL, 0, 0), MAKELONG(0, 1));
}

TEST_F(Controls, EditsTypeReplaceLimitAndSelect) {
  HWND e = Make("edit", ES_UPPERCASE);
  Win16TypeText(e, "ab\bcd");
  char text[32];
  GetWindowText(e, text, sizeof text);
  EXPECT_STREQ(text, "ACD");
  EXPECT_EQ(Notes().size(), 5u);  // EN_CHANGE for each change
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(1, 2));
  EXPECT_EQ(SendMessage(e, EM_GETSEL, 0, 0), MAKELONG(1, 2));
  SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("xyz"));
  GetWindowText(e, text, sizeof text);
  EXPECT_STREQ(text, "AxyzD");
  EXPECT_EQ(SendMessage(e, EM_GETSEL, 0, 0), MAKELONG(4, 4));
  SendMessage(e, EM_LIMITTEXT, 6, 0);
  Win16TypeText(e, "123");
  GetWindowText(e, text, sizeof text);
  EXPECT_STREQ(text, "Axyz1D");
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  EXPECT_EQ(SendMessage(e, EM_GETSEL, 0, 0), MAKELONG(0, 6));
  SendMessage(e, EM_SETREADONLY, TRUE, 0);
  Notes();
  Win16TypeText(e, "q");
  EXPECT_TRUE(Notes().empty());
  SetWindowText(e, "new");
  EXPECT_EQ(SendMessage(e, EM_GETSEL, 0, 0), MAKELONG(0, 0));
  EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 1);
}

TEST_F(Controls, ButtonsClickCheckAndGroupRadios) {
  HWND check = Make("button", BS_AUTOCHECKBOX, 1);
  HWND three = Make("button", BS_AUTO3STATE, 2);
  HWND r1 = Make("button", BS_AUTORADIOBUTTON | WS_GROUP, 3);
  HWND r2 = Make("button", BS_AUTORADIOBUTTON, 4);
  HWND r3 = Make("button", BS_AUTORADIOBUTTON, 5);
  HWND other_group = Make("button", BS_AUTORADIOBUTTON | WS_GROUP, 6);
  HWND push = Make("button", BS_PUSHBUTTON, 7);
  SendMessage(other_group, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_TRUE(Win16ClickButton(parent, 1));
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  Win16ClickButton(parent, 1);
  EXPECT_EQ(IsDlgButtonChecked(parent, 1), static_cast<UINT>(BST_UNCHECKED));
  for (int i = 0; i < 3; ++i) Win16ClickButton(parent, 2);
  EXPECT_EQ(SendMessage(three, BM_GETCHECK, 0, 0), 0);  // 1, 2, back to 0
  Win16ClickButton(parent, 3);
  Win16ClickButton(parent, 5);
  EXPECT_EQ(IsDlgButtonChecked(parent, 3), 0u);
  EXPECT_EQ(IsDlgButtonChecked(parent, 5), 1u);
  EXPECT_EQ(IsDlgButtonChecked(parent, 6), 1u);  // another group
  CheckDlgButton(parent, 4, BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(parent, 4), 1u);
  EXPECT_EQ(SendMessage(r2, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessage(r1, BM_GETSTATE, 0, 0) & 3, 0);
  EXPECT_EQ(SendMessage(r3, BM_GETCHECK, 0, 0), 1);  // CheckDlgButton leaves the others alone
  Log().clear();
  EXPECT_TRUE(Win16ClickButton(parent, 7));
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0].msg, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(Log()[0].wp, 7);
  EXPECT_EQ(Log()[0].lp, MAKELPARAM(push, BN_CLICKED));
  EXPECT_EQ(GetFocus(), push);
  EXPECT_EQ(GetCapture(), 0);
  Log().clear();
  EnableWindow(push, FALSE);
  EXPECT_FALSE(Win16ClickButton(parent, 7));
  EXPECT_FALSE(Win16ClickButton(parent, 99));
  EnableWindow(push, TRUE);
  SendMessage(push, WM_KEYDOWN, VK_SPACE, 0);
  SendMessage(push, WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(Notes(), std::vector<WORD>{BN_CLICKED});
}

}  // namespace
