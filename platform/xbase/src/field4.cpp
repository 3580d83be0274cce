// Field access on the current record.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "internal.h"

namespace {

// Moves values between callers and a field's fixed-width bytes in the current record buffer. An
// assignment rewrites the full width, so nothing of an older value survives, and the integer
// reader parses those raw bytes in place. Memo fields differ: M4ASSIGN and M4STR work on the
// field's own string, which is loaded on demand or marked as assigned for the record being
// appended.
char *Slot(FIELD4 *f) { return f->data->record + f->offset; }

bool RightJustified(char type) { return type == 'N' || type == 'F'; }

}  // namespace

const char *F4NAME(FIELD4 *f) { return f->name; }
int32_t F4TYPE(FIELD4 *f) { return static_cast<uint8_t>(f->type); }
int32_t F4LEN(FIELD4 *f) { return f->len; }
int32_t F4DECIMALS(FIELD4 *f) { return f->dec; }
const char *F4PTR(FIELD4 *f) { return Slot(f); }

void F4ASSIGN(FIELD4 *f, const char *text) {
  if (text == nullptr) text = "";
  size_t n = std::min<size_t>(std::strlen(text), f->len);
  char *p = Slot(f);
  std::memset(p, ' ', f->len);
  // Numbers stand right-justified in their field, everything else left-justified.
  std::memcpy(RightJustified(f->type) ? p + (f->len - n) : p, text, n);
}

void F4ASSIGN_CHAR(FIELD4 *f, int32_t c) {
  char *p = Slot(f);
  std::memset(p, ' ', f->len);
  if (f->len > 0) p[0] = static_cast<char>(c);
}

void F4ASSIGN_LONG(FIELD4 *f, int32_t value) {
  char text[48];
  int n = f->dec > 0 && RightJustified(f->type)
              ? std::snprintf(text, sizeof text, "%ld.%0*d", static_cast<long>(value),
                              static_cast<int>(f->dec), 0)
              : std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
  // With two decimals 12 becomes "12.00": its five characters fill a width of 5, while a width of
  // 4 gets "****".
  if (n > static_cast<int>(f->len)) {
    // A number too wide for its field is shown as asterisks, as dBASE does.
    std::memset(Slot(f), '*', f->len);
    return;
  }
  if (RightJustified(f->type)) {
    F4ASSIGN(f, text);
  } else {
    // F4ASSIGN would left-justify here, so the digits go to the right end directly: 42 in a width
    // of 5 is three blanks and "42".
    char *p = Slot(f);
    std::memset(p, ' ', f->len);
    std::memcpy(p + (f->len - static_cast<size_t>(n)), text, static_cast<size_t>(n));
  }
}

// Parsing stops at the first character that is no digit, so "12.75" gives 12, and a blank or
// asterisk-filled field gives 0.
int32_t F4INT(FIELD4 *f) {
  const char *p = Slot(f);
  size_t i = 0, n = f->len;
  while (i < n && p[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (p[i] == '-' || p[i] == '+')) negative = p[i++] == '-';
  int64_t v = 0;
  for (; i < n && p[i] >= '0' && p[i] <= '9'; ++i) {
    v = v * 10 + (p[i] - '0');
    // The cap is 2147483648, one above INT32_MAX, so that "-2147483648" still comes out exactly.
    if (v > INT64_C(0x7FFFFFFF) + 1) v = INT64_C(0x7FFFFFFF) + 1;  // saturate, then clamp below
  }
  if (negative) v = -v;
  if (v > INT32_MAX) v = INT32_MAX;
  if (v < INT32_MIN) v = INT32_MIN;
  return static_cast<int32_t>(v);
}

int32_t F4CHAR(FIELD4 *f) { return f->len > 0 ? static_cast<unsigned char>(Slot(f)[0]) : 0; }

int32_t M4ASSIGN(FIELD4 *f, const char *text) {
  CODE4 *cb = f->data->code_base;
  if (cb->error_code < 0) return cb->error_code;
  if (f->type != 'M') {
    F4ASSIGN(f, text);
    return 0;
  }
  f->memo.assign(text != nullptr ? text : "");
  f->memo_assigned = true;
  // Marked as loaded too, so that M4STR hands out this text instead of reading the memo file.
  f->memo_loaded = true;
  return 0;
}

const char *M4STR(FIELD4 *f) {
  if (f->type == 'M') {
    if (!f->memo_loaded && !xbase4::MemoLoad(f)) return "";
    return f->memo.c_str();
  }
  // Record bytes have no terminating zero of their own, hence the copy. It keeps trailing blanks
  // and is overwritten by the next call for this field.
  f->scratch.assign(Slot(f), f->len);
  return f->scratch.c_str();
}

uint16_t M4LEN(FIELD4 *f) {
  if (f->type != 'M') return f->len;
  M4STR(f);
  size_t n = f->memo.size();
  // Lengths beyond 16 bits are reported as the largest that fits.
  return n > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(n);
}
