// APPRES's menus and accelerator table, loaded through the library's own
// exports: every menu item as the host's menu bar and font pop-ups list it,
// both as stored (flags and last-item marks) and as the Windows layer loads
// it, and every accelerator key translated to its command.
#include <qorva/appres.h>
#include <win16/resource_formats.h>
#include <win16/testing.h>

#include <string>
#include <vector>

#include "with_appres.h"

namespace {

// Checks three menus and an accelerator table against lists typed out here, each menu written flat
// in depth-first order. One route decodes a menu's stored bytes and flattens the tree; the other
// loads the menu and walks its handle by position, and both must equal the same list. The
// accelerators are checked as stored entries, then by injecting each key combination into a test
// window. That window's procedure shares the loaded table and the recorded commands with the last
// test through two variables, so the table has to be set before any key is sent.
constexpr int kPopup = -1, kSeparator = 0;

// One menu item: its nesting depth, text, command (kPopup for a pop-up,
// kSeparator for a separator) and whether it starts grayed.
struct Entry {
  // 0 for the titles on the menu bar. The parent is implied: it is the nearest earlier entry one
  // level up, so moving a row can put it under another pop-up.
  int depth;
  std::string text;
  // An int, so that -1 for a pop-up stays apart from 16-bit ids as high as 49996.
  int id;
  bool grayed = false;
  // Depth is compared too, so an item with the right text and command still fails when it is
  // nested at the wrong level.
  bool operator==(const Entry &) const = default;
};

// Lets a failed comparison print the item in readable form, for example 1 "&Edit..." 49821 grayed.
std::ostream &operator<<(std::ostream &os, const Entry &e) {
  return os << e.depth << " \"" << e.text << "\" " << e.id << (e.grayed ? " grayed" : "");
}

// These hold strings and are built at start-up in order of definition, so they must stay above the
// lists that copy them. Each level needs its own separator because depth is part of the
// comparison.
const Entry kSep1{1, "", kSeparator}, kSep2{2, "", kSeparator};

// The texts are raw: "&&" and the tab before a shortcut are compared as they stand. Adding or
// removing a row also means changing the totals in MatchesTheStatedCounts.
const std::vector<Entry> kMainMenu = {
    {0, "&File", kPopup},
    {1, "&New", 49811},
    {1, "&Open...", 49812},
    {1, "&Close", 49935},
    {1, "&Save", 49813},
    {1, "Save &As...", 49814},
    kSep1,
    {1, "&Dictionary Manager...", 49874},
    kSep1,
    {1, "&Print...", 49815},
    {1, "P&rint Setup...", 49801},
    kSep1,
    {1, "E&xit", 49818},
    {0, "Edi&t", kPopup},
    {1, "&Edit...", 49821, true},
    {1, "Create &New Object", 49822, true},
    {1, "&Redraw Diagram", 49823},
    kSep1,
    {1, "Cu&t\tCtrl+X", 49824, true},
    {1, "&Copy...\tCtrl+C", 49825},
    {1, "&Paste Model\tCtrl+V", 49826},
    kSep1,
    {1, "&Go To...\tCtrl+G", 49802},
    {0, "&Display", kPopup},
    {1, "&Entity Level", 49829},
    {1, "&Attribute Level", 49828},
    {1, "&Primary Key Level", 49810},
    {1, "&Definition Level", 49827},
    {1, "P&hysical Order Level", 49863},
    {1, "&Icon Level", 49934},
    kSep1,
    {1, "Physical &Schema Level", 49808},
    {1, "Sche&ma Display Option", kPopup},
    {2, "Display Column Data&type", 49929},
    {2, "Display Datatype &Domain", 49930},
    {2, "Display &Null Option", 49931},
    {2, "Display Foreign &Key Designator (FK)", 49932},
    {2, "&Display Subtype Phys Rel Name", 49933},
    {2, "Display Table &Owner", 49940},
    {2, "Display Table Owner using &User", 49938},
    kSep1,
    {1, "Zoom", kPopup},
    {2, "Zoom &In\tCtrl +", 170},
    {2, "Zoom &Out\tCtrl -", 172},
    {2, "&No Magnification\t0", 171},
    {2, "Fit &Model", 174},
    {2, "Select &Rectangle to Fit", 173},
    {1, "&Print Scaling", kPopup},
    {2, "Reset", 175},
    {2, "Fit &Model", 176},
    kSep1,
    {1, "&Verb Phrase", 49832},
    {1, "&Cardinality", 49833},
    {1, "Referential &Integrity", 49939},
    kSep1,
    {1, "&Rolename/Attribute", 49834},
    {1, "Alternate &Key", 49835},
    kSep1,
    {1, "S&hadow", 49925},
    {1, "&Background Color", 49923},
    {0, "&Editor", kPopup},
    {1, "&Entity-Attribute", 49836},
    {1, "DB2 &Column Schema", 49840},
    {1, "&Attribute Definition", 49838},
    {1, "P&B Extended Att", 49894},
    kSep1,
    {1, "DB2 Tri&gger", 49877},
    {1, "DB2 &Index", 49803},
    {1, "DB2 &Table Property", kPopup},
    {2, "Store&d Procedure", 49943},
    {2, "Pre && Post &Script", 49944},
    {2, "&Validation", 49945},
    {2, "&Physical Property", 49946},
    {1, "Entity &Definition", 49837},
    {1, "Entity Note/&Query/Sample", 49841},
    kSep1,
    {1, "&Relationship", 49844},
    {1, "Referential Integrit&y", 49845},
    {1, "Relatio&nship Definition", 49846},
    {1, "Relations&hip Template", 49879},
    kSep1,
    {1, "Subty&pe Relationship", 49847},
    kSep1,
    {1, "&Text Block", 49849},
    kSep1,
    {1, "Diagram-&wide", kPopup},
    {2, "VB &Edit Style", 49895},
    {2, "VB Display &Format", 49896},
    kSep2,
    {2, "Trigger Temp&late", 49878},
    {2, "Schema &Properties", 49927},
    {2, "Physical &Object", 49996},
    kSep2,
    {2, "Validation &Rule", 49869},
    {2, "&Valid Value", 49870},
    {2, "Default/&Initial", 49871},
    {2, "&Domain", 49899},
    {1, "&Object Font/Color", 49913},
    {0, "&Client", kPopup},
    {1, "VB &Edit Style", 49895},
    {1, "VB Display &Format", 49896},
    kSep1,
    {1, "Validation &Rule...", 49947},
    {1, "&Valid Value...", 49870},
    {1, "Default/&Initial...", 49871},
    {1, "&Domain...", 49897},
    kSep1,
    {1, "&Target Client...", 49893},
    {0, "&Server", kPopup},
    {1, "DB2 Database &Schema...", 49850},
    kSep1,
    {1, "Trigger Temp&late...", 49878},
    {1, "Schema &Properties", 49927},
    {1, "Physical &Object", 49996},
    kSep1,
    {1, "Validation &Rule...", 49869},
    {1, "Valid &Value...", 49870},
    {1, "Default/&Initial...", 49871},
    {1, "&Domain...", 49899},
    kSep1,
    {1, "&Target Server...", 49859},
    kSep1,
    {1, "&Connection...", 49883},
    {1, "DB Sync &Option...", 49886},
    {1, "S&ync with Server...", 49885},
    {0, "&Report", kPopup},
    {1, "&Entity Browser...", 49851},
    {1, "&Attribute Browser...", 49852},
    {1, "Relationship &Browser...", 49804},
    kSep1,
    {1, "Entity &Report...", 49809},
    {1, "A&ttribute Report...", 49807},
    {1, "Re&lationship Report...", 49842},
    {1, "&Constraint Report...", 49843},
    {1, "&Subject Area Report...", 2101},
    {0, "&Option", kPopup},
    {1, "Unique &Name...", 49853},
    {1, "Entity Si&ze...", 49854},
    {1, "Default &Font/Color...", 49856},
    {1, "&Layout...", 49858},
    {1, "&Attribute Inheritance...", 49861},
    {1, "P&reference...", 49862},
    kSep1,
    {1, "&Page Grid", 49857},
    {1, "Show &Display Menu", 49941},
    {1, "Show &Editor Menu", 49942},
    {0, "&Help", kPopup},
    {1, "&Contents", 49865},
    {1, "&Search for Help On...", 49866},
    {1, "Qorva &Methods Guide...", 49868},
    {1, "&How to Use Help", 49867},
    kSep1,
    {1, "About &Qorva...", 49819},
};

// The two font pop-ups: each menu is one untitled pop-up holding the items.
const std::vector<Entry> kFontMenu = {
    {0, "", kPopup},
    {1, "&Entity Font...", 49821},
    {1, "&Owned Primary Key Font...", 49821},
    {1, "&Owned Non-Key Font...", 49821},
    {1, "&Definition Font...", 49821},
    {1, "&Owned Entity Attribute Font...", 49821},
    {1, "&FK Entity Attribute Font...", 49821},
    kSep1,
    {1, "Entity &Line Color...", 49821},
    {1, "Entity &Fill Color...", 49821},
};
// The untitled pop-up is the sole entry at depth 0, so it is also the last of its level: its
// expected flags are 0x10 | 0x80 = 0x90. The fill colour item, last at depth 1, has 0x80.
const std::vector<Entry> kSubtypeFontMenu = {
    {0, "", kPopup},
    {1, "&Subtype Font...", 49918},
    {1, "Subtype &Fill Color...", 49924},
};

struct Menu {
  const char *name;
  // A reference to one of the lists above, not a copy.
  const std::vector<Entry> &entries;
};
// The first name is also that of the accelerator table; the resource type passed with it tells the
// two apart.
const Menu kMenus[] = {{"QORVAQZX", kMainMenu},
                       {"QORVA_MENU_EDIT_FONT_MENU", kFontMenu},
                       {"QORVA_MENU_EDIT_SUB_FONT_MENU", kSubtypeFontMenu}};

constexpr WORD kGrayed = 0x01, kPopupFlag = 0x10, kLast = 0x80;  // as the template stores them

// An entry is the last of its level when no later entry at its depth comes
// before the level closes.
bool IsLast(const std::vector<Entry> &entries, size_t i) {
  // Deeper entries are stepped over, as they belong to a pop-up in between. "Zoom" is followed by
  // five entries at depth 2 and then "&Print Scaling" at its own depth 1, so it is not last;
  // "Select &Rectangle to Fit" meets that same depth 1 entry first, so it is.
  for (size_t j = i + 1; j < entries.size(); ++j) {
    if (entries[j].depth < entries[i].depth) return true;
    if (entries[j].depth == entries[i].depth) return false;
  }
  // Reaching the end of the list closes every open level, which makes both "&Help" and "About
  // &Qorva..." last.
  return true;
}

// The stored template's items depth first, with their flags.
struct StoredItem {
  // Has no place for the last-item mark, which is why the whole flag word is kept beside it.
  Entry entry;
  WORD flags;
};
// Appends a pop-up before its children, which gives the order of the typed lists. The caller
// starts at depth 0.
void Flatten(const std::vector<win16::res::MenuItem> &items, int depth, std::vector<StoredItem> &out) {
  for (const win16::res::MenuItem &m : items) {
    // A pop-up gets kPopup in place of an id. A separator needs no case of its own: it is expected
    // as an item with no text, id 0 and no flag but a possible last mark.
    const bool popup = m.flags & win16::res::kMenuPopup;
    out.push_back({{depth, m.text, popup ? kPopup : m.id, (m.flags & kGrayed) != 0}, m.flags});
    Flatten(m.items, depth + 1, out);
  }
}

// Returns an empty list when the menu cannot be loaded, so the caller's size check stops the test.
// The checks here are EXPECTs because a gtest ASSERT cannot be used in a function that returns a
// value.
std::vector<StoredItem> Stored(HINSTANCE appres, const char *name) {
  std::vector<StoredItem> items;
  HRSRC found = QORVARC_FINDRESOURCE(0, name, RT_MENU);
  HGLOBAL block = QORVARC_FINDANDLOADRESOURCE(0, name, RT_MENU);
  EXPECT_NE(block, 0) << name;
  if (!block) return items;
  auto *bytes = static_cast<const uint8_t *>(LockResource(block));
  // Copied out because the block is freed before the bytes are decoded and compared.
  std::vector<uint8_t> stored(bytes, bytes + SizeofResource(appres, found));
  UnlockResource(block);
  FreeResource(block);
  win16::res::MenuTemplate t;
  EXPECT_TRUE(win16::res::Decode(stored.data(), stored.size(), t)) << name;
  EXPECT_EQ(t.version, 0);
  EXPECT_EQ(t.header_size, 0);
  std::vector<uint8_t> again;
  win16::res::Encode(t, again);
  // Encoding the decoded menu must give back the same bytes, which catches trailing bytes as well
  // as anything the decoder passed over without keeping.
  EXPECT_EQ(again, stored) << name << ": bytes after the menu";
  Flatten(t.items, 0, items);
  return items;
}

// The menu as the Windows layer loaded it, walked by position.
void Walk(HMENU menu, int depth, std::vector<Entry> &out) {
  for (INT16 i = 0; i < GetMenuItemCount(menu); ++i) {
    // Cleared on each pass, so an item without text does not inherit the text of the one before.
    char text[128] = "";
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    HMENU sub = GetSubMenu(menu, i);
    // The pop-up test has to come first. For a pop-up, GetMenuState returns the item count in the
    // high byte, so one with 8 items would have the 0x0800 bit set and pass for a separator.
    // MF_GRAYED lies in the low byte and can be read for either kind.
    int id = sub ? kPopup : (state & MF_SEPARATOR) ? kSeparator : static_cast<int>(GetMenuItemID(menu, i));
    out.push_back({depth, text, id, (state & MF_GRAYED) != 0});
    if (sub) Walk(sub, depth + 1, out);
  }
}

// Guards the typed list itself, without loading anything. The 14 pop-ups are the 9 titles on the
// bar and 5 nested ones; the 26 separators include the 2 at depth 2.
TEST(MenuTable, MatchesTheStatedCounts) {
  int popups = 0, separators = 0, grayed = 0;
  for (const Entry &e : kMainMenu) {
    popups += e.id == kPopup;
    separators += e.id == kSeparator;
    grayed += e.grayed;
  }
  EXPECT_EQ(kMainMenu.size(), 153u);
  EXPECT_EQ(popups, 14);
  EXPECT_EQ(separators, 26);
  EXPECT_EQ(grayed, 3);
}

using Menus = appres_test::WithAppres;

TEST_F(Menus, StoredItemsCarryTheirFlagsAndLastItemMarks) {
  for (const Menu &m : kMenus) {
    SCOPED_TRACE(m.name);
    std::vector<StoredItem> stored = Stored(appres, m.name);
    // Must stop the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(stored.size(), m.entries.size());
    for (size_t i = 0; i < stored.size(); ++i) {
      const Entry &want = m.entries[i];
      EXPECT_EQ(stored[i].entry, want) << "item " << i;
      // For example "&Edit..." gives 0x01, "E&xit" 0x80 and "&Help" 0x10 | 0x80 = 0x90.
      WORD flags = static_cast<WORD>((want.id == kPopup ? kPopupFlag : 0) | (want.grayed ? kGrayed : 0) |
                                     (IsLast(m.entries, i) ? kLast : 0));
      EXPECT_EQ(stored[i].flags, flags) << want;
    }
  }
}

TEST_F(Menus, LoadMenuGivesTheSameTree) {
  for (const Menu &m : kMenus) {
    SCOPED_TRACE(m.name);
    HMENU menu = QORVARC_LOADMENU(0, m.name);
    ASSERT_NE(menu, 0);
    std::vector<Entry> loaded;
    Walk(menu, 0, loaded);
    EXPECT_EQ(loaded, m.entries);
    DestroyMenu(menu);
    // The same name is asked of the second library, so a menu found there by mistake would show
    // up.
    EXPECT_EQ(QORVARC2_LOADMENU(0, m.name), 0) << "APPRES2 holds no menus";
  }
  EXPECT_EQ(QORVARC_LOADMENU(0, "NOSUCHMENU"), 0);
}

// ---- The accelerator table ----

struct Accel {
  // The last-entry mark depends on position, so the storage test adds it to the final row.
  BYTE flags;  // as stored, without the last-entry mark
  WORD key;
  WORD command;
};
// Bits that combine: Ctrl+G is 0x01 | 0x08 | 0x02 = 0x0B. With kVirtKey set, the key is a
// virtual-key code, which for a letter is its capital.
constexpr BYTE kVirtKey = 0x01, kNoInvert = 0x02, kShift = 0x04, kControl = 0x08, kAlt = 0x10;
constexpr WORD kAdd = 0x6B, kSubtract = 0x6D, kMultiply = 0x6A;  // the keypad's +, - and *
// Order matters to the storage test. Cut, copy and paste each have two keys for one command, and
// 49820 and 49864 have no item in kMainMenu.
const Accel kAccelerators[] = {
    {kVirtKey | kAlt, VK_BACK, 49820},
    {kVirtKey | kShift, VK_DELETE, 49824},
    {kVirtKey | kControl, VK_INSERT, 49825},
    {kVirtKey | kShift, VK_INSERT, 49826},
    {kVirtKey | kControl | kNoInvert, 'G', 49802},
    {kVirtKey | kControl | kNoInvert, 'F', 49864},
    {kVirtKey | kControl | kNoInvert, 'S', 49813},
    {kVirtKey | kControl | kNoInvert, 'C', 49825},
    {kVirtKey | kControl | kNoInvert, 'X', 49824},
    {kVirtKey | kControl | kNoInvert, 'V', 49826},
    {kVirtKey | kControl, kAdd, 170},
    {kVirtKey | kControl, kSubtract, 172},
    {kVirtKey | kControl, kMultiply, 171},
};

TEST_F(Menus, AcceleratorTableIsStoredInOrder) {
  HRSRC found = QORVARC_FINDRESOURCE(0, "QORVAQZX", RT_ACCELERATOR);
  HGLOBAL block = QORVARC_FINDANDLOADRESOURCE(0, "QORVAQZX", RT_ACCELERATOR);
  ASSERT_NE(block, 0);
  // The size must be exactly that of the 13 entries, so padding after the table fails.
  EXPECT_EQ(SizeofResource(appres, found), win16::res::kAcceleratorSize * std::size(kAccelerators));
  win16::res::AcceleratorTable table;
  // Decoded straight from the locked block, so this has to come before the unlock and free.
  EXPECT_TRUE(win16::res::Decode(LockResource(block), SizeofResource(appres, found), table));
  UnlockResource(block);
  FreeResource(block);
  ASSERT_EQ(table.entries.size(), std::size(kAccelerators));
  for (size_t i = 0; i < std::size(kAccelerators); ++i) {
    const Accel &a = kAccelerators[i];
    const BYTE last = i + 1 == std::size(kAccelerators) ? win16::res::kAcceleratorLast : 0;
    EXPECT_EQ(table.entries[i].flags, a.flags | last) << i;
    EXPECT_EQ(table.entries[i].key, a.key) << i;
    EXPECT_EQ(table.entries[i].command, a.command) << i;
  }
}

// The host's frame: each key that reaches it goes through
// TranslateAccelerator, as its message loop does; commands are recorded.
HACCEL frame_table = 0;
// Filled by Frame and emptied by the test before each key.
std::vector<WPARAM> frame_commands;

LRESULT CALLBACK Frame(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) {
    MSG m{wnd, msg, wp, lp, 0, {0, 0}};
    // A match sends WM_COMMAND to this same window, so Frame is entered again and records the
    // command before the call returns. Keys that match nothing, such as Ctrl by itself, go on to
    // DefWindowProc.
    if (TranslateAccelerator(wnd, frame_table, &m)) return 0;
  }
  if (msg == WM_COMMAND) {
    frame_commands.push_back(wp);
    return 0;
  }
  return DefWindowProc(wnd, msg, wp, lp);
}

TEST_F(Menus, EveryAcceleratorKeySendsItsCommand) {
  frame_table = QORVARC_LOADACCELERATORS(0, "QORVAQZX");
  ASSERT_NE(frame_table, 0);
  EXPECT_EQ(QORVARC2_LOADACCELERATORS(0, "QORVAQZX"), 0) << "APPRES2 holds no accelerators";
  WNDCLASS wc{};
  wc.lpfnWndProc = Frame;
  wc.hInstance = appres;
  wc.lpszClassName = "QorvaTestFrame";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND frame = CreateWindow("QorvaTestFrame", "", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0, appres, nullptr);
  ASSERT_NE(frame, 0);
  // Keyboard input goes to the window with the focus.
  SetFocus(frame);
  for (const Accel &a : kAccelerators) {
    SCOPED_TRACE(testing::Message() << "key " << a.key << " for " << a.command);
    // With Alt held the keys arrive as system keys, Alt in the key data.
    const UINT down = (a.flags & kAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN, up = (a.flags & kAlt) ? WM_SYSKEYUP : WM_KEYUP;
    // Bit 29 of the key data, which says that Alt is down.
    const DWORD data = (a.flags & kAlt) ? 0x20000000 : 0;
    std::vector<WORD> held;
    if (a.flags & kShift) held.push_back(VK_SHIFT);
    if (a.flags & kControl) held.push_back(VK_CONTROL);
    if (a.flags & kAlt) held.push_back(VK_MENU);
    // Modifiers go down first because TranslateAccelerator looks at the key state, not only at the
    // message.
    for (WORD k : held) Win16InjectKey(down, k, data, HC_ACTION);
    frame_commands.clear();
    Win16InjectKey(down, a.key, data, HC_ACTION);
    Win16InjectKey(up, a.key, data, HC_ACTION);
    // Compares the whole list, so no command, a wrong one or a second one all fail. Ctrl+G must
    // leave just 49802.
    EXPECT_EQ(frame_commands, std::vector<WPARAM>{a.command});
    // Without this release the next row would be tried with the modifier still down.
    for (WORD k : held) Win16InjectKey(up, k, 0, HC_ACTION);
  }
  // The window goes first, as a class cannot be unregistered while a window of it exists.
  DestroyWindow(frame);
  UnregisterClass("QorvaTestFrame", appres);
}

}  // namespace
