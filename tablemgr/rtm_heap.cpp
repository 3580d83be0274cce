#include "rtm_heap.h"

#include <cstdlib>
#include <new>

RtmHeap::~RtmHeap() {
  for (auto &entry : sizes_) std::free(const_cast<void *>(entry.first));
}

void *RtmHeap::Alloc(WORD size) noexcept {
  // A block of 0 bytes is still a distinct live block.
  void *block = std::calloc(size ? size : 1, 1);
  if (!block) return nullptr;
  try {
    sizes_.emplace(block, size);
  } catch (const std::bad_alloc &) {
    std::free(block);
    return nullptr;
  }
  return block;
}

void RtmHeap::Release(void *block) noexcept {
  auto it = sizes_.find(block);
  if (it == sizes_.end()) return;
  sizes_.erase(it);
  std::free(block);
}

WORD RtmHeap::SizeOf(const void *block) const noexcept {
  if (!block) return 0;
  auto it = sizes_.find(block);
  return it == sizes_.end() ? 0 : it->second;
}
