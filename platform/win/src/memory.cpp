// Global memory: blocks behind 16-bit handles, with lock counts, flags and
// a reverse lookup from any address inside a block to its handle.
#include <cstdlib>
#include <cstring>
#include <map>

#include "internal.h"

namespace win16 {
namespace {

// Largest block the layer hands out; a request above it fails like an
// exhausted global heap.
constexpr DWORD kMaxBlock = 64u * 1024 * 1024;

struct Block {
  BYTE *data = nullptr;
  DWORD size = 0;
  UINT flags = 0;
  unsigned locks = 0;
};

std::map<uintptr_t, HGLOBAL> &ByAddress() {
  static std::map<uintptr_t, HGLOBAL> m;
  return m;
}

Block *Find(HGLOBAL h) { return Handles().As<Block>(h, Kind::Global); }

// Every block owns at least one byte so that each has a distinct address.
BYTE *Allocate(DWORD size, bool zero) {
  size_t n = size ? size : 1;
  return static_cast<BYTE *>(zero ? std::calloc(n, 1) : std::malloc(n));
}

}  // namespace

HGLOBAL GlobalFromBytes(UINT flags, const void *bytes, DWORD size) {
  HGLOBAL h = GlobalAlloc(flags, size);
  if (h && size) std::memcpy(Find(h)->data, bytes, size);
  return h;
}

}  // namespace win16

using namespace win16;

extern "C" {

HGLOBAL WINAPI GlobalAlloc(UINT flags, DWORD bytes) {
  if (bytes > kMaxBlock) return 0;
  auto *b = new Block;
  b->data = Allocate(bytes, flags & GMEM_ZEROINIT);
  if (!b->data) {
    delete b;
    return 0;
  }
  b->size = bytes;
  b->flags = flags & (GMEM_MOVEABLE | GMEM_DISCARDABLE | GMEM_SHARE | GMEM_NOCOMPACT | GMEM_NODISCARD);
  HGLOBAL h = Handles().Add(Kind::Global, b);
  if (!h) {
    std::free(b->data);
    delete b;
    return 0;
  }
  try {
    ByAddress()[reinterpret_cast<uintptr_t>(b->data)] = h;
  } catch (...) {
    // No memory to index the block: it is given back whole.
    Handles().Remove(h);
    std::free(b->data);
    delete b;
    throw;
  }
  return h;
}

HGLOBAL WINAPI GlobalReAlloc(HGLOBAL h, DWORD bytes, UINT flags) {
  Block *b = Find(h);
  if (!b) return 0;
  if (flags & GMEM_MODIFY) {
    b->flags = (b->flags & ~GMEM_DISCARDABLE) | (flags & GMEM_DISCARDABLE);
    if (flags & GMEM_MOVEABLE) b->flags |= GMEM_MOVEABLE;
    return h;
  }
  if (bytes > kMaxBlock) return 0;
  // A fixed or locked block may only move when the caller allows it.
  bool may_move = (b->flags & GMEM_MOVEABLE) ? (b->locks == 0 || (flags & GMEM_MOVEABLE)) : (flags & GMEM_MOVEABLE);
  if (bytes <= b->size) {
    b->size = bytes;
    return h;
  }
  if (!may_move) return 0;
  BYTE *grown = Allocate(bytes, false);
  if (!grown) return 0;
  try {
    ByAddress()[reinterpret_cast<uintptr_t>(grown)] = h;
  } catch (...) {  // out of memory: the block stays as it was
    std::free(grown);
    throw;
  }
  std::memcpy(grown, b->data, b->size);
  if (flags & GMEM_ZEROINIT) std::memset(grown + b->size, 0, bytes - b->size);
  ByAddress().erase(reinterpret_cast<uintptr_t>(b->data));
  std::free(b->data);
  b->data = grown;
  b->size = bytes;
  return h;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL h) {
  Block *b = Find(h);
  if (!b) return h;
  if ((b->flags & GMEM_MOVEABLE) && b->locks > 0) return h;  // a locked block is not freed
  ByAddress().erase(reinterpret_cast<uintptr_t>(b->data));
  std::free(b->data);
  delete b;
  Handles().Remove(h);
  return 0;
}

LPVOID WINAPI GlobalLock(HGLOBAL h) {
  Block *b = Find(h);
  if (!b) return nullptr;
  if ((b->flags & GMEM_MOVEABLE) && b->locks < 0xFF) ++b->locks;
  return b->data;
}

BOOL WINAPI GlobalUnlock(HGLOBAL h) {
  Block *b = Find(h);
  if (!b || !(b->flags & GMEM_MOVEABLE) || b->locks == 0) return 0;
  --b->locks;
  return b->locks != 0;
}

DWORD WINAPI GlobalSize(HGLOBAL h) {
  Block *b = Find(h);
  return b ? b->size : 0;
}

UINT WINAPI GlobalFlags(HGLOBAL h) {
  Block *b = Find(h);
  if (!b) return 0;
  UINT f = static_cast<UINT>(b->locks & GMEM_LOCKCOUNT);
  if (b->flags & GMEM_DISCARDABLE) f |= GMEM_DISCARDABLE;
  if (b->flags & GMEM_SHARE) f |= GMEM_SHARE;
  return f;
}

DWORD WINAPI GlobalHandle(LPCVOID ptr) {
  auto &m = ByAddress();
  auto p = reinterpret_cast<uintptr_t>(ptr);
  auto it = m.upper_bound(p);
  if (it == m.begin()) return 0;
  --it;
  Block *b = Find(it->second);
  if (!b) return 0;
  DWORD extent = b->size ? b->size : 1;
  if (p - it->first >= extent) return 0;
  return it->second;
}

DWORD WINAPI Win16GlobalCount(void) { return static_cast<DWORD>(ByAddress().size()); }

void WINAPI UnlockSegment(UINT) {}
void WINAPI LockSegment(UINT) {}

}  // extern "C"
