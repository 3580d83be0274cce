// Little-endian fields of the 16-bit formats (resources, table and exchange
// files): plain getters and putters at a pointer, a reader that never reads
// past the bytes it is given, and a writer that appends. C++ only.
//
// The getters and putters trust the caller with the bounds; anything that
// reads bytes from outside (a file, a resource a caller handed over) goes
// through ByteReader, whose first short read marks it failed and makes every
// later read return zeros, so a parser checks ok() once at the end.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

static_assert(std::endian::native == std::endian::little, "the 16-bit formats are read and written on a little-endian host");

namespace win16 {

inline uint16_t GetU16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t GetU32(const uint8_t *p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline int16_t GetI16(const uint8_t *p) { return static_cast<int16_t>(GetU16(p)); }
inline int32_t GetI32(const uint8_t *p) { return static_cast<int32_t>(GetU32(p)); }

inline void PutU16(uint8_t *p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutU32(uint8_t *p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void PutI16(uint8_t *p, int16_t v) { PutU16(p, static_cast<uint16_t>(v)); }
inline void PutI32(uint8_t *p, int32_t v) { PutU32(p, static_cast<uint32_t>(v)); }

// Reads fields in order from [data, data + size).
class ByteReader {
 public:
  ByteReader(const uint8_t *data, size_t size) : p_(data), n_(data ? size : 0) {}
  ByteReader(const void *data, size_t size) : ByteReader(static_cast<const uint8_t *>(data), size) {}

  bool ok() const { return ok_; }
  size_t pos() const { return pos_; }
  size_t size() const { return n_; }
  size_t remaining() const { return ok_ ? n_ - pos_ : 0; }
  bool at_end() const { return remaining() == 0; }

  uint8_t Peek() { return Need(1) ? p_[pos_] : 0; }
  uint8_t U8() { return Need(1) ? p_[pos_++] : 0; }
  uint16_t U16() { return Take<uint16_t>(2, GetU16); }
  uint32_t U32() { return Take<uint32_t>(4, GetU32); }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  int32_t I32() { return static_cast<int32_t>(U32()); }

  // The next count bytes in place; null (and failed) when fewer are left.
  const uint8_t *Bytes(size_t count) {
    if (!Need(count)) return nullptr;
    const uint8_t *at = p_ + pos_;
    pos_ += count;
    return at;
  }
  bool Skip(size_t count) {
    if (!Need(count)) return false;
    pos_ += count;
    return true;
  }
  // Moves to an absolute offset within the bytes.
  bool Seek(size_t offset) {
    if (!ok_ || offset > n_) return Fail();
    pos_ = offset;
    return true;
  }
  // A zero-terminated text; the terminator is consumed, not returned. Fails
  // when no terminator is left.
  std::string_view CString() {
    if (!ok_) return {};
    // memchr is not given an empty range: its pointer may be null then.
    const void *end = pos_ < n_ ? std::memchr(p_ + pos_, 0, n_ - pos_) : nullptr;
    if (!end) {
      Fail();
      return {};
    }
    size_t len = static_cast<size_t>(static_cast<const uint8_t *>(end) - (p_ + pos_));
    std::string_view s(reinterpret_cast<const char *>(p_ + pos_), len);
    pos_ += len + 1;
    return s;
  }
  // Marks the reader failed (a value the format forbids); returns false.
  bool Fail() {
    ok_ = false;
    return false;
  }

 private:
  bool Need(size_t k) {
    if (ok_ && n_ - pos_ >= k) return true;
    return Fail();
  }
  template <class T>
  T Take(size_t k, T (*get)(const uint8_t *)) {
    if (!Need(k)) return 0;
    T v = get(p_ + pos_);
    pos_ += k;
    return v;
  }
  const uint8_t *p_;
  size_t n_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// Appends fields to a byte vector.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t> &out) : out_(out) {}

  size_t pos() const { return out_.size(); }
  void U8(uint8_t v) { out_.push_back(v); }
  void U16(uint16_t v) { Put(2, v, PutU16); }
  void U32(uint32_t v) { Put(4, v, PutU32); }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void Bytes(const void *data, size_t count) {
    const uint8_t *p = static_cast<const uint8_t *>(data);
    out_.insert(out_.end(), p, p + count);
  }
  // The text and its terminating zero.
  void CString(std::string_view s) {
    Bytes(s.data(), s.size());
    U8(0);
  }
  void Zeros(size_t count) { out_.insert(out_.end(), count, 0); }
  // Zeros up to the next multiple of alignment.
  void PadTo(size_t alignment) { Zeros((alignment - out_.size() % alignment) % alignment); }
  // Overwrites a 16-bit field written earlier (a count known only later).
  void PatchU16(size_t at, uint16_t v) { PutU16(out_.data() + at, v); }
  void PatchU32(size_t at, uint32_t v) { PutU32(out_.data() + at, v); }

 private:
  template <class T>
  void Put(size_t k, T v, void (*put)(uint8_t *, T)) {
    size_t at = out_.size();
    out_.resize(at + k);
    put(out_.data() + at, v);
  }
  std::vector<uint8_t> &out_;
};

}  // namespace win16
