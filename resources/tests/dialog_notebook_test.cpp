// The column property notebook and the dialogs that take a panel: the
// placeholder each keeps for its page or panel, the panels' check boxes in
// their order, a property's one id on the pages and the panels, and the
// notebook run from APPRES2 under the caller's instance.
#include <qorva/appres.h>
#include <win16/testing.h>

#include <utility>

#include "dialog_templates.h"

namespace {

using dialog_test::Dialog;
using dialog_test::Item;

using Boxes = std::vector<std::pair<uint16_t, const char *>>;

// The check boxes that several panels begin with, in their order on the panel. A change here
// alters the expectation for 21890 and for each panel built with FiveAnd.
const Boxes kFive = {
    {16547, "Col &Name"}, {16537, "&Datatype"}, {1941, "Null O&ption"}, {16539, "&Valid Rule"}, {16543, "Defa&ult"}};

// Puts a panel's own boxes after the common five, and only after them. 21960 has two boxes between
// the datatype and the null option, so it is written out in full instead.
Boxes FiveAnd(const Boxes &more) {
  Boxes b = kFive;
  b.insert(b.end(), more.begin(), more.end());
  return b;
}

// The table is built at the first call and then shared by reference. The order inside each list is
// part of the expectation, because the boxes are compared by position.
const std::vector<std::pair<const char *, Boxes>> &Panels() {
  static const std::vector<std::pair<const char *, Boxes>> panels = {
      {"21890", kFive},
      {"21920", FiveAnd({{16554, "&Case"},
                         {16550, "&Format"},
                         {16576, "&Label"},
                         {16578, "Col&umn Label"},
                         {16574, "&Extent"},
                         {16562, "&Order #"},
                         {16566, "Vie&w As"},
                         {16564, "Help Te&xt"}})},
      {"21930", FiveAnd({{16576, "Caption"}, {16550, "&Format"}, {16568, "Input Mask"}, {16548, "Allow Zero"}})},
      {"21940", FiveAnd({{16557, "Compress"}, {16550, "&Format"}, {16578, "&Title"}, {16554, "&Case"}})},
      {"21960",
       {{16547, "Col &Name"},
        {16537, "&Datatype"},
        {16580, "Char T&ype"},
        {16582, "ALLO&CATE"},
        {1941, "Null O&ption"},
        {16539, "&Valid Rule"},
        {16543, "Defa&ult"},
        {16578, "&Heading"},
        {16576, "&Label"},
        {16570, "&System Name"}}},
      {"22020", FiveAnd({{16585, "IN"}})},
      {"22070", FiveAnd({{16580, "&FOR"}})},
      {"16651", {{16591, "Edit St&yle"},
                 {16609, "Valid &Rule"},
                 {16611, "&Initial Value"},
                 {16635, "Help ID"},
                 {16636, "Read Only"},
                 {16603, "&Bitmap"},
                 {16637, "Re&quired"},
                 {16638, "E&mpty Is Null"},
                 {16626, "&Visible"},
                 {16640, "Ta&g"},
                 {1136, "&Font Name"},
                 {1137, "Font St&yle"},
                 {1138, "Font &Size"},
                 {1139, "Foreground"},
                 {16631, "&Background"},
                 {16576, "&Label"},
                 {16594, "Pos"},
                 {16578, "&Header"},
                 {16596, "Pos"},
                 {16633, "Accel"},
                 {16564, "&Prompt"}}},
  };
  return panels;
}

const char *const kPages[] = {"16490", "16491", "16492", "16810", "16820", "20201", "21870", "21871", "21950", "22010"};

using Notebook = dialog_test::WithAppres;

TEST_F(Notebook, PanelsHoldTheirCheckBoxesInOrderAndNothingElse) {
  for (const auto &[name, boxes] : Panels()) {
    SCOPED_TRACE(name);
    Dialog d = Get(name);
    // The number of items is checked before they are indexed, and it counts items of any kind, so
    // a label or button added to a panel fails here. Their order matters to the user as well,
    // since a dialog's items are tabbed through in template order.
    ASSERT_EQ(d.items.size(), boxes.size());
    for (size_t n = 0; n < boxes.size(); ++n) {
      EXPECT_TRUE(d.items[n].CheckBox()) << boxes[n].first;
      EXPECT_EQ(d.items[n].id, boxes[n].first);
      EXPECT_EQ(d.items[n].text, boxes[n].second);
    }
  }
}

// The check box that selects a property on a panel carries the id of the
// field that holds it on a page; for the null option the field is the
// option's frame.
TEST_F(Notebook, APropertyKeepsOneIdOnThePagesAndThePanels) {
  // The pages are read once up front, as each box of each panel is looked up on all ten.
  std::vector<Dialog> pages;
  for (const char *name : kPages) pages.push_back(Get(name));
  for (const auto &[name, boxes] : Panels())
    for (const auto &[id, text] : boxes) {
      SCOPED_TRACE(std::string(name) + " " + text);
      // One page with the id is enough, and several may have it. The id stands for the property
      // and not for its wording: 16576 reads "&Label" on 21920 and "Caption" on 21930.
      int fields = 0;
      for (const Dialog &page : pages)
        if (const Item *field = page.Find(id)) {
          ++fields;
          EXPECT_FALSE(field->TextStatic()) << "a label, not the property's field";
          if (id == 1941) {
            EXPECT_TRUE(field->GroupBox());
          }
        }
      EXPECT_GT(fields, 0) << "no page holds the property";
    }
}

TEST_F(Notebook, PlaceholdersMarkWhereThePageOrPanelGoes) {
  auto size_of = [](const char *name) {
    for (const dialog_manifest::Template &t : dialog_test::Manifest())
      if (t.name == name) return std::pair<int, int>(t.cx, t.cy);
    return std::pair<int, int>(0, 0);
  };
  // One page and one panel stand for the rest, because the manifest test holds all pages to 209 by
  // 138 and all panels to 233 by 67. The placeholder of 16450, at 213 by 157, thus leaves 4 units
  // across and 19 down.
  const auto page = size_of("16490"), panel = size_of("21890");
  const struct {
    const char *name;
    std::pair<int, int> holds;
  } hosts[] = {{"16450", page},  {"16510", panel}, {"16530", panel},
               {"21880", panel}, {"21900", panel}, {"21910", panel}};
  for (const auto &h : hosts) {
    SCOPED_TRACE(h.name);
    Dialog d = Get(h.name);
    const Item *placeholder = d.Find(16534);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->style, 0x50000003u);
    // The placeholder must be blank in both forms that an item's text can take, a number or a
    // string.
    EXPECT_FALSE(placeholder->text_is_ordinal);
    EXPECT_EQ(placeholder->text, "");
    EXPECT_GE(placeholder->cx, h.holds.first);
    EXPECT_GE(placeholder->cy, h.holds.second);
  }
  const Dialog d = Get("16450");
  const Item *notebook = d.Find(16534);
  ASSERT_NE(notebook, nullptr);
  EXPECT_EQ(std::vector<int>({notebook->x, notebook->y, notebook->cx, notebook->cy}),
            std::vector<int>({6, 96, 213, 157}));
}

// What the callbacks saw of the running dialog. The starting values differ from those the test
// expects, so a callback that was not reached makes the checks fail.
struct Run {
  HWND dialog = 0;
  LPARAM init = -1;
  WORD instance = 0;
  std::string cls, caption;
};
Run run;

// Keeps the value passed at creation and ends the dialog on OK. TRUE for WM_INITDIALOG leaves it
// to the system to set the focus; FALSE at the end hands other messages back to the default
// handling.
BOOL CALLBACK NotebookProc(HWND dialog, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_INITDIALOG) {
    run.dialog = dialog;
    run.init = lp;
    return TRUE;
  }
  if (message == WM_COMMAND && wp == IDOK) {
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  return FALSE;
}

// Plays the user while the dialog is up. The instance, class and caption have to be read here,
// since the window is gone once the dialog call returns, and the click comes last because it ends
// the dialog.
void PressOk(void *, HWND dialog) {
  char text[128] = "";
  run.instance = GetWindowWord(dialog, GWW_HINSTANCE);
  GetClassName(dialog, text, sizeof text);
  run.cls = text;
  GetWindowText(dialog, text, sizeof text);
  run.caption = text;
  Win16ClickButton(dialog, IDOK);
}

// APPRES holds no 16450; its runner takes the template from APPRES2 and
// creates it under the caller's instance, in the standard dialog class.
TEST_F(Notebook, RunsFromTheSecondLibraryUnderTheCallersInstance) {
  HINSTANCE appres2 = Module("APPRES2");
  EXPECT_EQ(FindResource(appres, MAKEINTRESOURCE(16450), RT_DIALOG), 0);
  EXPECT_NE(FindResource(appres2, MAKEINTRESOURCE(16450), RT_DIALOG), 0);
  EXPECT_EQ(QORVARC_WHICHRESOURCE(MAKEINTRESOURCE(16450), RT_DIALOG), appres2);
  HINSTANCE host = dialog_test::TheHost().instance;
  Win16User user{};
  user.dialog = PressOk;
  Win16User previous = Win16SetUser(&user);
  run = {};
  // The last argument is the value handed to WM_INITDIALOG. It merely has the same number as the
  // template, and run.init shows that it arrived.
  INT16 result = QORVARC_DIALOGBOXPARAM(host, MAKEINTRESOURCE(16450), 0, NotebookProc, 16450);
  Win16SetUser(&previous);
  EXPECT_EQ(result, IDOK);
  EXPECT_NE(run.dialog, 0);
  EXPECT_EQ(run.init, 16450);
  // The template comes from APPRES2, yet the window must belong to the caller, so the instance is
  // compared with host and not with appres2.
  EXPECT_EQ(run.instance, host);
  EXPECT_EQ(run.cls, "#32770");
  // The %s is still there because NotebookProc sets no caption, which shows that the text is the
  // template's own.
  EXPECT_EQ(run.caption, "Column Property Editor - %s Database Schema");
}

}  // namespace
