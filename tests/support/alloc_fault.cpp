// The replaced operator new and delete of qorva_alloc_fault. Every form is
// defined here, so the toolchain's own (or a sanitizer's) never mixes in.
#include "alloc_fault.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Routes the operator new forms through one countdown so that a chosen allocation can be made to
// fail. Arming sets the budget and clears the flag; each allocation then spends one unit until
// none is left, and refusals raise the flag for the test to read.
std::atomic<long> budget{-1};  // allocations left before they fail; -1: no limit
std::atomic<bool> failed{false};

bool Refuse() {
  long left = budget.load(std::memory_order_relaxed);
  if (left < 0) return false;
  // Zero is never decremented, so refusals continue until the budget is set again. With a budget
  // of 2, calls see 2, 1, 0 and the third is the first refused.
  if (left == 0) {
    failed.store(true, std::memory_order_relaxed);
    return true;
  }
  budget.store(left - 1, std::memory_order_relaxed);
  return false;
}

void *Allocate(std::size_t size, std::size_t align) noexcept {
  if (Refuse()) return nullptr;
  // malloc(0) may return null, which callers would take for a failed allocation.
  if (size == 0) size = 1;
  if (align <= alignof(std::max_align_t)) return std::malloc(size);
  // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 = 128.
  std::size_t rounded = (size + align - 1) / align * align;
  return std::aligned_alloc(align, rounded);
}

void *AllocateOrThrow(std::size_t size, std::size_t align) {
  void *p = Allocate(size, align);
  // Null comes from a refusal or from real exhaustion; only a refusal sets the flag.
  if (!p) throw std::bad_alloc();
  return p;
}

constexpr std::size_t kPlain = alignof(std::max_align_t);

}  // namespace

namespace qorva::test {
void FailAllocationsAfter(long after) {
  failed.store(false);
  // A negative count becomes 0, since storing it would mean no limit.
  budget.store(after < 0 ? 0 : after);
}
// Leaves the flag alone, so UntilWhole can stop first and ask afterwards.
void StopFailingAllocations() { budget.store(-1); }
bool AllocationFailed() { return failed.load(); }
}  // namespace qorva::test

void *operator new(std::size_t n) { return AllocateOrThrow(n, kPlain); }
void *operator new[](std::size_t n) { return AllocateOrThrow(n, kPlain); }
void *operator new(std::size_t n, const std::nothrow_t &) noexcept { return Allocate(n, kPlain); }
void *operator new[](std::size_t n, const std::nothrow_t &) noexcept { return Allocate(n, kPlain); }
void *operator new(std::size_t n, std::align_val_t a) { return AllocateOrThrow(n, static_cast<std::size_t>(a)); }
void *operator new[](std::size_t n, std::align_val_t a) { return AllocateOrThrow(n, static_cast<std::size_t>(a)); }
void *operator new(std::size_t n, std::align_val_t a, const std::nothrow_t &) noexcept {
  return Allocate(n, static_cast<std::size_t>(a));
}
void *operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t &) noexcept {
  return Allocate(n, static_cast<std::size_t>(a));
}

// malloc and aligned_alloc blocks both go back through free, so size and alignment arguments can
// be ignored.
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete(void *p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void *p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void *p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void *p, std::align_val_t, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, std::align_val_t, const std::nothrow_t &) noexcept { std::free(p); }
