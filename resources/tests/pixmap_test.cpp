// The pixel-map reader behind picture_gen: a map using each feature laid out
// as written, and every fault refused with the line it is on.
#include "pixmap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds small text maps to the parser and checks what comes back. The first test reads one valid
// cursor and compares its hot spot, palette, colour indices and screen mask pixel by pixel; the
// second runs a table of faulty maps and requires each to throw an error with the expected line
// and wording.
TEST(Pixmap, ScaleGroundAndScreenAreLaidOut) {
  pixmap::Picture p = pixmap::Parse(
      "// a comment\n"
      "cursor\n"
      "image 4 3 1 hotspot 3 2 scale 2 ground -\n"
      "# 000000\n"
      "o FFFFFF\n"
      "- screen\n"
      "pixels\n"
      "#o\n");
  ASSERT_EQ(p.kind, pixmap::Kind::kCursor);
  ASSERT_EQ(p.images.size(), 1u);
  const pixmap::Image &im = p.images[0];
  EXPECT_EQ(im.hot_x, 3);
  EXPECT_EQ(im.hot_y, 2);
  // The screen character takes no palette entry, so three characters give two colours.
  ASSERT_EQ(im.palette.size(), 2u);
  EXPECT_EQ(im.palette[1].red, 0xFF);
  // Each character covers 2 by 2 pixels of the top-left; the ground, the
  // screen, fills the rest with colour 0.
  EXPECT_EQ(im.index, (std::vector<uint8_t>{0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0}));
  // Only the mask tells the ground from black: the bottom row has index 0 just like '#', but its
  // four screen bits are set.
  EXPECT_EQ(im.screen, (std::vector<bool>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}));
}

TEST(Pixmap, FaultsAreRefusedWithTheirLine) {
  const std::string mono = "# 000000\n. FFFFFF\npixels\n";
  const struct {
    std::string map;
    // 0 when the fault belongs to no line, as with an empty map. A fault of the image as a whole,
    // such as its pixel rows not covering it, carries the number of its image line.
    int line;
    const char *said;
  } cases[] = {
      {"", 0, "empty"},
      {"picture\n", 1, "kind"},
      {"bitmap\n", 0, "no image"},
      {"bitmap\nimage 2 1\n", 2, "bit count"},
      {"bitmap\nimage 2 1 2\n", 2, "1 or 4"},
      {"bitmap\nimage 0 1 1\n", 2, "width"},
      {"bitmap\nimage 2 1 1 sideways\n", 2, "'sideways'"},
      {"bitmap\nimage 2 1 1\n# 00000G\n", 3, "six hex digits"},
      {"bitmap\nimage 2 1 1\n# 000000\n# FFFFFF\n", 4, "twice"},
      {"bitmap\nimage 2 1 1\n# 000000\n. FFFFFF\no 808080\n", 5, "more colours"},
      {"bitmap\nimage 2 1 1\n" + mono + "#\n", 2, "cover 1 by 1"},
      {"bitmap\nimage 2 2 1\n" + mono + "#.\n#\n", 7, "first 2"},
      {"bitmap\nimage 2 1 1 ground .\n" + mono + "#..\n", 2, "cover 3 by 1"},
      {"bitmap\nimage 2 1 1\n" + mono + "#x\n", 6, "'x' is not in the palette"},
      {"bitmap\nimage 2 1 1\n" + mono + "##\n", 2, "blank"},
      {"bitmap\nimage 2 1 1\n" + mono + "\n", 2, "no pixel rows"},
      {"bitmap\nimage 2 1 1\n" + mono + "#.\n\npixels\n#.\n", 8, "pixels already"},
      {"bitmap\nimage 2 1 1\n- screen\n" + mono + "#.\n", 2, "no screen"},
      {"bitmap\nimage 2 1 1 hotspot 0 0\n" + mono + "#.\n", 2, "only a cursor"},
      {"bitmap\nimage 2 1 1\n" + mono + "#.\n\nimage 2 1 1\n", 8, "one image"},
      {"cursor\nimage 2 1 1\n" + mono + "#.\n", 2, "needs its hot spot"},
      {"cursor\nimage 2 1 1 hotspot 2 0\n" + mono + "#.\n", 2, "hot spot's x"},
      {"icon\nimage 300 1 1\n" + mono + "#.\n", 2, "256"},
      {"icon\nimage 2 1 1\n. FFFFFF\n# 000000\n- screen\npixels\n#-\n", 2, "first colour must be 000000"},
      {"icon\n# 000000\n", 2, "expected 'image"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.map);
    try {
      pixmap::Parse(c.map);
      // Reached only when Parse returns without throwing; the loop then goes on to the next case.
      ADD_FAILURE() << "accepted";
    } catch (const pixmap::Error &e) {
      EXPECT_EQ(e.line(), c.line);
      EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
    }
  }
}

}  // namespace
