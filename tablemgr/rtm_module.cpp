#include "rtm_module.h"

#include <win16.h>

#include "rtm_heap.h"
#include "rtm_iterator.h"
#include "rtm_table.h"

namespace {

struct RtmModule {
  // Declared in the order they are needed: tables release blocks to the heap.
  RtmHeap heap;
  RtmTableList tables;
  RtmIteratorList iterators;
};

RtmModule &Module() {
  static RtmModule module;
  return module;
}

}  // namespace

RtmHeap &Heap() { return Module().heap; }
RtmTableList &Tables() { return Module().tables; }
RtmIteratorList &Iterators() { return Module().iterators; }

void RtmMessage(const char *text) { MessageBox(0, text, "RTM", MB_OK | MB_ICONEXCLAMATION); }
