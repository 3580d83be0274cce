#include <gtest/gtest.h>
#include <win16.h>

#include <cstdarg>
#include <cstring>
#include <string>

namespace {

// One conversion with one argument slot, run through all three entry points.
struct Case {
  const char *format;
  LPARAM arg;
  const char *expected;
};

INT16 ViaVaList(char *out, const char *format, ...) {
  va_list args;
  va_start(args, format);
  INT16 n = wvsprintfv(out, format, args);
  va_end(args);
  return n;
}

TEST(Wsprintf, ConversionTable) {
  static const char *text = "hello";
  const Case cases[] = {
      {"%d", 42, "42"},
      {"%d", -42, "-42"},
      {"%d", 0x18000, "-32768"},         // cut to 16 bits
      {"%d", 70000, "4464"},             // 70000 & 0xFFFF
      {"%i", -1, "-1"},
      {"%u", -1, "65535"},
      {"%ld", 70000, "70000"},
      {"%ld", -70000, "-70000"},
      {"%lu", -1, "4294967295"},
      {"%hd", 0x1FFFF, "-1"},
      {"%x", 0xBEEF, "beef"},
      {"%X", 0xBEEF, "BEEF"},
      {"%x", 0x12345, "2345"},
      {"%lx", 0x12345, "12345"},
      {"%#x", 255, "0xff"},
      {"%#X", 255, "0XFF"},
      {"%#06x", 31, "0x001f"},
      {"%5d", 42, "   42"},
      {"%-5d|", 42, "42   |"},
      {"%05d", -42, "-0042"},
      {"%-05d|", 42, "42   |"},
      {"%.4d", 42, "0042"},
      {"%6.4d", -42, " -0042"},
      {"%06.4d", 42, "  0042"},          // a precision turns zero padding off
      {"%.0d", 0, "0"},
      {"%ld", static_cast<LPARAM>(INT32_MIN), "-2147483648"},
      {"%c", 'A', "A"},
      {"%3c", 'A', "  A"},
      {"%-3c|", 'A', "A  |"},
      {"%s", reinterpret_cast<LPARAM>(text), "hello"},
      {"%.3s", reinterpret_cast<LPARAM>(text), "hel"},
      {"%7s", reinterpret_cast<LPARAM>(text), "  hello"},
      {"%-7s|", reinterpret_cast<LPARAM>(text), "hello  |"},
      {"%07s", reinterpret_cast<LPARAM>(text), "  hello"},
      {"%ls", reinterpret_cast<LPARAM>(text), "hello"},
      {"%s", 0, "(null)"},
      {"%.2s", 0, "(n"},
      {"100%%", 0, "100%"},
      {"%q", 0, "q"},                   // unknown letters are copied
      {"%*d", 0, "*d"},                 // no '*' width
      {"%f", 0, "f"},                   // no floating point
      {"a%", 0, "a"},                   // a lone % at the end is dropped
      {"plain", 0, "plain"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.format);
    char out[1024];
    // C varargs carry an int for numbers and characters, a pointer for %s.
    bool pointer = std::strchr(c.format, 's') != nullptr;
    INT16 n = pointer ? wsprintf(out, c.format, reinterpret_cast<const char *>(c.arg))
                      : wsprintf(out, c.format, static_cast<int>(c.arg));
    EXPECT_STREQ(out, c.expected);
    EXPECT_EQ(n, static_cast<INT16>(std::strlen(c.expected)));

    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(wvsprintf(out, c.format, &c.arg), n);
    EXPECT_STREQ(out, c.expected);

    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(pointer ? ViaVaList(out, c.format, reinterpret_cast<const char *>(c.arg))
                      : ViaVaList(out, c.format, static_cast<int>(c.arg)),
              n);
    EXPECT_STREQ(out, c.expected);
  }
}

TEST(Wsprintf, SeveralArgumentsFromSlots) {
  char out[64];
  LPARAM slots[] = {7, reinterpret_cast<LPARAM>("ab"), 'z', 0x10000};
  EXPECT_EQ(wvsprintf(out, "%d-%s-%c-%lx", slots), 12);
  EXPECT_STREQ(out, "7-ab-z-10000");
  EXPECT_EQ(wsprintf(out, "%s=%ld (%u)", "n", LONG{100000}, 3), 12);
  EXPECT_STREQ(out, "n=100000 (3)");
}

TEST(Wsprintf, OutputStopsAt1024BytesWithTerminator) {
  std::string big(3000, 'a');
  char out[1100];
  std::memset(out, 'x', sizeof out);
  EXPECT_EQ(wsprintf(out, "%s", big.c_str()), 1023);
  EXPECT_EQ(std::strlen(out), 1023u);
  EXPECT_EQ(out[1024], 'x');  // nothing beyond the limit is touched

  std::memset(out, 'x', sizeof out);
  EXPECT_EQ(wsprintf(out, "%5000d", 1), 1023);
  EXPECT_EQ(out[1023], '\0');
  EXPECT_EQ(out[1022], ' ');

  std::string many(1500, 'b');
  EXPECT_EQ(wsprintf(out, many.c_str()), 1023);
}

TEST(Lstr, NullPointersReadAsEmpty) {
  char buf[8] = "abc";
  EXPECT_EQ(lstrlen(nullptr), 0);
  EXPECT_EQ(lstrcmp(nullptr, ""), 0);
  EXPECT_EQ(lstrcmpi("", nullptr), 0);
  EXPECT_LT(lstrcmp(nullptr, "a"), 0);
  EXPECT_EQ(lstrcat(buf, nullptr), buf);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(lstrcpy(buf, nullptr), buf);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(lstrcpy(nullptr, "x"), nullptr);
  EXPECT_EQ(AnsiNext(nullptr), nullptr);
}

TEST(Lstr, CopyConcatenateAndCompare) {
  char buf[16];
  EXPECT_EQ(lstrcpy(buf, "abc"), buf);
  EXPECT_EQ(lstrcat(buf, "def"), buf);
  EXPECT_STREQ(buf, "abcdef");
  EXPECT_EQ(lstrlen(buf), 6);

  std::memset(buf, 'x', sizeof buf);
  lstrcpyn(buf, "abcdef", 4);  // at most size-1 characters, always terminated
  EXPECT_STREQ(buf, "abc");
  lstrcpyn(buf, "ab", 10);
  EXPECT_STREQ(buf, "ab");
  lstrcpyn(buf, "zz", 1);
  EXPECT_STREQ(buf, "");
  buf[0] = 'q';
  lstrcpyn(buf, "zz", 0);  // no room at all: nothing written
  EXPECT_EQ(buf[0], 'q');

  EXPECT_EQ(lstrcmp("abc", "abc"), 0);
  EXPECT_LT(lstrcmp("abc", "abd"), 0);
  EXPECT_GT(lstrcmp("abcd", "abc"), 0);
  EXPECT_GT(lstrcmp("\xE9", "z"), 0);  // bytes compare unsigned
  EXPECT_LT(lstrcmp("B", "a"), 0);
  EXPECT_EQ(lstrcmpi("HeLLo", "hello"), 0);
  EXPECT_GT(lstrcmpi("b", "A"), 0);
  EXPECT_NE(lstrcmpi("\xC9", "\xE9"), 0);  // only ASCII letters fold
  EXPECT_GT(lstrcmpi("_", "a"), 0);        // folds to upper case: '_' (0x5F) after 'A' (0x41)
}

TEST(Ansi, CaseConversionInPlaceAndByCharacter) {
  char s[] = "Mixed Case 1\xE9";
  EXPECT_EQ(AnsiUpper(s), s);
  EXPECT_STREQ(s, "MIXED CASE 1\xE9");
  EXPECT_EQ(AnsiLower(s), s);
  EXPECT_STREQ(s, "mixed case 1\xE9");
  EXPECT_EQ(reinterpret_cast<uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(static_cast<uintptr_t>('q')))),
            static_cast<uintptr_t>('Q'));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(AnsiLower(reinterpret_cast<LPSTR>(static_cast<uintptr_t>('Q')))),
            static_cast<uintptr_t>('q'));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(static_cast<uintptr_t>('1')))),
            static_cast<uintptr_t>('1'));
  const char *t = "ab";
  EXPECT_EQ(AnsiNext(t), t + 1);
  EXPECT_EQ(AnsiNext(t + 2), t + 2);  // stays on the terminator
  for (int c = 0; c < 256; ++c) EXPECT_FALSE(IsDBCSLeadByte(static_cast<BYTE>(c)));
}

}  // namespace
