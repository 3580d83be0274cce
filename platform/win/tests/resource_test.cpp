// Resources of a module compiled by qorva-rc, read back through the loaders:
// FindResource and LoadResource, strings, menus, accelerators, icons,
// cursors and bitmaps, and the handle checks.
#include <gtest/gtest.h>
#include <win16.h>
#include <win16/module.h>
#include <win16/testing.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

class Resources : public ::testing::Test {
 protected:
  void SetUp() override {
    mod_ = LoadLibrary("WINRES");
    ASSERT_GE(mod_, 32);
  }
  void TearDown() override { FreeLibrary(mod_); }

  // The bytes of a loaded resource.
  std::string Bytes(LPCSTR name, LPCSTR type) {
    HRSRC r = FindResource(mod_, name, type);
    if (!r) return "(none)";
    HGLOBAL h = LoadResource(mod_, r);
    auto *p = static_cast<const char *>(LockResource(h));
    std::string bytes(p, SizeofResource(mod_, r));
    UnlockResource(h);
    EXPECT_EQ(FreeResource(h), 0);
    return bytes;
  }

  HINSTANCE mod_ = 0;
};

TEST_F(Resources, FindByIdNameNumberStringAndType) {
  HRSRC dialog = FindResource(mod_, MAKEINTRESOURCE(330), RT_DIALOG);
  ASSERT_NE(dialog, 0);
  EXPECT_EQ(FindResource(mod_, "#330", RT_DIALOG), dialog);
  EXPECT_EQ(FindResource(mod_, MAKEINTRESOURCE(330), "#5"), dialog);
  EXPECT_NE(FindResource(mod_, "named", RT_DIALOG), 0);
  EXPECT_EQ(FindResource(mod_, "NAMED", RT_DIALOG), FindResource(mod_, "Named", RT_DIALOG));
  EXPECT_NE(FindResource(mod_, MAKEINTRESOURCE(3), "tables"), 0);
  EXPECT_EQ(FindResource(mod_, MAKEINTRESOURCE(3), RT_RCDATA), 0);
  EXPECT_EQ(FindResource(mod_, MAKEINTRESOURCE(331), RT_DIALOG), 0);
  EXPECT_EQ(FindResource(mod_, "#33x", RT_DIALOG), 0);
  EXPECT_EQ(FindResource(mod_, "330", RT_DIALOG), 0);  // a string name, not an id
  EXPECT_EQ(FindResource(0, MAKEINTRESOURCE(330), RT_DIALOG), 0);
  HINSTANCE other = LoadLibrary("WINFIXA");  // a module without resources
  EXPECT_EQ(FindResource(other, MAKEINTRESOURCE(330), RT_DIALOG), 0);
  FreeLibrary(other);
}

TEST_F(Resources, LoadedResourcesAreGlobalBlocksOfTheBytes) {
  // res/data.bin, byte for byte.
  EXPECT_EQ(Bytes(MAKEINTRESOURCE(1), RT_RCDATA), std::string("PARENT UPDATE RESTRICT\0\r\n  \xFF\x10\x27\0\0\0\0\0\0\0", 37));
  EXPECT_EQ(Bytes(MAKEINTRESOURCE(2), RT_RCDATA), std::string("\1\0\2\0\0\0xyz", 9));
  EXPECT_EQ(Bytes(MAKEINTRESOURCE(3), "TABLES"), std::string("\7\0", 2));
  // Dialog template with a font: style, count, box, no menu or class, caption.
  std::string d = Bytes(MAKEINTRESOURCE(330), RT_DIALOG);
  ASSERT_GT(d.size(), 40u);
  EXPECT_EQ(d.substr(0, 13), std::string("\xC0\0\xC0\x80\2\12\0\24\0\310\0\144\0", 13));
  EXPECT_EQ(d.substr(13, 10), std::string("\0\0Fixture\0", 10));
  EXPECT_EQ(d.substr(23, 16), std::string("\x08\0MS Sans Serif\0", 16));

  DWORD blocks = Win16GlobalCount();
  HRSRC r = FindResource(mod_, MAKEINTRESOURCE(1), RT_RCDATA);
  HGLOBAL a = LoadResource(mod_, r), b = LoadResource(mod_, r);
  ASSERT_NE(a, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(Win16GlobalCount(), blocks + 2);
  EXPECT_TRUE(GlobalFlags(a) & GMEM_DISCARDABLE);
  ASSERT_NE(LockResource(a), nullptr);
  LockResource(a);
  EXPECT_EQ(FreeResource(a), 0);  // goes even while locked
  EXPECT_EQ(FreeResource(b), 0);
  EXPECT_EQ(Win16GlobalCount(), blocks);
  EXPECT_NE(FreeResource(a), 0);  // stale
  HGLOBAL plain = GlobalAlloc(GMEM_MOVEABLE, 4);
  EXPECT_NE(FreeResource(plain), 0);  // not a loaded resource
  EXPECT_EQ(GlobalSize(plain), 4u);
  GlobalFree(plain);
}

TEST_F(Resources, ResourceHandlesAreChecked) {
  HRSRC r = FindResource(mod_, MAKEINTRESOURCE(2), RT_RCDATA);
  ASSERT_NE(r, 0);
  HINSTANCE other = LoadLibrary("WINFIXA");
  EXPECT_EQ(LoadResource(other, r), 0);  // another module's resource
  EXPECT_EQ(SizeofResource(other, r), 0u);
  EXPECT_EQ(SizeofResource(mod_, r), 9u);
  FreeLibrary(other);
  HMENU menu = CreateMenu();
  EXPECT_EQ(LoadResource(mod_, menu), 0);  // no resource handle at all
  EXPECT_EQ(SizeofResource(mod_, 0xFFFF), 0u);
  DestroyMenu(menu);
  // Freeing the module retires its resource handles.
  FreeLibrary(mod_);
  mod_ = LoadLibrary("WINRES");
  ASSERT_GE(mod_, 32);
  EXPECT_EQ(LoadResource(mod_, r), 0);
  EXPECT_EQ(SizeofResource(mod_, r), 0u);
  EXPECT_NE(FindResource(mod_, MAKEINTRESOURCE(2), RT_RCDATA), 0);
}

TEST_F(Resources, LoadStringCopiesAtMostSizeLessOne) {
  struct Case {
    UINT id;
    INT16 size;
    INT16 result;
    const char *text;
  };
  const Case cases[] = {
      {40, 100, 23, "a longer string of text"},  // larger buffer
      {40, 24, 23, "a longer string of text"},   // exact
      {40, 5, 4, "a lo"},                        // truncated
      {40, 1, 0, ""},                            // room for the terminator only
      {0, 10, 4, "zero"},                        {15, 10, 7, "fifteen"},
      {16, 10, 7, "sixteen"},                    // first of the next block
      {17, 10, 0, ""},                           // empty
      {18, 10, 0, ""},                           // absent from its block
      {1000, 10, 0, ""},                         // no such block
  };
  for (const Case &c : cases) {
    char buffer[128];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(LoadString(mod_, c.id, buffer, c.size), c.result) << c.id << "/" << c.size;
    EXPECT_STREQ(buffer, c.text) << c.id << "/" << c.size;
  }
  char untouched[4] = {'x', 'x', 'x', 0};
  EXPECT_EQ(LoadString(mod_, 40, untouched, 0), 0);
  EXPECT_STREQ(untouched, "xxx");
  EXPECT_EQ(LoadString(mod_, 40, nullptr, 10), 0);
  EXPECT_EQ(LoadString(0, 40, untouched, 4), 0);
  EXPECT_STREQ(untouched, "");
}

TEST_F(Resources, MenuFromTemplateWithNestedPopups) {
  HMENU bar = LoadMenu(mod_, "qorvaqzx");
  ASSERT_NE(bar, 0);
  EXPECT_EQ(GetMenuItemCount(bar), 2);
  char text[32];
  EXPECT_EQ(GetMenuString(bar, 1, text, sizeof text, MF_BYPOSITION), 5);
  EXPECT_STREQ(text, "&Help");
  HMENU file = GetSubMenu(bar, 0);
  ASSERT_TRUE(IsMenu(file));
  EXPECT_EQ(GetMenuItemID(bar, 0), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(GetMenuItemID(file, 0), 100u);
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
  EXPECT_EQ(GetMenuItemID(file, 3), 101u);  // after the nested popup ends
  HMENU recent = GetSubMenu(file, 2);
  EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), static_cast<UINT>(2 << 8 | MF_POPUP));
  // By command, the search goes into the popups.
  EXPECT_EQ(GetMenuState(bar, 110, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(GetMenuState(bar, 111, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(GetMenuString(bar, 111, text, 3, MF_BYCOMMAND), 2);
  EXPECT_STREQ(text, "Tw");
  EXPECT_EQ(EnableMenuItem(bar, 111, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(bar, 111, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(CheckMenuItem(recent, 0, MF_BYPOSITION | MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(GetMenuState(bar, 110, MF_BYCOMMAND), static_cast<UINT>(MF_UNCHECKED));
  EXPECT_EQ(EnableMenuItem(bar, 999, MF_BYCOMMAND), -1);
  EXPECT_EQ(CheckMenuItem(bar, 9, MF_BYPOSITION), -1);
  EXPECT_EQ(GetMenuState(bar, 999, MF_BYCOMMAND), static_cast<UINT>(-1));
  // A popup is found by its handle too, as Windows allows.
  EXPECT_EQ(EnableMenuItem(bar, recent, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(bar));
  EXPECT_FALSE(IsMenu(file));
  EXPECT_FALSE(IsMenu(recent));
  EXPECT_FALSE(DestroyMenu(bar));
  EXPECT_EQ(GetMenuItemCount(bar), -1);
  EXPECT_EQ(LoadMenu(mod_, "NOSUCH"), 0);
}

TEST(Menus, EditingByPositionAndCommand) {
  HMENU bar = CreateMenu(), popup = CreatePopupMenu(), other = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(popup, MF_STRING, 10, "Ten"));
  ASSERT_TRUE(AppendMenu(popup, MF_STRING, 30, "Thirty"));
  ASSERT_TRUE(AppendMenu(bar, MF_POPUP, popup, "&Edit"));
  ASSERT_TRUE(AppendMenu(bar, MF_SEPARATOR, 0, nullptr));
  EXPECT_TRUE(InsertMenu(bar, 30, MF_BYCOMMAND | MF_STRING, 20, "Twenty"));  // into the popup
  EXPECT_TRUE(InsertMenu(bar, 0, MF_BYPOSITION | MF_STRING, 1, "First"));
  EXPECT_TRUE(InsertMenu(bar, static_cast<UINT>(-1), MF_BYPOSITION | MF_STRING, 99, "Last"));
  EXPECT_FALSE(InsertMenu(bar, 77, MF_BYCOMMAND, 5, "x"));
  EXPECT_FALSE(AppendMenu(bar, MF_POPUP, bar, "self"));
  EXPECT_FALSE(AppendMenu(bar, MF_POPUP, 0xFFFF, "no such menu"));
  EXPECT_EQ(GetMenuItemCount(bar), 4);
  EXPECT_EQ(GetMenuItemID(bar, 0), 1u);
  EXPECT_EQ(GetMenuItemID(bar, 3), 99u);
  EXPECT_EQ(GetMenuItemID(popup, 1), 20u);
  char text[16];
  EXPECT_TRUE(ModifyMenu(bar, 20, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 21, "Changed"));
  EXPECT_EQ(GetMenuString(popup, 21, text, sizeof text, MF_BYCOMMAND), 7);
  EXPECT_EQ(GetMenuState(bar, 21, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
  // Removing leaves the popup alive; deleting destroys it.
  EXPECT_TRUE(AppendMenu(bar, MF_POPUP, other, "Other"));
  EXPECT_TRUE(RemoveMenu(bar, 4, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(other));
  EXPECT_TRUE(DeleteMenu(bar, 1, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(popup));
  EXPECT_FALSE(DeleteMenu(bar, 10, MF_BYCOMMAND));  // went with its popup
  // Replacing a popup item destroys the popup it opened.
  EXPECT_TRUE(AppendMenu(bar, MF_POPUP, other, "Other"));
  EXPECT_TRUE(ModifyMenu(bar, other, MF_BYCOMMAND | MF_STRING, 7, "Plain"));
  EXPECT_FALSE(IsMenu(other));
  EXPECT_EQ(GetMenuItemCount(bar), 4);
  EXPECT_TRUE(DestroyMenu(bar));
}

TEST(Menus, TemplatesInGlobalBlocksAreReadWithinTheBlock) {
  // Header, a popup with one item, then a last item.
  const BYTE good[] = {0, 0, 0, 0, 0x10, 0, 'P', 0, 0x80, 0, 7, 0, 'a', 0, 0x80, 0, 8, 0, 'b', 0};
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof good);
  std::memcpy(GlobalLock(block), good, sizeof good);
  HMENU menu = LoadMenuIndirect(GlobalLock(block));
  ASSERT_NE(menu, 0);
  EXPECT_EQ(GetMenuItemCount(menu), 2);
  EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 0), 0), 7u);
  EXPECT_EQ(GetMenuItemID(menu, 1), 8u);
  DestroyMenu(menu);
  GlobalUnlock(block);
  GlobalUnlock(block);
  GlobalFree(block);
  // Without its final MF_END the template runs out at the end of its block,
  // wherever the block ends.
  BYTE endless[sizeof good];
  std::memcpy(endless, good, sizeof good);
  endless[14] = 0;
  for (size_t size = 1; size <= sizeof endless; ++size) {
    HGLOBAL cut = GlobalAlloc(GMEM_FIXED, size);
    std::memcpy(GlobalLock(cut), endless, size);
    EXPECT_EQ(LoadMenuIndirect(GlobalLock(cut)), 0) << size;
    GlobalFree(cut);
  }
  EXPECT_EQ(LoadMenuIndirect(nullptr), 0);
}

TEST_F(Resources, AcceleratorTablesAreLoadedOncePerResource) {
  HACCEL keys = LoadAccelerators(mod_, "keys");
  ASSERT_NE(keys, 0);
  EXPECT_EQ(LoadAccelerators(mod_, "KEYS"), keys);
  EXPECT_EQ(LoadAccelerators(mod_, "NOSUCH"), 0);
  EXPECT_EQ(LoadAccelerators(0, "KEYS"), 0);
}

TEST_F(Resources, IconsAndCursorsRecordWhereTheyCameFrom) {
  HICON tool = LoadIcon(mod_, "tool");
  ASSERT_NE(tool, 0);
  EXPECT_EQ(LoadIcon(mod_, "TOOL"), tool);
  HINSTANCE from = 0;
  LPCSTR name = nullptr;
  ASSERT_TRUE(Win16PictureSource(tool, &from, &name));
  EXPECT_EQ(from, mod_);
  EXPECT_STREQ(name, "TOOL");
  HCURSOR move = LoadCursor(mod_, "Move");
  ASSERT_NE(move, 0);
  EXPECT_EQ(LoadIcon(mod_, "MOVE"), 0);  // a cursor, not an icon
  EXPECT_EQ(LoadCursor(mod_, "TOOL"), 0);
  EXPECT_FALSE(DestroyCursor(tool));     // not a cursor
  EXPECT_TRUE(DestroyIcon(tool));
  EXPECT_FALSE(Win16PictureSource(tool, &from, &name));
  EXPECT_FALSE(DestroyIcon(tool));
  EXPECT_TRUE(DestroyCursor(move));

  // The system's icons and cursors always exist and are never destroyed.
  HICON question = LoadIcon(0, IDI_QUESTION);
  ASSERT_NE(question, 0);
  EXPECT_EQ(LoadIcon(0, IDI_QUESTION), question);
  ASSERT_TRUE(Win16PictureSource(question, &from, &name));
  EXPECT_EQ(from, 0);
  EXPECT_EQ(name, IDI_QUESTION);
  EXPECT_FALSE(DestroyIcon(question));
  EXPECT_NE(LoadCursor(0, IDC_ARROW), 0);
  EXPECT_NE(LoadCursor(0, IDC_SIZENS), 0);
  EXPECT_NE(LoadCursor(0, IDC_ARROW), LoadIcon(0, IDI_APPLICATION));
  EXPECT_EQ(LoadIcon(0, IDC_SIZENS), 0);
  EXPECT_EQ(LoadIcon(0, "TOOL"), 0);
  EXPECT_EQ(LoadIcon(mod_, IDI_QUESTION), 0);  // only instance 0 has them
}

TEST_F(Resources, EachLoadBitmapIsANewBitmap) {
  HBITMAP a = LoadBitmap(mod_, MAKEINTRESOURCE(4277)), b = LoadBitmap(mod_, "#4277");
  ASSERT_NE(a, 0);
  EXPECT_NE(a, b);
  HINSTANCE from = 0;
  LPCSTR name = nullptr;
  ASSERT_TRUE(Win16PictureSource(b, &from, &name));
  EXPECT_EQ(from, mod_);
  EXPECT_EQ(name, MAKEINTRESOURCE(4277));
  EXPECT_EQ(LoadBitmap(0, MAKEINTRESOURCE(4277)), 0);
  EXPECT_EQ(LoadBitmap(mod_, MAKEINTRESOURCE(1)), 0);
}

// A directory the size of the catalogue's, in the order module.h gives:
// every entry is found by id, by "#id" and by name in any case, and what
// falls between entries is not.
TEST(Directory, EveryEntryIsFoundAndNothingBetween) {
  struct Entry {
    WORD type_id;
    std::string type_name;
    WORD id;
    std::string name;
  };
  static std::vector<Entry> entries;  // lives as long as the module it describes
  for (WORD id = 2; id <= 290; id += 2) entries.push_back({5, "", id, ""});            // dialogs 2, 4, ...
  for (int i = 0; i < 20; ++i) entries.push_back({5, "", 0, "DLG" + std::to_string(100 + i)});
  for (WORD block = 1; block <= 102; ++block) entries.push_back({6, "", block, ""});  // 1,614 strings
  for (WORD id = 10; id < 40; id += 3) entries.push_back({0, "TABLES", id, ""});
  entries.push_back({0, "TABLES", 0, "A_B"});
  entries.push_back({0, "TABLES", 0, "A~"});
  static std::vector<QorvaResource> table;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry &e = entries[i];
    table.push_back({e.type_id, e.type_name.empty() ? nullptr : e.type_name.c_str(), e.id,
                     e.name.empty() ? nullptr : e.name.c_str(), nullptr, static_cast<DWORD>(i), 0});
  }
  static const QorvaModuleInfo info = {QORVA_MODULE_MAGIC, QORVA_MODULE_ABI, "BIGDIR", nullptr, 0, nullptr, 0,
                                       table.data(), static_cast<DWORD>(table.size()), nullptr, nullptr, 0};
  HINSTANCE mod = Win16RegisterStaticModule(&info);
  ASSERT_NE(mod, 0);
  auto size_of = [&](LPCSTR name, LPCSTR type) -> long {
    HRSRC r = FindResource(mod, name, type);
    return r ? static_cast<long>(SizeofResource(mod, r)) : -1;
  };
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry &e = entries[i];
    std::string type = e.type_name.empty() ? "#" + std::to_string(e.type_id) : "tables";
    if (e.name.empty()) {
      EXPECT_EQ(size_of(MAKEINTRESOURCE(e.id), type.c_str()), static_cast<long>(i)) << type << " " << e.id;
      EXPECT_EQ(size_of(("#" + std::to_string(e.id)).c_str(), type.c_str()), static_cast<long>(i));
      if (e.type_id != 6) {  // the string blocks follow one another; the others leave gaps
        EXPECT_EQ(size_of(MAKEINTRESOURCE(e.id + 1), type.c_str()), -1) << type << " " << e.id + 1;
      }
    } else {
      std::string lower = e.name;
      for (char &c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      EXPECT_EQ(size_of(lower.c_str(), type.c_str()), static_cast<long>(i)) << type << " " << e.name;
      EXPECT_EQ(size_of((e.name + "0").c_str(), type.c_str()), -1);
    }
  }
  EXPECT_EQ(size_of(MAKEINTRESOURCE(1), RT_DIALOG), -1);
  EXPECT_EQ(size_of(MAKEINTRESOURCE(0), RT_STRING), -1);
  EXPECT_EQ(size_of(MAKEINTRESOURCE(2), RT_MENU), -1);
  EXPECT_EQ(size_of("DLG1", RT_DIALOG), -1);
  EXPECT_EQ(size_of("A", "TABLES"), -1);
  EXPECT_EQ(size_of(MAKEINTRESOURCE(10), "TABLE"), -1);
}

// Only a directory that can be searched is taken: in order, each entry
// once, names upper case.
TEST(Directory, OneOutOfOrderIsNoModule) {
  static const BYTE kByte[] = {0};
  struct Case {
    const char *what;
    std::vector<QorvaResource> table;
  } cases[] = {
      {"ids out of order", {{5, nullptr, 2, nullptr, kByte, 1, 0}, {5, nullptr, 1, nullptr, kByte, 1, 0}}},
      {"a name before an id", {{5, nullptr, 0, "A", kByte, 1, 0}, {5, nullptr, 1, nullptr, kByte, 1, 0}}},
      {"a named type before a numbered one", {{0, "T", 1, nullptr, kByte, 1, 0}, {10, nullptr, 1, nullptr, kByte, 1, 0}}},
      {"an entry twice", {{10, nullptr, 1, nullptr, kByte, 1, 0}, {10, nullptr, 1, nullptr, kByte, 1, 0}}},
      {"a name in lower case", {{10, nullptr, 0, "Name", kByte, 1, 0}}},
      {"names out of order", {{10, nullptr, 0, "B", kByte, 1, 0}, {10, nullptr, 0, "A", kByte, 1, 0}}},
  };
  for (Case &c : cases) {
    QorvaModuleInfo info = {QORVA_MODULE_MAGIC, QORVA_MODULE_ABI, "BADDIR", nullptr, 0, nullptr, 0,
                            c.table.data(), static_cast<DWORD>(c.table.size()), nullptr, nullptr, 0};
    EXPECT_EQ(Win16RegisterStaticModule(&info), 0) << c.what;
  }
}

}  // namespace
