// Input: a resource script, then a zero byte, then the bytes of every other
// file the script names (icons, cursors, bitmaps, data, includes). A fault
// must come back as an error, never as a crash or an out-of-bounds read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "rc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string all(reinterpret_cast<const char *>(data), size);
  size_t split = all.find('\0');
  std::string script = all.substr(0, split), file = split == std::string::npos ? "" : all.substr(split + 1);
  qrc::Options options;
  options.read = [&](const std::string &path) -> std::optional<std::string> {
    return path == "/fuzz/main.rc" ? script : file;
  };
  try {
    qrc::Output out = qrc::Compile("/fuzz/main.rc", options);
    qrc::EmitCpp(out, "fuzz", "main.rc");
  } catch (const qrc::Error &) {
  }
  return 0;
}
