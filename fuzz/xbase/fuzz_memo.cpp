// Fuzz target: memo files. The first byte chooses the memo form (dBASE III,
// dBASE IV, FoxPro); the rest is the memo file, read through a fixed table
// whose records point at a spread of blocks.
#include <cstring>
#include <vector>

#include "fuzz_common.h"

namespace {

std::vector<uint8_t> Table(uint8_t version) {
  static const char *const refs[] = {"         1", "         2", "         3", "         8",
                                     "        16", "       100", "4294967295", "  12x     ", "          "};
  const size_t count = sizeof refs / sizeof refs[0];
  std::vector<uint8_t> b(32 + 32 + 1, 0);
  b[0] = version;
  b[4] = static_cast<uint8_t>(count);
  b[8] = static_cast<uint8_t>(b.size());
  b[10] = 11;
  std::memcpy(&b[32], "NOTE", 4);
  b[32 + 11] = 'M';
  b[32 + 16] = 10;
  b[64] = 0x0D;
  for (const char *r : refs) {
    b.push_back(' ');
    b.insert(b.end(), r, r + 10);
  }
  b.push_back(0x1A);
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  static const uint8_t versions[] = {0x83, 0x8B, 0xF5};
  uint8_t version = versions[data[0] % 3];
  const std::string base = xfuzz::Dir() + "/MEMO";
  std::vector<uint8_t> table = Table(version);
  if (!xfuzz::Put(base + ".DBF", table.data(), table.size())) return 0;
  if (!xfuzz::Put(base + (version == 0xF5 ? ".FPT" : ".DBT"), data + 1, size - 1)) return 0;
  xfuzz::QuietHooks hooks;
  CODE4 cb;
  cb.hooks = &hooks;
  D4INIT(&cb);
  if (DATA4 *d = D4OPEN(&cb, (base + ".DBF").c_str())) {
    for (int rc = D4TOP(d); rc >= 0 && rc != r4eof; rc = D4SKIP(d, 1)) {
      E4ERROR_SET(&cb, 0);
      FIELD4 *f = D4FIELD_J(d, 1);
      (void)M4STR(f);
      (void)M4LEN(f);
    }
    E4ERROR_SET(&cb, 0);
    D4CLOSE(d);
  }
  D4INIT_UNDO(&cb);
  return 0;
}
