// Resources: FindResource over a module's sorted directory, LoadResource
// into global blocks, and LoadString from the string blocks.
#include <algorithm>
#include <cstring>
#include <set>

#include "resource_internal.h"

namespace win16 {
namespace {

// A resource name or type as a caller gives it.
struct Wanted {
  bool is_id;
  WORD id;
  const char *name;
};

Wanted Parse(LPCSTR s) {
  if (IS_INTRESOURCE(s)) return {true, static_cast<WORD>(reinterpret_cast<uintptr_t>(s)), nullptr};
  if (s[0] == '#' && s[1]) {
    DWORD v = 0;
    const char *p = s + 1;
    while (*p >= '0' && *p <= '9' && v <= 0xFFFF) v = v * 10 + static_cast<DWORD>(*p++ - '0');
    if (!*p && v <= 0xFFFF) return {true, static_cast<WORD>(v), nullptr};
  }
  return {false, 0, s};
}

bool Matches(WORD id, const char *name, const Wanted &w) {
  if (w.is_id) return !name && id == w.id;
  return name && CompareNoCase(name, w.name) == 0;
}

// The index of the entry in the module's directory, or -1.
long Index(HINSTANCE instance, LPCSTR name, LPCSTR type) {
  DWORD count = 0;
  const QorvaResource *res = ModuleResources(instance, &count);
  if (!res) return -1;
  Wanted n = Parse(name), t = Parse(type);
  for (DWORD i = 0; i < count; ++i)
    if (Matches(res[i].type_id, res[i].type_name, t) && Matches(res[i].name_id, res[i].name, n))
      return static_cast<long>(i);
  return -1;
}

// What an HRSRC stands for.
struct Found {
  HINSTANCE module;
  const QorvaModuleInfo *info;
  DWORD index;
};

void DropFound(HANDLE h) { Owned<Found>::Release(h); }

ResourceHandles &KnownResources() {
  static auto *cache = new ResourceHandles(DropFound);
  return *cache;
}

// The entry an HRSRC names, when it is live and belongs to instance.
const QorvaResource *Resolve(HINSTANCE instance, HRSRC h) {
  const Found *f = Handles().As<Found>(h, Kind::Resource);
  if (!f || f->module != instance) return nullptr;
  const Module *m = ModuleOf(f->module);
  if (!m || m->info != f->info || f->index >= m->info->resource_count) return nullptr;
  return &m->info->resources[f->index];
}

// Blocks LoadResource handed out, so FreeResource frees only those.
std::set<HGLOBAL> &Loaded() {
  static auto *loaded = new std::set<HGLOBAL>;
  return *loaded;
}

}  // namespace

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
  auto key = std::make_pair(module, resource);
  auto it = entries_.find(key);
  if (it != entries_.end()) {  // left by a module freed since
    drop_(it->second.handle);
    entries_.erase(it);
  }
  const Module *m = ModuleOf(module);
  entries_[key] = {handle, m ? m->info : nullptr};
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
      drop_(it->second.handle);
      it = entries_.erase(it);
    }
  }
  next_sweep_ = 2 * entries_.size() + 64;
}

}  // namespace win16

using namespace win16;

extern "C" {

HRSRC WINAPI FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type) {
  long i = Index(instance, name, type);
  if (i < 0) return 0;
  DWORD count = 0;
  const QorvaResource *r = &ModuleResources(instance, &count)[i];
  if (HRSRC known = KnownResources().Get(instance, r)) return known;
  HRSRC h = Owned<Found>::Add(Kind::Resource,
                               std::make_unique<Found>(Found{instance, ModuleOf(instance)->info, static_cast<DWORD>(i)}));
  if (h) KnownResources().Put(instance, r, h);
  return h;
}

HGLOBAL WINAPI LoadResource(HINSTANCE instance, HRSRC resource) {
  const QorvaResource *r = Resolve(instance, resource);
  if (!r) return 0;
  UINT flags = GMEM_MOVEABLE | GMEM_SHARE | ((r->flags & 0x1000) ? GMEM_DISCARDABLE : 0);
  HGLOBAL h = GlobalFromBytes(flags, r->data, r->size);
  if (!h) return 0;
  try {
    Loaded().insert(h);
  } catch (...) {
    GlobalFree(h);  // no memory to record it: given back
    throw;
  }
  return h;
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

// Strings live in blocks of sixteen: block id / 16 + 1 holds id, each string
// a length byte and its characters.
INT16 WINAPI LoadString(HINSTANCE instance, UINT id, LPSTR buffer, INT16 size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  const QorvaResource *r = LookupResource(instance, MAKEINTRESOURCE(id / 16 + 1), RT_STRING);
  if (!r) return 0;
  DWORD pos = 0;
  for (UINT skip = id % 16; skip > 0; --skip) {
    if (pos >= r->size) return 0;
    pos += 1u + r->data[pos];
  }
  if (pos >= r->size) return 0;
  DWORD length = std::min<DWORD>(r->data[pos], r->size - pos - 1);
  DWORD n = std::min<DWORD>(length, static_cast<DWORD>(size - 1));
  std::memcpy(buffer, r->data + pos + 1, n);
  buffer[n] = 0;
  return static_cast<INT16>(n);
}

}  // extern "C"
