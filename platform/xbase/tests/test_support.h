// Shared pieces of the xBase library tests: a scratch directory, a code base
// per dialect and the field list used by the round-trip tests.
#ifndef XBASE_TESTS_TEST_SUPPORT_H
#define XBASE_TESTS_TEST_SUPPORT_H

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "xbase/xbase.h"

namespace xtest {

struct DialectCase {
  Dialect4 dialect;
  const char *name;
  uint8_t memo_version;
  const char *memo_ext;
};

inline void PrintTo(const DialectCase &c, std::ostream *os) { *os << c.name; }

inline const std::vector<DialectCase> &Dialects() {
  static const std::vector<DialectCase> all = {
      {Dialect4::FoxPro, "FoxPro", 0xF5, ".FPT"},
      {Dialect4::DBase4, "DBase4", 0x8B, ".DBT"},
      {Dialect4::Clipper, "Clipper", 0x83, ".DBT"},
      {Dialect4::DBase3, "DBase3", 0x83, ".DBT"},
  };
  return all;
}

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/xbase-test-XXXXXX";
    char *p = mkdtemp(tmpl);
    path_ = p != nullptr ? p : "/tmp";
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string &name) const { return path_ + "/" + name; }
  const std::string &Path() const { return path_; }

 private:
  std::string path_;
};

// A code base with recording hooks.
struct Base {
  explicit Base(Dialect4 d) {
    cb.dialect = d;
    cb.hooks = &hooks;
    D4INIT(&cb);
  }
  ~Base() { D4INIT_UNDO(&cb); }
  BasicHooks4 hooks;
  CODE4 cb;
};

// Memo lengths on both sides of the block boundaries of the three memo forms:
// 64-byte FoxPro blocks with an 8-byte header, 512-byte dBASE IV blocks with
// an 8-byte header, 512-byte dBASE III blocks ended by two bytes.
inline const std::vector<size_t> &MemoLengths() {
  static const std::vector<size_t> lengths = {0,   1,   55,  56,   57,   63,   64,   65,  503,
                                              504, 505, 509, 510,  511,  512,  513,  1015, 1016,
                                              1017, 1022, 1023, 1024, 1025, 4000, 70000};
  return lengths;
}

inline std::string MemoText(size_t len, size_t seed) {
  std::string s;
  s.reserve(len);
  for (size_t i = 0; i < len; ++i) {
    if (i % 61 == 60) {
      s += '\n';
    } else {
      s += static_cast<char>('!' + (i * 7 + seed * 13) % 90);
    }
  }
  return s;
}

}  // namespace xtest

#endif  // XBASE_TESTS_TEST_SUPPORT_H
