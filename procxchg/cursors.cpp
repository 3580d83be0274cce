// Id cursors, setters, lookups, marks and list-box fillers over the records
// of a document.
#include <win16/guard.h>

#include <new>
#include <vector>

#include "document.h"

namespace pttoqz {
namespace {

// One cursor step: moves to the next record that matches and hands it to
// fill; at the end of the table the cursor goes back to -1 and 0 is returned.
template <class Rec, class Match, class Fill>
INT16 Step(LONG &cursor, const std::vector<Rec> &records, Match match, Fill fill) {
  for (;;) {
    int64_t next = static_cast<int64_t>(cursor) + 1;
    if (next < 0 || next >= static_cast<int64_t>(records.size())) {
      cursor = -1;
      return kNoMore;
    }
    cursor = static_cast<LONG>(next);
    if (match(records[cursor])) {
      fill(cursor, records[cursor]);
      return kFound;
    }
  }
}

template <class Rec>
Rec *At(std::vector<Rec> &records, LONG index) {
  return index >= 0 && static_cast<size_t>(index) < records.size() ? &records[index] : nullptr;
}

// The name of a record; null when there is no such record.
template <class Rec>
LPCSTR NameAt(EXCHANGE_DOC *doc, std::vector<Rec> Document::*family, LONG index) {
  Document *d = Find(doc);
  const Rec *r = d ? At(d->*family, index) : nullptr;
  return r ? r->name : kNoText;
}

template <class Rec>
LONG FindByName(const std::vector<Rec> &records, LPCSTR name) {
  if (!name) return kNone;
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i].flags && records[i].name && lstrcmpi(records[i].name, name) == 0) return static_cast<LONG>(i);
  return kNone;
}

template <class Rec>
void ClearMarks(std::vector<Rec> &records) {
  for (Rec &r : records) r.flags &= static_cast<BYTE>(~PTX_MARK);
}

struct ListMessages {
  UINT reset, add, set_data, get_selection, get_data;
};
const ListMessages kListBox = {LB_RESETCONTENT, LB_ADDSTRING, LB_SETITEMDATA, LB_GETCURSEL, LB_GETITEMDATA};
const ListMessages kComboBox = {CB_RESETCONTENT, CB_ADDSTRING, CB_SETITEMDATA, CB_GETCURSEL, CB_GETITEMDATA};

// Puts the name of every record in use that has one into the control, with
// the record index attached to the item; the control decides the position.
template <class Rec>
INT16 FillList(const std::vector<Rec> &records, HWND dialog, INT16 control, INT16 combo) {
  HWND box = GetDlgItem(dialog, control);
  if (!box) return kNoneAdded;
  const ListMessages &m = combo ? kComboBox : kListBox;
  SendMessage(box, m.reset, 0, 0);
  INT16 added = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const Rec &r = records[i];
    if (!r.flags || !r.name) continue;
    LRESULT item = SendMessage(box, m.add, 0, reinterpret_cast<LPARAM>(r.name));
    if (item < 0) continue;  // not added (LB_ERR, LB_ERRSPACE)
    SendMessage(box, m.set_data, static_cast<WPARAM>(item), static_cast<LPARAM>(i));
    ++added;
  }
  return added;
}

// Marks every descendant of the activity that is in use. Every activity has
// one parent, so each is entered at most once, from its parent; an activity
// already marked is not entered, which also ends a chain of parents that
// loops. The set marked does not depend on the order of the visits, so the
// children are listed once instead of being searched for under every
// activity.
void MarkDescendants(std::vector<ACT_REC> &acts, LONG activity) {
  const size_t n = acts.size();
  std::vector<int32_t> first(n + 1, 0), children(n), pending;
  for (const ACT_REC &r : acts)
    if (r.parent >= 0 && static_cast<size_t>(r.parent) < n) ++first[r.parent + 1];
  for (size_t i = 0; i < n; ++i) first[i + 1] += first[i];
  std::vector<int32_t> fill(first.begin(), first.end() - 1);
  for (size_t i = 0; i < n; ++i)
    if (acts[i].parent >= 0 && static_cast<size_t>(acts[i].parent) < n)
      children[fill[acts[i].parent]++] = static_cast<int32_t>(i);
  pending.push_back(activity);
  while (!pending.empty()) {
    int32_t a = pending.back();
    pending.pop_back();
    for (int32_t c = first[a]; c < first[a + 1]; ++c) {
      ACT_REC &child = acts[children[c]];
      if (!child.flags || (child.flags & PTX_MARK)) continue;
      child.flags |= PTX_MARK;
      pending.push_back(children[c]);
    }
  }
}

}  // namespace
}  // namespace pttoqz

using namespace pttoqz;

extern "C" {

INT16 WINAPI NEXT_ACTID(EXCHANGE_DOC *doc, LONG *activity) {
  return win16::Guarded(kNoMore, [&] {
    Document *d = Find(doc);
    if (!d) return kNoMore;
    return Step(
        d->cursors.activity_cursor, d->activities, [](const ACT_REC &r) { return r.flags != 0; },
        [&](LONG i, const ACT_REC &) { Out(activity, i); });
  });
}

INT16 WINAPI NEXT_ARRID(EXCHANGE_DOC *doc, LONG *arrow) {
  return win16::Guarded(kNoMore, [&] {
    Document *d = Find(doc);
    if (!d) return kNoMore;
    return Step(
        d->cursors.arrow_cursor, d->arrows, [](const ARROW_REC &r) { return r.flags != 0; },
        [&](LONG i, const ARROW_REC &) { Out(arrow, i); });
  });
}

INT16 WINAPI VERIFY_QZENT(EXCHANGE_DOC *doc, LONG *id, LPCSTR *name) {
  return win16::Guarded(kNoMore, [&] {
    Document *d = Find(doc);
    if (!d) return kNoMore;
    return Step(
        d->cursors.entity_cursor, d->entities, [](const ENT_REC &r) { return r.in_use && Existing(r.id); },
        [&](LONG, const ENT_REC &r) {
          Out(id, r.id);
          Out(name, r.name);
        });
  });
}

INT16 WINAPI NEW_QZENT(EXCHANGE_DOC *doc, LONG *entity, LPCSTR *name, LPCSTR *second_text) {
  return win16::Guarded(kNoMore, [&] {
    Document *d = Find(doc);
    if (!d) return kNoMore;
    return Step(
        d->cursors.entity_cursor, d->entities, [](const ENT_REC &r) { return r.in_use && (r.id & PTX_ID_NEW); },
        [&](LONG i, const ENT_REC &r) {
          Out(entity, i);
          Out(name, r.name);
          Out(second_text, r.second_text);
        });
  });
}

INT16 WINAPI VERIFY_QZEA(EXCHANGE_DOC *doc, LONG *entity_id, LONG *attribute_id, LPCSTR *role_name,
                         LPCSTR *base_name) {
  return win16::Guarded(kNoMore, [&] {
    Document *d = Find(doc);
    if (!d) return kNoMore;
    auto owner = [d](const EA_REC &r) { return At(d->entities, r.entity_index); };
    return Step(
        d->cursors.entity_attribute_cursor, d->entity_attributes,
        [&](const EA_REC &r) { return r.in_use && Existing(r.attribute_id) && owner(r) && Existing(owner(r)->id); },
        [&](LONG, const EA_REC &r) {
          Out(entity_id, owner(r)->id);
          Out(attribute_id, r.attribute_id);
          Out(role_name, r.role_name);
          Out(base_name, r.base_name);
        });
  });
}

INT16 WINAPI NEW_QZEA(EXCHANGE_DOC *doc, LONG *entity_attribute, LONG *entity_id, LPCSTR *role_name,
                      LPCSTR *base_name, LPCSTR *third_text) {
  return win16::Guarded(kNoMore, [&] {
    Document *d = Find(doc);
    if (!d) return kNoMore;
    return Step(
        d->cursors.entity_attribute_cursor, d->entity_attributes,
        [](const EA_REC &r) { return r.in_use && (r.attribute_id & PTX_ID_NEW); },
        [&](LONG i, const EA_REC &r) {
          Out(entity_attribute, i);
          Out(entity_id, EntityId(*d, r.entity_index));
          Out(role_name, r.role_name);
          Out(base_name, r.base_name);
          Out(third_text, r.third_text);
        });
  });
}

void WINAPI NEW_QZENT_ID(EXCHANGE_DOC *doc, LONG entity, LONG new_id, INT16 host_value1, INT16 host_value2) {
  win16::Guarded([&] {
    Document *d = Find(doc);
    if (ENT_REC *r = d ? At(d->entities, entity) : nullptr) {
      r->new_id = new_id;
      r->host_value1 = host_value1;
      r->host_value2 = host_value2;
    }
  });
}

void WINAPI NEW_QZEA_ID(EXCHANGE_DOC *doc, LONG entity_attribute, LONG new_entity_id, LONG new_attribute_id,
                        INT16 host_value) {
  win16::Guarded([&] {
    Document *d = Find(doc);
    if (EA_REC *r = d ? At(d->entity_attributes, entity_attribute) : nullptr) {
      r->new_entity_id = new_entity_id;
      r->new_attribute_id = new_attribute_id;
      r->host_value = host_value;
    }
  });
}

LPCSTR WINAPI GET_ACTNAME(EXCHANGE_DOC *doc, LONG activity) {
  return win16::Guarded(kNoText, [&] { return NameAt(doc, &Document::activities, activity); });
}

LPCSTR WINAPI GET_ARROWNAME(EXCHANGE_DOC *doc, LONG arrow) {
  return win16::Guarded(kNoText, [&] { return NameAt(doc, &Document::arrows, arrow); });
}

LPCSTR WINAPI GET_ENTITYNAME(EXCHANGE_DOC *doc, LONG entity) {
  return win16::Guarded(kNoText, [&] { return NameAt(doc, &Document::entities, entity); });
}

LONG WINAPI GET_ACTID(EXCHANGE_DOC *doc, LPCSTR name) {
  return win16::Guarded(kNone, [&] {
    Document *d = Find(doc);
    return d ? FindByName(d->activities, name) : kNone;
  });
}

LONG WINAPI GET_ARROWID(EXCHANGE_DOC *doc, LPCSTR name) {
  return win16::Guarded(kNone, [&] {
    Document *d = Find(doc);
    return d ? FindByName(d->arrows, name) : kNone;
  });
}

LONG WINAPI GET_ENT_ID(EXCHANGE_DOC *doc, LONG entity) {
  return win16::Guarded(kNone, [&] {
    Document *d = Find(doc);
    return d ? EntityId(*d, entity) : kNone;
  });
}

LONG WINAPI GET_EAENT_ID(EXCHANGE_DOC *doc, LONG entity_attribute) {
  return win16::Guarded(kNone, [&] {
    Document *d = Find(doc);
    const EA_REC *r = d ? At(d->entity_attributes, entity_attribute) : nullptr;
    return r ? EntityIdOf(*r) : kNone;
  });
}

LONG WINAPI GET_ATT_ID(EXCHANGE_DOC *doc, LONG entity_attribute) {
  return win16::Guarded(kNone, [&] {
    Document *d = Find(doc);
    const EA_REC *r = d ? At(d->entity_attributes, entity_attribute) : nullptr;
    return r ? AttributeIdOf(*r) : kNone;
  });
}

void WINAPI MARK_ARROW(EXCHANGE_DOC *doc, INT16 arrow) {
  win16::Guarded([&] {
    Document *d = Find(doc);
    if (ARROW_REC *r = d ? At(d->arrows, arrow) : nullptr) r->flags |= PTX_MARK;
  });
}

void WINAPI CLEAR_ARROWS(EXCHANGE_DOC *doc) {
  win16::Guarded([&] {
    if (Document *d = Find(doc)) ClearMarks(d->arrows);
  });
}

void WINAPI MARK_SUBTREE(EXCHANGE_DOC *doc, LONG activity, INT16 descend) {
  win16::Guarded([&] {
    Document *d = Find(doc);
    ACT_REC *root = d ? At(d->activities, activity) : nullptr;
    if (!root) return;
    root->flags |= PTX_MARK;
    if (!descend) return;
    try {
      MarkDescendants(d->activities, activity);
    } catch (const std::bad_alloc &) {
      // Only the activity itself is marked.
    }
  });
}

void WINAPI CLEAR_ACTS(EXCHANGE_DOC *doc) {
  win16::Guarded([&] {
    if (Document *d = Find(doc)) ClearMarks(d->activities);
  });
}

void WINAPI CLEAR_ISTS(EXCHANGE_DOC *) {}

INT16 WINAPI FILL_ACTS_LB(EXCHANGE_DOC *doc, HWND dialog, INT16 control, INT16 combo) {
  return win16::Guarded(kNoneAdded, [&] {
    Document *d = Find(doc);
    return d ? FillList(d->activities, dialog, control, combo) : kNoneAdded;
  });
}

INT16 WINAPI FILL_ARROWS_LB(EXCHANGE_DOC *doc, HWND dialog, INT16 control, INT16 combo) {
  return win16::Guarded(kNoneAdded, [&] {
    Document *d = Find(doc);
    return d ? FillList(d->arrows, dialog, control, combo) : kNoneAdded;
  });
}

LONG WINAPI GET_SEL_ID(HWND dialog, INT16 control, INT16 combo) {
  return win16::Guarded(kNone, [&] {
    HWND box = GetDlgItem(dialog, control);
    if (!box) return kNone;
    const ListMessages &m = combo ? kComboBox : kListBox;
    LRESULT selected = SendMessage(box, m.get_selection, 0, 0);
    if (selected < 0) return kNone;
    LRESULT data = SendMessage(box, m.get_data, static_cast<WPARAM>(selected), 0);
    return static_cast<LONG>(static_cast<INT16>(data & 0xFFFF));
  });
}

}  // extern "C"
