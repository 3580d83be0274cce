// APPRES's cursors, icons and bitmaps through the library's own exports: each
// loads by name, its group directory and images carry the sizes, colour
// depths, hot spots and image numbers of the catalogue below, and no two
// images have the same pixels or are one flat colour.
#include <qorva/appres.h>
#include <win16/resource_formats.h>
#include <win16/testing.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "with_appres.h"

namespace {

struct CursorWant {
  const char *name;
  int hot_x, hot_y;
};
// Each one 32 by 32 in black and white; images 1 to 20 in this order.
const CursorWant kCursors[] = {
    {"MOVEATTRIBUTES", 3, 15},
    {"COPYATTRIBUTES", 3, 15},
    {"MOVEENTITY", 0, 0},
    {"COPYENTITY", 0, 0},
    {"DEPENT", 9, 8},
    {"INDEPENT", 9, 8},
    {"REL1", 9, 8},
    {"REL2", 9, 8},
    {"COMP", 9, 8},
    {"INCOMP", 9, 8},
    {"SELECT", 0, 0},
    {"MM", 9, 8},
    {"TN", 9, 8},
    {"MOVE", 3, 7},
    {"IEREL1", 9, 8},
    {"IEREL2", 9, 8},
    {"IESUBEX", 9, 8},
    {"IESUBIN", 9, 8},
    {"IEMM", 9, 8},
    {"CDRAGDROPLISTBOXCURSOR", 15, 16},
};

struct Size {
  int width, height, bits;
  bool operator==(const Size &) const = default;
};
std::ostream &operator<<(std::ostream &os, const Size &s) { return os << s.width << "x" << s.height << "x" << s.bits; }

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
    {"VN4", {192, 192, 4}},
    {"VNMONO", {192, 192, 1}},
    {"EXSQS", {640, 440, 1}},
    {"EXORC", {640, 440, 1}},
    {"EXRDB", {640, 440, 1}},
    {"EXING", {640, 440, 1}},
    {"EXINF", {640, 440, 1}},
    {MAKEINTRESOURCE(4277), {8, 8, 1}},
    {MAKEINTRESOURCE(4278), {9, 9, 1}},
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
  win16::res::BitmapHeader h;
  EXPECT_TRUE(bytes.size() >= at && win16::res::Decode(bytes.data() + at, bytes.size() - at, h));
  const int32_t width = h.width, height = h.height / (with_mask ? 2 : 1);
  const int bits = h.bit_count;
  d.size = {width, height, bits};
  EXPECT_EQ(h.size, 40u);
  EXPECT_EQ(h.planes, 1);
  if (h.size != 40 || width <= 0 || height <= 0 || (bits != 1 && bits != 4)) {
    ADD_FAILURE() << "not a 1- or 4-bit image with a BITMAPINFOHEADER";
    return d;
  }
  win16::ByteReader r(bytes.data() + at, bytes.size() - at);
  r.Seek(16);
  EXPECT_EQ(r.U32(), 0u) << "no compression";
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

win16::res::GroupDirectory ReadGroup(const std::vector<uint8_t> &bytes, bool cursor) {
  win16::res::GroupDirectory dir;
  EXPECT_TRUE(win16::res::Decode(bytes.data(), bytes.size(), dir)) << "a malformed group directory";
  EXPECT_EQ(bytes.size(), 6 + win16::res::kGroupEntrySize * dir.entries.size());
  EXPECT_EQ(dir.reserved, 0);
  EXPECT_EQ(dir.type, cursor ? win16::res::kCursorGroup : win16::res::kIconGroup);
  for (const win16::res::GroupEntry &e : dir.entries) {
    EXPECT_EQ(e.planes, 1);
    EXPECT_EQ(e.reserved, 0);
  }
  return dir;
}

Size SizeOf(const win16::res::GroupEntry &e) { return {e.width, e.height, e.bit_count}; }

HINSTANCE SourceModule(HANDLE picture) {
  HINSTANCE module = 0;
  return Win16PictureSource(picture, &module, nullptr) ? module : HINSTANCE(0);
}

using Pictures = appres_test::WithAppres;

TEST_F(Pictures, EveryPictureHasItsCatalogueMetadataAndItsOwnPixels) {
  Seen seen;
  int image = 1;
  for (const CursorWant &c : kCursors) {
    SCOPED_TRACE(c.name);
    HCURSOR loaded = QORVARC_LOADCURSOR(0, c.name);
    EXPECT_EQ(SourceModule(loaded), appres);
    std::vector<win16::res::GroupEntry> group = ReadGroup(Load(appres, c.name, RT_GROUP_CURSOR), true).entries;
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(SizeOf(group[0]), (Size{32, 32, 1}));
    EXPECT_EQ(group[0].id, image++);
    std::vector<uint8_t> bytes = Load(appres, MAKEINTRESOURCE(group[0].id), RT_CURSOR);
    ASSERT_EQ(bytes.size(), group[0].bytes);
    win16::res::CursorHotspot hot;
    ASSERT_TRUE(win16::res::Decode(bytes.data(), bytes.size(), hot));
    EXPECT_EQ(hot.x, c.hot_x);
    EXPECT_EQ(hot.y, c.hot_y);
    Dib d = ReadDib(bytes, 4, true);
    EXPECT_EQ(d.size, (Size{32, 32, 1}));
    ExpectDrawn(std::string("cursor ") + c.name, d, seen);
  }
  for (const char *name : kIcons) {
    SCOPED_TRACE(name);
    EXPECT_EQ(SourceModule(QORVARC_LOADICON(0, name)), appres);
    std::vector<win16::res::GroupEntry> group = ReadGroup(Load(appres, name, RT_GROUP_ICON), false).entries;
    std::vector<Size> want = IconImages(name);
    ASSERT_EQ(group.size(), want.size());
    for (size_t i = 0; i < group.size(); ++i) {
      EXPECT_EQ(SizeOf(group[i]), want[i]);
      EXPECT_EQ(group[i].colors, 1 << want[i].bits);
      EXPECT_EQ(group[i].id, image++);
      std::vector<uint8_t> bytes = Load(appres, MAKEINTRESOURCE(group[i].id), RT_ICON);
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
