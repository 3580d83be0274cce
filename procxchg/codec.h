// The PTX file's records, field by field in little-endian order. Reference
// slots are ignored when read and written as zeros.
#pragma once
#include <qorva/pttoqz.h>

#include <cstddef>
#include <cstdint>

namespace pttoqz {

constexpr size_t kMagicSize = 7;
constexpr char kMagicWritten[kMagicSize] = {'Q', 'Z', 't', 'o', 'P', 'T', 0};
constexpr char kMagicOther[kMagicSize] = {'P', 'T', 't', 'o', 'Q', 'Z', 0};
constexpr size_t kHeaderSize = 70;
constexpr size_t kActivitySize = 15;
constexpr size_t kArrowSize = 13;
constexpr size_t kEntitySize = 25;
constexpr size_t kEntityAttributeSize = 39;
constexpr size_t kArrowAssocSize = 6;
constexpr size_t kActEntAssocSize = 8;
constexpr size_t kActAttAssocSize = 8;
constexpr INT16 kHeaderTextFlagRead = 0x5555;

inline int16_t GetI16(const uint8_t *p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }
inline int32_t GetI32(const uint8_t *p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}
inline void PutI16(uint8_t *p, int16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
}
inline void PutI32(uint8_t *p, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

// The header fields that the file carries besides its reference slots.
void DecodeHeader(const uint8_t *b, EXCHANGE_DOC &doc);
void EncodeHeader(const EXCHANGE_DOC &doc, uint8_t *b);

// Texts are left alone by the decoders; the encoders write zero slots.
void DecodeActivity(const uint8_t *b, ACT_REC &r);
void EncodeActivity(const ACT_REC &r, uint8_t *b);
void DecodeArrow(const uint8_t *b, ARROW_REC &r);
void EncodeArrow(const ARROW_REC &r, uint8_t *b);
void DecodeEntity(const uint8_t *b, ENT_REC &r);
void EncodeEntity(const ENT_REC &r, uint8_t *b);
void DecodeEntityAttribute(const uint8_t *b, EA_REC &r);
void EncodeEntityAttribute(const EA_REC &r, uint8_t *b);
void DecodeArrowAssoc(const uint8_t *b, ARR_ASSOC_REC &r);
void EncodeArrowAssoc(const ARR_ASSOC_REC &r, uint8_t *b);
void DecodeActEntAssoc(const uint8_t *b, ACT_ENT_ASSOC_REC &r);
void EncodeActEntAssoc(const ACT_ENT_ASSOC_REC &r, uint8_t *b);
void DecodeActAttAssoc(const uint8_t *b, ACT_ATT_ASSOC_REC &r);
void EncodeActAttAssoc(const ACT_ATT_ASSOC_REC &r, uint8_t *b);

}  // namespace pttoqz
