// Test kit: a PTX file described field by field and laid out byte by byte,
// independently of the library's own codecs; random documents; a literal
// build and selection sort of the association index to check the library's
// faster ones against; a recording user and scratch directories.
#pragma once
#include <qorva/pttoqz.h>
#include <win16/testing.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ptxtest {

using Text = std::optional<std::string>;
using Bytes = std::vector<uint8_t>;

// A length field left at kAuto is the text's length plus one, or 0 when the
// text is absent.
constexpr int16_t kAuto = INT16_MIN;

struct Activity {
  Text name{}, second{};
  int16_t parent = -1;
  uint8_t flags = 1;
  int16_t name_length = kAuto, second_length = kAuto;
};
struct Arrow {
  Text name{}, second{};
  uint8_t flags = 1;
  int16_t name_length = kAuto, second_length = kAuto;
};
struct Entity {
  Text name{}, second{};
  int32_t id = 0, new_id = 0;
  int16_t host1 = 0, host2 = 0;
  uint8_t in_use = 1;
  int16_t name_length = kAuto, second_length = kAuto;
};
struct Attribute {
  Text role{}, base{}, third{};
  int32_t entity_id = 0, attribute_id = 0, new_entity_id = 0, new_attribute_id = 0;
  int16_t entity_index = 0, host_value = 0;
  uint8_t in_use = 1;
  int16_t role_length = kAuto, base_length = kAuto, third_length = kAuto;
};
struct ArrowAssoc {
  int16_t arrow, entity, attribute;
};
struct ActEnt {
  int16_t arrow, activity, entity;
  uint8_t code;
  char role;
};
struct ActAtt {
  int16_t arrow, activity, attribute;
  uint8_t code;
  char role;
};

struct Model {
  std::string magic = std::string("QZtoPT", 7);
  int16_t revision = 0;
  int16_t header_flag = 0x5555;
  std::array<uint8_t, 14> reserved{};
  Text header_text;
  std::vector<Activity> activities;
  std::vector<Arrow> arrows;
  std::vector<Entity> entities;
  std::vector<Attribute> attributes;
  std::vector<ArrowAssoc> arrow_assocs;
  std::vector<ActEnt> act_ents;
  std::vector<ActAtt> act_atts;
  uint8_t ref_fill = 0;          // the byte every reference slot is filled with
  bool terminate_texts = true;   // false: counted strings carry the bytes alone
  Bytes trailer;                 // bytes after the last table

  Bytes Serialize() const;
  // Offset of the header (after magic and revision) and of each count.
  static constexpr size_t kHeader = 9;
  static constexpr size_t kCounts = kHeader + 56;
};

// What a read followed by a write makes of a model: "QZtoPT", revision 0,
// flag 0x5555, zero reference slots, no marks (a record whose flags were
// only the mark is no longer in use and loses its texts), texts cut at their
// first zero, code bytes as the library computed them in doc, no trailer.
Model Normalized(Model m, const EXCHANGE_DOC *doc);

// A document at a fraction of the limits, with few distinct names in
// several letter cases, absent names, repeated associations and every role,
// so that sort keys tie often.
Model RandomModel(uint32_t seed, double scale);

// ---- The literal association index ----
struct LiteralIndex {
  std::vector<IST_ENTRY> entries;
  std::vector<uint8_t> act_ent_codes, act_att_codes;
};
// Builds the index exactly as the algorithm reads, over the records of doc
// (which it leaves alone), and sorts it with key order 1.
LiteralIndex LiteralBuild(const EXCHANGE_DOC &doc);
// Two entries compared key by key, names through lstrcmpi.
int LiteralCompare(const EXCHANGE_DOC &doc, const IST_ENTRY &a, const IST_ENTRY &b, int key_order);
// The selection sort.
void LiteralSort(const EXCHANGE_DOC &doc, std::vector<IST_ENTRY> &entries, int key_order);

// ---- Files and the user ----
std::string MakeScratchDir();
void RemoveTree(const std::string &dir);
void WriteFile(const std::string &path, const Bytes &bytes);
Bytes ReadFile(const std::string &path);  // empty when missing
bool Exists(const std::string &path);

struct Box {
  HWND owner;
  std::string text, caption;
  UINT style;
  POINT cursor;  // where the mouse cursor was while the box was up
};
// Installs itself as the user for its lifetime and records every box.
class RecordingUser {
 public:
  RecordingUser();
  ~RecordingUser();
  std::vector<Box> boxes;
  std::vector<std::string> Texts() const;

 private:
  static INT16 OnBox(void *ctx, HWND owner, LPCSTR text, LPCSTR caption, UINT style);
  Win16User previous_;
};

std::string Hex(const Bytes &b);

// A document flushed when it goes out of scope.
using Doc = std::unique_ptr<EXCHANGE_DOC, void (*)(EXCHANGE_DOC *)>;
inline Doc Hold(EXCHANGE_DOC *doc) { return Doc(doc, FLUSH_PTX); }
// Writes the model to a scratch file and reads it; null if the read failed.
Doc Load(const Model &m);

}  // namespace ptxtest
