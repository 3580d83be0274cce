#include "document.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace pttoqz {

namespace {

constexpr size_t kArenaBlock = 64 * 1024;

std::unordered_map<const EXCHANGE_DOC *, std::unique_ptr<Document>> &Live() {
  static std::unordered_map<const EXCHANGE_DOC *, std::unique_ptr<Document>> live;
  return live;
}

template <class T>
T *DataOrNull(std::vector<T> &v) {
  return v.empty() ? nullptr : v.data();
}

}  // namespace

char *TextArena::Allocate(size_t bytes) {
  if (capacity_ - used_ < bytes) {
    size_t size = std::max(kArenaBlock, bytes);
    blocks_.push_back(std::make_unique<char[]>(size));  // value-initialised: zero-filled
    used_ = 0;
    capacity_ = size;
  }
  char *p = blocks_.back().get() + used_;
  used_ += bytes;
  return p;
}

void Document::Attach() {
  doc.activities = DataOrNull(activities);
  doc.arrows = DataOrNull(arrows);
  doc.arrow_assocs = DataOrNull(arrow_assocs);
  doc.act_ent_assocs = DataOrNull(act_ent_assocs);
  doc.act_att_assocs = DataOrNull(act_att_assocs);
  doc.entities = DataOrNull(entities);
  doc.entity_attributes = DataOrNull(entity_attributes);
  doc.cursors = &cursors;
  doc.ist = DataOrNull(ist);
}

Document *Find(const EXCHANGE_DOC *doc) {
  if (!doc) return nullptr;
  auto it = Live().find(doc);
  return it == Live().end() ? nullptr : it->second.get();
}

EXCHANGE_DOC *Adopt(std::unique_ptr<Document> document) {
  EXCHANGE_DOC *doc = &document->doc;
  Live().emplace(doc, std::move(document));
  return doc;
}

void Release(EXCHANGE_DOC *doc) { Live().erase(doc); }

LONG EntityId(const Document &d, LONG entity) {
  if (entity < 0 || static_cast<size_t>(entity) >= d.entities.size()) return -1;
  const ENT_REC &r = d.entities[entity];
  return Effective(r.id, r.new_id);
}

Document *&CurrentDocument() {
  static Document *current = nullptr;
  return current;
}

}  // namespace pttoqz
