#include <gtest/gtest.h>
#include <win16.h>
#include <win16/testing.h>

#include <cstring>
#include <vector>

namespace {

class Gdi : public ::testing::Test {
 protected:
  void SetUp() override { dc = GetDC(0); }
  void TearDown() override {
    ReleaseDC(0, dc);
    Win16SetFontMetrics(8, 16);
  }
  std::vector<int> Extent(DWORD e) { return {LOWORD(e), HIWORD(e)}; }
  HDC dc = 0;
};

TEST_F(Gdi, TextExtentIsAFixedAdvancePerCharacter) {
  EXPECT_EQ(Extent(GetTextExtent(dc, "Hello", 5)), (std::vector<int>{40, 16}));
  EXPECT_EQ(Extent(GetTextExtent(dc, "Hello", 2)), (std::vector<int>{16, 16}));
  EXPECT_EQ(GetDialogBaseUnits(), static_cast<DWORD>(MAKELONG(8, 16)));
  Win16SetFontMetrics(7, 14);
  EXPECT_EQ(Extent(GetTextExtent(dc, "Hello", 5)), (std::vector<int>{35, 14}));
  EXPECT_EQ(GetDialogBaseUnits(), static_cast<DWORD>(MAKELONG(7, 14)));
  Win16SetFontMetrics(8, 16);

  LOGFONT lf{};
  lf.lfHeight = -12;
  std::strcpy(lf.lfFaceName, "Helv");
  HFONT small = CreateFontIndirect(&lf);
  lf.lfWidth = 9;
  HFONT wide = CreateFontIndirect(&lf);
  HGDIOBJ system = SelectObject(dc, small);
  EXPECT_EQ(system, GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(Extent(GetTextExtent(dc, "abcd", 4)), (std::vector<int>{24, 12}));  // advance 8 * 12 / 16
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(tm.tmHeight, 12);
  EXPECT_EQ(tm.tmAveCharWidth, 6);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, 12);
  SelectObject(dc, wide);
  EXPECT_EQ(Extent(GetTextExtent(dc, "abcd", 4)), (std::vector<int>{36, 12}));

  EXPECT_FALSE(DeleteObject(wide));  // still selected
  SelectObject(dc, system);
  EXPECT_TRUE(DeleteObject(wide));
  LOGFONT back{};
  EXPECT_EQ(GetObject(small, sizeof back, &back), static_cast<INT16>(sizeof(LOGFONT)));
  EXPECT_EQ(back.lfHeight, -12);
  EXPECT_STREQ(back.lfFaceName, "Helv");
  EXPECT_TRUE(DeleteObject(small));
  EXPECT_EQ(GetObject(small, sizeof back, &back), 0);
  EXPECT_TRUE(DeleteObject(system));  // stock objects stay
  EXPECT_EQ(GetStockObject(SYSTEM_FONT), system);
}

TEST_F(Gdi, TabbedExtentUsesDefaultEvenOrListedStops) {
  EXPECT_EQ(LOWORD(GetTabbedTextExtent(dc, "a\tb", 3, 0, nullptr)), 64 + 8);  // every 8 average widths
  INT16 every20[] = {20};
  EXPECT_EQ(LOWORD(GetTabbedTextExtent(dc, "a\tb\tc", 5, 1, every20)), 48);
  INT16 listed[] = {10, 30};
  // a to 8, tab to 10, b to 18, tab to 30, c to 38, a tab past the last stop is one character, d.
  EXPECT_EQ(LOWORD(GetTabbedTextExtent(dc, "a\tb\tc\td", 7, 2, listed)), 54);
  EXPECT_EQ(HIWORD(GetTabbedTextExtent(dc, "a", 1, 2, listed)), 16);
}

TEST_F(Gdi, DrawTextMeasuresLinesAndWordWrapping) {
  struct Case {
    const char *text;
    INT16 width;
    UINT format;
    int height, right;
  } cases[] = {
      {"aaa bbb ccc", 60, DT_WORDBREAK, 32, 56},  // "aaa bbb" / "ccc"
      {"aaa bbb ccc", 200, DT_WORDBREAK, 16, 88},
      {"abcdefghij", 40, DT_WORDBREAK, 16, 80},  // a word wider than the line stands alone
      {"ab\n\ncdef", 200, 0, 48, 32},
      {"ab\r\ncd", 200, DT_WORDBREAK, 32, 16},
      {"one\ntwo three", 40, DT_WORDBREAK, 48, 40},
      {"a\nb", 200, DT_SINGLELINE, 16, 24},
      {"&File", 200, 0, 16, 32},
      {"a&&b", 200, DT_NOPREFIX, 16, 32},
      {"a&&b", 200, 0, 16, 24},
      {"", 200, DT_WORDBREAK, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    RECT r{0, 0, c.width, 0};
    EXPECT_EQ(DrawText(dc, c.text, -1, &r, c.format | DT_CALCRECT), c.height);
    EXPECT_EQ(r.bottom, c.height);
    EXPECT_EQ(r.right, c.right);
  }
  RECT r{0, 0, 100, 0};
  EXPECT_EQ(DrawText(dc, "abc def", 3, &r, DT_CALCRECT), 16);  // only the count given
  EXPECT_EQ(r.right, 24);
}

TEST_F(Gdi, DeviceContextsAndMetrics) {
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 640);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 480);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
  EXPECT_EQ(SetTextColor(dc, 0), RGB(1, 2, 3));
  HDC mem = CreateCompatibleDC(dc);
  ASSERT_NE(mem, 0);
  EXPECT_EQ(ReleaseDC(0, mem), 0);  // a memory DC is deleted, not released
  EXPECT_TRUE(DeleteDC(mem));
  EXPECT_FALSE(DeleteDC(mem));
  EXPECT_EQ(GetTextExtent(mem, "a", 1), 0u);
  EXPECT_FALSE(TextOut(mem, 0, 0, "a", 1));
  EXPECT_TRUE(TextOut(dc, 0, 0, "a", 1));
}

}  // namespace
