// FindResource by name and LoadString in a directory the size of the
// catalogue's (145 dialogs by id and by name, 1,614 strings in 101 blocks,
// named data), against the same lookups as a plain scan of the directory
// comparing each entry without case, the way a directory in no order must be
// searched. FindResource also looks up the handle it keeps per resource.
#include <benchmark/benchmark.h>
#include <win16.h>
#include <win16/module.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Catalogue {
  std::vector<std::string> names;
  std::vector<QorvaResource> table;
  HINSTANCE module = 0;
  std::vector<BYTE> block;  // sixteen strings of 12 characters

  Catalogue() {
    for (int i = 0; i < 16; ++i) {
      block.push_back(12);
      for (char c : std::string("string text.")) block.push_back(static_cast<BYTE>(c));
    }
    for (int i = 0; i < 60; ++i) names.push_back("DLG" + std::to_string(1000 + i));
    for (int i = 0; i < 40; ++i) names.push_back("DATA" + std::to_string(1000 + i));
    for (WORD id = 100; id < 185; ++id) Add(5, id, nullptr);
    for (int i = 0; i < 60; ++i) Add(5, 0, names[i].c_str());
    for (WORD id = 1; id <= 101; ++id) Add(6, id, nullptr);
    for (int i = 60; i < 100; ++i) Add(10, 0, names[i].c_str());
    static QorvaModuleInfo info = {QORVA_MODULE_MAGIC, QORVA_MODULE_ABI, "CATBENCH", nullptr, 0, nullptr, 0,
                                   nullptr, 0, nullptr, nullptr, 0};
    info.resources = table.data();
    info.resource_count = static_cast<DWORD>(table.size());
    module = Win16RegisterStaticModule(&info);
  }
  void Add(WORD type, WORD id, const char *name) {
    table.push_back({type, nullptr, id, name, block.data(), static_cast<DWORD>(block.size()), 0x1030});
  }
};

Catalogue &Cat() {
  static Catalogue c;
  return c;
}

// The scan a directory in no particular order needs.
const QorvaResource *Scan(WORD type, LPCSTR name) {
  for (const QorvaResource &r : Cat().table) {
    if (r.type_id != type) continue;
    if (IS_INTRESOURCE(name) ? (!r.name && r.name_id == reinterpret_cast<uintptr_t>(name))
                             : (r.name && strcasecmp(r.name, name) == 0))
      return &r;
  }
  return nullptr;
}

void BM_FindDataByName(benchmark::State &state) {
  HINSTANCE m = Cat().module;
  size_t i = 60;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindResource(m, Cat().names[i].c_str(), RT_RCDATA));
    i = i == 99 ? 60 : i + 1;
  }
}
BENCHMARK(BM_FindDataByName);

void BM_ScanDataByName(benchmark::State &state) {
  size_t i = 60;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Scan(10, Cat().names[i].c_str()));
    i = i == 99 ? 60 : i + 1;
  }
}
BENCHMARK(BM_ScanDataByName);

void BM_LoadString(benchmark::State &state) {
  HINSTANCE m = Cat().module;
  char text[64];
  UINT id = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LoadString(m, id, text, sizeof text));
    id = id == 1613 ? 0 : id + 1;
  }
}
BENCHMARK(BM_LoadString);

// LoadString as a scan: the block found by scanning, the string by walking it.
void BM_ScanLoadString(benchmark::State &state) {
  char text[64];
  UINT id = 0;
  for (auto _ : state) {
    const QorvaResource *r = Scan(6, MAKEINTRESOURCE(id / 16 + 1));
    const BYTE *p = r->data;
    for (UINT skip = id % 16; skip > 0; --skip) p += 1 + *p;
    std::memcpy(text, p + 1, *p);
    text[*p] = 0;
    benchmark::DoNotOptimize(text);
    id = id == 1613 ? 0 : id + 1;
  }
}
BENCHMARK(BM_ScanLoadString);

}  // namespace

BENCHMARK_MAIN();
