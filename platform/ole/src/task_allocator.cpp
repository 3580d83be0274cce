// The task allocator: one IMalloc for the process, whose blocks it tracks so
// that it can tell its own from any other pointer (DidAlloc), frees only its
// own, and reports how many are live.
#include <ole2/testing.h>
#include <win16/guard.h>

#include <unordered_set>

#include "internal.h"

namespace ole2 {
namespace {

std::unordered_set<void *> &LiveBlocks() {
  static std::unordered_set<void *> blocks;
  return blocks;
}

HRESULT STDMETHODCALLTYPE QueryInterface(void *self, REFIID iid, void **out) {
  return win16::Guarded(E_NOINTERFACE, [&] { return QueryUnknownOnly(self, iid, out); });
}

// The allocator lives as long as the process: references are not counted.
ULONG STDMETHODCALLTYPE AddRef(void *) {
  return win16::Guarded(ULONG{1}, [] { return ULONG{1}; });
}
ULONG STDMETHODCALLTYPE Release(void *) {
  return win16::Guarded(ULONG{1}, [] { return ULONG{1}; });
}

void *STDMETHODCALLTYPE Alloc(void *, ULONG bytes) {
  return win16::Guarded(static_cast<void *>(nullptr), [&] { return TaskBlock(bytes); });
}
void STDMETHODCALLTYPE Free(void *, void *block) {
  win16::Guarded([&] { FreeTaskBlock(block); });
}

INT16 STDMETHODCALLTYPE DidAlloc(void *, void *block) {
  return win16::Guarded(INT16{0}, [&] {
    if (!block) return INT16{-1};
    return static_cast<INT16>(LiveBlocks().count(block) ? 1 : 0);
  });
}

const IMallocVtbl kTable = {QueryInterface, AddRef, Release, Alloc, UnusedSlot, Free, UnusedSlot, DidAlloc, UnusedSlot};
IMalloc task_allocator = {&kTable};

}  // namespace

void *TaskBlock(ULONG bytes) noexcept {
  void *block = ::operator new(bytes ? bytes : 1, std::nothrow);
  if (!block) return nullptr;
  try {
    LiveBlocks().insert(block);
  } catch (...) {
    ::operator delete(block);
    return nullptr;
  }
  return block;
}

void FreeTaskBlock(void *block) noexcept {
  if (block && LiveBlocks().erase(block)) ::operator delete(block);
}

}  // namespace ole2

extern "C" {

HRESULT WINAPI CoGetMalloc(DWORD context, IMalloc **malloc) {
  return win16::Guarded(E_INVALIDARG, [&] {
    if (!malloc) return E_INVALIDARG;
    if (context != MEMCTX_TASK) {
      *malloc = nullptr;
      return E_INVALIDARG;
    }
    *malloc = &ole2::task_allocator;
    return S_OK;
  });
}

DWORD WINAPI Ole2TaskBlockCount(void) {
  return win16::Guarded(DWORD{0}, [] { return static_cast<DWORD>(ole2::LiveBlocks().size()); });
}

}  // extern "C"
