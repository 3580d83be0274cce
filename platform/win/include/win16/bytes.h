// Little-endian fields of the 16-bit formats (resources, table and exchange
// files): plain getters and putters at a pointer, a reader that never reads
// past the bytes it is given, and a writer that appends. C++ only.
//
// The getters and putters trust the caller with the bounds; anything that
// reads bytes from outside (a file, a resource a caller handed over) goes
// through ByteReader, whose first short read marks it failed and makes every
// later read return zeros, so a parser checks ok() once at the end.
#pragma once
#include <win16/le.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

static_assert(std::endian::native == std::endian::little, "the 16-bit formats are read and written on a little-endian host");

namespace win16 {

inline uint16_t GetU16(const uint8_t *p) { return win16_le16(p); }
inline uint32_t GetU32(const uint8_t *p) { return win16_le32(p); }
inline int16_t GetI16(const uint8_t *p) { return static_cast<int16_t>(GetU16(p)); }
inline int32_t GetI32(const uint8_t *p) { return static_cast<int32_t>(GetU32(p)); }

inline void PutU16(uint8_t *p, uint16_t v) { win16_put_le16(p, v); }
inline void PutU32(uint8_t *p, uint32_t v) { win16_put_le32(p, v); }
inline void PutI16(uint8_t *p, int16_t v) { PutU16(p, static_cast<uint16_t>(v)); }
inline void PutI32(uint8_t *p, int32_t v) { PutU32(p, static_cast<uint32_t>(v)); }

// Big-endian fields, which a few formats (FoxPro memo files and index nodes)
// mix into their little-endian headers.
inline uint16_t GetBe16(const uint8_t *p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
inline uint32_t GetBe32(const uint8_t *p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) | (static_cast<uint32_t>(p[2]) << 8) |
         static_cast<uint32_t>(p[3]);
}
inline void PutBe16(uint8_t *p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v >> 8);
  p[1] = static_cast<uint8_t>(v);
}
inline void PutBe32(uint8_t *p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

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

// A record laid out as fields at fixed offsets is written down once, as a
// function that names each field to a visitor:
//
//   template <class Io, class R>
//   static void Fields(const Io &io, R &h) { io.U8(0, h.version); io.U32(4, h.count); }
//
// and visited by FieldReader to decode bytes into the record or by
// FieldWriter to encode the record into bytes. Bytes no field names are
// skipped when reading and left as they are when writing.

// Reads each field at its offset through a bounds-checked reader; a field
// past the end reads as zero and fails the reader.
struct FieldReader {
  ByteReader &in;
  void U8(size_t at, uint8_t &v) const { v = in.Seek(at) ? in.U8() : 0; }
  void U16(size_t at, uint16_t &v) const { v = in.Seek(at) ? in.U16() : 0; }
  void U32(size_t at, uint32_t &v) const { v = in.Seek(at) ? in.U32() : 0; }
  void I16(size_t at, int16_t &v) const { v = in.Seek(at) ? in.I16() : 0; }
  void I32(size_t at, int32_t &v) const { v = in.Seek(at) ? in.I32() : 0; }
  void Be16(size_t at, uint16_t &v) const {
    const uint8_t *p = Take(at, 2);
    v = p ? GetBe16(p) : 0;
  }
  void Be32(size_t at, uint32_t &v) const {
    const uint8_t *p = Take(at, 4);
    v = p ? GetBe32(p) : 0;
  }
  void Char(size_t at, char &v) const { v = static_cast<char>(in.Seek(at) ? in.U8() : 0); }
  void Block(size_t at, uint8_t *v, size_t n) const {
    if (const uint8_t *p = Take(at, n)) std::memcpy(v, p, n);
  }
  // A text of at most n bytes, ended by a zero byte or by the field's end.
  void Text(size_t at, std::string &v, size_t n) const {
    v.clear();
    const uint8_t *p = Take(at, n);
    if (!p) return;
    const void *end = std::memchr(p, 0, n);
    v.assign(reinterpret_cast<const char *>(p), end ? static_cast<size_t>(static_cast<const uint8_t *>(end) - p) : n);
  }

 private:
  const uint8_t *Take(size_t at, size_t n) const { return in.Seek(at) ? in.Bytes(n) : nullptr; }
};

// Writes each field at its offset into a buffer that holds the record.
struct FieldWriter {
  uint8_t *b;
  void U8(size_t at, uint8_t v) const { b[at] = v; }
  void U16(size_t at, uint16_t v) const { PutU16(b + at, v); }
  void U32(size_t at, uint32_t v) const { PutU32(b + at, v); }
  void I16(size_t at, int16_t v) const { PutI16(b + at, v); }
  void I32(size_t at, int32_t v) const { PutI32(b + at, v); }
  void Be16(size_t at, uint16_t v) const { PutBe16(b + at, v); }
  void Be32(size_t at, uint32_t v) const { PutBe32(b + at, v); }
  void Char(size_t at, char v) const { b[at] = static_cast<uint8_t>(v); }
  void Block(size_t at, const uint8_t *v, size_t n) const { std::memcpy(b + at, v, n); }
  // The text cut to n bytes; the rest of the field is left as it is.
  void Text(size_t at, const std::string &v, size_t n) const { std::memcpy(b + at, v.data(), v.size() < n ? v.size() : n); }
};

}  // namespace win16
