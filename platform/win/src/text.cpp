// Text calls: the lstr* family, ASCII case conversion and wsprintf.
//
// Null string pointers read as empty strings. Case folding is ASCII only, and
// the code page is single-byte, so no byte leads a double-byte character.
//
// wsprintf follows the Windows conversion rules:
//   %[-][#][0][width][.precision][l|h]type, type one of d i u x X c s, and %%.
// There is no floating point and no '*' width. Without 'l' an integer argument
// is 16 bits (the promoted int is cut to 16 bits), with 'l' 32 bits. %s takes
// a pointer (null prints "(null)") and its precision limits the characters
// taken; on a number the precision is the minimum count of digits (the value
// always shows at least one). '#' puts 0x or 0X before %x or %X; '0' pads
// numbers with zeros after the sign or prefix, and is ignored with '-' or a
// precision. An unknown type letter is copied as it stands. The output holds
// at most 1024 bytes with its terminator and is always terminated; the result
// is the count of characters written.
//
// Arguments:
//   wsprintf    C varargs: integers as int (or LONG/DWORD with 'l'), pointers
//               for %s.
//   wvsprintfv  a va_list of the same.
//   wvsprintf   a pointer to an array of LPARAM slots, one slot per argument
//               (integers and pointers alike), as a caller that builds its
//               argument list at run time fills it.
#include <cstdarg>
#include <cstring>

#include "internal.h"

namespace win16 {
namespace {

constexpr size_t kPrintfLimit = 1024;  // bytes, terminator included

unsigned char AsciiUpper(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }
unsigned char AsciiLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

const char *OrEmpty(const char *s) { return s ? s : ""; }

// Where the formatter takes its arguments from.
class VaArgs {
 public:
  explicit VaArgs(va_list args) { va_copy(args_, args); }
  ~VaArgs() { va_end(args_); }
  VaArgs(const VaArgs &) = delete;
  VaArgs &operator=(const VaArgs &) = delete;
  // LONG, DWORD and promoted 16-bit values all travel as a 32-bit int.
  uint32_t Int() { return static_cast<uint32_t>(va_arg(args_, int)); }
  const char *Str() { return va_arg(args_, const char *); }

 private:
  va_list args_;
};

class SlotArgs {
 public:
  explicit SlotArgs(const LPARAM *slots) : next_(slots) {}
  uint32_t Int() { return next_ ? static_cast<uint32_t>(*next_++) : 0; }
  const char *Str() { return next_ ? reinterpret_cast<const char *>(*next_++) : nullptr; }

 private:
  const LPARAM *next_;
};

class Output {
 public:
  explicit Output(char *out) : out_(out) {}
  void Put(char c) {
    if (n_ < kPrintfLimit - 1) out_[n_++] = c;
  }
  void Fill(char c, size_t count) {
    while (count--) Put(c);
  }
  void Put(const char *s, size_t len) {
    while (len--) Put(*s++);
  }
  INT16 Finish() {
    out_[n_] = '\0';
    return static_cast<INT16>(n_);
  }

 private:
  char *out_;
  size_t n_ = 0;
};

struct Spec {
  bool left = false, alt = false, zero = false, is_long = false;
  size_t width = 0;
  bool has_precision = false;
  size_t precision = 0;
};

// Writes body (sign or prefix first) padded to the field width.
void PutField(Output &out, const Spec &spec, const char *prefix, size_t prefix_len, size_t zeros, const char *body,
              size_t body_len, bool zero_pad_allowed) {
  size_t len = prefix_len + zeros + body_len;
  size_t pad = spec.width > len ? spec.width - len : 0;
  bool zero_pad = zero_pad_allowed && spec.zero && !spec.left && !spec.has_precision;
  if (!spec.left && !zero_pad) out.Fill(' ', pad);
  out.Put(prefix, prefix_len);
  if (zero_pad) out.Fill('0', pad);
  out.Fill('0', zeros);
  out.Put(body, body_len);
  if (spec.left) out.Fill(' ', pad);
}

template <class Args>
INT16 Format(char *dst, const char *format, Args &args) {
  Output out(dst);
  const char *f = OrEmpty(format);
  while (*f) {
    if (*f != '%') {
      out.Put(*f++);
      continue;
    }
    ++f;
    Spec spec;
    for (;; ++f) {
      if (*f == '-') spec.left = true;
      else if (*f == '#') spec.alt = true;
      else if (*f == '0') spec.zero = true;
      else break;
    }
    while (*f >= '0' && *f <= '9') spec.width = spec.width * 10 + static_cast<size_t>(*f++ - '0');
    if (*f == '.') {
      ++f;
      spec.has_precision = true;
      while (*f >= '0' && *f <= '9') spec.precision = spec.precision * 10 + static_cast<size_t>(*f++ - '0');
    }
    if (*f == 'l') {
      spec.is_long = true;
      ++f;
    } else if (*f == 'h') {
      ++f;
    }
    // Field widths beyond the output limit only fill the buffer.
    if (spec.width > kPrintfLimit) spec.width = kPrintfLimit;
    if (spec.precision > kPrintfLimit) spec.precision = kPrintfLimit;
    char type = *f;
    if (!type) break;
    ++f;
    switch (type) {
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X': {
        uint32_t raw = args.Int();
        bool negative = false;
        uint32_t value;
        if (type == 'd' || type == 'i') {
          int32_t v = spec.is_long ? static_cast<int32_t>(raw) : static_cast<int16_t>(raw);
          negative = v < 0;
          value = negative ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
        } else {
          value = spec.is_long ? raw : static_cast<uint16_t>(raw);
        }
        char digits[12];
        size_t n = 0;
        const char *set = type == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
        unsigned base = (type == 'x' || type == 'X') ? 16 : 10;
        do {
          digits[n++] = set[value % base];
          value /= base;
        } while (value);
        char body[12];
        for (size_t i = 0; i < n; ++i) body[i] = digits[n - 1 - i];
        const char *prefix = "";
        if (negative) prefix = "-";
        else if (spec.alt && type == 'x') prefix = "0x";
        else if (spec.alt && type == 'X') prefix = "0X";
        size_t zeros = spec.has_precision && spec.precision > n ? spec.precision - n : 0;
        PutField(out, spec, prefix, std::strlen(prefix), zeros, body, n, true);
        break;
      }
      case 'c': {
        char c = static_cast<char>(args.Int());
        PutField(out, spec, "", 0, 0, &c, 1, false);
        break;
      }
      case 's': {
        const char *s = args.Str();
        if (!s) s = "(null)";
        size_t limit = spec.has_precision ? spec.precision : kPrintfLimit;
        size_t len = 0;
        while (len < limit && s[len]) ++len;
        PutField(out, spec, "", 0, 0, s, len, false);
        break;
      }
      default:  // %% and unknown letters are copied
        out.Put(type);
        break;
    }
  }
  return out.Finish();
}

}  // namespace
}  // namespace win16

using namespace win16;

extern "C" {

INT16 WINAPI lstrlen(LPCSTR s) {
  size_t n = std::strlen(OrEmpty(s));
  return static_cast<INT16>(n > 0x7FFF ? 0x7FFF : n);
}

LPSTR WINAPI lstrcpy(LPSTR dst, LPCSTR src) {
  if (!dst) return nullptr;
  const char *s = OrEmpty(src);
  std::memmove(dst, s, std::strlen(s) + 1);
  return dst;
}

LPSTR WINAPI lstrcpyn(LPSTR dst, LPCSTR src, INT16 size) {
  if (!dst || size <= 0) return dst;
  const char *s = OrEmpty(src);
  size_t n = 0;
  while (n + 1 < static_cast<size_t>(size) && s[n]) ++n;
  std::memmove(dst, s, n);
  dst[n] = '\0';
  return dst;
}

LPSTR WINAPI lstrcat(LPSTR dst, LPCSTR src) {
  if (!dst) return nullptr;
  const char *s = OrEmpty(src);
  std::memmove(dst + std::strlen(dst), s, std::strlen(s) + 1);
  return dst;
}

INT16 WINAPI lstrcmp(LPCSTR a, LPCSTR b) {
  int r = std::strcmp(OrEmpty(a), OrEmpty(b));  // compares as unsigned char
  return static_cast<INT16>((r > 0) - (r < 0));
}

INT16 WINAPI lstrcmpi(LPCSTR a, LPCSTR b) { return static_cast<INT16>(CompareNoCase(OrEmpty(a), OrEmpty(b))); }

LPSTR WINAPI AnsiUpper(LPSTR s) {
  if (IS_INTRESOURCE(s))
    return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(AsciiUpper(static_cast<unsigned char>(
        reinterpret_cast<uintptr_t>(s) & 0xFF))));
  for (char *p = s; *p; ++p) *p = static_cast<char>(AsciiUpper(static_cast<unsigned char>(*p)));
  return s;
}

LPSTR WINAPI AnsiLower(LPSTR s) {
  if (IS_INTRESOURCE(s))
    return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(AsciiLower(static_cast<unsigned char>(
        reinterpret_cast<uintptr_t>(s) & 0xFF))));
  for (char *p = s; *p; ++p) *p = static_cast<char>(AsciiLower(static_cast<unsigned char>(*p)));
  return s;
}

LPSTR WINAPI AnsiNext(LPCSTR s) {
  if (!s) return nullptr;
  return const_cast<LPSTR>(*s ? s + 1 : s);
}

BOOL WINAPI IsDBCSLeadByte(BYTE) { return FALSE; }

INT16 wsprintf(LPSTR out, LPCSTR format, ...) {
  if (!out) return 0;
  va_list args;
  va_start(args, format);
  VaArgs source(args);
  va_end(args);
  return Format(out, format, source);
}

INT16 WINAPI wvsprintfv(LPSTR out, LPCSTR format, va_list args) {
  if (!out) return 0;
  VaArgs source(args);
  return Format(out, format, source);
}

INT16 WINAPI wvsprintf(LPSTR out, LPCSTR format, const void *args) {
  if (!out) return 0;
  SlotArgs source(static_cast<const LPARAM *>(args));
  return Format(out, format, source);
}

}  // extern "C"
