// The association index: each fact of the three association tables once, at
// its most specific level, sorted in one of three key orders, walked per
// arrow or per marked activity.
#include <win16/guard.h>

#include <algorithm>
#include <functional>
#include <new>
#include <numeric>

#include "document.h"

namespace pttoqz {
namespace {

const char kNoActivity[] = "{ NO ACTIVITY }";

struct IdPair {
  LONG entity = -1;
  LONG attribute = -1;
  bool operator==(const IdPair &) const = default;
};

// The pairs that the two walks reported last, shared by every document.
IdPair previous_by_arrow;
IdPair previous_by_activity;

// Absent names sort before every name.
int CompareNames(LPCSTR a, LPCSTR b) {
  if (!a) return b ? -1 : 0;
  if (!b) return 1;
  return lstrcmpi(a, b);
}

// Dense ranks of names: 0 for an absent name, then 1, 2, ... in lstrcmpi
// order, equal names sharing a rank.
std::vector<uint16_t> RankNames(const std::vector<LPCSTR> &names) {
  std::vector<uint32_t> order(names.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return CompareNames(names[a], names[b]) < 0; });
  std::vector<uint16_t> rank(names.size(), 0);
  uint16_t r = 0;
  LPCSTR previous = nullptr;
  for (uint32_t i : order) {
    if (!names[i]) continue;
    if (r == 0 || CompareNames(previous, names[i]) != 0) ++r;
    rank[i] = r;
    previous = names[i];
  }
  return rank;
}

uint8_t RoleRank(char role) {
  switch (role) {
    case 'I':
      return 3;
    case 'C':
      return 4;
    case 'O':
      return 5;
    case 'M':
      return 6;
    default:
      return 0;
  }
}

// Keys of the lookup tables of the build: up to four 16-bit fields (indexes
// and role letters) in one number.
uint64_t Pack(uint16_t a, uint16_t b, uint16_t c = 0, uint16_t d = 0) {
  return (uint64_t{a} << 48) | (uint64_t{b} << 32) | (uint64_t{c} << 16) | d;
}

void ComputeKeys(Document &d) {
  std::vector<LPCSTR> names;
  for (const ACT_REC &r : d.activities) names.push_back(r.name);
  names.push_back(kNoActivity);
  std::vector<uint16_t> activity = RankNames(names);
  names.clear();
  for (const ARROW_REC &r : d.arrows) names.push_back(r.name);
  std::vector<uint16_t> arrow = RankNames(names);
  names.clear();
  for (const ENT_REC &r : d.entities) names.push_back(r.name);
  std::vector<uint16_t> entity = RankNames(names);
  names.clear();
  for (const EA_REC &r : d.entity_attributes) names.push_back(r.role_name ? r.role_name : r.base_name);
  std::vector<uint16_t> attribute = RankNames(names);

  for (auto &k : d.keys) k.clear();
  d.keys[IST_ACT_ENT].resize(d.act_ent_assocs.size());
  d.keys[IST_ACT_ATT].resize(d.act_att_assocs.size());
  d.keys[IST_ARR].resize(d.arrow_assocs.size());
  LONG count = d.cursors.entry_count;
  for (LONG p = 0; p < count; ++p) {
    const IST_ENTRY &e = d.ist[p];
    EntryKey &k = d.keys[e.kind][e.index];
    switch (e.kind) {
      case IST_ACT_ENT: {
        const ACT_ENT_ASSOC_REC &a = d.act_ent_assocs[e.index];
        k = {activity[a.activity], arrow[a.arrow], entity[a.entity], 0, RoleRank(a.role)};
        break;
      }
      case IST_ACT_ATT: {
        const ACT_ATT_ASSOC_REC &a = d.act_att_assocs[e.index];
        k = {activity[a.activity], arrow[a.arrow], entity[d.entity_attributes[a.attribute].entity_index],
             attribute[a.attribute], RoleRank(a.role)};
        break;
      }
      default: {
        const ARR_ASSOC_REC &a = d.arrow_assocs[e.index];
        k = {activity.back(), arrow[a.arrow], entity[a.entity],
             static_cast<uint16_t>(a.attribute == -1 ? 0 : attribute[a.attribute]), 0};
        break;
      }
    }
  }
}

void SetKeyOrder(DOC_CURSORS &c, INT16 order) {
  static const LONG by_arrow[] = {PTX_KEY_ARROW_NAME, PTX_KEY_ENTITY_NAME, PTX_KEY_ATTRIBUTE_NAME};
  static const LONG by_arrow_role[] = {PTX_KEY_ARROW_NAME, PTX_KEY_ROLE_RANK, PTX_KEY_ACTIVITY_NAME,
                                       PTX_KEY_ENTITY_NAME, PTX_KEY_ATTRIBUTE_NAME};
  static const LONG by_activity[] = {PTX_KEY_ACTIVITY_NAME, PTX_KEY_ROLE_RANK, PTX_KEY_ARROW_NAME,
                                     PTX_KEY_ENTITY_NAME, PTX_KEY_ATTRIBUTE_NAME};
  const LONG *keys = order == PTX_ORDER_BY_ARROW        ? by_arrow
                     : order == PTX_ORDER_BY_ARROW_ROLE ? by_arrow_role
                                                        : by_activity;
  c.key_count = order == PTX_ORDER_BY_ARROW ? 3 : 5;
  std::fill(std::begin(c.keys), std::end(c.keys), 0);
  std::copy(keys, keys + c.key_count, c.keys);
}

// The keys of the last sort packed into one number, most significant key
// in the highest bits; the widths hold the largest ranks a document can have.
uint64_t PackedKey(const EntryKey &k, const DOC_CURSORS &c) {
  uint64_t packed = 0;
  for (LONG i = 0; i < c.key_count; ++i) {
    switch (c.keys[i]) {
      case PTX_KEY_ACTIVITY_NAME:
        packed = (packed << 13) | k.activity;
        break;
      case PTX_KEY_ROLE_RANK:
        packed = (packed << 3) | k.role;
        break;
      case PTX_KEY_ARROW_NAME:
        packed = (packed << 13) | k.arrow;
        break;
      case PTX_KEY_ENTITY_NAME:
        packed = (packed << 12) | k.entity;
        break;
      default:
        packed = (packed << 11) | k.attribute;
        break;
    }
  }
  return packed;
}
static_assert(PTX_MAX_ACTIVITIES + 1 < (1 << 13) && PTX_MAX_ARROWS < (1 << 13) && PTX_MAX_ENTITIES < (1 << 12) &&
              PTX_MAX_ENTITY_ATTRIBUTES < (1 << 11));

// Puts the entries in exactly the order that a selection sort leaves them:
// for each position p in turn, the first entry (in the current order) of the
// least key at p or after is swapped with the entry at p. Entries of equal
// key form a class; each class keeps the positions at or after p that hold
// it in a min-heap, so every step costs a few heap operations instead of a
// scan of the rest.
void SelectionOrder(IST_ENTRY *entries, const std::vector<uint64_t> &key) {
  const int32_t n = static_cast<int32_t>(key.size());
  if (n < 2) return;
  std::vector<std::pair<uint64_t, int32_t>> by_key(n);
  for (int32_t p = 0; p < n; ++p) by_key[p] = {key[p], p};
  std::sort(by_key.begin(), by_key.end());
  // Class k's heap is heap[start[k] .. start[k] + size[k]); sorted positions
  // already form a min-heap. A class's heap never grows past its start size.
  std::vector<int32_t> heap(n), cls(n), start, size;
  for (int32_t i = 0; i < n; ++i) {
    if (i == 0 || by_key[i].first != by_key[i - 1].first) {
      start.push_back(i);
      size.push_back(0);
    }
    int32_t k = static_cast<int32_t>(start.size()) - 1;
    heap[i] = by_key[i].second;
    cls[by_key[i].second] = k;
    ++size[k];
  }
  const auto later = std::greater<int32_t>();
  int32_t least = 0;
  for (int32_t p = 0; p + 1 < n; ++p) {
    while (size[least] == 0) ++least;
    int32_t *h = &heap[start[least]];
    int32_t m = h[0];
    std::pop_heap(h, h + size[least], later);
    --size[least];
    if (m == p) continue;
    // The entry at p moves to m: in its class, p (the least position left)
    // gives way to m.
    int32_t moved = cls[p];
    int32_t *g = &heap[start[moved]];
    std::pop_heap(g, g + size[moved], later);
    g[size[moved] - 1] = m;
    std::push_heap(g, g + size[moved], later);
    std::swap(entries[p], entries[m]);
    cls[m] = moved;
    cls[p] = least;
  }
}

// All or nothing: the key list changes with the order, once nothing more
// can fail.
void Sort(Document &d, INT16 order) {
  DOC_CURSORS c = d.cursors;
  SetKeyOrder(c, order);
  std::vector<uint64_t> key(static_cast<size_t>(c.entry_count));
  for (LONG p = 0; p < c.entry_count; ++p) key[p] = PackedKey(d.keys[d.ist[p].kind][d.ist[p].index], c);
  SelectionOrder(d.ist.data(), key);  // moves entries only once its own storage is made
  d.cursors = c;
  d.arrow_positions_valid = false;
}

INT16 EntryArrow(const Document &d, const IST_ENTRY &e) {
  switch (e.kind & 3) {
    case IST_ACT_ENT:
      return d.act_ent_assocs[e.index].arrow;
    case IST_ACT_ATT:
      return d.act_att_assocs[e.index].arrow;
    default:
      return d.arrow_assocs[e.index].arrow;
  }
}

void IndexArrowPositions(Document &d) {
  if (d.arrow_positions_valid) return;
  const LONG count = d.cursors.entry_count;
  d.arrow_starts.assign(d.arrows.size() + 1, 0);
  for (LONG p = 0; p < count; ++p) ++d.arrow_starts[EntryArrow(d, d.ist[p]) + 1];
  std::partial_sum(d.arrow_starts.begin(), d.arrow_starts.end(), d.arrow_starts.begin());
  d.arrow_positions.resize(static_cast<size_t>(count));
  std::vector<int32_t> next(d.arrow_starts.begin(), d.arrow_starts.end() - 1);
  for (LONG p = 0; p < count; ++p) d.arrow_positions[next[EntryArrow(d, d.ist[p])]++] = p;
  d.arrow_positions_valid = true;
}

// A walk reports an entry unless it repeats the pair just reported or its
// ids are negative (-1 stands for no attribute).
bool Reportable(const IdPair &ids, const IdPair &previous) {
  return !(ids == previous) && ids.entity >= 0 && (ids.attribute >= 0 || ids.attribute == -1);
}

// The entry at a position of the current order; null outside 0 to the entry
// count minus 1.
const IST_ENTRY *EntryAt(const Document &d, LONG position) {
  return position >= 0 && position < d.cursors.entry_count ? &d.ist[position] : nullptr;
}

const EA_REC *AttributeAt(const Document &d, LONG position) {
  const IST_ENTRY *e = EntryAt(d, position);
  if (!e) return nullptr;
  switch (e->kind & 3) {
    case IST_ACT_ATT:
      return &d.entity_attributes[d.act_att_assocs[e->index].attribute];
    case IST_ARR: {
      INT16 a = d.arrow_assocs[e->index].attribute;
      return a == -1 ? nullptr : &d.entity_attributes[a];
    }
    default:
      return nullptr;
  }
}

// Makes the document current; null when it is not a live document.
Document *MakeCurrent(EXCHANGE_DOC *doc) {
  Document *d = Find(doc);
  if (d) CurrentDocument() = d;
  return d;
}

void ClearActivityMarks(Document &d) {
  for (ACT_REC &r : d.activities) r.flags &= static_cast<BYTE>(~PTX_MARK);
}

}  // namespace

void BuildIndex(Document &d) {
  auto &by_attribute = d.act_att_assocs;
  auto &by_entity = d.act_ent_assocs;
  const auto &attributes = d.entity_attributes;
  const size_t room = by_attribute.size() + by_entity.size() + d.arrow_assocs.size();
  d.ist.assign(room, IST_ENTRY{});
  LONG count = 0;
  auto append = [&](size_t index, WORD kind) { d.ist[count++] = {static_cast<INT16>(index), kind}; };

  // Activity-attribute associations with an arrow, each keyed by what an
  // activity-entity association must share with it to be expressed by it.
  std::vector<std::pair<uint64_t, size_t>> uses;
  std::vector<uint64_t> carried_attributes;  // (arrow, attribute, entity)
  for (size_t i = 0; i < by_attribute.size(); ++i) {
    ACT_ATT_ASSOC_REC &a = by_attribute[i];
    a.code &= 0x0F;
    if (a.arrow == -1) continue;
    append(i, IST_ACT_ATT);
    INT16 owner = attributes[a.attribute].entity_index;
    uses.push_back({Pack(a.arrow, a.activity, static_cast<uint8_t>(a.role), owner), i});
    carried_attributes.push_back(Pack(a.arrow, a.attribute, owner));
  }
  std::sort(uses.begin(), uses.end());
  std::sort(carried_attributes.begin(), carried_attributes.end());

  // An activity-entity association already expressed by attribute
  // associations gets no entry; they take its code into their high half.
  std::vector<uint64_t> carried_entities;  // (arrow, entity)
  for (size_t j = 0; j < by_entity.size(); ++j) {
    ACT_ENT_ASSOC_REC &a = by_entity[j];
    a.code &= 0x0F;
    if (a.arrow == -1) continue;
    carried_entities.push_back(Pack(a.arrow, a.entity));
    uint64_t k = Pack(a.arrow, a.activity, static_cast<uint8_t>(a.role), a.entity);
    auto first = std::lower_bound(uses.begin(), uses.end(), std::pair<uint64_t, size_t>{k, 0});
    if (first == uses.end() || first->first != k) {
      append(j, IST_ACT_ENT);
      continue;
    }
    for (auto it = first; it != uses.end() && it->first == k; ++it)
      by_attribute[it->second].code = static_cast<BYTE>((by_attribute[it->second].code & 0x0F) | (a.code << 4));
  }
  std::sort(carried_entities.begin(), carried_entities.end());

  // An arrow association already expressed by an activity association of
  // the same arrow gets no entry.
  for (size_t r = 0; r < d.arrow_assocs.size(); ++r) {
    const ARR_ASSOC_REC &a = d.arrow_assocs[r];
    if (a.arrow == -1) continue;
    bool covered =
        (a.attribute != -1 &&
         std::binary_search(carried_attributes.begin(), carried_attributes.end(), Pack(a.arrow, a.attribute, a.entity))) ||
        std::binary_search(carried_entities.begin(), carried_entities.end(), Pack(a.arrow, a.entity));
    if (!covered) append(r, IST_ARR);
  }

  d.cursors.entry_count = count;
  d.Attach();
  ComputeKeys(d);
  Sort(d, PTX_ORDER_BY_ACTIVITY);
  CurrentDocument() = &d;  // only once nothing more can fail
}

}  // namespace pttoqz

using namespace pttoqz;

extern "C" {

INT16 WINAPI SORT_IST(INT16 key_order) {
  // A sort that finds no memory leaves the order as it was.
  return win16::Guarded(kSortResult, [&] {
    if (Document *d = CurrentDocument()) Sort(*d, key_order);
    return kSortResult;
  });
}

LONG WINAPI NEXT_ARR_ASSOC(EXCHANGE_DOC *doc, LONG arrow, LONG *entity_id, LONG *attribute_id, LONG *position) {
  return win16::Guarded(LONG{kNoMore}, [&]() -> LONG {
    Document *d = MakeCurrent(doc);
    if (!d) return kNoMore;
    LONG &cursor = d->cursors.index_cursor;
    if (cursor == -1) previous_by_arrow = {};
    if (!InRange(arrow, static_cast<INT16>(d->arrows.size()))) {
      cursor = -1;
      return kNoMore;
    }
    try {
      IndexArrowPositions(*d);
    } catch (const std::bad_alloc &) {
      cursor = -1;
      return kNoMore;
    }
    // The entries of other arrows are passed over without a look, so the walk
    // goes straight to the next position of this arrow.
    const int32_t *begin = d->arrow_positions.data() + d->arrow_starts[arrow];
    const int32_t *end = d->arrow_positions.data() + d->arrow_starts[arrow + 1];
    for (;;) {
      const int32_t *next = std::upper_bound(begin, end, cursor);
      if (next == end) {
        cursor = -1;
        return kNoMore;
      }
      cursor = *next;
      const IST_ENTRY &e = d->ist[cursor];
      IdPair ids;
      switch (e.kind & 3) {
        case IST_ACT_ENT:
          ids = {EntityId(*d, d->act_ent_assocs[e.index].entity), -1};
          break;
        case IST_ACT_ATT: {
          const EA_REC &ea = d->entity_attributes[d->act_att_assocs[e.index].attribute];
          ids = {EntityIdOf(ea), AttributeIdOf(ea)};
          break;
        }
        default: {
          const ARR_ASSOC_REC &a = d->arrow_assocs[e.index];
          ids = {EntityId(*d, a.entity), a.attribute == -1 ? -1 : AttributeIdOf(d->entity_attributes[a.attribute])};
          break;
        }
      }
      Out(entity_id, ids.entity);
      Out(attribute_id, ids.attribute);
      if (!Reportable(ids, previous_by_arrow)) continue;
      previous_by_arrow = ids;
      Out(position, cursor);
      return kFound;
    }
  });
}

LONG WINAPI NEXT_ACT_ARR_ASSOC(EXCHANGE_DOC *doc, LONG *activity, LONG *arrow, LONG *entity_id, LONG *attribute_id,
                               BYTE *entity_code, BYTE *attribute_code, char *role, LONG *position) {
  return win16::Guarded(LONG{kNoMore}, [&]() -> LONG {
    Document *d = MakeCurrent(doc);
    if (!d) return kNoMore;
    LONG &cursor = d->cursors.index_cursor;
    if (cursor == -1) previous_by_activity = {};
    for (;;) {
      int64_t next = static_cast<int64_t>(cursor) + 1;
      if (next < 0 || next >= d->cursors.entry_count) {
        cursor = -1;
        ClearActivityMarks(*d);
        return kNoMore;
      }
      cursor = static_cast<LONG>(next);
      const IST_ENTRY &e = d->ist[cursor];
      IdPair ids;
      switch (e.kind & 3) {
        case IST_ACT_ENT: {
          const ACT_ENT_ASSOC_REC &a = d->act_ent_assocs[e.index];
          Out(activity, a.activity);
          if (!(d->activities[a.activity].flags & PTX_MARK)) continue;
          Out(arrow, a.arrow);
          ids = {EntityId(*d, a.entity), -1};
          Out(entity_code, a.code & 0x0F);
          Out(attribute_code, 0);
          Out(role, a.role);
          break;
        }
        case IST_ACT_ATT: {
          const ACT_ATT_ASSOC_REC &a = d->act_att_assocs[e.index];
          Out(activity, a.activity);
          if (!(d->activities[a.activity].flags & PTX_MARK)) continue;
          Out(arrow, a.arrow);
          const EA_REC &ea = d->entity_attributes[a.attribute];
          ids = {EntityIdOf(ea), AttributeIdOf(ea)};
          Out(attribute_code, a.code & 0x0F);
          Out(entity_code, a.code >> 4);
          Out(role, a.role);
          break;
        }
        default:
          continue;  // arrow-only entries
      }
      Out(entity_id, ids.entity);
      Out(attribute_id, ids.attribute);
      if (!Reportable(ids, previous_by_activity)) continue;
      previous_by_activity = ids;
      Out(position, cursor);
      return kFound;
    }
  });
}

LPCSTR WINAPI GET_ISTIDX_ENTNAME(EXCHANGE_DOC *doc, LONG position) {
  return win16::Guarded(kNoText, [&]() -> LPCSTR {
    Document *d = MakeCurrent(doc);
    const IST_ENTRY *e = d ? EntryAt(*d, position) : nullptr;
    if (!e) return kNoText;
    switch (e->kind & 3) {
      case IST_ACT_ENT:
        return d->entities[d->act_ent_assocs[e->index].entity].name;
      case IST_ACT_ATT:
        return d->entities[d->entity_attributes[d->act_att_assocs[e->index].attribute].entity_index].name;
      default:
        return d->entities[d->arrow_assocs[e->index].entity].name;
    }
  });
}

LPCSTR WINAPI GET_ISTIDX_ATTROLE(EXCHANGE_DOC *doc, LONG position) {
  return win16::Guarded(kNoText, [&]() -> LPCSTR {
    Document *d = MakeCurrent(doc);
    const EA_REC *ea = d ? AttributeAt(*d, position) : nullptr;
    return ea ? ea->role_name : kNoText;
  });
}

LPCSTR WINAPI GET_ISTIDX_ATTBASE(EXCHANGE_DOC *doc, LONG position) {
  return win16::Guarded(kNoText, [&]() -> LPCSTR {
    Document *d = MakeCurrent(doc);
    const EA_REC *ea = d ? AttributeAt(*d, position) : nullptr;
    return ea ? ea->base_name : kNoText;
  });
}

}  // extern "C"
