// Accelerator tables, loaded once per resource: Windows has no call that
// frees one.
#include <vector>

#include "resource_internal.h"

namespace win16 {
namespace {

struct AccelTable {
  std::vector<Accelerator> entries;
};

void DropTable(HANDLE h) { Owned<AccelTable>::Release(h); }

ResourceHandles &Tables() {
  static auto *tables = new ResourceHandles(DropTable);
  return *tables;
}

constexpr BYTE kLastEntry = 0x80;

}  // namespace

const std::vector<Accelerator> *AcceleratorsOf(HACCEL accel) {
  const AccelTable *table = Handles().As<AccelTable>(accel, Kind::Accel);
  return table ? &table->entries : nullptr;
}

}  // namespace win16

using namespace win16;

extern "C" {

HACCEL WINAPI LoadAccelerators(HINSTANCE instance, LPCSTR name) {
  const QorvaResource *r = LookupResource(instance, name, RT_ACCELERATOR);
  if (!r) return 0;
  if (HACCEL known = Tables().Get(instance, r)) return known;
  auto table = std::make_unique<AccelTable>();
  // Five-byte entries: flags, key, command; the last one flagged 0x80.
  for (DWORD pos = 0; pos + 5 <= r->size; pos += 5) {
    const BYTE *e = r->data + pos;
    table->entries.push_back({e[0], ReadWord(e + 1), ReadWord(e + 3)});
    if (e[0] & kLastEntry) break;
  }
  if (table->entries.empty()) return 0;
  HACCEL h = Owned<AccelTable>::Add(Kind::Accel, std::move(table));
  if (h) Tables().Put(instance, r, h);
  return h;
}

}  // extern "C"
