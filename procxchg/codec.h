// The PTX file's records, field by field in little-endian order. Each layout
// is written down once, as the fields at their offsets, and visited either
// to decode file bytes into a record or to encode a record into file bytes.
// Reference slots are skipped when decoding and left as zeros when encoding.
#pragma once
#include <qorva/pttoqz.h>
#include <win16/bytes.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pttoqz {

constexpr size_t kMagicSize = 7;
constexpr char kMagicWritten[kMagicSize] = {'Q', 'Z', 't', 'o', 'P', 'T', 0};
constexpr char kMagicOther[kMagicSize] = {'P', 'T', 't', 'o', 'Q', 'Z', 0};
constexpr INT16 kHeaderTextFlagRead = 0x5555;

template <class Rec>
struct FileLayout;

// The header: ten reference slots (0 to 39), then these fields.
template <>
struct FileLayout<EXCHANGE_DOC> {
  static constexpr size_t kSize = 70;
  template <class Io, class R>
  static void Fields(const Io &io, R &d) {
    io.I16(40, d.header_text_flag);
    io.Block(42, d.reserved, sizeof d.reserved);
    io.I16(56, d.activity_count);
    io.I16(58, d.arrow_count);
    io.I16(60, d.arrow_assoc_count);
    io.I16(62, d.act_ent_assoc_count);
    io.I16(64, d.act_att_assoc_count);
    io.I16(66, d.entity_count);
    io.I16(68, d.entity_attribute_count);
  }
};

// Slots for the name (0) and the second text (4).
template <>
struct FileLayout<ACT_REC> {
  static constexpr size_t kSize = 15;
  template <class Io, class R>
  static void Fields(const Io &io, R &r) {
    io.I16(8, r.parent);
    io.I16(10, r.name_length);
    io.I16(12, r.second_length);
    io.U8(14, r.flags);
  }
};

template <>
struct FileLayout<ARROW_REC> {
  static constexpr size_t kSize = 13;
  template <class Io, class R>
  static void Fields(const Io &io, R &r) {
    io.I16(8, r.name_length);
    io.I16(10, r.second_length);
    io.U8(12, r.flags);
  }
};

template <>
struct FileLayout<ENT_REC> {
  static constexpr size_t kSize = 25;
  template <class Io, class R>
  static void Fields(const Io &io, R &r) {
    io.I32(8, r.id);
    io.I32(12, r.new_id);
    io.I16(16, r.name_length);
    io.I16(18, r.second_length);
    io.I16(20, r.host_value1);
    io.I16(22, r.host_value2);
    io.U8(24, r.in_use);
  }
};

// Slots for the role name (0), the base name (4) and the third text (8).
template <>
struct FileLayout<EA_REC> {
  static constexpr size_t kSize = 39;
  template <class Io, class R>
  static void Fields(const Io &io, R &r) {
    io.I32(12, r.entity_id);
    io.I32(16, r.attribute_id);
    io.I32(20, r.new_entity_id);
    io.I32(24, r.new_attribute_id);
    io.I16(28, r.base_length);
    io.I16(30, r.role_length);
    io.I16(32, r.third_length);
    io.I16(34, r.entity_index);
    io.I16(36, r.host_value);
    io.U8(38, r.in_use);
  }
};

template <>
struct FileLayout<ARR_ASSOC_REC> {
  static constexpr size_t kSize = 6;
  template <class Io, class R>
  static void Fields(const Io &io, R &r) {
    io.I16(0, r.arrow);
    io.I16(2, r.entity);
    io.I16(4, r.attribute);
  }
};

template <>
struct FileLayout<ACT_ENT_ASSOC_REC> {
  static constexpr size_t kSize = 8;
  template <class Io, class R>
  static void Fields(const Io &io, R &r) {
    io.I16(0, r.arrow);
    io.I16(2, r.activity);
    io.I16(4, r.entity);
    io.U8(6, r.code);
    io.Char(7, r.role);
  }
};

template <>
struct FileLayout<ACT_ATT_ASSOC_REC> {
  static constexpr size_t kSize = 8;
  template <class Io, class R>
  static void Fields(const Io &io, R &r) {
    io.I16(0, r.arrow);
    io.I16(2, r.activity);
    io.I16(4, r.attribute);
    io.U8(6, r.code);
    io.Char(7, r.role);
  }
};

// The bytes of one record in the file.
template <class Rec>
using RecordBytes = uint8_t[FileLayout<Rec>::kSize];

// Fills the record's file fields; its pointers are left alone. False when
// the layout reaches past the record's bytes.
template <class Rec>
bool Decode(const RecordBytes<Rec> &bytes, Rec &r) {
  win16::ByteReader in(bytes, sizeof bytes);
  FileLayout<Rec>::Fields(win16::FieldReader{in}, r);
  return in.ok();
}

// FileLayout<Rec>::kSize bytes, reference slots zero.
template <class Rec>
void Encode(const Rec &r, RecordBytes<Rec> &bytes) {
  std::memset(bytes, 0, sizeof bytes);
  FileLayout<Rec>::Fields(win16::FieldWriter{bytes}, r);
}

}  // namespace pttoqz
