// GDI: device contexts, fonts, brushes and text measurement. Nothing is
// drawn; text is measured on a fixed advance per character and the height
// of the selected font, both following from the system font.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "state.h"

namespace win16 {
namespace {

FontMetrics &System() { return State().system_font; }

DC *FindDC(HDC h) { return Handles().As<DC>(h, Kind::DC); }

std::vector<HDC> &LiveDCs() { return State().live_dcs; }

// The object is deleted while its handle still resolves, then the handle goes. It must leave the
// live list too, because Selected dereferences every entry there without a null check.
void FreeDC(HDC h) {
  delete FindDC(h);
  Handles().Remove(h);
  auto &v = LiveDCs();
  v.erase(std::remove(v.begin(), v.end(), h), v.end());
}

Stock &Stocks() { return State().stock; }

// Works out the size from the font's LOGFONT at each call, so a later change of the system metrics
// also reaches fonts that leave height or width at zero. A handle that is no font measures as the
// system font, and a negative height or width counts by its magnitude.
FontMetrics MetricsOf(HFONT h) {
  FontMetrics sys = System();
  Font *f = Handles().As<Font>(h, Kind::Font);
  if (!f) return sys;
  INT16 height = f->lf.lfHeight ? static_cast<INT16>(std::abs(f->lf.lfHeight)) : sys.height;
  // Without a width of its own the font keeps the system font's proportions, at least 1 wide: with
  // a system font of 8 by 16, a height of 32 gives 8 * 32 / 16 = 16.
  INT16 advance = f->lf.lfWidth ? static_cast<INT16>(std::abs(f->lf.lfWidth))
                                : static_cast<INT16>(std::max(1, sys.advance * height / std::max<INT16>(sys.height, 1)));
  return {advance, height};
}

// Guards DeleteObject: an object still held by any live device context must not be freed.
bool Selected(HGDIOBJ obj) {
  for (HDC h : LiveDCs()) {
    DC *dc = FindDC(h);
    if (dc->font == obj || dc->brush == obj || dc->bitmap == obj) return true;
  }
  return false;
}

// Returns 0 when the table has no handle to give, and the unique_ptr then frees the context.
HDC NewDC(HWND wnd, bool memory) {
  auto dc = std::make_unique<DC>();
  dc->wnd = wnd;
  dc->memory = memory;
  dc->font = Stocks().objects[SYSTEM_FONT];
  dc->brush = Stocks().objects[WHITE_BRUSH];
  // Room is made before the handle exists, so the push_back below cannot throw and leave a handle
  // to a context already freed.
  LiveDCs().reserve(LiveDCs().size() + 1);
  HDC h = Handles().Add(Kind::DC, dc.get());
  if (!h) return 0;
  LiveDCs().push_back(h);
  // From here the handle owns the context, until FreeDC deletes it.
  dc.release();
  return h;
}

// Widths on a fixed advance; a tab advances to the next stop.
class Measure {
 public:
  // One positive stop repeats at that distance and several are used as a list. Anything else,
  // including a single stop of zero or less, falls back to a stop every 8 characters, 64 units at
  // an advance of 8.
  Measure(FontMetrics m, INT16 tab_count, const INT16 *tab_stops) : m_(m) {
    if (tab_count == 1 && tab_stops && tab_stops[0] > 0) interval_ = tab_stops[0];
    else if (tab_count > 1 && tab_stops) stops_.assign(tab_stops, tab_stops + tab_count);
    else interval_ = 8 * m.advance;
  }
  // Width of text drawn from x = 0; tabs expand only when expand_tabs.
  long Width(const char *s, size_t n, bool expand_tabs = true) const {
    // Without expand_tabs a tab is as wide as any other character.
    long x = 0;
    for (size_t i = 0; i < n; ++i) x = (s[i] == '\t' && expand_tabs) ? NextStop(x) : x + m_.advance;
    return x;
  }

 private:
  // The stop is strictly beyond x, so a tab always moves on: with an interval of 64, both 64 and
  // 100 go to 128. A list is searched in the order given and so needs ascending stops.
  long NextStop(long x) const {
    if (interval_ > 0) return (x / interval_ + 1) * interval_;
    for (INT16 s : stops_)
      if (s > x) return s;
    return x + m_.advance;  // past the last stop a tab is one character wide
  }
  FontMetrics m_;
  // Zero means that stops_ holds the positions instead.
  long interval_ = 0;
  std::vector<INT16> stops_;
};

// Splits text into display lines: at line ends unless single-line, and at
// word boundaries to fit width when wrapping; '&' prefixes are dropped.
std::vector<std::string> Lines(const char *text, size_t n, UINT format, long width, const Measure &measure) {
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    if (text[i] == '&' && !(format & DT_NOPREFIX)) {
      // A doubled '&' leaves one: "&Save && Exit" becomes "Save & Exit". A lone '&' at the end
      // disappears.
      if (i + 1 < n && text[i + 1] == '&') s += '&', ++i;
      continue;
    }
    s += text[i];
  }
  std::vector<std::string> raw;
  if (format & DT_SINGLELINE) {
    // Line ends stay in the text here and are measured as ordinary characters.
    raw.push_back(s);
  } else {
    std::string cur;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '\r' || s[i] == '\n') {
        // A CR LF pair is one line end, while a lone CR or LF also counts as one.
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        raw.push_back(cur);
        cur.clear();
      } else {
        cur += s[i];
      }
    }
    // Pushed even when empty, so "a\r\n" gives two lines, "a" and an empty one.
    raw.push_back(cur);
  }
  // DT_SINGLELINE overrides DT_WORDBREAK.
  if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) return raw;
  bool tabs = format & DT_EXPANDTABS;
  std::vector<std::string> out;
  for (const std::string &line : raw) {
    size_t pos = 0;
    for (;;) {
      std::string rest = line.substr(pos);
      if (measure.Width(rest.data(), rest.size(), tabs) <= width) {
        out.push_back(rest);
        break;
      }
      // The longest prefix that fits, cut at its last space.
      size_t fit = 0;
      while (fit < rest.size() && measure.Width(rest.data(), fit + 1, tabs) <= width) ++fit;
      // The search starts at the first character that did not fit, because a space there may be
      // the break. At a width of 5 characters, "hello world" has fit 5, cuts at the space at 5 and
      // leaves "world" for the next line.
      size_t cut = rest.rfind(' ', fit);
      if (cut == std::string::npos || cut == 0) {
        // Starting at 1 or later keeps the cut above zero, so pos moves on at every pass and the
        // loop ends. The over-wide word is not split, and its line may exceed the width.
        cut = rest.find(' ', std::max<size_t>(fit, 1));  // a word wider than the line stands alone
        if (cut == std::string::npos) {
          out.push_back(rest);
          break;
        }
      }
      out.push_back(rest.substr(0, cut));
      pos += cut;
      while (pos < line.size() && line[pos] == ' ') ++pos;
      // Spaces at the end of a wrapped line add no empty line.
      if (pos >= line.size()) break;
    }
  }
  return out;
}

}  // namespace

// Stock objects live as long as the state they belong to.
Stock::Stock(HandleTable &handles) {
  // The handles point into this object's own arrays, so it must stay at its address while they are
  // in use. The stock flag is what keeps DeleteObject from calling delete on these members. The
  // index into objects is the one GetStockObject takes; the index given to the lambdas is merely
  // the array slot.
  auto font = [&](int i, const char *face) {
    fonts[i].stock = true;
    std::strncpy(fonts[i].lf.lfFaceName, face, LF_FACESIZE - 1);
    return handles.Add(Kind::Font, &fonts[i]);
  };
  auto brush = [&](int i, COLORREF color) {
    brushes[i] = {color, true};
    return handles.Add(Kind::Brush, &brushes[i]);
  };
  objects[WHITE_BRUSH] = brush(0, RGB(255, 255, 255));
  objects[LTGRAY_BRUSH] = brush(1, RGB(192, 192, 192));
  objects[GRAY_BRUSH] = brush(2, RGB(128, 128, 128));
  objects[3] = brush(3, RGB(64, 64, 64));  // dark grey
  objects[BLACK_BRUSH] = brush(4, RGB(0, 0, 0));
  objects[NULL_BRUSH] = brush(5, RGB(0, 0, 0));
  objects[10] = font(0, "Terminal");  // OEM fixed
  objects[ANSI_FIXED_FONT] = font(1, "Courier");
  objects[ANSI_VAR_FONT] = font(2, "Helv");
  objects[SYSTEM_FONT] = font(3, "System");
  objects[14] = font(4, "System");    // device default
  objects[16] = font(5, "Fixedsys");  // system fixed
}

FontMetrics SystemFont() { return System(); }

}  // namespace win16

using namespace win16;

extern "C" {

void WINAPI Win16SetFontMetrics(INT16 advance, INT16 height) {
  // Both are kept at 1 or more, so text never measures zero through the system font and default
  // tab intervals stay positive.
  System() = {std::max<INT16>(advance, 1), std::max<INT16>(height, 1)};
}

// Advance in the low word, height in the high word: 8 by 16 gives 0x00100008.
DWORD WINAPI GetDialogBaseUnits(void) { return static_cast<DWORD>(MAKELONG(System().advance, System().height)); }

HDC WINAPI GetDC(HWND wnd) {
  return Guarded<HDC>(0, [&]() -> HDC {
    // A zero window is accepted and gives a context tied to no window; a nonzero handle must be a
    // live window.
    if (wnd && !IsWindow(wnd)) return 0;
    return NewDC(wnd, false);
  });
}

INT16 WINAPI ReleaseDC(HWND, HDC dc) {
  DC *d = FindDC(dc);
  // Memory contexts are refused here and have to go through DeleteDC, which takes both kinds. The
  // window argument is ignored.
  if (!d || d->memory) return 0;
  FreeDC(dc);
  return 1;
}

HDC WINAPI CreateCompatibleDC(HDC dc) {
  return Guarded<HDC>(0, [&]() -> HDC {
    // The source context is only checked; no selection or colour is copied from it.
    if (dc && !FindDC(dc)) return 0;
    return NewDC(0, true);
  });
}

BOOL WINAPI DeleteDC(HDC dc) {
  DC *d = FindDC(dc);
  if (!d) return FALSE;
  FreeDC(dc);
  return TRUE;
}

HGDIOBJ WINAPI GetStockObject(INT16 index) {
  if (index < 0 || index >= 17) return 0;
  return Stocks().objects[index];
}

HFONT WINAPI CreateFontIndirect(const LOGFONT *font) {
  return Guarded<HFONT>(0, [&]() -> HFONT {
    if (!font) return 0;
    auto f = std::make_unique<Font>();
    f->lf = *font;
    // The caller's name may fill the whole array, so the copy is terminated by force.
    f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
    HFONT h = Handles().Add(Kind::Font, f.get());
    // Ownership passes to the handle only once there is one; otherwise the font is freed on
    // return.
    if (h) f.release();
    return h;
  });
}

// The kind of the object decides which slot it replaces, and the previous occupant is returned so
// that the caller can restore it. A bitmap goes into a memory context only.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ obj) {
  DC *d = FindDC(dc);
  if (!d) return 0;
  switch (Handles().KindOf(obj)) {
    case Kind::Font: return std::exchange(d->font, obj);
    case Kind::Brush: return std::exchange(d->brush, obj);
    case Kind::Bitmap: return d->memory ? std::exchange(d->bitmap, obj) : 0;
    default: return 0;
  }
}

BOOL WINAPI DeleteObject(HGDIOBJ obj) {
  Kind kind = Handles().KindOf(obj);
  if (kind == Kind::Font) {
    Font *f = Handles().As<Font>(obj, kind);
    // Deleting a stock object reports success and leaves it in place.
    if (f->stock) return TRUE;
    if (Selected(obj)) return FALSE;
    delete f;
  } else if (kind == Kind::Brush) {
    Brush *b = Handles().As<Brush>(obj, kind);
    if (b->stock) return TRUE;
    if (Selected(obj)) return FALSE;
    delete b;
  } else if (kind == Kind::Bitmap) {
    // Returns here because bitmaps are freed through DeleteBitmap, without reaching the Remove
    // below.
    return !Selected(obj) && DeleteBitmap(obj);
  } else {
    return FALSE;
  }
  Handles().Remove(obj);
  return TRUE;
}

// A font gives its LOGFONT, a bitmap its BITMAP (no bits: nothing is drawn).
INT16 WINAPI GetObject(HGDIOBJ obj, INT16 size, LPVOID out) {
  BITMAP bm{};
  const void *from = nullptr;
  size_t full = 0;
  if (Font *f = Handles().As<Font>(obj, Kind::Font)) {
    from = &f->lf, full = sizeof(LOGFONT);
  } else if (Handles().KindOf(obj) == Kind::Bitmap) {
    const Picture *p = PictureOf(obj);
    bm.bmWidth = p->width;
    bm.bmHeight = p->height;
    // Rows are padded to whole 16-bit words: 17 pixels at 4 bits are 68 bits, (68 + 15) / 16 = 5
    // words, 10 bytes.
    bm.bmWidthBytes = static_cast<INT16>((p->width * p->bit_count + 15) / 16 * 2);
    bm.bmPlanes = 1;
    bm.bmBitsPixel = static_cast<BYTE>(p->bit_count);
    from = &bm, full = sizeof(BITMAP);
  } else {
    return 0;
  }
  // With no buffer the answer is the size needed.
  if (!out) return static_cast<INT16>(full);
  // A short buffer gets the leading bytes; a zero or negative size copies nothing.
  size_t n = std::min<size_t>(size > 0 ? static_cast<size_t>(size) : 0, full);
  std::memcpy(out, from, n);
  return static_cast<INT16>(n);
}

BOOL WINAPI GetTextMetrics(HDC dc, LPTEXTMETRIC tm) {
  DC *d = FindDC(dc);
  if (!d || !tm) return FALSE;
  FontMetrics m = MetricsOf(d->font);
  Font *f = Handles().As<Font>(d->font, Kind::Font);
  *tm = {};
  // A height of 16 gives a descent of 3 and an ascent of 13. The ascent is found by subtraction,
  // so the two add up to the height whatever the rounding.
  INT16 descent = static_cast<INT16>(m.height * 3 / 16);
  tm->tmHeight = m.height;
  tm->tmAscent = static_cast<INT16>(m.height - descent);
  tm->tmDescent = descent;
  tm->tmInternalLeading = descent;
  tm->tmAveCharWidth = m.advance;
  tm->tmMaxCharWidth = m.advance;
  tm->tmWeight = (f && f->lf.lfWeight) ? f->lf.lfWeight : 400;
  tm->tmItalic = f ? f->lf.lfItalic : 0;
  tm->tmUnderlined = f ? f->lf.lfUnderline : 0;
  tm->tmStruckOut = f ? f->lf.lfStrikeOut : 0;
  tm->tmFirstChar = 32;
  tm->tmLastChar = 255;
  tm->tmDefaultChar = '?';
  tm->tmBreakChar = ' ';
  tm->tmCharSet = f ? f->lf.lfCharSet : 0;
  tm->tmDigitizedAspectX = 96;
  tm->tmDigitizedAspectY = 96;
  return TRUE;
}

DWORD WINAPI GetTextExtent(HDC dc, LPCSTR text, INT16 count) {
  DC *d = FindDC(dc);
  if (!d) return 0;
  FontMetrics m = MetricsOf(d->font);
  // The characters are not looked at, so a tab counts as one advance, unlike in
  // GetTabbedTextExtent.
  long width = (text && count > 0) ? static_cast<long>(count) * m.advance : 0;
  return static_cast<DWORD>(MAKELONG(Clamp16(width), m.height));
}

DWORD WINAPI GetTabbedTextExtent(HDC dc, LPCSTR text, INT16 count, INT16 tab_count, const INT16 *tab_stops) {
  return Guarded<DWORD>(0, [&]() -> DWORD {
    DC *d = FindDC(dc);
    if (!d) return 0;
    FontMetrics m = MetricsOf(d->font);
    long width = (text && count > 0) ? Measure(m, tab_count, tab_stops).Width(text, static_cast<size_t>(count)) : 0;
    return static_cast<DWORD>(MAKELONG(Clamp16(width), m.height));
  });
}

namespace {
// Returns the height of all lines together, whether or not DT_CALCRECT is set, and 0 for a bad
// argument or empty text.
INT16 DrawTextBody(HDC dc, LPCSTR text, INT16 count, LPRECT rect, UINT format) {
  DC *d = FindDC(dc);
  if (!d || !text || !rect) return 0;
  // A negative count means the text ends at its terminating zero.
  size_t n = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
  if (n == 0) {
    // Empty text shrinks the rectangle to its top left corner.
    if (format & DT_CALCRECT) rect->right = rect->left, rect->bottom = rect->top;
    return 0;
  }
  FontMetrics m = MetricsOf(d->font);
  Measure measure(m, 0, nullptr);
  // The incoming rectangle sets the wrapping width, so with DT_CALCRECT the caller must fill in
  // left and right beforehand.
  std::vector<std::string> lines = Lines(text, n, format, rect->right - rect->left, measure);
  long widest = 0;
  for (const std::string &l : lines)
    widest = std::max(widest, measure.Width(l.data(), l.size(), format & DT_EXPANDTABS));
  long height = static_cast<long>(lines.size()) * m.height;
  if (format & DT_CALCRECT) {
    // Left and top stay fixed: three lines of height 16 from top 10 give bottom 58 and a return
    // value of 48. The right edge can move either way, outward when a single word is wider than
    // the rectangle.
    rect->right = Clamp16(rect->left + widest);
    rect->bottom = Clamp16(rect->top + height);
  }
  return Clamp16(height);
}
}  // namespace

INT16 WINAPI DrawText(HDC dc, LPCSTR text, INT16 count, LPRECT rect, UINT format) {
  return Guarded<INT16>(0, [&] { return DrawTextBody(dc, text, count, rect, format); });
}

BOOL WINAPI TextOut(HDC dc, INT16, INT16, LPCSTR, INT16) { return FindDC(dc) != nullptr; }

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
  DC *d = FindDC(dc);
  return d ? std::exchange(d->text, color) : 0;
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) {
  DC *d = FindDC(dc);
  return d ? std::exchange(d->back, color) : 0;
}

INT16 WINAPI GetDeviceCaps(HDC dc, INT16 index) {
  if (!FindDC(dc)) return 0;
  switch (index) {
    case HORZRES: return GetSystemMetrics(SM_CXSCREEN);
    case VERTRES: return GetSystemMetrics(SM_CYSCREEN);
    case LOGPIXELSX:
    // The same 96 that GetTextMetrics gives as the digitized aspect.
    case LOGPIXELSY: return 96;
    default: return 0;
  }
}

}  // extern "C"
