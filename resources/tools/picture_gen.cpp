// Turns pixel maps into the cursor, icon and bitmap files that APPRES's
// resource script embeds:
//   picture_gen OUT MAP [OUT MAP ...]
// writes each MAP (pixmap.h tells the format) to OUT, whose extension must
// be the one of the map's kind. A fault is reported as MAP:LINE: error: ...
// with status 1, and nothing further is written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pixmap.h"

namespace {

bool Convert(const std::string &out_path, const std::string &map_path) {
  std::ifstream in(map_path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: error: cannot read the map\n", map_path.c_str());
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  pixmap::Picture picture;
  try {
    picture = pixmap::Parse(text.str());
  } catch (const pixmap::Error &e) {
    std::fprintf(stderr, "%s:%d: error: %s\n", map_path.c_str(), e.line(), e.what());
    return false;
  }
  const char *extension = pixmap::Extension(picture.kind);
  if (std::filesystem::path(out_path).extension() != extension) {
    std::fprintf(stderr, "%s: error: the map's kind makes a %s file, not %s\n", map_path.c_str(), extension,
                 out_path.c_str());
    return false;
  }
  std::vector<uint8_t> bytes = pixmap::Write(picture);
  std::ofstream out(out_path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    std::fprintf(stderr, "%s: error: cannot write\n", out_path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: picture_gen OUT MAP [OUT MAP ...]\n");
    return 2;
  }
  for (int i = 1; i + 1 < argc; i += 2)
    if (!Convert(argv[i], argv[i + 1])) return 1;
  return 0;
}
