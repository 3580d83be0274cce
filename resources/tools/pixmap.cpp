#include "pixmap.h"

#include <win16/bytes.h>
#include <win16/resource_formats.h>

#include <map>
#include <sstream>

namespace pixmap {
namespace {

constexpr int kMaxIconSide = 256;         // a directory entry holds the side in a byte, 0 for 256
constexpr int kMaxBitmapSide = 32767;     // the loaders take 16-bit sizes
constexpr uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER

std::vector<std::string> Words(const std::string &line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

int Number(int line, const std::string &word, int low, int high, const char *what) {
  size_t used = 0;
  long v = 0;
  try {
    v = std::stol(word, &used, 10);
  } catch (const std::exception &) {
    used = 0;
  }
  if (used == 0 || used != word.size() || v < low || v > high)
    throw Error(line, std::string(what) + " must be a number from " + std::to_string(low) + " to " +
                          std::to_string(high) + ", not '" + word + "'");
  return static_cast<int>(v);
}

Colour ParseColour(int line, const std::string &word) {
  if (word.size() != 6 || word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    throw Error(line, "a colour is six hex digits RRGGBB, not '" + word + "'");
  unsigned long v = std::stoul(word, nullptr, 16);
  return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

// One image as the map gives it, before its rows are laid out.
struct Draft {
  int line = 0;  // of its "image" line
  Image image;
  int scale = 1;
  char ground = 0;
  bool has_hotspot = false;
  std::map<char, int> colours;  // palette index, or -1 for the screen
  std::vector<std::string> rows;
  int first_row_line = 0;
};

void ParseImageLine(int line, const std::vector<std::string> &w, Draft &d) {
  if (w.size() < 4) throw Error(line, "'image' needs the width, height and bit count");
  d.line = line;
  d.image.width = Number(line, w[1], 1, kMaxBitmapSide, "the width");
  d.image.height = Number(line, w[2], 1, kMaxBitmapSide, "the height");
  d.image.bits = Number(line, w[3], 1, 4, "the bit count");
  if (d.image.bits != 1 && d.image.bits != 4) throw Error(line, "the bit count must be 1 or 4");
  for (size_t i = 4; i < w.size(); ++i) {
    const std::string &key = w[i];
    if (key == "hotspot" && i + 2 < w.size()) {
      d.has_hotspot = true;
      d.image.hot_x = Number(line, w[i + 1], 0, d.image.width - 1, "the hot spot's x");
      d.image.hot_y = Number(line, w[i + 2], 0, d.image.height - 1, "the hot spot's y");
      i += 2;
    } else if (key == "scale" && i + 1 < w.size()) {
      d.scale = Number(line, w[++i], 1, kMaxBitmapSide, "the scale");
    } else if (key == "ground" && i + 1 < w.size() && w[i + 1].size() == 1) {
      d.ground = w[++i][0];
    } else {
      throw Error(line, "unexpected '" + key + "' (hotspot X Y, scale N or ground C)");
    }
  }
}

void ParsePaletteLine(int line, const std::vector<std::string> &w, Draft &d) {
  if (w[0].size() != 1 || w.size() != 2)
    throw Error(line, "expected a palette line 'C RRGGBB' or 'C screen', 'pixels' or 'image'");
  char c = w[0][0];
  if (d.colours.count(c)) throw Error(line, std::string("'") + c + "' is in the palette twice");
  if (w[1] == "screen") {
    d.colours[c] = -1;
    return;
  }
  if (d.image.palette.size() == (1u << d.image.bits))
    throw Error(line, "more colours than " + std::to_string(d.image.bits) + " bits hold");
  d.colours[c] = static_cast<int>(d.image.palette.size());
  d.image.palette.push_back(ParseColour(line, w[1]));
}

// Lays the rows out over the image, scaled and on the ground.
void Layout(Kind kind, Draft &d) {
  Image &im = d.image;
  if (d.rows.empty()) throw Error(d.line, "the image has no pixel rows");
  if (im.palette.empty()) throw Error(d.line, "the palette has no colour");
  bool uses_screen = false;
  for (const auto &[c, i] : d.colours) uses_screen |= i < 0;
  if (uses_screen && kind == Kind::kBitmap) throw Error(d.line, "a bitmap has no screen to show through");
  if (uses_screen && (im.palette[0].red || im.palette[0].green || im.palette[0].blue))
    throw Error(d.line, "where the screen shows through the colour is 0, so the first colour must be 000000");
  const size_t width = d.rows[0].size();
  for (size_t r = 0; r < d.rows.size(); ++r)
    if (d.rows[r].size() != width)
      throw Error(d.first_row_line + static_cast<int>(r), "the row is " + std::to_string(d.rows[r].size()) +
                                                              " characters long, the first " + std::to_string(width));
  const long covered_w = static_cast<long>(width) * d.scale, covered_h = static_cast<long>(d.rows.size()) * d.scale;
  if (d.ground ? (covered_w > im.width || covered_h > im.height) : (covered_w != im.width || covered_h != im.height))
    throw Error(d.line, "the rows cover " + std::to_string(covered_w) + " by " + std::to_string(covered_h) +
                            " pixels of " + std::to_string(im.width) + " by " + std::to_string(im.height) +
                            (d.ground ? "" : " (give a ground to cover only part)"));
  auto lookup = [&](char c, int line) {
    auto it = d.colours.find(c);
    if (it == d.colours.end()) throw Error(line, std::string("'") + c + "' is not in the palette");
    return it->second;
  };
  const int ground = d.ground ? lookup(d.ground, d.line) : 0;
  const size_t n = static_cast<size_t>(im.width) * static_cast<size_t>(im.height);
  im.index.assign(n, static_cast<uint8_t>(ground < 0 ? 0 : ground));
  im.screen.assign(n, ground < 0);
  for (size_t r = 0; r < d.rows.size(); ++r)
    for (size_t c = 0; c < width; ++c) {
      int v = lookup(d.rows[r][c], d.first_row_line + static_cast<int>(r));
      for (int dy = 0; dy < d.scale; ++dy)
        for (int dx = 0; dx < d.scale; ++dx) {
          size_t at = (r * d.scale + dy) * im.width + c * d.scale + dx;
          im.index[at] = static_cast<uint8_t>(v < 0 ? 0 : v);
          im.screen[at] = v < 0;
        }
    }
  // A picture that is one flat colour is a mistake, never a drawing.
  bool flat = true;
  for (size_t i = 1; i < n && flat; ++i) flat = im.index[i] == im.index[0] && im.screen[i] == im.screen[0];
  if (flat) throw Error(d.line, "the image is blank: every pixel is the same");
}

void Check(const Picture &p, const std::vector<Draft> &drafts) {
  if (drafts.empty()) throw Error(0, "the map has no image");
  if (p.kind != Kind::kIcon && drafts.size() > 1)
    throw Error(drafts[1].line, p.kind == Kind::kCursor ? "a cursor has one image" : "a bitmap has one image");
  for (const Draft &d : drafts) {
    if ((p.kind == Kind::kCursor) != d.has_hotspot)
      throw Error(d.line, p.kind == Kind::kCursor ? "a cursor needs its hot spot" : "only a cursor has a hot spot");
    if (p.kind != Kind::kBitmap && (d.image.width > kMaxIconSide || d.image.height > kMaxIconSide))
      throw Error(d.line, "icons and cursors are at most 256 pixels a side");
  }
}

// Row stride of a device-independent bitmap: whole 32-bit words.
size_t Stride(int width, int bits) { return (static_cast<size_t>(width) * bits + 31) / 32 * 4; }

// Header, palette, colour rows and (icons and cursors) mask rows, bottom row
// first.
void WriteDib(const Image &im, bool with_mask, std::vector<uint8_t> &out) {
  const size_t colour_stride = Stride(im.width, im.bits), mask_stride = Stride(im.width, 1);
  const size_t colour_size = colour_stride * im.height, mask_size = with_mask ? mask_stride * im.height : 0;
  // A BITMAPINFOHEADER, colour and mask stacked in its height.
  win16::res::Encode(win16::res::BitmapHeader{kInfoHeaderSize, im.width, with_mask ? im.height * 2 : im.height, 1,
                                              static_cast<uint16_t>(im.bits)},
                     out);
  win16::ByteWriter w(out);
  w.U32(0);  // no compression
  w.U32(static_cast<uint32_t>(colour_size + mask_size));
  w.Zeros(16);  // no resolution; every colour of the bit count is in the table
  for (size_t i = 0; i < (1u << im.bits); ++i) {
    Colour c = i < im.palette.size() ? im.palette[i] : Colour{};
    w.U8(c.blue);
    w.U8(c.green);
    w.U8(c.red);
    w.U8(0);
  }
  auto rows = [&](int bits, size_t stride, auto value) {
    for (int y = im.height - 1; y >= 0; --y) {
      std::vector<uint8_t> row(stride, 0);
      for (int x = 0; x < im.width; ++x) {
        unsigned v = value(static_cast<size_t>(y) * im.width + x);
        size_t bit = static_cast<size_t>(x) * bits;
        row[bit / 8] |= static_cast<uint8_t>(v << (8 - bits - bit % 8));
      }
      w.Bytes(row.data(), row.size());
    }
  };
  rows(im.bits, colour_stride, [&](size_t i) { return im.index[i]; });
  if (with_mask) rows(1, mask_stride, [&](size_t i) { return im.screen[i] ? 1u : 0u; });
}

}  // namespace

const char *Extension(Kind kind) {
  switch (kind) {
    case Kind::kCursor:
      return ".cur";
    case Kind::kIcon:
      return ".ico";
    case Kind::kBitmap:
      break;
  }
  return ".bmp";
}

Picture Parse(const std::string &text) {
  Picture p;
  std::vector<Draft> drafts;
  bool have_kind = false, in_pixels = false;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (in_pixels) {
      if (!line.empty()) {
        drafts.back().rows.push_back(line);
        continue;
      }
      in_pixels = false;
    }
    std::vector<std::string> w = Words(line);
    if (w.empty() || w[0].starts_with("//")) continue;
    if (!have_kind) {
      if (w.size() != 1 || (w[0] != "cursor" && w[0] != "icon" && w[0] != "bitmap"))
        throw Error(number, "the map starts with its kind: cursor, icon or bitmap");
      p.kind = w[0] == "cursor" ? Kind::kCursor : w[0] == "icon" ? Kind::kIcon : Kind::kBitmap;
      have_kind = true;
    } else if (w[0] == "image") {
      drafts.emplace_back();
      ParseImageLine(number, w, drafts.back());
    } else if (drafts.empty()) {
      throw Error(number, "expected 'image W H BITS'");
    } else if (w[0] == "pixels" && w.size() == 1) {
      if (!drafts.back().rows.empty()) throw Error(number, "the image has its pixels already");
      in_pixels = true;
      drafts.back().first_row_line = number + 1;
    } else {
      ParsePaletteLine(number, w, drafts.back());
    }
  }
  if (!have_kind) throw Error(0, "the map is empty");
  Check(p, drafts);
  for (Draft &d : drafts) {
    Layout(p.kind, d);
    p.images.push_back(std::move(d.image));
  }
  return p;
}

std::vector<uint8_t> Write(const Picture &p) {
  namespace res = win16::res;
  std::vector<uint8_t> out;
  if (p.kind == Kind::kBitmap) {
    std::vector<uint8_t> dib;
    WriteDib(p.images.at(0), false, dib);
    const uint32_t rows_at =
        static_cast<uint32_t>(res::kBitmapFileHeaderSize + kInfoHeaderSize + (4u << p.images[0].bits));
    res::Encode(res::BitmapFileHeader{res::kBitmapFileType,
                                      static_cast<uint32_t>(res::kBitmapFileHeaderSize + dib.size()), 0, 0, rows_at},
                out);
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
  }
  // The directory places each image in the file; a cursor's entry holds
  // its hot spot where an icon's holds planes and bit count.
  const bool cursor = p.kind == Kind::kCursor;
  res::ImageFileDirectory dir{0, cursor ? res::kCursorGroup : res::kIconGroup, {}};
  std::vector<std::vector<uint8_t>> images;
  uint32_t offset = static_cast<uint32_t>(res::kImageFileHeaderSize + res::kImageFileEntrySize * p.images.size());
  for (const Image &im : p.images) {
    WriteDib(im, true, images.emplace_back());
    const uint32_t size = static_cast<uint32_t>(images.back().size());
    dir.entries.push_back({static_cast<uint8_t>(im.width), static_cast<uint8_t>(im.height),  // 256 wraps to 0
                           static_cast<uint8_t>(1u << im.bits), 0, static_cast<uint16_t>(cursor ? im.hot_x : 1),
                           static_cast<uint16_t>(cursor ? im.hot_y : im.bits), size, offset});
    offset += size;
  }
  res::Encode(dir, out);
  for (const auto &image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace pixmap
