// KEYFEED loaded by name and its keystroke entry bound by ordinal, as
// FORMLINK binds it, typing into an edit control and a list box.
#include <gtest/gtest.h>
#include <keyfeed/testing.h>
#include <win16.h>
#include <win16/bind.h>

#include <string>

namespace {

class KeyFeed : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(module_) << "LoadLibrary(\"KEYFEED\") gave " << module_.error();
    feed_ = module_.Export<decltype(&FEEDKEYS)>(2);
    ASSERT_NE(feed_, nullptr);
    keyfeed::Forget();
    frame_ = CreateWindow("Static", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 200, 0, 0, 0, nullptr);
    edit_ = CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, frame_, 1, 0, nullptr);
    list_ = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE, 0, 30, 100, 100, frame_, 2, 0, nullptr);
    for (const char *item : {"a", "b", "c"}) SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessage(list_, LB_SETCURSEL, 1, 0);
  }
  void TearDown() override { DestroyWindow(frame_); }

  std::string EditText() {
    char text[64] = "";
    GetWindowText(edit_, text, sizeof text);
    return text;
  }

  win16::Library module_{"KEYFEED"};
  decltype(&FEEDKEYS) feed_ = nullptr;
  HWND frame_ = 0, edit_ = 0, list_ = 0;
};

TEST_F(KeyFeed, TypesIntoTheFocusBeforeItReturns) {
  struct Case {
    const char *keys;
    INT16 result;
    const char *typed;  // the edit control's text afterwards
  } cases[] = {
      {"grd Orders", 1, "grd Orders"},
      {"a{{}b{}}c", 1, "a{b}c"},
      {"{{}{}}", 1, "{}"},
      {"", 1, ""},
      {"ab}", 0, ""},
      {"ab{", 0, ""},
      {"{up", 0, ""},
      {"{}", 0, ""},
      {"{left}", 0, ""},
      {"x{{}}", 0, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.keys);
    SetWindowText(edit_, "");
    SetFocus(edit_);
    EXPECT_EQ(feed_(c.keys, 0), c.result);
    EXPECT_EQ(EditText(), c.typed);
  }

  // The arrow keys, in any letter case, move the list box's selection.
  SetFocus(list_);
  EXPECT_EQ(feed_("{UP}{down}{Down}", 0), 1);
  EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), 2);

  // With no focus, or no text, nothing is typed.
  SetFocus(0);
  EXPECT_EQ(feed_("abc", 7), 0);
  EXPECT_EQ(feed_(nullptr, 0), 0);

  std::vector<keyfeed::Typed> record = keyfeed::Record();
  ASSERT_EQ(record.size(), std::size(cases) + 3);
  EXPECT_EQ(record[0].keys, "grd Orders");
  EXPECT_EQ(record[0].window, edit_);
  EXPECT_EQ(record[4].result, 0);
  const keyfeed::Typed &arrows = record[std::size(cases)];
  EXPECT_EQ(arrows.window, list_);
  EXPECT_EQ(arrows.result, 1);
  const keyfeed::Typed &unfocused = record[std::size(cases) + 1];
  EXPECT_EQ(unfocused.window, 0);
  EXPECT_EQ(unfocused.number, 7);
  keyfeed::Forget();
  EXPECT_TRUE(keyfeed::Record().empty());
}

}  // namespace
