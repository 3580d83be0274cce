// Shared pieces of the xBase fuzz targets: a private scratch directory and a
// code base whose reports are recorded, not shown.
#ifndef XBASE_FUZZ_COMMON_H
#define XBASE_FUZZ_COMMON_H

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "xbase/xbase.h"

namespace xfuzz {

inline const std::string &Dir() {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/xbase-fuzz-XXXXXX";
    const char *p = mkdtemp(tmpl);
    return std::string(p != nullptr ? p : "/tmp");
  }();
  return dir;
}

inline bool Put(const std::string &path, const uint8_t *data, size_t size) {
  FILE *f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

// Hooks that record nothing, so that long runs use no memory.
struct QuietHooks : BasicHooks4 {
  int32_t Report(CODE4 *cb, int32_t code, const char *, const char *) override {
    cb->error_code = code;
    return code;
  }
};

// Reads every field of every record (at most `limit` records).
inline void ReadAll(DATA4 *d, int limit) {
  int32_t n = D4NUM_FIELDS(d);
  for (int rc = D4TOP(d); rc == 0 && limit-- > 0; rc = D4SKIP(d, 1)) {
    for (int32_t j = 1; j <= n; ++j) {
      FIELD4 *f = D4FIELD_J(d, j);
      if (f == nullptr) return;
      (void)F4NAME(f);
      (void)F4TYPE(f);
      (void)F4INT(f);
      (void)F4CHAR(f);
      (void)M4STR(f);
      (void)M4LEN(f);
    }
  }
}

}  // namespace xfuzz

#endif  // XBASE_FUZZ_COMMON_H
