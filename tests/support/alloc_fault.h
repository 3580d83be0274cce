// Allocation failure on demand, for tests that drive a module's exports while
// memory runs out. Linking the qorva_alloc_fault library replaces the
// program's operator new and delete (every form), so allocations made inside
// the modules, the Windows layer and the standard library all count.
//
//   for (long n = 0;; ++n) {
//     qorva::test::FailAllocationsAfter(n);   // the n+1-th allocation fails
//     INT16 rc = Export(...);
//     bool hit = qorva::test::AllocationFailed();
//     qorva::test::StopFailingAllocations();
//     if (!hit) break;                       // the call ran to its end
//     EXPECT_EQ(rc, kFailure);
//   }
#pragma once

namespace qorva::test {

// From now on, the first `after` allocations succeed and every later one
// fails (throwing std::bad_alloc, or null for the nothrow forms).
void FailAllocationsAfter(long after);
// Every allocation succeeds again.
void StopFailingAllocations();
// Whether an allocation was refused since the last FailAllocationsAfter.
bool AllocationFailed();

// Calls call() with every allocation after the first n failing, for n = 0,
// 1, 2, ... until a call makes all of its allocations, and returns that
// call's result; failed(result) checks each call that met a failure. The
// call should allocate nothing of its own (texts it passes are made before).
template <class Call, class Failed>
auto UntilWhole(Call call, Failed failed) {
  for (long n = 0;; ++n) {
    FailAllocationsAfter(n);
    auto result = call();
    StopFailingAllocations();
    if (!AllocationFailed()) return result;
    failed(result);
  }
}

// Arms FailAllocationsAfter for its scope.
class FailingAllocations {
 public:
  explicit FailingAllocations(long after) { FailAllocationsAfter(after); }
  ~FailingAllocations() { StopFailingAllocations(); }
  FailingAllocations(const FailingAllocations &) = delete;
  FailingAllocations &operator=(const FailingAllocations &) = delete;
};

}  // namespace qorva::test
