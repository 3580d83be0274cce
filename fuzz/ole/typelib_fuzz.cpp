// Reads the input as a type library file, both from the bytes and through
// LoadTypeLib from a file. An accepted library must encode back to the same
// bytes, and every interface it describes must give type information that
// finds each of its methods by name.
#include <ole2/testing.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "typelib_format.h"

namespace {

// One scratch file for the whole run (libFuzzer ends without running
// destructors of statics, so it is removed at exit).
const std::string &ScratchPath() {
  static const std::string path = [] {
    char pattern[] = "/tmp/typelib_fuzz.XXXXXX";
    int fd = mkstemp(pattern);
    if (fd >= 0) close(fd);
    std::string made = pattern;
    static std::string removed_at_exit;
    removed_at_exit = made;
    std::atexit([] { std::remove(removed_at_exit.c_str()); });
    return made;
  }();
  return path;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  ole2::LibraryDesc lib;
  HRESULT decoded = ole2::Decode(data, size, lib);
  if (decoded == S_OK) Check(ole2::Encode(lib) == std::vector<uint8_t>(data, data + size));

  if (std::FILE *f = std::fopen(ScratchPath().c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  ITypeLib *loaded = nullptr;
  HRESULT status = LoadTypeLib(ScratchPath().c_str(), &loaded);
  Check(status == decoded);
  if (!loaded) return 0;
  for (const ole2::InterfaceDesc &itf : lib.interfaces) {
    ITypeInfo *info = nullptr;
    Check(loaded->lpVtbl->GetTypeInfoOfGuid(loaded, &itf.iid, &info) == S_OK);
    for (const ole2::MethodDesc &m : itf.methods) {
      LPOLESTR name = const_cast<LPOLESTR>(m.name.c_str());
      MEMBERID id = DISPID_UNKNOWN;
      Check(info->lpVtbl->GetIDsOfNames(info, &name, 1, &id) == S_OK && id == m.memid);
    }
    info->lpVtbl->Release(info);
  }
  loaded->lpVtbl->Release(loaded);
  Check(Ole2TaskBlockCount() == 0);
  return 0;
}
