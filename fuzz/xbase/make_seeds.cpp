// Writes the seed corpora of the xBase fuzz targets: tables, memo files and
// index files made by the library and the test fixture writer.
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "index_fixtures.h"

namespace {

const FIELD4INFO kFields[] = {{"NAME", 'C', 8, 0}, {"QTY", 'N', 5, 0},  {"PRICE", 'N', 8, 2}, {"DAY", 'D', 8, 0},
                              {"OK", 'L', 1, 0},   {"NOTE", 'M', 10, 0}, {nullptr, 0, 0, 0}};

// A small table in the given dialect; returns its data and memo file names.
std::vector<std::string> MakeTable(const std::string &dir, Dialect4 dialect, const char *name) {
  BasicHooks4 hooks;
  CODE4 cb;
  cb.dialect = dialect;
  cb.hooks = &hooks;
  D4INIT(&cb);
  std::string path = dir + "/" + name;
  DATA4 *d = D4CREATE(&cb, path.c_str(), kFields, nullptr);
  if (d == nullptr) return {};
  D4APPEND_START(d, 0);
  const size_t lengths[] = {0, 10, 70, 600};
  for (size_t i = 0; i < 4; ++i) {
    F4ASSIGN(D4FIELD_J(d, 1), ("n" + std::to_string(i)).c_str());
    F4ASSIGN_LONG(D4FIELD_J(d, 2), static_cast<int32_t>(i) * 3);
    F4ASSIGN(D4FIELD_J(d, 3), "1.25");
    F4ASSIGN(D4FIELD_J(d, 4), "20240101");
    F4ASSIGN_CHAR(D4FIELD_J(d, 5), 'T');
    M4ASSIGN(D4FIELD_J(d, 6), std::string(lengths[i], static_cast<char>('a' + i)).c_str());
    D4APPEND(d);
    D4APPEND_START(d, 0);
  }
  D4CLOSE(d);
  D4INIT_UNDO(&cb);
  return {path + ".DBF", path + (dialect == Dialect4::FoxPro ? ".FPT" : ".DBT")};
}

void Save(const std::string &path, uint8_t prefix, bool prefixed, const std::vector<uint8_t> &bytes) {
  size_t skip = prefixed ? 1 : 0;
  std::vector<uint8_t> out(skip + bytes.size(), prefix);
  if (!bytes.empty()) std::memcpy(out.data() + skip, bytes.data(), bytes.size());
  fixture::WriteFile(path, out);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  std::string root = argv[1];
  for (const char *sub : {"", "/data", "/memo", "/index", "/work"}) mkdir((root + sub).c_str(), 0777);
  struct Kind {
    Dialect4 dialect;
    const char *name;
    uint8_t memo_selector;
  };
  const Kind kinds[] = {{Dialect4::FoxPro, "FOX", 2}, {Dialect4::DBase4, "DB4", 1}, {Dialect4::DBase3, "DB3", 0}};
  for (const Kind &k : kinds) {
    auto files = MakeTable(root + "/work", k.dialect, k.name);
    if (files.size() != 2) return 1;
    Save(root + "/data/" + k.name + ".DBF", 0, false, fixture::ReadFile(files[0]));
    Save(root + "/memo/" + k.name, k.memo_selector, true, fixture::ReadFile(files[1]));
  }
  fixture::Tag name{"NAME", "UPPER(NAME)", "", false, false, 10, {{"ADAMS", 3}, {"BAKER", 1}}};
  fixture::Tag city{"CITY", "CITY", "CITY<>' '", true, true, 8, {{"OSLO", 2}}};
  Save(root + "/index/cdx", 0, true, fixture::Cdx({name, city}));
  Save(root + "/index/idx", 0, true, fixture::FoxSingle(name));
  Save(root + "/index/mdx", 1, true, fixture::Mdx({name, city}));
  Save(root + "/index/ntx", 2, true, fixture::Ntx(city));
  Save(root + "/index/ndx", 3, true, fixture::Ndx(name));
  return 0;
}
