// Checks one built module against the record qorva-modtool wrote from its
// .def file:
//   qorva_contract_test --module NAME --lib libNAME.so [--version-export NAME --version N]
// The module loads by name; every export of the record binds by name and by
// ordinal to one address; the library's dynamic symbols are exactly those
// exports and qorva_module_info.
#include <elf.h>
#include <win16.h>
#include <win16/module.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

int failures = 0;

void Fail(const std::string &what) {
  std::printf("FAIL: %s\n", what.c_str());
  ++failures;
}

// Defined global and weak symbols of an ELF64 shared library's .dynsym.
std::set<std::string> DynamicSymbols(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::set<std::string> out;
  if (f.size() < sizeof(Elf64_Ehdr)) return out;
  Elf64_Ehdr eh;
  std::memcpy(&eh, f.data(), sizeof eh);
  if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64) return out;
  auto section = [&](size_t i) {
    Elf64_Shdr sh{};
    size_t off = eh.e_shoff + i * eh.e_shentsize;
    if (off + sizeof sh <= f.size()) std::memcpy(&sh, f.data() + off, sizeof sh);
    return sh;
  };
  for (size_t i = 0; i < eh.e_shnum; ++i) {
    Elf64_Shdr sh = section(i);
    if (sh.sh_type != SHT_DYNSYM) continue;
    Elf64_Shdr strtab = section(sh.sh_link);
    for (size_t off = sh.sh_offset; off + sizeof(Elf64_Sym) <= sh.sh_offset + sh.sh_size && off + sizeof(Elf64_Sym) <= f.size();
         off += sizeof(Elf64_Sym)) {
      Elf64_Sym s;
      std::memcpy(&s, f.data() + off, sizeof s);
      int bind = ELF64_ST_BIND(s.st_info);
      if (s.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK)) continue;
      size_t name = strtab.sh_offset + s.st_name;
      if (name < f.size()) out.insert(std::string(f.data() + name));
    }
  }
  return out;
}

// Version exports return 224 as a 16-bit or a 32-bit value; on x86-64 both
// leave it in the low word of the result register, which is all this reads.
#if defined(__clang__)
__attribute__((no_sanitize("function")))
#endif
INT16 CallVersion(FARPROC f) {
  return reinterpret_cast<INT16 (*)()>(f)();
}

}  // namespace

int main(int argc, char **argv) {
  std::string module, lib, version_export;
  long version = -1;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i], v = argv[i + 1];
    if (k == "--module") module = v;
    else if (k == "--lib") lib = v;
    else if (k == "--version-export") version_export = v;
    else if (k == "--version") version = std::stol(v);
  }
  HINSTANCE h = LoadLibrary(module.c_str());
  if (h < 32) {
    Fail("LoadLibrary(" + module + ") returned " + std::to_string(h));
    std::printf("0 passed, %d failed\n", failures);
    return 1;
  }
  if (GetModuleHandle(module.c_str()) != h) Fail("GetModuleHandle does not find the loaded module");
  const QorvaModuleInfo *info = Win16GetModuleInfo(h);
  if (!info || info->module_name != module) Fail("the module record does not name " + module);
  std::vector<QorvaOrdinal> exports;
  if (info) exports.assign(info->ordinals, info->ordinals + info->ordinal_count);
  if (exports.empty()) Fail("the module record lists no exports");
  std::set<std::string> expected{"qorva_module_info"};
  for (const QorvaOrdinal &e : exports) {
    std::string name = e.name;
    FARPROC by_name = GetProcAddress(h, e.name);
    FARPROC by_ordinal = GetProcAddress(h, MAKEINTRESOURCE(e.ordinal));
    if (!by_name) Fail(name + ": not bound by name");
    if (by_name != by_ordinal) Fail(name + ": ordinal " + std::to_string(e.ordinal) + " binds another address");
    expected.insert(name);
  }
  std::set<std::string> actual = DynamicSymbols(lib);
  for (auto &s : expected)
    if (!actual.count(s)) Fail("dynamic symbol missing: " + s);
  for (auto &s : actual)
    if (!expected.count(s)) Fail("dynamic symbol not an export of the .def: " + s);
  if (!version_export.empty()) {
    FARPROC fn = GetProcAddress(h, version_export.c_str());
    if (!fn) Fail("version export missing: " + version_export);
    else if (CallVersion(fn) != version) Fail(version_export + " returned " + std::to_string(CallVersion(fn)));
  }
  FreeLibrary(h);
  if (GetModuleHandle(module.c_str()) != 0) Fail("module still loaded after FreeLibrary");
  int checks = static_cast<int>(exports.size()) + 2;
  std::printf("%s: %zu exports checked\n", module.c_str(), exports.size());
  std::printf("%d passed, %d failed\n", failures ? 0 : checks, failures);
  return failures ? 1 : 0;
}
