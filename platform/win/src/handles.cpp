/*
 * Maps handle values to objects by using the handle itself as an index into one slot vector. Add
 * grows the vector to 65536 slots, then refills slots from a list that Remove threads through them
 * by index. Get matches the stored kind before it gives out a pointer. The two string helpers fold
 * ASCII letters only.
 */
#include "internal.h"

namespace win16 {

namespace {
constexpr size_t kFirstHandle = 32;
constexpr size_t kValues = 0x10000;
}  // namespace

// Room for the handles a fresh state makes (the first task, the desktop, the
// stock objects), so that making one never fails half-way.
HandleTable::HandleTable() {
  slots_.reserve(256);
  // Slots 0 to 31 stay Free, so the first push_back in Add yields handle 32.
  slots_.resize(kFirstHandle);
}

HANDLE HandleTable::Add(Kind kind, void *object) noexcept {
  HANDLE h;
  if (slots_.size() < kValues) {
    try {
      slots_.push_back({});
    } catch (...) {
      return 0;
    }
    h = static_cast<HANDLE>(slots_.size() - 1);
  } else if (free_head_) {
    h = free_head_;
    free_head_ = slots_[h].next_free;
    if (!free_head_) free_tail_ = 0;
  } else {
    return 0;
  }
  slots_[h] = {object, kind, 0};
  ++live_;
  return h;
}

void *HandleTable::Get(HANDLE h, Kind kind) const noexcept {
  if (h == 0 || h >= slots_.size()) return nullptr;
  const Slot &s = slots_[h];
  return s.kind == kind ? s.object : nullptr;
}

Kind HandleTable::KindOf(HANDLE h) const noexcept { return h < slots_.size() ? slots_[h].kind : Kind::Free; }

void HandleTable::Remove(HANDLE h) noexcept {
  // Queueing a Free slot twice would corrupt the released list.
  if (h == 0 || h >= slots_.size() || slots_[h].kind == Kind::Free) return;
  slots_[h] = {};
  if (free_tail_) slots_[free_tail_].next_free = h;
  else free_head_ = h;
  free_tail_ = h;
  --live_;
}

// Folds to upper case, so '_' (95) sorts after 'a' (65 once folded).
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
