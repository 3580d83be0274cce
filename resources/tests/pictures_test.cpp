// APPRES's cursors, icons and bitmaps through the library's own exports: each
// loads by name, its group directory and images carry the sizes, colour
// depths, hot spots and image numbers of the catalogue below, and no two
// images have the same pixels or are one flat colour.
#include <qorva/appres.h>
#include <win16/bytes.h>
#include <win16/testing.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "appres_library.h"

namespace {

struct CursorWant {
  const char *name;
  int hot_x, hot_y;
};
// Each one 32 by 32 in black and white; images 1 to 20 in this order.
const CursorWant kCursors[] = {
    {"MOVEATTRIBUTES", 3, 15}, {"COPYATTRIBUTES", 3, 15}, {"MOVEENTITY", 0, 0}, {"COPYENTITY", 0, 0},
    {"DEPENT", 9, 8},          {"INDEPENT", 9, 8},        {"REL1", 9, 8},       {"REL2", 9, 8},
    {"COMP", 9, 8},            {"INCOMP", 9, 8},          {"SELECT", 0, 0},     {"MM", 9, 8},
    {"TN", 9, 8},              {"MOVE", 3, 7},            {"IEREL1", 9, 8},     {"IEREL2", 9, 8},
    {"IESUBEX", 9, 8},         {"IESUBIN", 9, 8},         {"IEMM", 9, 8},       {"CDRAGDROPLISTBOXCURSOR", 15, 16},
};

struct Size {
  int width, height, bits;
  bool operator==(const Size &) const = default;
};
std::ostream &operator<<(std::ostream &os, const Size &s) {
  return os << s.width << "x" << s.height << "x" << s.bits;
}

// Each group: 32 by 32 in 16 colours, then in black and white; SELECT also
// 64 by 64 in black and white. Images 21 to 41 in group order.
const char *const kIcons[] = {"DEPENT", "INDEPENT", "REL1", "REL2", "COMP", "INCOMP", "SELECT", "MM", "TN", "MOVE"};
std::vector<Size> IconImages(const std::string &name) {
  std::vector<Size> sizes = {{32, 32, 4}, {32, 32, 1}};
  if (name == "SELECT") sizes.push_back({64, 64, 1});
  return sizes;
}

struct BitmapWant {
  LPCSTR name;
  Size size;
};
const BitmapWant kBitmaps[] = {
    {"VN4", {192, 192, 4}},   {"VNMONO", {192, 192, 1}},           {"EXSQS", {640, 440, 1}},
    {"EXORC", {640, 440, 1}}, {"EXRDB", {640, 440, 1}},            {"EXING", {640, 440, 1}},
    {"EXINF", {640, 440, 1}}, {MAKEINTRESOURCE(4277), {8, 8, 1}}, {MAKEINTRESOURCE(4278), {9, 9, 1}},
    {MAKEINTRESOURCE(4300), {30, 30, 4}},
};

std::string Shown(LPCSTR name) {
  return IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<uintptr_t>(name)) : name;
}

// A resource's bytes through QORVARC_FINDANDLOADRESOURCE; empty when missing.
std::vector<uint8_t> Load(HINSTANCE appres, LPCSTR name, LPCSTR type) {
  HGLOBAL block = QORVARC_FINDANDLOADRESOURCE(0, name, type);
  if (!block) return {};
  HRSRC found = QORVARC_FINDRESOURCE(0, name, type);
  auto *p = static_cast<const uint8_t *>(LockResource(block));
  std::vector<uint8_t> bytes(p, p + SizeofResource(appres, found));
  UnlockResource(block);
  FreeResource(block);
  return bytes;
}

// A device-independent bitmap: its header's size and depth (the height
// halved for the colour-and-mask images of icons and cursors) and its
// pixels, top row first: the palette index, with the mask bit (the screen
// shows through) as 0x100.
struct Dib {
  Size size{};
  std::vector<uint16_t> pixels;
};
Dib ReadDib(const std::vector<uint8_t> &bytes, size_t at, bool with_mask) {
  Dib d;
  win16::ByteReader r(bytes.data() + at, bytes.size() - at);
  EXPECT_EQ(r.U32(), 40u);
  const int32_t width = r.I32(), height = r.I32() / (with_mask ? 2 : 1);
  EXPECT_EQ(r.U16(), 1) << "planes";
  const int bits = r.U16();
  EXPECT_EQ(r.U32(), 0u) << "no compression";
  d.size = {width, height, bits};
  if (!r.ok() || width <= 0 || height <= 0 || (bits != 1 && bits != 4)) {
    ADD_FAILURE() << "not a 1- or 4-bit image";
    return d;
  }
  r.Seek(40 + (4u << bits));  // past the colour table
  auto stride = [&](int b) { return (static_cast<size_t>(width) * b + 31) / 32 * 4; };
  const uint8_t *colour = r.Bytes(stride(bits) * height);
  const uint8_t *mask = with_mask ? r.Bytes(stride(1) * height) : nullptr;
  EXPECT_TRUE(r.at_end()) << "bytes after the image";
  if (!colour || (with_mask && !mask)) {
    ADD_FAILURE() << "the image is cut short";
    return d;
  }
  auto at_bit = [&](const uint8_t *rows, int b, int x, int y) {
    const uint8_t *row = rows + stride(b) * (height - 1 - y);  // bottom row first
    size_t bit = static_cast<size_t>(x) * b;
    return (row[bit / 8] >> (8 - b - bit % 8)) & ((1 << b) - 1);
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int screen = mask ? at_bit(mask, 1, x, y) : 0;
      d.pixels.push_back(static_cast<uint16_t>(screen << 8 | at_bit(colour, bits, x, y)));
    }
  return d;
}

// Every image of the catalogue, by a name for the messages, to check them
// against each other.
using Seen = std::map<std::string, std::vector<uint16_t>>;

void ExpectDrawn(const std::string &what, const Dib &d, Seen &seen) {
  std::set<uint16_t> values(d.pixels.begin(), d.pixels.end());
  EXPECT_GE(values.size(), 2u) << what << " is one flat colour";
  seen[what] = d.pixels;
}

// A group directory: reserved 0, type, count, then 14-byte entries.
struct GroupEntry {
  Size size;
  int colours;  // icons
  uint32_t bytes;
  int image;
};
std::vector<GroupEntry> ReadGroup(const std::vector<uint8_t> &bytes, bool cursor) {
  win16::ByteReader r(bytes.data(), bytes.size());
  EXPECT_EQ(r.U16(), 0);
  EXPECT_EQ(r.U16(), cursor ? 2 : 1);
  std::vector<GroupEntry> entries(r.U16());
  for (GroupEntry &e : entries) {
    if (cursor) {
      e.size.width = r.U16();
      e.size.height = r.U16();
    } else {
      e.size.width = r.U8();
      e.size.height = r.U8();
      e.colours = r.U8();
      EXPECT_EQ(r.U8(), 0) << "reserved";
    }
    EXPECT_EQ(r.U16(), 1) << "planes";
    e.size.bits = r.U16();
    e.bytes = r.U32();
    e.image = r.U16();
  }
  EXPECT_TRUE(r.ok() && r.at_end()) << "a malformed group directory";
  return entries;
}

HINSTANCE SourceModule(HANDLE picture) {
  HINSTANCE module = 0;
  return Win16PictureSource(picture, &module, nullptr) ? module : HINSTANCE(0);
}

using Pictures = WithAppres;

TEST_F(Pictures, EveryPictureHasItsCatalogueMetadataAndItsOwnPixels) {
  Seen seen;
  int image = 1;
  for (const CursorWant &c : kCursors) {
    SCOPED_TRACE(c.name);
    HCURSOR loaded = QORVARC_LOADCURSOR(0, c.name);
    EXPECT_EQ(SourceModule(loaded), appres);
    std::vector<GroupEntry> group = ReadGroup(Load(appres, c.name, RT_GROUP_CURSOR), true);
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(group[0].size, (Size{32, 32, 1}));
    EXPECT_EQ(group[0].image, image++);
    std::vector<uint8_t> bytes = Load(appres, MAKEINTRESOURCE(group[0].image), RT_CURSOR);
    ASSERT_EQ(bytes.size(), group[0].bytes);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(win16::GetU16(bytes.data()), c.hot_x);
    EXPECT_EQ(win16::GetU16(bytes.data() + 2), c.hot_y);
    Dib d = ReadDib(bytes, 4, true);
    EXPECT_EQ(d.size, (Size{32, 32, 1}));
    ExpectDrawn(std::string("cursor ") + c.name, d, seen);
  }
  for (const char *name : kIcons) {
    SCOPED_TRACE(name);
    EXPECT_EQ(SourceModule(QORVARC_LOADICON(0, name)), appres);
    std::vector<GroupEntry> group = ReadGroup(Load(appres, name, RT_GROUP_ICON), false);
    std::vector<Size> want = IconImages(name);
    ASSERT_EQ(group.size(), want.size());
    for (size_t i = 0; i < group.size(); ++i) {
      EXPECT_EQ(group[i].size, want[i]);
      EXPECT_EQ(group[i].colours, 1 << want[i].bits);
      EXPECT_EQ(group[i].image, image++);
      std::vector<uint8_t> bytes = Load(appres, MAKEINTRESOURCE(group[i].image), RT_ICON);
      ASSERT_EQ(bytes.size(), group[i].bytes);
      Dib d = ReadDib(bytes, 0, true);
      EXPECT_EQ(d.size, want[i]);
      ExpectDrawn("icon " + std::string(name) + " image " + std::to_string(i + 1), d, seen);
    }
  }
  EXPECT_EQ(image, 42);
  for (const BitmapWant &b : kBitmaps) {
    const std::string name = Shown(b.name);
    SCOPED_TRACE(name);
    HBITMAP loaded = QORVARC_LOADBITMAP(0, b.name);
    EXPECT_EQ(SourceModule(loaded), appres);
    BITMAP bm{};
    EXPECT_EQ(GetObject(loaded, sizeof bm, &bm), static_cast<INT16>(sizeof bm));
    EXPECT_EQ((Size{bm.bmWidth, bm.bmHeight, bm.bmBitsPixel}), b.size);
    DeleteObject(loaded);
    Dib d = ReadDib(Load(appres, b.name, RT_BITMAP), 0, false);
    EXPECT_EQ(d.size, b.size);
    ExpectDrawn("bitmap " + name, d, seen);
  }
  for (auto a = seen.begin(); a != seen.end(); ++a)
    for (auto b = std::next(a); b != seen.end(); ++b)
      EXPECT_NE(a->second, b->second) << a->first << " and " << b->first << " have the same pixels";
}

TEST_F(Pictures, NamesAppresLacksLoadNothing) {
  // APPRES2 holds no pictures, so the fallback finds nothing either; a
  // cursor's name is no icon's and no bitmap's.
  EXPECT_EQ(QORVARC_LOADCURSOR(0, "NOSUCH"), 0);
  EXPECT_EQ(QORVARC_LOADICON(0, "NOSUCH"), 0);
  EXPECT_EQ(QORVARC_LOADBITMAP(0, "NOSUCH"), 0);
  EXPECT_EQ(QORVARC_LOADICON(0, "MOVEATTRIBUTES"), 0);
  EXPECT_EQ(QORVARC_LOADBITMAP(0, "SELECT"), 0);
  EXPECT_EQ(QORVARC_LOADCURSOR(0, "VN4"), 0);
  EXPECT_EQ(QORVARC2_LOADCURSOR(0, "SELECT"), 0);
  EXPECT_EQ(QORVARC2_LOADICON(0, "SELECT"), 0);
  EXPECT_EQ(QORVARC2_LOADBITMAP(0, "VN4"), 0);
}

}  // namespace
