// The shared description of the 16-bit resource formats: each format read
// from bytes laid out by hand from the published layouts, written back to
// the same bytes, and never read past its end.
#include <gtest/gtest.h>
#include <win16/resource_formats.h>

#include <string>

namespace res = win16::res;

namespace {

// The bytes of a literal, zeros included, without its terminator.
template <size_t N>
std::string L(const char (&s)[N]) {
  return std::string(s, N - 1);
}

std::vector<uint8_t> Bytes(const std::string &s) { return std::vector<uint8_t>(s.begin(), s.end()); }

template <class Rec>
std::vector<uint8_t> Encoded(const Rec &r) {
  std::vector<uint8_t> out;
  res::Encode(r, out);
  return out;
}

// Reads the bytes, writes them back unchanged, and refuses every shorter
// prefix.
template <class Rec>
Rec RoundTrip(const std::string &text) {
  std::vector<uint8_t> bytes = Bytes(text);
  Rec r;
  EXPECT_TRUE(res::Decode(bytes.data(), bytes.size(), r));
  EXPECT_EQ(Encoded(r), bytes);
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    Rec partial;
    EXPECT_FALSE(res::Decode(cut.data(), cut.size(), partial)) << "prefix of " << n << " bytes";
  }
  return r;
}

TEST(ResourceFormats, DialogTemplateWithFontMenuOrdinalAndItems) {
  const std::string bytes = L(
      "\x40\x00\xC0\x80"  // style DS_SETFONT | WS_POPUP | WS_CAPTION
      "\x02"              // two items
      "\x0A\x00\x14\x00\xC8\x00\x64\x00"  // 10, 20, 200, 100
      "\xFF\x32\x00"                      // menu: ordinal 50
      "Cls\0Caption\0"
      "\x08\x00Helv\0"  // 8 points
      // Item: -1, 2, 30, 12, id 7, style 0x50010000, Edit, text "", two bytes of data.
      "\xFF\xFF\x02\x00\x1E\x00\x0C\x00\x07\x00\x00\x00\x01\x50\x81\0\x02\xAB\xCD"
      // Item: class by name, text by ordinal 32514, no data.
      "\x00\x00\x00\x00\x10\x00\x10\x00\x08\x00\x03\x00\x00\x50QorvaEditCtrl20\0\xFF\x02\x7F\x00");
  auto t = RoundTrip<res::DialogTemplate>(bytes);
  EXPECT_EQ(t.style, 0x80C00040u);
  EXPECT_EQ(t.cx, 200);
  EXPECT_TRUE(t.menu.is_ordinal);
  EXPECT_EQ(t.menu.ordinal, 50);
  EXPECT_EQ(t.class_name, "Cls");
  EXPECT_EQ(t.caption, "Caption");
  EXPECT_EQ(t.point_size, 8);
  EXPECT_EQ(t.face, "Helv");
  ASSERT_EQ(t.items.size(), 2u);
  EXPECT_EQ(t.items[0].x, -1);
  EXPECT_EQ(t.items[0].class_code, res::kEditClass);
  EXPECT_EQ(t.items[0].creation_data, Bytes("\xAB\xCD"));
  EXPECT_EQ(t.items[1].class_code, 0);
  EXPECT_EQ(t.items[1].class_name, "QorvaEditCtrl20");
  EXPECT_TRUE(t.items[1].text.is_ordinal);
  EXPECT_EQ(t.items[1].text.ordinal, 32514);

  // A count that the bytes cannot hold is refused before any list is made.
  std::vector<uint8_t> many = Bytes(bytes);
  many[4] = 0xFF;
  res::DialogTemplate big;
  EXPECT_FALSE(res::Decode(many.data(), many.size(), big));
  EXPECT_TRUE(big.items.empty());
}

TEST(ResourceFormats, MenuTemplateNestsPopupsAndEndsEachLevel) {
  auto m = RoundTrip<res::MenuTemplate>(
      L("\0\0\x02\0\0\0"       // version 0, two bytes of header extension
        "\x10\0&File\0"        // popup
        "\0\0\x64\0&New\0"     //   item 100
        "\x80\0\0\0\0"         //   separator, last of the popup
        "\x80\0\xC8\0&About\0"));  // item 200, last of the bar
  ASSERT_EQ(m.items.size(), 2u);
  EXPECT_EQ(m.header_size, 2);
  EXPECT_EQ(m.items[0].text, "&File");
  ASSERT_EQ(m.items[0].items.size(), 2u);
  EXPECT_EQ(m.items[0].items[0].id, 100);
  EXPECT_EQ(m.items[1].id, 200);

  // Popups nested past the limit are refused.
  std::string deep = L("\0\0\0\0");
  for (int i = 0; i <= res::kMaxMenuDepth; ++i) deep += L("\x90\0p\0");
  deep += L("\x80\0\x01\0x\0");
  res::MenuTemplate too_deep;
  EXPECT_FALSE(res::Decode(deep.data(), deep.size(), too_deep));
}

TEST(ResourceFormats, GroupsFilesAndBitmapHeaders) {
  // Icon group: one entry 32 x 32, 16 colours, 1 plane, 4 bits, 744 bytes, image 3.
  auto icons = RoundTrip<res::GroupDirectory>(L("\0\0\1\0\1\0\x20\x20\x10\0\1\0\4\0\xE8\x02\0\0\3\0"));
  EXPECT_EQ(icons.entries[0].colors, 16);
  EXPECT_EQ(icons.entries[0].bytes, 744u);
  // Cursor group: width and height are words.
  auto cursors = RoundTrip<res::GroupDirectory>(L("\0\0\2\0\1\0\x20\0\x40\0\1\0\1\0\x34\1\0\0\4\0"));
  EXPECT_EQ(cursors.entries[0].height, 64);
  EXPECT_EQ(cursors.entries[0].id, 4);
  // Icon file: the image at offset 22.
  auto file = RoundTrip<res::ImageFileDirectory>(
      L("\0\0\1\0\1\0\x10\x10\0\0\3\0\x0F\0\x28\1\0\0\x16\0\0\0"));
  EXPECT_EQ(file.entries[0].planes, 3);  // a cursor file's hot spot
  EXPECT_EQ(file.entries[0].offset, 22u);
  auto head = RoundTrip<res::BitmapFileHeader>(L("BM\x46\0\0\0\0\0\0\0\x36\0\0\0"));
  EXPECT_EQ(head.type, res::kBitmapFileType);
  // Core header: word sizes; info header: long sizes, a negative height.
  auto core = RoundTrip<res::BitmapHeader>(L("\x0C\0\0\0\x10\0\x08\0\1\0\x04\0"));
  EXPECT_EQ(core.width, 16);
  EXPECT_EQ(core.bit_count, 4);
  auto info = RoundTrip<res::BitmapHeader>(L("\x28\0\0\0\x10\0\0\0\xF8\xFF\xFF\xFF\1\0\x08\0"));
  EXPECT_EQ(info.height, -8);
  EXPECT_EQ(info.bit_count, 8);
}

// Accelerator tables end at the flagged entry or where a whole entry no
// longer fits; string blocks keep the strings a short block holds whole.
TEST(ResourceFormats, AcceleratorsAndStringBlocksStopAtTheirEnds) {
  const std::string table = L("\x09\x43\0\x2C\x01" "\x90\x2E\0\x2D\x01" "\x01\x41\0\x2E\x01");
  res::AcceleratorTable a;
  ASSERT_TRUE(res::Decode(table.data(), table.size(), a));
  ASSERT_EQ(a.entries.size(), 2u);  // the entry after the last one is not read
  EXPECT_EQ(a.entries[1].command, 301);
  EXPECT_EQ(Encoded(a), Bytes(table.substr(0, 10)));
  res::AcceleratorTable unended;
  ASSERT_TRUE(res::Decode(table.data(), 8, unended));
  EXPECT_EQ(unended.entries.size(), 1u);

  std::string block = L("\4zero");
  for (int i = 1; i < 15; ++i) block += '\0';
  block += "\7fifteen";
  res::StringBlock b;
  ASSERT_TRUE(res::Decode(block.data(), block.size(), b));
  EXPECT_EQ(b.strings[0], "zero");
  EXPECT_EQ(b.strings[15], "fifteen");
  EXPECT_EQ(Encoded(b), Bytes(block));
  res::StringBlock cut;
  EXPECT_FALSE(res::Decode(block.data(), block.size() - 1, cut));
  EXPECT_EQ(cut.strings[0], "zero");
  EXPECT_EQ(cut.strings[15], "");
}

}  // namespace
