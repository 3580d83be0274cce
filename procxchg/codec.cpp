#include "codec.h"

#include <cstring>

namespace pttoqz {

void DecodeHeader(const uint8_t *b, EXCHANGE_DOC &doc) {
  doc.header_text_flag = GetI16(b + 40);
  std::memcpy(doc.reserved, b + 42, sizeof doc.reserved);
  doc.activity_count = GetI16(b + 56);
  doc.arrow_count = GetI16(b + 58);
  doc.arrow_assoc_count = GetI16(b + 60);
  doc.act_ent_assoc_count = GetI16(b + 62);
  doc.act_att_assoc_count = GetI16(b + 64);
  doc.entity_count = GetI16(b + 66);
  doc.entity_attribute_count = GetI16(b + 68);
}

void EncodeHeader(const EXCHANGE_DOC &doc, uint8_t *b) {
  std::memset(b, 0, kHeaderSize);
  PutI16(b + 40, doc.header_text_flag);
  std::memcpy(b + 42, doc.reserved, sizeof doc.reserved);
  PutI16(b + 56, doc.activity_count);
  PutI16(b + 58, doc.arrow_count);
  PutI16(b + 60, doc.arrow_assoc_count);
  PutI16(b + 62, doc.act_ent_assoc_count);
  PutI16(b + 64, doc.act_att_assoc_count);
  PutI16(b + 66, doc.entity_count);
  PutI16(b + 68, doc.entity_attribute_count);
}

void DecodeActivity(const uint8_t *b, ACT_REC &r) {
  r.parent = GetI16(b + 8);
  r.name_length = GetI16(b + 10);
  r.second_length = GetI16(b + 12);
  r.flags = b[14];
}

void EncodeActivity(const ACT_REC &r, uint8_t *b) {
  std::memset(b, 0, kActivitySize);
  PutI16(b + 8, r.parent);
  PutI16(b + 10, r.name_length);
  PutI16(b + 12, r.second_length);
  b[14] = r.flags;
}

void DecodeArrow(const uint8_t *b, ARROW_REC &r) {
  r.name_length = GetI16(b + 8);
  r.second_length = GetI16(b + 10);
  r.flags = b[12];
}

void EncodeArrow(const ARROW_REC &r, uint8_t *b) {
  std::memset(b, 0, kArrowSize);
  PutI16(b + 8, r.name_length);
  PutI16(b + 10, r.second_length);
  b[12] = r.flags;
}

void DecodeEntity(const uint8_t *b, ENT_REC &r) {
  r.id = GetI32(b + 8);
  r.new_id = GetI32(b + 12);
  r.name_length = GetI16(b + 16);
  r.second_length = GetI16(b + 18);
  r.host_value1 = GetI16(b + 20);
  r.host_value2 = GetI16(b + 22);
  r.in_use = b[24];
}

void EncodeEntity(const ENT_REC &r, uint8_t *b) {
  std::memset(b, 0, kEntitySize);
  PutI32(b + 8, r.id);
  PutI32(b + 12, r.new_id);
  PutI16(b + 16, r.name_length);
  PutI16(b + 18, r.second_length);
  PutI16(b + 20, r.host_value1);
  PutI16(b + 22, r.host_value2);
  b[24] = r.in_use;
}

void DecodeEntityAttribute(const uint8_t *b, EA_REC &r) {
  r.entity_id = GetI32(b + 12);
  r.attribute_id = GetI32(b + 16);
  r.new_entity_id = GetI32(b + 20);
  r.new_attribute_id = GetI32(b + 24);
  r.base_length = GetI16(b + 28);
  r.role_length = GetI16(b + 30);
  r.third_length = GetI16(b + 32);
  r.entity_index = GetI16(b + 34);
  r.host_value = GetI16(b + 36);
  r.in_use = b[38];
}

void EncodeEntityAttribute(const EA_REC &r, uint8_t *b) {
  std::memset(b, 0, kEntityAttributeSize);
  PutI32(b + 12, r.entity_id);
  PutI32(b + 16, r.attribute_id);
  PutI32(b + 20, r.new_entity_id);
  PutI32(b + 24, r.new_attribute_id);
  PutI16(b + 28, r.base_length);
  PutI16(b + 30, r.role_length);
  PutI16(b + 32, r.third_length);
  PutI16(b + 34, r.entity_index);
  PutI16(b + 36, r.host_value);
  b[38] = r.in_use;
}

void DecodeArrowAssoc(const uint8_t *b, ARR_ASSOC_REC &r) {
  r.arrow = GetI16(b);
  r.entity = GetI16(b + 2);
  r.attribute = GetI16(b + 4);
}

void EncodeArrowAssoc(const ARR_ASSOC_REC &r, uint8_t *b) {
  PutI16(b, r.arrow);
  PutI16(b + 2, r.entity);
  PutI16(b + 4, r.attribute);
}

void DecodeActEntAssoc(const uint8_t *b, ACT_ENT_ASSOC_REC &r) {
  r.arrow = GetI16(b);
  r.activity = GetI16(b + 2);
  r.entity = GetI16(b + 4);
  r.code = b[6];
  r.role = static_cast<char>(b[7]);
}

void EncodeActEntAssoc(const ACT_ENT_ASSOC_REC &r, uint8_t *b) {
  PutI16(b, r.arrow);
  PutI16(b + 2, r.activity);
  PutI16(b + 4, r.entity);
  b[6] = r.code;
  b[7] = static_cast<uint8_t>(r.role);
}

void DecodeActAttAssoc(const uint8_t *b, ACT_ATT_ASSOC_REC &r) {
  r.arrow = GetI16(b);
  r.activity = GetI16(b + 2);
  r.attribute = GetI16(b + 4);
  r.code = b[6];
  r.role = static_cast<char>(b[7]);
}

void EncodeActAttAssoc(const ACT_ATT_ASSOC_REC &r, uint8_t *b) {
  PutI16(b, r.arrow);
  PutI16(b + 2, r.activity);
  PutI16(b + 4, r.attribute);
  b[6] = r.code;
  b[7] = static_cast<uint8_t>(r.role);
}

}  // namespace pttoqz
