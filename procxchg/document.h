// The exchange document as PTTOQZ holds it: the EXCHANGE_DOC the host sees,
// with the storage behind its pointers, and the module-wide state of the
// association index.
#pragma once
#include <qorva/pttoqz.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pttoqz {

// Zero-filled text storage that never moves what it has handed out.
class TextArena {
 public:
  char *Allocate(size_t bytes);

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t used_ = 0;
  size_t capacity_ = 0;
};

// The sort keys of one index entry as ranks: names are replaced by their
// rank among the names of their family under lstrcmpi (0: absent), so that
// comparing ranks compares the names.
struct EntryKey {
  uint16_t activity = 0;
  uint16_t arrow = 0;
  uint16_t entity = 0;
  uint16_t attribute = 0;
  uint8_t role = 0;
};

struct Document {
  EXCHANGE_DOC doc{};  // what the host holds; its pointers lead into the members below
  DOC_CURSORS cursors{};
  std::vector<ACT_REC> activities;
  std::vector<ARROW_REC> arrows;
  std::vector<ENT_REC> entities;
  std::vector<EA_REC> entity_attributes;
  std::vector<ARR_ASSOC_REC> arrow_assocs;
  std::vector<ACT_ENT_ASSOC_REC> act_ent_assocs;
  std::vector<ACT_ATT_ASSOC_REC> act_att_assocs;
  std::vector<IST_ENTRY> ist;
  TextArena texts;

  // Keys of every record that has an index entry, by kind and record index.
  std::vector<EntryKey> keys[3];

  // Index positions of each arrow's entries in the current order (arrow a's
  // positions are arrow_positions[arrow_starts[a] .. arrow_starts[a + 1]]),
  // rebuilt after a sort when a walk by arrow needs them.
  bool arrow_positions_valid = false;
  std::vector<int32_t> arrow_starts;
  std::vector<int32_t> arrow_positions;

  // Points the document's fields at the storage above.
  void Attach();
};

// Documents handed to the host. Exports find theirs here, so a null, flushed
// or made-up document pointer is refused rather than followed.
Document *Find(const EXCHANGE_DOC *doc);
EXCHANGE_DOC *Adopt(std::unique_ptr<Document> document);
void Release(EXCHANGE_DOC *doc);

// Results of the exports.
constexpr INT16 kFound = 1;          // a cursor or walk moved to a record
constexpr INT16 kNoMore = 0;         // it reached the end, or there was no document
constexpr LONG kNone = -1;           // no such record, id or selection
constexpr LPCSTR kNoText = nullptr;  // no such record, or it has no such text
constexpr INT16 kNoneAdded = 0;      // list-box fillers: no document, no control
constexpr INT16 kSortResult = 0;     // SORT_IST's result carries nothing

// Effective ids (the new id when bit 30 of the id is set).
inline LONG Effective(LONG id, LONG new_id) { return (id & PTX_ID_NEW) ? new_id : id; }
inline bool Existing(LONG id) { return (static_cast<uint32_t>(id) & 0xC0000000u) == 0; }
inline bool InRange(LONG index, INT16 count) { return index >= 0 && index < count; }
inline LONG EntityIdOf(const EA_REC &r) { return Effective(r.entity_id, r.new_entity_id); }
inline LONG AttributeIdOf(const EA_REC &r) { return Effective(r.attribute_id, r.new_attribute_id); }
// The effective id of the entity at an index; -1 when there is none.
LONG EntityId(const Document &d, LONG entity);

// Stores a result through an out argument the caller may leave null.
template <class T, class V>
void Out(T *p, V v) {
  if (p) *p = static_cast<T>(v);
}

// ---- Association index ----
// Builds the index of a document just read and makes it current, sorted by
// activity. Expects every index that the build follows to be in range.
void BuildIndex(Document &d);
// The document the sort works on; cleared when it is flushed.
Document *&CurrentDocument();

// ---- Messages ----
// Every message of the library: caption "Vendrel Pelta", an OK button and the
// exclamation icon, the mouse cursor moved to the screen centre meanwhile.
INT16 centered_message_box(HWND owner, LPCSTR text);
// Shows the text, built to its full length: a long path is shown whole.
INT16 Warn(HWND owner, const std::string &text);

}  // namespace pttoqz
