// The table manager's own heap. Block cells hold blocks from here; the heap
// records the size each block was asked for, which is what a block cell
// reports as its value size, and it knows which pointers are its live blocks,
// so a pointer it did not hand out has size 0 and is never released.
#ifndef ROWSET16_RTM_HEAP_H
#define ROWSET16_RTM_HEAP_H
#include <qorva/rowset16.h>

#include <unordered_map>

class RtmHeap {
 public:
  RtmHeap() = default;
  RtmHeap(const RtmHeap &) = delete;
  RtmHeap &operator=(const RtmHeap &) = delete;
  // Releases every block still live: the heap goes with the module.
  ~RtmHeap();

  // A zero-filled block of size bytes; null when memory is short.
  void *Alloc(WORD size) noexcept;
  // Releases a live block; anything else (null included) is ignored.
  void Release(void *block) noexcept;
  // The size asked for when the block was allocated; 0 for anything that is
  // not a live block of this heap.
  WORD SizeOf(const void *block) const noexcept;

 private:
  std::unordered_map<const void *, WORD> sizes_;
};

#endif
