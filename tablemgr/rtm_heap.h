// The table manager's own heap. Block cells hold blocks from here; each block
// carries, in a header just before it, the size it was asked for (which is
// what a block cell reports as its value size) and its links in the list of
// live blocks, so that the heap can release what is left when the module is
// unloaded. Like any heap it can only size and release its own blocks.
#ifndef ROWSET16_RTM_HEAP_H
#define ROWSET16_RTM_HEAP_H
#include <qorva/rowset16.h>

class RtmHeap {
 public:
  RtmHeap() = default;
  RtmHeap(const RtmHeap &) = delete;
  RtmHeap &operator=(const RtmHeap &) = delete;
  // Releases every block still live: the heap goes with the module.
  ~RtmHeap();

  // A zero-filled block of size bytes; null when memory is short.
  void *Alloc(WORD size) noexcept;
  // A new block of the same size and bytes; null when memory is short.
  void *Duplicate(const void *block) noexcept;
  // Releases a block of this heap; null is ignored.
  void Release(void *block) noexcept;
  // The size asked for when the block was allocated; 0 for null.
  static WORD SizeOf(const void *block) noexcept;

 private:
  struct alignas(16) Header {
    Header *prev;
    Header *next;
    WORD size;
  };
  static Header *HeaderOf(const void *block) {
    return reinterpret_cast<Header *>(const_cast<char *>(static_cast<const char *>(block))) - 1;
  }
  void *Link(Header *h, WORD size) noexcept;
  Header *live_ = nullptr;
};

#endif
