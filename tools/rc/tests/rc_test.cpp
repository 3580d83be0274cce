// The compiler on scripts held in memory: each format byte for byte against
// fixtures written from the published 16-bit layouts, the preprocessor, the
// directory order and the error reports.
#include <gtest/gtest.h>
#include <win16.h>
#include <win16/bytes.h>

#include <map>

#include "rc.h"

namespace {

// Builds expected resource data field by field.
struct B {
  B() = default;
  B(const B &) = delete;
  B &b(int v) {
    out_.U8(static_cast<uint8_t>(v));
    return *this;
  }
  B &w(int v) {
    out_.U16(static_cast<uint16_t>(v));
    return *this;
  }
  B &d(uint32_t v) {
    out_.U32(v);
    return *this;
  }
  B &s(const std::string &text) {  // zero-terminated
    out_.CString(text);
    return *this;
  }
  B &raw(const std::string &text) {
    out_.Bytes(text.data(), text.size());
    return *this;
  }
  std::string str() const { return std::string(v_.begin(), v_.end()); }
  std::vector<uint8_t> v_;
  win16::ByteWriter out_{v_};
};

class Rc : public ::testing::Test {
 protected:
  qrc::Output Compile(const std::string &script, std::vector<std::string> include_dirs = {}) {
    files_["/p/main.rc"] = script;
    qrc::Options o;
    o.include_dirs = std::move(include_dirs);
    o.system_dirs = {"/sys"};
    o.read = [this](const std::string &path) -> std::optional<std::string> {
      auto it = files_.find(path);
      if (it == files_.end()) return std::nullopt;
      return it->second;
    };
    return qrc::Compile("/p/main.rc", o);
  }
  std::string ErrorOf(const std::string &script) {
    try {
      Compile(script);
    } catch (const qrc::Error &e) {
      return e.what();
    }
    return "(no error)";
  }
  static std::vector<uint8_t> Data(const qrc::Output &out, const qrc::Key &type, const qrc::Key &name) {
    for (const qrc::Resource &r : out.resources)
      if (r.type == type && r.name == name) return r.data;
    ADD_FAILURE() << "no resource " << name.Describe() << " of type " << type.Describe();
    return {};
  }
  static std::vector<uint8_t> Data(const qrc::Output &out, uint16_t type, uint16_t id) {
    return Data(out, qrc::Key::Id(type), qrc::Key::Id(id));
  }
  std::map<std::string, std::string> files_;
};

using qrc::Key;

TEST_F(Rc, DialogTemplateWithoutFont) {
  auto out = Compile(R"(
16370 DIALOG 0, 0, 224, 61
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Confirm File Overwrite"
BEGIN
  ICON 32514, 16373, 9, 9, 18, 20
  LTEXT "Text", 16372, 33, 12, 20, 8
  DEFPUSHBUTTON "&Yes", IDYES, 26, 43, 40, 12
  CONTROL "", 9, "QorvaEditCtrl20", WS_CHILD | WS_VISIBLE, 1, 2, 3, 4
END
)");
  const uint8_t expected[] = {
      0x00, 0x00, 0xC8, 0x80,                                          // style 80C80000
      4,                                                               // controls
      0, 0, 0, 0, 224, 0, 61, 0,                                       // x y cx cy
      0,                                                               // no menu
      0,                                                               // standard class
      'C', 'o', 'n', 'f', 'i', 'r', 'm', ' ', 'F', 'i', 'l', 'e', ' ',  // caption
      'O', 'v', 'e', 'r', 'w', 'r', 'i', 't', 'e', 0,                  //
      // icon: 9,9 18x20, id 16373, style 50000003, static, ordinal 32514
      9, 0, 9, 0, 18, 0, 20, 0, 0xF5, 0x3F, 0x03, 0x00, 0x00, 0x50, 0x82, 0xFF, 0x02, 0x7F, 0,
      // text: id 16372, style 50020000 (left, group)
      33, 0, 12, 0, 20, 0, 8, 0, 0xF4, 0x3F, 0x00, 0x00, 0x02, 0x50, 0x82, 'T', 'e', 'x', 't', 0, 0,
      // default button: id 6, style 50010001 (tab stop)
      26, 0, 43, 0, 40, 0, 12, 0, 6, 0, 0x01, 0x00, 0x01, 0x50, 0x80, '&', 'Y', 'e', 's', 0, 0,
      // a class of its own, by name
      1, 0, 2, 0, 3, 0, 4, 0, 9, 0, 0x00, 0x00, 0x00, 0x50, 'Q', 'o', 'r', 'v', 'a', 'E', 'd', 'i', 't', 'C', 't',
      'r', 'l', '2', '0', 0, 0, 0};
  EXPECT_EQ(Data(out, 5, 16370), std::vector<uint8_t>(std::begin(expected), std::end(expected)));
}

TEST_F(Rc, DialogTemplateWithFontMenuClassAndDefaultStyles) {
  auto out = Compile(R"(
DLG DIALOG 10, 20, 100, 50
STYLE DS_MODALFRAME | WS_POPUP
FONT 8, "MS Sans Serif"
CLASS "QorvaDialog"
MENU 7
BEGIN
  RTEXT "r", -1, 0, 0, 1, 1
  CTEXT "c", 2, 0, 0, 1, 1, NOT WS_GROUP
  PUSHBUTTON "p", 3, 0, 0, 1, 1, WS_DISABLED
  CHECKBOX "k", 4, 0, 0, 1, 1
  AUTOCHECKBOX "a", 5, 0, 0, 1, 1
  RADIOBUTTON "o", 6, 0, 0, 1, 1
  AUTORADIOBUTTON "u", 7, 0, 0, 1, 1
  GROUPBOX "g", 8, 0, 0, 1, 1
  EDITTEXT 9, 0, 0, 1, 1, ES_MULTILINE
  LISTBOX 10, 0, 0, 1, 1
  COMBOBOX 11, 0, 0, 1, 1, CBS_DROPDOWNLIST
  SCROLLBAR 12, 0, 0, 1, 1
  CONTROL "x", 13, BUTTON, BS_AUTOCHECKBOX | NOT WS_VISIBLE, 0, 0, 1, 1
END
)");
  B header;
  header.d(0x800000C0).b(13).w(10).w(20).w(100).w(50).b(0xFF).w(7).s("QorvaDialog").s("").w(8).s("MS Sans Serif");
  struct Item {
    int id;
    uint32_t style;
    int cls;
    const char *text;
  };
  const Item items[] = {{0xFFFF, 0x50020002, 0x82, "r"}, {2, 0x50000001, 0x82, "c"}, {3, 0x58010000, 0x80, "p"},
                        {4, 0x50010002, 0x80, "k"},      {5, 0x50010003, 0x80, "a"}, {6, 0x50010004, 0x80, "o"},
                        {7, 0x50010009, 0x80, "u"},      {8, 0x50000007, 0x80, "g"}, {9, 0x50810004, 0x81, ""},
                        {10, 0x50800001, 0x83, ""},      {11, 0x50010003, 0x85, ""}, {12, 0x50000000, 0x84, ""},
                        {13, 0x40000003, 0x80, "x"}};
  for (const Item &i : items) header.w(0).w(0).w(1).w(1).w(i.id).d(i.style).b(i.cls).s(i.text).b(0);
  EXPECT_EQ(Data(out, Key::Id(5), Key::Name("DLG")), header.v_);
}

TEST_F(Rc, MenuTemplateEndsEachLevel) {
  auto out = Compile(R"(
#define IDM_OPEN 49812
Main MENU
BEGIN
  POPUP "&File"
  BEGIN
    MENUITEM "&Open...", IDM_OPEN
    POPUP "Zoom"
    BEGIN
      MENUITEM "Zoom &In\tCtrl +", 170, CHECKED
    END
    MENUITEM SEPARATOR
    MENUITEM "E&xit", 49818, GRAYED
  END
  POPUP "&Help", HELP
  BEGIN
    MENUITEM "&About", 49819 INACTIVE MENUBREAK
    MENUITEM "B", 1, MENUBARBREAK
  END
END
)");
  B m;
  m.w(0).w(0);
  m.w(0x10).s("&File");
  m.w(0x00).w(49812).s("&Open...");
  m.w(0x10).s("Zoom");
  m.w(0x88).w(170).s("Zoom &In\tCtrl +");
  m.w(0x00).w(0).s("");
  m.w(0x81).w(49818).s("E&xit");
  m.w(0x4090).s("&Help");
  m.w(0x42).w(49819).s("&About");
  m.w(0xA0).w(1).s("B");
  EXPECT_EQ(Data(out, Key::Id(4), Key::Name("MAIN")), m.v_);
}

TEST_F(Rc, StringBlocksHoldSixteenCountedStrings) {
  auto out = Compile(R"(
STRINGTABLE
BEGIN
  15, "end of block one"
  16 "start of two"
  18 ""
  31 "say ""hi""\n\t\\\101\x42\r"
END
STRINGTABLE DISCARDABLE
BEGIN
  4550 "last"
END
)");
  B one;
  for (int i = 0; i < 15; ++i) one.b(0);
  one.b(16).raw("end of block one");
  EXPECT_EQ(Data(out, 6, 1), one.v_);
  B two;
  two.b(12).raw("start of two");
  for (int i = 17; i < 31; ++i) two.b(0);
  two.b(14).raw("say \"hi\"\n\t\\AB\r");
  EXPECT_EQ(Data(out, 6, 2), two.v_);
  auto last = Data(out, 6, 4550 / 16 + 1);
  ASSERT_EQ(last.size(), 15u + 1 + 4);
  EXPECT_EQ(last[4550 % 16], 4);
}

TEST_F(Rc, AcceleratorEntriesAreFiveBytesWithTheLastMarked) {
  auto out = Compile(R"(
QORVAQZX ACCELERATORS
BEGIN
  VK_BACK, 49820, VIRTKEY, ALT
  VK_DELETE, 49824, VIRTKEY, SHIFT
  "g", 49802, VIRTKEY, CONTROL, NOINVERT
  "^C", 3
  "a", 4, ASCII, ALT
  VK_ADD, 170, VIRTKEY, CONTROL
END
)");
  B a;
  a.b(0x11).w(0x08).w(49820);
  a.b(0x05).w(0x2E).w(49824);
  a.b(0x0B).w('G').w(49802);
  a.b(0x00).w(3).w(3);
  a.b(0x10).w('a').w(4);
  a.b(0x89).w(0x6B).w(170);
  EXPECT_EQ(Data(out, Key::Id(9), Key::Name("QORVAQZX")), a.v_);
}

TEST_F(Rc, DataInlineAndFromFiles) {
  files_["/p/data/t.bin"] = std::string("\0\x01\r\n ", 5);
  files_["/inc/u.bin"] = "from include dir";
  auto out = Compile(R"(
1 RCDATA BEGIN 1, -1, 0x12345678L, "ab", "c\0" 7 (2+3)*2 END
301 RCDATA MOVEABLE PURE DISCARDABLE "data/t.bin"
2 RCDATA "u.bin"
3 TEMPLATE BEGIN 5 END
4 300 BEGIN 6 END
)",
                     {"/inc"});
  B d;
  d.w(1).w(0xFFFF).d(0x12345678).raw("ab").raw(std::string("c\0", 2)).w(7).w(10);
  EXPECT_EQ(Data(out, 10, 1), d.v_);
  EXPECT_EQ(B().raw(std::string("\0\x01\r\n ", 5)).v_, Data(out, 10, 301));
  EXPECT_EQ(B().raw("from include dir").v_, Data(out, 10, 2));
  EXPECT_EQ(B().w(5).v_, Data(out, Key::Name("TEMPLATE"), Key::Id(3)));
  EXPECT_EQ(B().w(6).v_, Data(out, 300, 4));
  // The script and every file it read, for the dependency file.
  EXPECT_EQ(out.files, (std::vector<std::string>{"/p/main.rc", "/p/data/t.bin", "/inc/u.bin"}));
}

// An icon or cursor file: directory, then each image's bytes.
struct Image {
  int width, height, colors, planes_or_x, bits_or_y;
  int dib_bits;  // bit count in the image's own header
  std::string pixels;
};
std::string IconFile(int type, const std::vector<Image> &images) {
  B f;
  f.w(0).w(type).w(static_cast<int>(images.size()));
  std::vector<std::string> bodies;
  for (const Image &i : images) {
    B dib;
    dib.d(40).d(i.width).d(i.height * 2).w(1).w(i.dib_bits).d(0).d(0).d(0).d(0).d(0).d(0).raw(i.pixels);
    bodies.push_back(dib.str());
  }
  size_t offset = 6 + 16 * images.size();
  for (size_t n = 0; n < images.size(); ++n) {
    const Image &i = images[n];
    f.b(i.width).b(i.height).b(i.colors).b(0).w(i.planes_or_x).w(i.bits_or_y);
    f.d(static_cast<uint32_t>(bodies[n].size())).d(static_cast<uint32_t>(offset));
    offset += bodies[n].size();
  }
  for (const std::string &b : bodies) f.raw(b);
  return f.str();
}

TEST_F(Rc, IconAndCursorGroupsNumberTheirImagesInScriptOrder) {
  std::vector<Image> cursor = {{32, 32, 0, 3, 15, 1, "c1"}};
  std::vector<Image> icon = {{32, 32, 16, 0, 0, 4, "16 colours"}, {32, 32, 2, 1, 1, 1, "mono"}};
  files_["/p/move.cur"] = IconFile(2, cursor);
  files_["/p/tool.ico"] = IconFile(1, icon);
  auto out = Compile("MOVE CURSOR \"move.cur\"\nTool ICON \"tool.ico\"\n");
  // Cursor image 1: hot spot, then the image as the file holds it.
  std::string cur_file = files_["/p/move.cur"];
  B cur;
  cur.w(3).w(15).raw(cur_file.substr(22));
  EXPECT_EQ(Data(out, 1, 1), cur.v_);
  B cur_group;
  cur_group.w(0).w(2).w(1).w(32).w(32).w(1).w(1).d(static_cast<uint32_t>(cur.v_.size())).w(1);
  EXPECT_EQ(Data(out, Key::Id(12), Key::Name("MOVE")), cur_group.v_);
  // Icon images 2 and 3; planes and bit count come from the image header
  // where the file's directory leaves them 0.
  std::string ico_file = files_["/p/tool.ico"];
  size_t first = 6 + 32, size1 = 40 + 10, size2 = 40 + 4;
  EXPECT_EQ(Data(out, 3, 2), B().raw(ico_file.substr(first, size1)).v_);
  EXPECT_EQ(Data(out, 3, 3), B().raw(ico_file.substr(first + size1, size2)).v_);
  B ico_group;
  ico_group.w(0).w(1).w(2);
  ico_group.b(32).b(32).b(16).b(0).w(1).w(4).d(static_cast<uint32_t>(size1)).w(2);
  ico_group.b(32).b(32).b(2).b(0).w(1).w(1).d(static_cast<uint32_t>(size2)).w(3);
  EXPECT_EQ(Data(out, Key::Id(14), Key::Name("TOOL")), ico_group.v_);
  for (const qrc::Resource &r : out.resources) {
    uint16_t expect = (r.type.id == 1 || r.type.id == 3) ? 0x1010 : 0x1030;
    EXPECT_EQ(r.flags, expect) << r.type.Describe() << "/" << r.name.Describe();
  }
}

TEST_F(Rc, BitmapDropsTheFileHeader) {
  B bmp;
  bmp.raw("BM").d(14 + 40 + 8).w(0).w(0).d(14 + 40 + 8);
  B dib;
  dib.d(40).d(8).d(8).w(1).w(1).d(0).d(0).d(0).d(0).d(0).d(0).raw("pal.bits");
  files_["/p/b.bmp"] = bmp.str() + dib.str();
  auto out = Compile("4277 BITMAP \"b.bmp\"\n");
  EXPECT_EQ(Data(out, 2, 4277), dib.v_);
}

TEST_F(Rc, DirectoryIsSortedByTypeThenNameWithIdsFirst) {
  auto out = Compile(R"(
zeta RCDATA BEGIN 1 END
ALPHA RCDATA BEGIN 1 END
20 RCDATA BEGIN 1 END
3 RCDATA BEGIN 1 END
"beta" RCDATA BEGIN 1 END
2 MYTYPE BEGIN 1 END
1 DIALOG 0,0,1,1 BEGIN END
)");
  std::vector<std::string> order;
  for (const auto &r : out.resources) order.push_back(r.type.Describe() + "/" + r.name.Describe());
  EXPECT_EQ(order, (std::vector<std::string>{"5/1", "10/3", "10/20", "10/ALPHA", "10/BETA", "10/ZETA", "MYTYPE/2"}));
}

TEST_F(Rc, MemoryFlags) {
  auto out = Compile(R"(
1 RCDATA BEGIN 1 END
2 RCDATA DISCARDABLE BEGIN 1 END
3 RCDATA FIXED IMPURE PRELOAD BEGIN 1 END
4 RCDATA PRELOAD LOADONCALL BEGIN 1 END
1 DIALOG 0,0,1,1 BEGIN END
1 MENU BEGIN MENUITEM "x", 1 END
)");
  std::map<std::string, int> flags;
  for (const auto &r : out.resources) flags[r.type.Describe() + "/" + r.name.Describe()] = r.flags;
  EXPECT_EQ(flags, (std::map<std::string, int>{
                       {"10/1", 0x30}, {"10/2", 0x1030}, {"10/3", 0x40}, {"10/4", 0x30}, {"5/1", 0x1030}, {"4/1", 0x1030}}));
}

TEST_F(Rc, PreprocessorIncludesDefinesAndConditionals) {
  files_["/inc/ids.h"] = R"(
#ifndef IDS_H
#define IDS_H
/* A header shared with C++: only its directives count. */
#define WM_USER 0x0400
#define CMD_FIRST (WM_USER + 1)   // 0x401
#define CMD_MASK 0x10L | 0x01
#define OCTAL 010
#define NAME_TEXT "named"
extern "C" int not_for_rc(const char *s = "x' y");
#if defined(CMD_FIRST) && CMD_FIRST > 0x400
#define PICKED 1
#elif 1
#define PICKED 2
#else
#define PICKED 3
#endif
#endif
)";
  files_["/p/part.rc"] = "9 RCDATA BEGIN PICKED END\n";
  // A header of the Windows layer that includes the C library's headers.
  files_["/sys/layer.h"] = "#include <stdint.h>\n#define FROM_LAYER 5\n";
  auto out = Compile(R"(#include "ids.h"
#include <ids.h>
#include <layer.h>
3 RCDATA BEGIN FROM_LAYER END
#include "part.rc"
#ifdef RC_INVOKED
1 RCDATA BEGIN CMD_FIRST, CMD_MASK, OCTAL, NAME_TEXT, \
  'A' END
#else
1 RCDATA BEGIN 0 END
#endif
#if 0
#error never
#include "missing.h"
#endif
#undef OCTAL
#ifndef OCTAL
2 RCDATA BEGIN 1 /* two
lines */ 2 END
#endif
)",
                     {"/inc"});
  EXPECT_EQ(Data(out, 10, 1), B().w(0x401).d(0x11).w(8).raw("named").w('A').v_);
  EXPECT_EQ(Data(out, 10, 2), B().w(1).w(2).v_);
  EXPECT_EQ(Data(out, 10, 9), B().w(1).v_);
  EXPECT_EQ(Data(out, 10, 3), B().w(5).v_);
}

TEST_F(Rc, BuiltInConstantsMatchTheWindowsLayer) {
  auto out = Compile(R"(1 RCDATA BEGIN
  WS_POPUP, WS_CHILD, WS_VISIBLE, WS_CAPTION, WS_BORDER, WS_SYSMENU, WS_GROUP, WS_TABSTOP, WS_VSCROLL, WS_DISABLED,
  WS_OVERLAPPEDWINDOW, DS_SETFONT, DS_MODALFRAME, DS_SYSMODAL, BS_DEFPUSHBUTTON, BS_AUTORADIOBUTTON, BS_GROUPBOX,
  SS_ICON, SS_NOPREFIX, ES_MULTILINE, ES_READONLY, ES_WANTRETURN, LBS_STANDARD, LBS_EXTENDEDSEL, CBS_DROPDOWNLIST,
  CBS_SORT, VK_F12, VK_DELETE, IDNO
END)");
  B b;
  for (uint32_t v : {WS_POPUP, WS_CHILD, WS_VISIBLE, WS_CAPTION, WS_BORDER, WS_SYSMENU, WS_GROUP, WS_TABSTOP,
                     WS_VSCROLL, WS_DISABLED, WS_OVERLAPPEDWINDOW, DS_SETFONT, DS_MODALFRAME, DS_SYSMODAL,
                     BS_DEFPUSHBUTTON, BS_AUTORADIOBUTTON, BS_GROUPBOX, SS_ICON, SS_NOPREFIX, ES_MULTILINE,
                     ES_READONLY, ES_WANTRETURN, LBS_STANDARD, LBS_EXTENDEDSEL, CBS_DROPDOWNLIST, CBS_SORT})
    b.d(v);
  b.w(VK_F12).w(VK_DELETE).w(IDNO);
  EXPECT_EQ(Data(out, 10, 1), b.v_);
}

TEST_F(Rc, ErrorsNameFileAndLine) {
  files_["/p/bad.ico"] = "not an icon";
  files_["/p/short.ico"] = B().w(0).w(1).w(1).b(32).b(32).b(0).b(0).w(1).w(1).d(1000).d(22).str();
  files_["/p/inc.h"] = "#define X (1\n";
  const std::pair<const char *, const char *> cases[] = {
      {"1 RCDATA BEGIN 1 END\n\n1 RCDATA BEGIN 2 END", "main.rc:3: error: resource 1 of type 10 is defined twice (first at /p/main.rc:1)"},
      {"a RCDATA BEGIN 1 END\nA RCDATA BEGIN 2 END", "main.rc:2: error: resource A of type 10 is defined twice"},
      {"\n1 RCDATA BEGIN UNKNOWN END", "main.rc:2: error: 'UNKNOWN' is not a defined constant"},
      {"STRINGTABLE BEGIN 1 \"abc END", "main.rc:1: error: unterminated string"},
      {"STRINGTABLE BEGIN\n1 \"a\"\n1 \"b\"\nEND", "main.rc:3: error: string 1 is defined twice (first at /p/main.rc:2)"},
      {"#include \"nothere.h\"", "main.rc:1: error: cannot open include file 'nothere.h'"},
      {"#include <nothere.h>", "main.rc:1: error: cannot open include file 'nothere.h'"},
      {"#include \"inc.h\"\n1 RCDATA BEGIN X END", "main.rc:2: error: ')' expected"},
      {"#if 1\n1 RCDATA BEGIN 1 END", "main.rc:1: error: #if without #endif"},
      {"1 ICON \"bad.ico\"", "main.rc:1: error: '/p/bad.ico': not an icon file"},
      {"1 ICON \"short.ico\"", "main.rc:1: error: '/p/short.ico': image 1 lies outside the file"},
      {"1 BITMAP \"none.bmp\"", "main.rc:1: error: cannot open file 'none.bmp'"},
      {"1 RCDATA BEGIN 70000 END", "main.rc:1: error: value out of range of 16 bits"},
      {"1 RCDATA BEGIN 1/0 END", "main.rc:1: error: division by zero"},
      {"1 RCDATA BEGIN 0x1FFFFFFFF END", "main.rc:1: error: '0x1FFFFFFFF' is not a valid 32-bit integer"},
      {"1 MENU BEGIN END", "main.rc:1: error: a menu needs at least one item"},
      {"1 MENU BEGIN MENUITEM \"a\" 1 END", "main.rc:1: error: ',' expected before '1'"},
      {"1 ACCELERATORS BEGIN \"ab\", 1 END", "main.rc:1: error: an accelerator key is one character"},
      {"1 ACCELERATORS BEGIN \"a\", 1, SHIFT END", "main.rc:1: error: SHIFT and CONTROL need VIRTKEY"},
      {"1 DIALOG 0,0,1,1 BEGIN LTEXT \"a\", 1, 0, 0, 1, 1, 0, 0 END",
       "main.rc:1: error: extended styles have no place in a 16-bit dialog template"},
      {"1 DIALOG 0,0,1,1 BEGIN BUTTON \"a\" END", "main.rc:1: error: control statement expected before 'BUTTON'"},
      {"1 DIALOG 0,0,1,1\nCAPTION \"a\\0b\" BEGIN END", "main.rc:2: error: caption holds a zero byte"},
      {"1 RCDATA BEGIN 1", "main.rc:1: error: END expected at end of file"},
      {"1 DIALOGEX 0,0,1,1 BEGIN END", "main.rc:1: error: DIALOGEX resources are not supported"},
      {"#define F(x) x\n1 RCDATA BEGIN F(1) END", "main.rc:2: error: function-like macro 'F' cannot be used"},
      {"#error stop here", "main.rc:1: error: #error stop here"},
      {"#bogus", "main.rc:1: error: unknown directive #bogus"},
      {"STRINGTABLE BEGIN 1 \"\\q\" END", "main.rc:1: error: unknown escape \\q"},
  };
  for (const auto &[script, message] : cases) EXPECT_NE(ErrorOf(script).find(message), std::string::npos)
      << script << "\n  gave: " << ErrorOf(script);
  std::string long_string = "STRINGTABLE BEGIN 1 \"" + std::string(256, 'x') + "\" END";
  EXPECT_NE(ErrorOf(long_string).find("at most 255 characters"), std::string::npos);
}

TEST(RcOutput, DepfileNamesEveryInput) {
  qrc::Output out;
  out.files = {"/a b/s.rc", "/x/t.bin"};
  EXPECT_EQ(qrc::EmitDepfile(out, "/o/s.cpp"), "/o/s.cpp: \\\n  /a\\ b/s.rc \\\n  /x/t.bin\n");
}

}  // namespace
