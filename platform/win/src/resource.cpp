// Resources: FindResource over a module's sorted directory, LoadResource
// into global blocks, and LoadString from the string blocks.
#include <algorithm>
#include <cstring>
#include <set>

#include <win16/resource_formats.h>

#include "state.h"

namespace win16 {
namespace {

// A resource name or type: an id, or a name compared upper case.
struct Key {
  bool is_id;
  WORD id;
  const char *name;
};

Key KeyOf(WORD id, const char *name) { return {name == nullptr, id, name}; }

// As a caller gives it: an integer id, "#123" for id 123, or a name.
Key Parse(LPCSTR s) {
  if (IS_INTRESOURCE(s)) return {true, static_cast<WORD>(reinterpret_cast<uintptr_t>(s)), nullptr};
  if (s[0] == '#' && s[1]) {
    DWORD v = 0;
    const char *p = s + 1;
    while (*p >= '0' && *p <= '9' && v <= 0xFFFF) v = v * 10 + static_cast<DWORD>(*p++ - '0');
    if (!*p && v <= 0xFFFF) return {true, static_cast<WORD>(v), nullptr};
  }
  return {false, 0, s};
}

unsigned char Fold(char c) {
  auto u = static_cast<unsigned char>(c);
  return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 32) : u;
}

// The directory's order: ids before names, ids ascending, names as strcmp
// orders them. The names of b are taken upper case.
int Compare(const Key &a, const Key &b) {
  if (a.is_id != b.is_id) return a.is_id ? -1 : 1;
  if (a.is_id) return (a.id > b.id) - (a.id < b.id);
  for (const char *p = a.name, *q = b.name;; ++p, ++q) {
    unsigned char x = static_cast<unsigned char>(*p), y = Fold(*q);
    if (x != y) return x < y ? -1 : 1;
    if (!x) return 0;
  }
}

int Compare(const QorvaResource &r, const Key &type, const Key &name) {
  int c = Compare(KeyOf(r.type_id, r.type_name), type);
  return c ? c : Compare(KeyOf(r.name_id, r.name), name);
}

// The index of the entry in the module's directory, or -1; the directory is
// sorted (SortedDirectory), so a binary search finds it.
long Index(HINSTANCE instance, LPCSTR name, LPCSTR type) {
  DWORD count = 0;
  const QorvaResource *res = ModuleResources(instance, &count);
  if (!res) return -1;
  Key n = Parse(name), t = Parse(type);
  const QorvaResource *end = res + count;
  const QorvaResource *at =
      std::lower_bound(res, end, 0, [&](const QorvaResource &r, int) { return Compare(r, t, n) < 0; });
  return at != end && Compare(*at, t, n) == 0 ? static_cast<long>(at - res) : -1;
}

// What an HRSRC stands for.
struct Found {
  HINSTANCE module;
  const QorvaModuleInfo *info;
  DWORD index;
};

// The entry an HRSRC names, when it is live and belongs to instance.
const QorvaResource *Resolve(HINSTANCE instance, HRSRC h) {
  const Found *f = Handles().As<Found>(h, Kind::Resource);
  if (!f || f->module != instance) return nullptr;
  const Module *m = ModuleOf(f->module);
  if (!m || m->info != f->info || f->index >= m->info->resource_count) return nullptr;
  return &m->info->resources[f->index];
}

// Blocks LoadResource handed out, so FreeResource frees only those.
std::set<HGLOBAL> &Loaded() { return State().loaded_resources; }

bool HasLowerCase(const char *s) {
  for (; s && *s; ++s)
    if (*s >= 'a' && *s <= 'z') return true;
  return false;
}

}  // namespace

bool SortedDirectory(const QorvaResource *res, DWORD count) {
  if (count && !res) return false;
  for (DWORD i = 0; i < count; ++i) {
    const QorvaResource &r = res[i];
    if (HasLowerCase(r.type_name) || HasLowerCase(r.name)) return false;
    if (i && Compare(res[i - 1], KeyOf(r.type_id, r.type_name), KeyOf(r.name_id, r.name)) >= 0) return false;
  }
  return true;
}

const QorvaResource *LookupResource(HINSTANCE instance, LPCSTR name, LPCSTR type) {
  long i = Index(instance, name, type);
  if (i < 0) return nullptr;
  DWORD count = 0;
  return &ModuleResources(instance, &count)[i];
}

HANDLE ResourceHandles::Get(HINSTANCE module, const QorvaResource *resource) const {
  auto it = entries_.find({module, resource});
  if (it == entries_.end()) return 0;
  const Module *m = ModuleOf(module);
  return m && m->info == it->second.info ? it->second.handle : 0;
}

void ResourceHandles::Put(HINSTANCE module, const QorvaResource *resource, HANDLE handle) {
  if (entries_.size() >= next_sweep_) DropFreedModules();
  const Module *m = ModuleOf(module);
  Entry entry{handle, m ? m->info : nullptr};
  auto key = std::make_pair(module, resource);
  auto it = entries_.find(key);
  if (it != entries_.end()) {  // left by a module freed since
    ReleaseOwned(it->second.handle);
    it->second = entry;
  } else {
    entries_.emplace(key, entry);
  }
}

void ResourceHandles::Forget(HANDLE handle) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->second.handle == handle) {
      entries_.erase(it);
      return;
    }
}

void ResourceHandles::DropFreedModules() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    const Module *m = ModuleOf(it->first.first);
    if (m && m->info == it->second.info) {
      ++it;
    } else {
      ReleaseOwned(it->second.handle);
      it = entries_.erase(it);
    }
  }
  next_sweep_ = 2 * entries_.size() + 64;
}

}  // namespace win16

using namespace win16;

extern "C" {

HRSRC WINAPI FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type) {
  return Guarded<HRSRC>(0, [&]() -> HRSRC {
    long i = Index(instance, name, type);
    if (i < 0) return 0;
    DWORD count = 0;
    const QorvaResource *r = &ModuleResources(instance, &count)[i];
    ResourceHandles &known = State().found;
    if (HRSRC h = known.Get(instance, r)) return h;
    HRSRC h = Own(Kind::Resource,
                  std::make_unique<Found>(Found{instance, ModuleOf(instance)->info, static_cast<DWORD>(i)}));
    if (!h) return 0;
    Rollback release([&] { ReleaseOwned(h); });
    known.Put(instance, r, h);
    release.Keep();
    return h;
  });
}

HGLOBAL WINAPI LoadResource(HINSTANCE instance, HRSRC resource) {
  return Guarded<HGLOBAL>(0, [&]() -> HGLOBAL {
    const QorvaResource *r = Resolve(instance, resource);
    if (!r) return 0;
    UINT flags = GMEM_MOVEABLE | GMEM_SHARE | ((r->flags & 0x1000) ? GMEM_DISCARDABLE : 0);
    HGLOBAL h = GlobalFromBytes(flags, r->data, r->size);
    if (!h) return 0;
    Rollback release([&] { GlobalFree(h); });
    Loaded().insert(h);
    release.Keep();
    return h;
  });
}

LPVOID WINAPI LockResource(HGLOBAL loaded) { return GlobalLock(loaded); }

BOOL WINAPI UnlockResource(HGLOBAL loaded) { return GlobalUnlock(loaded); }

// 0 when the block was freed, as on Windows. A loaded resource goes whatever
// its lock count; any other handle is refused.
BOOL WINAPI FreeResource(HGLOBAL loaded) {
  if (!Loaded().erase(loaded)) return TRUE;
  while (GlobalFlags(loaded) & GMEM_LOCKCOUNT) GlobalUnlock(loaded);
  return GlobalFree(loaded) != 0;
}

DWORD WINAPI SizeofResource(HINSTANCE instance, HRSRC resource) {
  const QorvaResource *r = Resolve(instance, resource);
  return r ? r->size : 0;
}

// A block whose bytes end early yields the strings it holds whole.
INT16 WINAPI LoadString(HINSTANCE instance, UINT id, LPSTR buffer, INT16 size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  const QorvaResource *r = LookupResource(instance, MAKEINTRESOURCE(id / res::kStringsPerBlock + 1), RT_STRING);
  if (!r) return 0;
  res::StringBlock block;
  res::Decode(r->data, r->size, block);
  std::string_view s = block.strings[id % res::kStringsPerBlock];
  size_t n = std::min<size_t>(s.size(), static_cast<size_t>(size - 1));
  if (n) std::memcpy(buffer, s.data(), n);
  buffer[n] = 0;
  return static_cast<INT16>(n);
}

}  // extern "C"
