#include "ptx_model.h"

#include <stdlib.h>
#include <win16/bytes.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string_view>

namespace ptxtest {
namespace {

struct Out {
  Bytes b;
  void U8(uint8_t v) { b.push_back(v); }
  void I16(int16_t v) { win16::ByteWriter(b).I16(v); }
  void I32(int32_t v) { win16::ByteWriter(b).I32(v); }
  void Ref(uint8_t fill) { b.insert(b.end(), 4, fill); }
  void Text(const ptxtest::Text &t, bool terminate) {
    if (!t) return I16(0);
    I16(static_cast<int16_t>(t->size() + (terminate ? 1 : 0)));
    b.insert(b.end(), t->begin(), t->end());
    if (terminate) U8(0);
  }
};

int16_t Length(int16_t field, const Text &t) {
  return field != kAuto ? field : t ? static_cast<int16_t>(t->size() + 1) : 0;
}

// A text as it reads back: cut at its first zero; without terminators in
// the file an empty text has the count 0 and so is absent.
Text Cut(const Text &t, bool terminated) {
  if (!t || (!terminated && t->empty())) return std::nullopt;
  return t->substr(0, t->find('\0'));
}

}  // namespace

Bytes Model::Serialize() const {
  Out o;
  o.b.assign(magic.begin(), magic.end());
  o.I16(revision);
  for (int i = 0; i < 10; ++i) o.Ref(ref_fill);
  o.I16(header_flag);
  o.b.insert(o.b.end(), reserved.begin(), reserved.end());
  for (size_t n : {activities.size(), arrows.size(), arrow_assocs.size(), act_ents.size(), act_atts.size(),
                   entities.size(), attributes.size()})
    o.I16(static_cast<int16_t>(n));
  o.Text(header_text, terminate_texts);

  for (const Activity &a : activities) {
    o.Ref(ref_fill), o.Ref(ref_fill);
    o.I16(a.parent), o.I16(Length(a.name_length, a.name)), o.I16(Length(a.second_length, a.second)), o.U8(a.flags);
  }
  for (const Activity &a : activities) {
    if (!a.flags) continue;
    if (Length(a.name_length, a.name)) o.Text(a.name, terminate_texts);
    if (Length(a.second_length, a.second)) o.Text(a.second, terminate_texts);
  }
  for (const Arrow &a : arrows) {
    o.Ref(ref_fill), o.Ref(ref_fill);
    o.I16(Length(a.name_length, a.name)), o.I16(Length(a.second_length, a.second)), o.U8(a.flags);
  }
  for (const Arrow &a : arrows) {
    if (!a.flags) continue;
    if (Length(a.name_length, a.name)) o.Text(a.name, terminate_texts);
    if (Length(a.second_length, a.second)) o.Text(a.second, terminate_texts);
  }
  for (const Entity &e : entities) {
    o.Ref(ref_fill), o.Ref(ref_fill);
    o.I32(e.id), o.I32(e.new_id), o.I16(Length(e.name_length, e.name)), o.I16(Length(e.second_length, e.second));
    o.I16(e.host1), o.I16(e.host2), o.U8(e.in_use);
  }
  for (const Entity &e : entities) {
    if (!e.in_use) continue;
    if (Length(e.name_length, e.name)) o.Text(e.name, terminate_texts);
    if (Length(e.second_length, e.second)) o.Text(e.second, terminate_texts);
  }
  for (const Attribute &a : attributes) {
    o.Ref(ref_fill), o.Ref(ref_fill), o.Ref(ref_fill);
    o.I32(a.entity_id), o.I32(a.attribute_id), o.I32(a.new_entity_id), o.I32(a.new_attribute_id);
    o.I16(Length(a.base_length, a.base)), o.I16(Length(a.role_length, a.role)), o.I16(Length(a.third_length, a.third));
    o.I16(a.entity_index), o.I16(a.host_value), o.U8(a.in_use);
  }
  for (const Attribute &a : attributes) {
    if (!a.in_use) continue;
    if (Length(a.role_length, a.role)) o.Text(a.role, terminate_texts);
    if (Length(a.base_length, a.base)) o.Text(a.base, terminate_texts);
    if (Length(a.third_length, a.third)) o.Text(a.third, terminate_texts);
  }
  for (const ArrowAssoc &a : arrow_assocs) o.I16(a.arrow), o.I16(a.entity), o.I16(a.attribute);
  for (const ActEnt &a : act_ents)
    o.I16(a.arrow), o.I16(a.activity), o.I16(a.entity), o.U8(a.code), o.U8(static_cast<uint8_t>(a.role));
  for (const ActAtt &a : act_atts)
    o.I16(a.arrow), o.I16(a.activity), o.I16(a.attribute), o.U8(a.code), o.U8(static_cast<uint8_t>(a.role));
  o.b.insert(o.b.end(), trailer.begin(), trailer.end());
  return o.b;
}

Model Normalized(Model m, const EXCHANGE_DOC *doc) {
  m.magic = std::string("QZtoPT", 7);
  m.revision = 0;
  m.header_flag = 0x5555;
  m.ref_fill = 0;
  m.trailer.clear();
  const bool terminated = m.terminate_texts;
  m.header_text = Cut(m.header_text, terminated);
  m.terminate_texts = true;
  // Length fields stay as the file had them; freeze them before texts change.
  auto freeze = [terminated](int16_t &field, Text &t, bool kept) {
    field = Length(field, t);
    t = kept ? Cut(t, terminated) : std::nullopt;
  };
  for (Activity &a : m.activities) {
    bool kept = (a.flags & 0x7F) != 0;
    freeze(a.name_length, a.name, kept), freeze(a.second_length, a.second, kept);
    a.flags &= 0x7F;
  }
  for (Arrow &a : m.arrows) {
    bool kept = (a.flags & 0x7F) != 0;
    freeze(a.name_length, a.name, kept), freeze(a.second_length, a.second, kept);
    a.flags &= 0x7F;
  }
  for (Entity &e : m.entities) freeze(e.name_length, e.name, e.in_use), freeze(e.second_length, e.second, e.in_use);
  for (Attribute &a : m.attributes) {
    freeze(a.role_length, a.role, a.in_use), freeze(a.base_length, a.base, a.in_use);
    freeze(a.third_length, a.third, a.in_use);
  }
  for (ActEnt &a : m.act_ents) a.code &= 0x0F;
  for (size_t i = 0; i < m.act_atts.size(); ++i) m.act_atts[i].code = doc->act_att_assocs[i].code;
  return m;
}

Model RandomModel(uint32_t seed, double scale) {
  std::mt19937 rng(seed);
  auto below = [&](int n) { return n > 0 ? static_cast<int>(rng() % static_cast<uint32_t>(n)) : 0; };
  auto chance = [&](int percent) { return below(100) < percent; };
  auto count = [&](int limit) { return std::max(1, static_cast<int>(limit * scale)); };
  static const char *const kPool[] = {"Order", "order", "ORDER", "Invoice", "invoice", "Ship", "Pay", "",
                                      "Zeta",  "alpha", "Alpha", "beta",   "a-b",     "A_B",  "b"};
  auto name = [&]() -> Text {
    if (chance(8)) return std::nullopt;
    std::string s = kPool[below(std::size(kPool))];
    if (chance(50)) s += static_cast<char>('0' + below(10));
    return s;
  };
  auto id = [&]() -> int32_t {
    switch (below(6)) {
      case 0:
        return static_cast<int32_t>(PTX_ID_NEW | below(1000));
      case 1:
        return -1;
      case 2:
        return static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(below(1000)));
      default:
        return below(1 << 20);
    }
  };
  auto flags = [&]() -> uint8_t { return chance(10) ? 0 : chance(5) ? 0x81 : chance(3) ? 0x80 : 1 + below(0x7F); };
  static const char kRoles[] = "ICOMIx";
  auto role = [&]() { return kRoles[below(6)]; };

  Model m;
  m.header_text = name();
  for (int i = 0; i < 14; ++i) m.reserved[i] = static_cast<uint8_t>(rng());
  const int acts = count(PTX_MAX_ACTIVITIES), arrows = count(PTX_MAX_ARROWS), ents = count(PTX_MAX_ENTITIES),
            attrs = count(PTX_MAX_ENTITY_ATTRIBUTES), assocs = std::max(2, count(PTX_MAX_ASSOCS) / 3);
  for (int i = 0; i < acts; ++i) m.activities.push_back({name(), chance(30) ? name() : Text{}, static_cast<int16_t>(below(acts + 1) - 1), flags()});
  for (int i = 0; i < arrows; ++i) m.arrows.push_back({name(), chance(30) ? name() : Text{}, flags()});
  for (int i = 0; i < ents; ++i) {
    Entity e{name(), chance(30) ? name() : Text{}, id(), below(1 << 20)};
    e.host1 = static_cast<int16_t>(below(100)), e.host2 = static_cast<int16_t>(below(100));
    e.in_use = chance(92) ? 1 : 0;
    m.entities.push_back(e);
  }
  for (int i = 0; i < attrs; ++i) {
    Attribute a{chance(30) ? Text{} : name(), name(), chance(30) ? name() : Text{}, id(), id(), below(1 << 20),
                below(1 << 20)};
    a.entity_index = static_cast<int16_t>(below(ents));
    a.host_value = static_cast<int16_t>(below(100));
    a.in_use = chance(92) ? 1 : 0;
    m.attributes.push_back(a);
  }
  // Associations draw on a few arrows and activities so that they meet.
  const int few_arrows = std::min(arrows, 40), few_acts = std::min(acts, 30);
  auto arrow = [&]() { return static_cast<int16_t>(chance(8) ? -1 : below(few_arrows)); };
  for (int i = 0; i < assocs; ++i) {
    m.act_atts.push_back({arrow(), static_cast<int16_t>(below(few_acts)), static_cast<int16_t>(below(attrs)),
                          static_cast<uint8_t>(rng()), role()});
  }
  for (int i = 0; i < assocs; ++i) {
    if (chance(50)) {
      const ActAtt &a = m.act_atts[below(assocs)];
      int16_t owner = m.attributes[a.attribute].entity_index;
      m.act_ents.push_back({a.arrow, a.activity, owner, static_cast<uint8_t>(rng()), a.role});
    } else {
      m.act_ents.push_back({arrow(), static_cast<int16_t>(below(few_acts)), static_cast<int16_t>(below(ents)),
                            static_cast<uint8_t>(rng()), role()});
    }
  }
  for (int i = 0; i < assocs; ++i) {
    if (chance(30)) {
      const ActAtt &a = m.act_atts[below(assocs)];
      m.arrow_assocs.push_back({a.arrow, m.attributes[a.attribute].entity_index, a.attribute});
    } else if (chance(30)) {
      const ActEnt &a = m.act_ents[below(assocs)];
      m.arrow_assocs.push_back({a.arrow, a.entity, -1});
    } else {
      m.arrow_assocs.push_back({arrow(), static_cast<int16_t>(below(ents)),
                                static_cast<int16_t>(chance(30) ? -1 : below(attrs))});
    }
  }
  return m;
}

// ---- The literal index ----
namespace {

const char kNoActivity[] = "{ NO ACTIVITY }";

int CompareNames(LPCSTR a, LPCSTR b) {
  if (!a) return b ? -1 : 0;
  if (!b) return 1;
  return lstrcmpi(a, b);
}

// The order of roles as the rule reads: 'I', 'C', 'O', 'M', in that order,
// after every other letter (which all tie) and after entries that have no
// role. Only the order matters to the sort, so it is written as one.
int RoleRank(char role) {
  static const std::string_view kOrder = "ICOM";
  size_t at = kOrder.find(role);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

LPCSTR AttributeName(const EA_REC &a) { return a.role_name ? a.role_name : a.base_name; }

// Evaluates one key of one entry, as the key table gives it.
struct Keys {
  const EXCHANGE_DOC &doc;
  LPCSTR Activity(const IST_ENTRY &e) const {
    if (e.kind == IST_ACT_ENT) return doc.activities[doc.act_ent_assocs[e.index].activity].name;
    if (e.kind == IST_ACT_ATT) return doc.activities[doc.act_att_assocs[e.index].activity].name;
    return kNoActivity;
  }
  int Role(const IST_ENTRY &e) const {
    if (e.kind == IST_ACT_ENT) return RoleRank(doc.act_ent_assocs[e.index].role);
    if (e.kind == IST_ACT_ATT) return RoleRank(doc.act_att_assocs[e.index].role);
    return 0;
  }
  LPCSTR Arrow(const IST_ENTRY &e) const {
    if (e.kind == IST_ACT_ENT) return doc.arrows[doc.act_ent_assocs[e.index].arrow].name;
    if (e.kind == IST_ACT_ATT) return doc.arrows[doc.act_att_assocs[e.index].arrow].name;
    return doc.arrows[doc.arrow_assocs[e.index].arrow].name;
  }
  LPCSTR Entity(const IST_ENTRY &e) const {
    if (e.kind == IST_ACT_ENT) return doc.entities[doc.act_ent_assocs[e.index].entity].name;
    if (e.kind == IST_ACT_ATT)
      return doc.entities[doc.entity_attributes[doc.act_att_assocs[e.index].attribute].entity_index].name;
    return doc.entities[doc.arrow_assocs[e.index].entity].name;
  }
  LPCSTR Attribute(const IST_ENTRY &e) const {
    if (e.kind == IST_ACT_ENT) return nullptr;
    if (e.kind == IST_ACT_ATT) return AttributeName(doc.entity_attributes[doc.act_att_assocs[e.index].attribute]);
    INT16 a = doc.arrow_assocs[e.index].attribute;
    return a == -1 ? nullptr : AttributeName(doc.entity_attributes[a]);
  }
  int Compare(int key, const IST_ENTRY &a, const IST_ENTRY &b) const {
    switch (key) {
      case PTX_KEY_ACTIVITY_NAME:
        return CompareNames(Activity(a), Activity(b));
      case PTX_KEY_ROLE_RANK:
        return Role(a) - Role(b);
      case PTX_KEY_ARROW_NAME:
        return CompareNames(Arrow(a), Arrow(b));
      case PTX_KEY_ENTITY_NAME:
        return CompareNames(Entity(a), Entity(b));
      default:
        return CompareNames(Attribute(a), Attribute(b));
    }
  }
};

}  // namespace

int LiteralCompare(const EXCHANGE_DOC &doc, const IST_ENTRY &a, const IST_ENTRY &b, int key_order) {
  static const std::vector<int> by_arrow = {PTX_KEY_ARROW_NAME, PTX_KEY_ENTITY_NAME, PTX_KEY_ATTRIBUTE_NAME};
  static const std::vector<int> by_arrow_role = {PTX_KEY_ARROW_NAME, PTX_KEY_ROLE_RANK, PTX_KEY_ACTIVITY_NAME,
                                                 PTX_KEY_ENTITY_NAME, PTX_KEY_ATTRIBUTE_NAME};
  static const std::vector<int> by_activity = {PTX_KEY_ACTIVITY_NAME, PTX_KEY_ROLE_RANK, PTX_KEY_ARROW_NAME,
                                               PTX_KEY_ENTITY_NAME, PTX_KEY_ATTRIBUTE_NAME};
  const std::vector<int> &keys = key_order == 2 ? by_arrow : key_order == 3 ? by_arrow_role : by_activity;
  Keys k{doc};
  for (int key : keys)
    if (int c = k.Compare(key, a, b)) return c;
  return 0;
}

void LiteralSort(const EXCHANGE_DOC &doc, std::vector<IST_ENTRY> &entries, int key_order) {
  const size_t n = entries.size();
  for (size_t p = 0; p + 1 < n; ++p) {
    size_t m = p;
    for (size_t s = p + 1; s < n; ++s)
      if (LiteralCompare(doc, entries[m], entries[s], key_order) > 0) m = s;
    if (m != p) std::swap(entries[p], entries[m]);
  }
}

LiteralIndex LiteralBuild(const EXCHANGE_DOC &doc) {
  LiteralIndex x;
  const EA_REC *ea = doc.entity_attributes;
  for (int i = 0; i < doc.act_att_assoc_count; ++i) x.act_att_codes.push_back(doc.act_att_assocs[i].code);
  for (int j = 0; j < doc.act_ent_assoc_count; ++j) x.act_ent_codes.push_back(doc.act_ent_assocs[j].code);
  for (int i = 0; i < doc.act_att_assoc_count; ++i) {
    x.act_att_codes[i] &= 0x0F;
    if (doc.act_att_assocs[i].arrow != -1) x.entries.push_back({static_cast<INT16>(i), IST_ACT_ATT});
  }
  for (int j = 0; j < doc.act_ent_assoc_count; ++j) {
    const ACT_ENT_ASSOC_REC &e = doc.act_ent_assocs[j];
    x.act_ent_codes[j] &= 0x0F;
    if (e.arrow == -1) continue;
    bool matched = false;
    for (int i = 0; i < doc.act_att_assoc_count; ++i) {
      const ACT_ATT_ASSOC_REC &a = doc.act_att_assocs[i];
      if (a.arrow == e.arrow && a.activity == e.activity && a.role == e.role &&
          ea[a.attribute].entity_index == e.entity) {
        x.act_att_codes[i] = static_cast<uint8_t>((x.act_att_codes[i] & 0x0F) | (x.act_ent_codes[j] << 4));
        matched = true;
      }
    }
    if (!matched) x.entries.push_back({static_cast<INT16>(j), IST_ACT_ENT});
  }
  for (int r = 0; r < doc.arrow_assoc_count; ++r) {
    const ARR_ASSOC_REC &w = doc.arrow_assocs[r];
    if (w.arrow == -1) continue;
    bool covered = false;
    for (int i = 0; i < doc.act_att_assoc_count && !covered; ++i) {
      const ACT_ATT_ASSOC_REC &a = doc.act_att_assocs[i];
      covered = a.arrow == w.arrow && a.attribute == w.attribute && ea[a.attribute].entity_index == w.entity;
    }
    for (int j = 0; j < doc.act_ent_assoc_count && !covered; ++j) {
      const ACT_ENT_ASSOC_REC &e = doc.act_ent_assocs[j];
      covered = e.arrow != -1 && e.arrow == w.arrow && e.entity == w.entity;
    }
    if (!covered) x.entries.push_back({static_cast<INT16>(r), IST_ARR});
  }
  LiteralSort(doc, x.entries, 1);
  return x;
}

// ---- Files and the user ----
std::string MakeScratchDir() {
  char pattern[] = "/tmp/ptxtest.XXXXXX";
  const char *dir = mkdtemp(pattern);
  return dir ? dir : "/tmp";
}

void RemoveTree(const std::string &dir) {
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void WriteFile(const std::string &path, const Bytes &bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Exists(const std::string &path) { return std::filesystem::exists(path); }

Doc Load(const Model &m) {
  std::string dir = MakeScratchDir();
  std::string path = dir + "/doc.ptx";
  WriteFile(path, m.Serialize());
  Doc doc = Hold(READ_PTX(0, path.c_str()));
  RemoveTree(dir);
  return doc;
}

RecordingUser::RecordingUser() {
  Win16User me{OnBox, nullptr, nullptr, this};
  previous_ = Win16SetUser(&me);
}

RecordingUser::~RecordingUser() { Win16SetUser(&previous_); }

INT16 RecordingUser::OnBox(void *ctx, HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  POINT at{};
  GetCursorPos(&at);
  static_cast<RecordingUser *>(ctx)->boxes.push_back({owner, text ? text : "", caption ? caption : "", style, at});
  return IDOK;
}

std::vector<std::string> RecordingUser::Texts() const {
  std::vector<std::string> t;
  for (const Box &b : boxes) t.push_back(b.text);
  return t;
}

std::string Hex(const Bytes &b) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  for (uint8_t c : b) {
    s += digits[c >> 4];
    s += digits[c & 15];
    s += ' ';
  }
  return s;
}

}  // namespace ptxtest
