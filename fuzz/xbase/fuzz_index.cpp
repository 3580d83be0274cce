// Fuzz target: index files. The first byte chooses the form (FoxPro CDX,
// dBASE IV MDX, Clipper NTX, dBASE III NDX); the rest is the index file.
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  static const Dialect4 dialects[] = {Dialect4::FoxPro, Dialect4::DBase4, Dialect4::Clipper, Dialect4::DBase3};
  static const char *const names[] = {"/INDEX.CDX", "/INDEX.MDX", "/INDEX.NTX", "/INDEX.NDX"};
  int kind = data[0] % 4;
  std::string path = xfuzz::Dir() + names[kind];
  if (!xfuzz::Put(path, data + 1, size - 1)) return 0;
  xfuzz::QuietHooks hooks;
  CODE4 cb;
  cb.dialect = dialects[kind];
  cb.hooks = &hooks;
  D4INIT(&cb);
  DATA4 *scratch = d4scratch(&cb);
  INDEX4 *ix = nullptr;
  if (kind < 2) {
    ix = I4OPEN(scratch, path.c_str());
  } else if (TAG4 *t = T4OPEN(scratch, nullptr, path.c_str())) {
    ix = t->index;
  }
  if (ix != nullptr) {
    size_t total = 0;
    for (auto *t = static_cast<TAG4 *>(L4NEXT(&ix->tags, nullptr)); t != nullptr;
         t = static_cast<TAG4 *>(L4NEXT(&ix->tags, t)))
      total += std::string(t->alias).size() + std::string(t->expr).size() + (t->filter ? 1 : 0);
    (void)total;
    I4CLOSE(ix);
  }
  d4scratchFree(scratch);
  D4INIT_UNDO(&cb);
  return 0;
}
