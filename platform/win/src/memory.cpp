// Global memory: blocks behind 16-bit handles, with lock counts, flags and
// a reverse lookup from any address inside a block to its handle.
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "state.h"

namespace win16 {
namespace {

// Largest block the layer hands out; a request above it fails like an
// exhausted global heap.
constexpr DWORD kMaxBlock = 64u * 1024 * 1024;

std::map<uintptr_t, HGLOBAL> &ByAddress() { return State().blocks; }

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
  return Guarded<HGLOBAL>(0, [&]() -> HGLOBAL {
    if (bytes > kMaxBlock) return 0;
    auto b = std::make_unique<Block>();
    b->data = Allocate(bytes, flags & GMEM_ZEROINIT);
    if (!b->data) return 0;
    b->size = bytes;
    b->flags = flags & (GMEM_MOVEABLE | GMEM_DISCARDABLE | GMEM_SHARE | GMEM_NOCOMPACT | GMEM_NODISCARD);
    auto at = ByAddress().emplace(reinterpret_cast<uintptr_t>(b->data), 0).first;
    HGLOBAL h = Handles().Add(Kind::Global, b.get());
    if (!h) {
      ByAddress().erase(at);
      return 0;
    }
    at->second = h;
    b.release();
    return h;
  });
}

HGLOBAL WINAPI GlobalReAlloc(HGLOBAL h, DWORD bytes, UINT flags) {
  return Guarded<HGLOBAL>(0, [&]() -> HGLOBAL {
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
    // The new address is entered before anything changes, so a failure leaves
    // the block as it was.
    Rollback drop([&] { std::free(grown); });
    ByAddress().emplace(reinterpret_cast<uintptr_t>(grown), h);
    drop.Keep();
    std::memcpy(grown, b->data, b->size);
    if (flags & GMEM_ZEROINIT) std::memset(grown + b->size, 0, bytes - b->size);
    ByAddress().erase(reinterpret_cast<uintptr_t>(b->data));
    std::free(b->data);
    b->data = grown;
    b->size = bytes;
    return h;
  });
}

HGLOBAL WINAPI GlobalFree(HGLOBAL h) {
  Block *b = Find(h);
  if (!b) return h;
  if ((b->flags & GMEM_MOVEABLE) && b->locks > 0) return h;  // a locked block is not freed
  ByAddress().erase(reinterpret_cast<uintptr_t>(b->data));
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
