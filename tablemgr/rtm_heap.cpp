#include "rtm_heap.h"

#include <cstdlib>
#include <cstring>
#include <new>

RtmHeap::~RtmHeap() {
  for (const void *block : live_) std::free(static_cast<Header *>(const_cast<void *>(block)) - 1);
}

void *RtmHeap::Alloc(WORD size) noexcept {
  return Enter(static_cast<Header *>(std::calloc(1, sizeof(Header) + size)), size);
}

void *RtmHeap::Duplicate(const void *block) noexcept {
  WORD size = SizeOf(block);
  void *copy = Enter(static_cast<Header *>(std::malloc(sizeof(Header) + size)), size);
  if (copy && size) std::memcpy(copy, block, size);
  return copy;
}

void *RtmHeap::Enter(Header *h, WORD size) noexcept {
  if (!h) return nullptr;
  h->size = size;
  try {
    live_.insert(h + 1);
  } catch (const std::bad_alloc &) {
    std::free(h);
    return nullptr;
  }
  return h + 1;
}

RtmHeap::Header *RtmHeap::Live(const void *block) const noexcept {
  if (!block || !live_.count(block)) return nullptr;
  return static_cast<Header *>(const_cast<void *>(block)) - 1;
}

void RtmHeap::Release(void *block) noexcept {
  Header *h = Live(block);
  if (!h) return;
  live_.erase(block);
  std::free(h);
}

WORD RtmHeap::SizeOf(const void *block) const noexcept {
  const Header *h = Live(block);
  return h ? h->size : 0;
}
