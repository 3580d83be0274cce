#include "rtm_heap.h"

#include <cstdlib>
#include <cstring>

RtmHeap::~RtmHeap() {
  while (live_) Release(live_ + 1);
}

void *RtmHeap::Alloc(WORD size) noexcept {
  return Link(static_cast<Header *>(std::calloc(1, sizeof(Header) + size)), size);
}

void *RtmHeap::Duplicate(const void *block) noexcept {
  WORD size = SizeOf(block);
  void *copy = Link(static_cast<Header *>(std::malloc(sizeof(Header) + size)), size);
  if (copy) std::memcpy(copy, block, size);
  return copy;
}

void *RtmHeap::Link(Header *h, WORD size) noexcept {
  if (!h) return nullptr;
  h->prev = nullptr;
  h->size = size;
  h->next = live_;
  if (live_) live_->prev = h;
  live_ = h;
  return h + 1;
}

void RtmHeap::Release(void *block) noexcept {
  if (!block) return;
  Header *h = HeaderOf(block);
  (h->prev ? h->prev->next : live_) = h->next;
  if (h->next) h->next->prev = h->prev;
  std::free(h);
}

WORD RtmHeap::SizeOf(const void *block) noexcept { return block ? HeaderOf(block)->size : 0; }
