// The table manager's own heap. Block cells hold blocks from here; each block
// carries, in a header just before it, the size it was asked for (which is
// what a block cell reports as its value size). The heap keeps the set of its
// live blocks, so a pointer it did not hand out, or one already released, is
// never read or released: it has size 0 and releasing it does nothing. What
// is still live when the module is unloaded goes with the heap.
#ifndef ROWSET16_RTM_HEAP_H
#define ROWSET16_RTM_HEAP_H
#include <qorva/rowset16.h>

#include <unordered_set>

class RtmHeap {
 public:
  RtmHeap() = default;
  RtmHeap(const RtmHeap &) = delete;
  RtmHeap &operator=(const RtmHeap &) = delete;
  ~RtmHeap();

  // A zero-filled block of size bytes; null when memory is short.
  void *Alloc(WORD size) noexcept;
  // A new block of the same size and bytes; null when memory is short.
  void *Duplicate(const void *block) noexcept;
  // Releases a live block of this heap; anything else is ignored.
  void Release(void *block) noexcept;
  // The size asked for when the block was allocated; 0 for a pointer that
  // is not a live block of this heap.
  WORD SizeOf(const void *block) const noexcept;

 private:
  struct alignas(16) Header {
    WORD size;
  };
  // The live block's header; null for anything else.
  Header *Live(const void *block) const noexcept;
  // Enters a block just allocated; null (and the block released) when the
  // set cannot take it.
  void *Enter(Header *h, WORD size) noexcept;
  std::unordered_set<const void *> live_;
};

#endif
