// Fuzz target: data files, opened without their memo files.
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string path = xfuzz::Dir() + "/DATA.DBF";
  if (!xfuzz::Put(path, data, size)) return 0;
  xfuzz::QuietHooks hooks;
  hooks.open_memo = false;
  CODE4 cb;
  cb.hooks = &hooks;
  D4INIT(&cb);
  if (DATA4 *d = D4OPEN(&cb, path.c_str())) {
    xfuzz::ReadAll(d, 2000);
    D4CLOSE(d);
  }
  D4INIT_UNDO(&cb);
  return 0;
}
