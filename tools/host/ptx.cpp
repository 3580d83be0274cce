// qorva-host ptx FILE [--write OUT]: loads PTTOQZ by module name, reads a
// process-model exchange file and prints its activities, arrows, entities,
// attributes and association index in each key order; with --write it writes
// the document back to OUT.
#include <qorva/pttoqz.h>
#include <win16/bind.h>
#include <win16/testing.h>

#include <cstdio>
#include <string>

#include "host.h"

namespace {

// The exports the command drives, bound by name as a host binds them.
struct Api {
  // decltype takes each pointer's type from the declaration in the header without linking to the
  // function, so the calls are type-checked although the addresses come from Bind at run time.
  decltype(&READ_PTX) read;
  decltype(&WRITE_PTX) write;
  decltype(&FLUSH_PTX) flush;
  decltype(&NEXT_ACTID) next_activity;
  decltype(&NEXT_ARRID) next_arrow;
  decltype(&VERIFY_QZENT) verify_entity;
  decltype(&NEW_QZENT) new_entity;
  decltype(&VERIFY_QZEA) verify_attribute;
  decltype(&NEW_QZEA) new_attribute;
  decltype(&GET_ACTNAME) activity_name;
  decltype(&GET_ARROWNAME) arrow_name;
  decltype(&GET_ENT_ID) entity_id;
  decltype(&SORT_IST) sort;
  decltype(&GET_ISTIDX_ENTNAME) entry_entity;
  decltype(&GET_ISTIDX_ATTROLE) entry_role_name;
  decltype(&GET_ISTIDX_ATTBASE) entry_base_name;
};

// The chain stops at the first export that cannot be bound, which lets Ptx name it through
// missing(). The pointers after it stay null from Ptx's initialisation, so api may be used only
// when this returns true.
bool BindAll(win16::Library &m, Api &api) {
  return m.Bind("READ_PTX", api.read) && m.Bind("WRITE_PTX", api.write) && m.Bind("FLUSH_PTX", api.flush) &&
         m.Bind("NEXT_ACTID", api.next_activity) && m.Bind("NEXT_ARRID", api.next_arrow) &&
         m.Bind("VERIFY_QZENT", api.verify_entity) && m.Bind("NEW_QZENT", api.new_entity) &&
         m.Bind("VERIFY_QZEA", api.verify_attribute) && m.Bind("NEW_QZEA", api.new_attribute) &&
         m.Bind("GET_ACTNAME", api.activity_name) && m.Bind("GET_ARROWNAME", api.arrow_name) &&
         m.Bind("GET_ENT_ID", api.entity_id) && m.Bind("SORT_IST", api.sort) &&
         m.Bind("GET_ISTIDX_ENTNAME", api.entry_entity) && m.Bind("GET_ISTIDX_ATTROLE", api.entry_role_name) &&
         m.Bind("GET_ISTIDX_ATTBASE", api.entry_base_name);
}

// A text in quotes, with quotes, backslashes and unprintable bytes escaped;
// an absent text as a dash.
std::string Quote(LPCSTR text) { return text ? host::Quote(text) : "-"; }

// Each loop calls its export until it returns zero, and the export fills the variables whose
// addresses it is given. They are shared between the loops and not reset, so their values mean
// something only inside the body of a successful call.
void PrintRecords(const Api &api, EXCHANGE_DOC *doc, std::FILE *out) {
  LONG index = 0;
  std::fprintf(out, "activities\n");
  while (api.next_activity(doc, &index))
    std::fprintf(out, "  %ld %s parent %d\n", static_cast<long>(index), Quote(api.activity_name(doc, index)).c_str(),
                 doc->activities[index].parent);
  std::fprintf(out, "arrows\n");
  while (api.next_arrow(doc, &index))
    std::fprintf(out, "  %ld %s\n", static_cast<long>(index), Quote(api.arrow_name(doc, index)).c_str());

  LONG id = 0, entity_id = 0;
  LPCSTR name = nullptr, second = nullptr, third = nullptr;
  std::fprintf(out, "entities\n");
  // Entities come in two passes: the existing ones bring their id with them, while the new ones
  // bring an index, from which GET_ENT_ID gets the id. The attributes below are split the same
  // way.
  while (api.verify_entity(doc, &id, &name))
    std::fprintf(out, "  existing id %ld %s\n", static_cast<long>(id), Quote(name).c_str());
  while (api.new_entity(doc, &index, &name, &second))
    std::fprintf(out, "  new %ld id %ld %s %s\n", static_cast<long>(index),
                 static_cast<long>(api.entity_id(doc, index)), Quote(name).c_str(), Quote(second).c_str());
  std::fprintf(out, "attributes\n");
  while (api.verify_attribute(doc, &entity_id, &id, &name, &second))
    std::fprintf(out, "  existing entity %ld id %ld role %s base %s\n", static_cast<long>(entity_id),
                 static_cast<long>(id), Quote(name).c_str(), Quote(second).c_str());
  while (api.new_attribute(doc, &index, &entity_id, &name, &second, &third))
    std::fprintf(out, "  new %ld entity %ld role %s base %s third %s\n", static_cast<long>(index),
                 static_cast<long>(entity_id), Quote(name).c_str(), Quote(second).c_str(), Quote(third).c_str());
}

void PrintIndex(const Api &api, EXCHANGE_DOC *doc, std::FILE *out) {
  // Indexed by the order constant itself, so a new order needs its text at the matching position
  // as well as a wider loop below.
  static const char *const kOrders[] = {"", "activity, role, arrow, entity, attribute", "arrow, entity, attribute",
                                        "arrow, role, activity, entity, attribute"};
  // Indexed by the low two bits of an entry's kind; the fourth text is there so that all four
  // values of those bits have one.
  static const char *const kKinds[] = {"activity-entity", "activity-attribute", "arrow", "?"};
  for (INT16 order = PTX_ORDER_BY_ACTIVITY; order <= PTX_ORDER_BY_ARROW_ROLE; ++order) {
    // The sort has to come before the loop: p is a position in the sorted index, and the same p is
    // passed to the GET_ISTIDX exports, so entry and names agree only while the order stays as it
    // is.
    api.sort(order);
    std::fprintf(out, "associations by %s\n", kOrders[order]);
    for (LONG p = 0; p < doc->cursors->entry_count; ++p) {
      const IST_ENTRY &e = doc->ist[p];
      // Defaults for what an association lacks: an arrow association sets only the arrow, so its
      // activity stays -1, its role 0 and its code 00, and the line shows { NO ACTIVITY } and a
      // dash for the role.
      INT16 activity = -1, arrow = -1;
      char role = 0;
      BYTE code = 0;
      // The entry holds no data of its own: the low two bits of kind choose one of three record
      // arrays and e.index is the position in it.
      switch (e.kind & 3) {
        case IST_ACT_ENT: {
          const ACT_ENT_ASSOC_REC &a = doc->act_ent_assocs[e.index];
          activity = a.activity, arrow = a.arrow, role = a.role, code = a.code;
          break;
        }
        case IST_ACT_ATT: {
          const ACT_ATT_ASSOC_REC &a = doc->act_att_assocs[e.index];
          activity = a.activity, arrow = a.arrow, role = a.role, code = a.code;
          break;
        }
        default:
          arrow = doc->arrow_assocs[e.index].arrow;
          break;
      }
      std::string act = activity < 0 ? "{ NO ACTIVITY }" : Quote(api.activity_name(doc, activity));
      // The role is a single character; the zero after it makes it a string, so that Quote can
      // escape it like any other text.
      char role_text[2] = {role, 0};
      std::fprintf(out, "  %ld %s %d activity %s role %s arrow %s entity %s attribute %s / %s code %02X\n",
                   static_cast<long>(p), kKinds[e.kind & 3], e.index, act.c_str(),
                   role ? Quote(role_text).c_str() : "-", Quote(api.arrow_name(doc, arrow)).c_str(),
                   Quote(api.entry_entity(doc, p)).c_str(), Quote(api.entry_role_name(doc, p)).c_str(),
                   Quote(api.entry_base_name(doc, p)).c_str(), code);
    }
  }
}

// Counts the boxes shown while it is installed and passes everything on to
// the user that was installed before it.
struct BoxCounter {
  // The replaced user, kept whole because its callbacks must be called with its own ctx, not with
  // the counter's.
  Win16User previous{};
  int boxes = 0;

  // The callbacks are static because they are stored as plain function pointers; ctx brings back
  // the BoxCounter that the constructor registered. The previous user's answer is returned
  // unchanged, so the caller sees the same choice as without the counter.
  static INT16 Box(void *ctx, HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    auto *self = static_cast<BoxCounter *>(ctx);
    ++self->boxes;
    return self->previous.message_box(self->previous.ctx, owner, text, caption, style);
  }
  static void Dialog(void *ctx, HWND dialog) {
    auto *self = static_cast<BoxCounter *>(ctx);
    self->previous.dialog(self->previous.ctx, dialog);
  }
  static void Fatal(void *ctx, LPCSTR text) {
    auto *self = static_cast<BoxCounter *>(ctx);
    self->previous.fatal_exit(self->previous.ctx, text);
  }

  // Installs itself and keeps the user it displaces, which the destructor puts back. The
  // registered context is this object's address, so the object must stay where it is while
  // installed, and nested counters must end in reverse order.
  BoxCounter() {
    Win16User me = {Box, Dialog, Fatal, this};
    previous = Win16SetUser(&me);
  }
  ~BoxCounter() { Win16SetUser(&previous); }
};

int Ptx(const host::Args &args) {
  std::string file, write_to;
  // FILE and --write may come in either order: for "--write out.ptx in.ptx" the first pass takes
  // two words and the next sets file to in.ptx. The word after --write is taken as it stands, even
  // if it starts with two dashes.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--write") {
      if (i + 1 == args.size()) return host::BadArgument("ptx", "--write needs OUT");
      if (!write_to.empty()) return host::BadArgument("ptx", "--write given twice");
      write_to = args[++i];
    } else if (args[i].starts_with("--")) {
      return host::BadArgument("ptx", "unknown option '" + args[i] + "'");
    } else if (file.empty()) {
      file = args[i];
    } else {
      return host::BadArgument("ptx", "unexpected argument '" + args[i] + "'");
    }
  }
  if (file.empty()) return host::BadArgument("ptx", "FILE is missing");
  win16::Library module("PTTOQZ");
  if (!module) {
    std::fprintf(stderr, "PTTOQZ: not loaded (error %u)\n", module.error());
    return 1;
  }
  Api api{};
  // Failure is the starting assumption: a missing export or a null document from READ_PTX leaves
  // it at 1, and only a document that was read and printed sets it to 0.
  int status = 1;
  if (!BindAll(module, api)) {
    std::fprintf(stderr, "PTTOQZ: no export %s\n", module.missing());
  } else if (EXCHANGE_DOC *doc = api.read(0, file.c_str())) {
    std::printf("PTX file %s\n", file.c_str());
    PrintRecords(api, doc, stdout);
    PrintIndex(api, doc, stdout);
    status = 0;
    if (!write_to.empty()) {
      // Success is judged by whether WRITE_PTX showed a box; its result is not looked at. The
      // counter lives only in this block, so boxes shown while reading do not count, and the
      // previous user is back before the document is flushed.
      BoxCounter boxes;
      api.write(0, doc, write_to.c_str());
      if (boxes.boxes)
        status = 1;
      else
        std::printf("written to %s\n", write_to.c_str());
    }
    // The document came from the library, so it is given back through the library's own export,
    // while module still keeps that library loaded.
    api.flush(doc);
  }
  return status;
}

const host::Register kRegistered({"ptx", "FILE [--write OUT]",
                                  "read a PTX file, print it in each key order, optionally write it back", Ptx});

}  // namespace
