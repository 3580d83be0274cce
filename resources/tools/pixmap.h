// Pictures kept as text pixel maps, and the 16-bit files made from them: the
// cursor (.cur), icon (.ico) and bitmap (.bmp) files that the resource
// compiler embeds, each image an uncompressed device-independent bitmap.
//
// A map file (lines starting with "//" outside a pixel block are comments):
//
//   cursor | icon | bitmap                 the kind, first
//   image W H BITS [hotspot X Y] [scale N] [ground C]
//   C RRGGBB                               a colour, palette index in order
//   C screen                               icons and cursors: the screen
//                                          shows through (mask set, colour 0)
//   pixels                                 then one row per line, one
//   ...                                    character per pixel, up to an
//                                          empty line or the end
//
// BITS is 1 or 4. A cursor has one image with its hot spot, an icon one or
// more images, a bitmap one. Each row character stands for scale by scale
// pixels. With ground, the rows may cover only the upper-left part of the
// image and C fills the rest; without it they cover the image exactly.
// Where the screen shows through, the colour index is 0, so that colour must
// be black for the screen to stay unchanged there.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace pixmap {

enum class Kind { kCursor, kIcon, kBitmap };

struct Colour {
  uint8_t red = 0, green = 0, blue = 0;
};

struct Image {
  int width = 0, height = 0, bits = 0;
  int hot_x = 0, hot_y = 0;     // cursors
  std::vector<Colour> palette;  // at most 1 << bits
  // Row by row from the top: a palette index per pixel, and whether the
  // screen shows through there.
  std::vector<uint8_t> index;
  std::vector<bool> screen;
};

struct Picture {
  Kind kind = Kind::kBitmap;
  std::vector<Image> images;
};

// A fault in a map, with the line it was found on (0: the file as a whole).
class Error : public std::runtime_error {
 public:
  Error(int line, const std::string &what) : std::runtime_error(what), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Reads a map; throws Error for anything it does not hold to.
Picture Parse(const std::string &text);

// The file's bytes: a cursor or icon file for those kinds (directory, then
// each image with its colour bits and mask), a bitmap file otherwise.
std::vector<uint8_t> Write(const Picture &picture);

// The file name extension for the kind: ".cur", ".ico" or ".bmp".
const char *Extension(Kind kind);

}  // namespace pixmap
