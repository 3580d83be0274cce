#include "internal.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the 16-bit record layouts assume a little-endian machine");

namespace win16 {

HandleTable::HandleTable() : slots_(65536) {
  // Room for every free handle behind the longest consumed front that Add
  // leaves (32768), so Remove never allocates: freeing cannot fail.
  free_.reserve(65536 + 32768);
  // Values below 32 are never handed out: LoadLibrary and its kin return
  // error codes in that range.
  for (uint32_t h = 32; h <= 0xFFFF; ++h) free_.push_back(static_cast<uint16_t>(h));
}

HANDLE HandleTable::Add(Kind kind, void *object) {
  if (free_head_ == free_.size()) return 0;
  uint16_t h = free_[free_head_++];
  // Compact the consumed front of the queue now and then.
  if (free_head_ > 32768) {
    free_.erase(free_.begin(), free_.begin() + static_cast<std::ptrdiff_t>(free_head_));
    free_head_ = 0;
  }
  slots_[h] = {kind, object};
  return h;
}

void *HandleTable::Get(HANDLE h, Kind kind) const {
  if (h == 0) return nullptr;
  const Slot &s = slots_[h];
  if (s.kind != kind) return nullptr;
  return s.object;
}

Kind HandleTable::KindOf(HANDLE h) const { return h == 0 ? Kind::Free : slots_[h].kind; }

void HandleTable::Remove(HANDLE h) {
  if (h == 0 || slots_[h].kind == Kind::Free) return;
  slots_[h] = {};
  free_.push_back(h);
}

size_t HandleTable::Count(Kind kind) const {
  size_t n = 0;
  for (const Slot &s : slots_)
    if (s.kind == kind) ++n;
  return n;
}

HandleTable &Handles() {
  static HandleTable table;
  return table;
}

int CompareNoCase(const char *a, const char *b) {
  for (;; ++a, ++b) {
    unsigned char ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
    if (ca >= 'a' && ca <= 'z') ca = static_cast<unsigned char>(ca - 32);
    if (cb >= 'a' && cb <= 'z') cb = static_cast<unsigned char>(cb - 32);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

std::string Upper(const char *s) {
  std::string out(s ? s : "");
  for (char &c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

}  // namespace win16
