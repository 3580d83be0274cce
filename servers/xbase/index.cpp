// The index call: describes the tags of an index file of the server's own
// dialect (FoxPro .CDX, dBASE IV .MDX, Clipper .NTX, dBASE III .NDX).
#include <cstring>
#include <string>

#include "server_internal.h"

namespace xbaseserv {
namespace {

// A zero-terminated copy of `text` in a block of its own, for the host.
HGLOBAL TextBlock(const char *text) {
  size_t n = std::strlen(text) + 1;
  HGLOBAL h = GlobalAlloc(GMEM_SHARE | GMEM_FIXED | GMEM_ZEROINIT, static_cast<DWORD>(n));
  if (h == 0) return 0;
  std::memcpy(GlobalLock(h), text, n);
  GlobalUnlock(h);
  return h;
}

void Describe(const TAG4 *tag, SERVER_TAG_DESC *out) {
#if XBASESERV_DIALECT == XBASESERV_FOXPRO
  out->format = (tag->type_code & 0x20) ? 1 : 0;
  out->unique = (tag->type_code & 0x01) ? 1 : 0;
  out->descending = static_cast<WORD>(tag->descending);
#elif XBASESERV_DIALECT == XBASESERV_DBASE4
  out->format = 1;
  out->unique = static_cast<WORD>(tag->unique);
  out->descending = (tag->type_code & 0x08) ? 8 : 0;
#else
  out->format = 1;
  out->unique = static_cast<WORD>(tag->unique);
  out->descending = 0;
#endif
  std::memcpy(out->name, tag->alias, sizeof out->name);
  out->name[sizeof out->name - 1] = '\0';
}

INDEX4 *OpenIndex(DATA4 *scratch, const char *name) {
#if XBASESERV_DIALECT == XBASESERV_FOXPRO || XBASESERV_DIALECT == XBASESERV_DBASE4
  return I4OPEN(scratch, name);
#else
  TAG4 *tag = T4OPEN(scratch, nullptr, name);
  return tag != nullptr ? tag->index : nullptr;
#endif
}

// Frees the expression blocks of the first `filled` records and the array.
void FreeTagArray(HGLOBAL array, SERVER_TAG_DESC *descs, LONG filled) {
  for (LONG i = 0; i < filled; ++i) {
    if (descs[i].expr != 0) GlobalFree(descs[i].expr);
    if (descs[i].filter != 0) GlobalFree(descs[i].filter);
  }
  GlobalUnlock(array);
  GlobalFree(array);
}

}  // namespace
}  // namespace xbaseserv

using namespace xbaseserv;

INT16 WINAPI XBASESERV_EXPORT(SERVEROPENINDEX)(LPCSTR index, INT16, HGLOBAL *tags, LONG *count) {
  // Without a name or a place for the array there is nothing to describe.
  if (index == nullptr || tags == nullptr) return SERVER_FAILURE;
  InitCodeBase();
  State().OverwriteAll = 0;
  CODE4 *cb = &State().code_base;
  DATA4 *scratch = d4scratch(cb);
  INDEX4 *ix = OpenIndex(scratch, index);
  HGLOBAL array = 0;
  if (ix != nullptr && ix->tags.n_link > 0) {
    LONG n = ix->tags.n_link;
    array = GlobalAlloc(GMEM_SHARE | GMEM_FIXED | GMEM_ZEROINIT, static_cast<DWORD>(n) * sizeof(SERVER_TAG_DESC));
    auto *descs = array != 0 ? static_cast<SERVER_TAG_DESC *>(GlobalLock(array)) : nullptr;
    LONG filled = 0;
    bool ok = descs != nullptr;
    for (auto *t = static_cast<const TAG4 *>(L4NEXT(&ix->tags, nullptr)); ok && t != nullptr && filled < n;
         t = static_cast<const TAG4 *>(L4NEXT(&ix->tags, t))) {
      SERVER_TAG_DESC &d = descs[filled++];
      Describe(t, &d);
      d.expr = TextBlock(t->expr != nullptr ? t->expr : "");
      d.filter = t->filter != nullptr ? TextBlock(t->filter) : 0;
      ok = d.expr != 0 && (t->filter == nullptr || d.filter != 0);
    }
    if (ok) {
      GlobalUnlock(array);
      if (count != nullptr) *count = filled;
    } else {
      if (descs != nullptr) FreeTagArray(array, descs, filled);
      else if (array != 0) GlobalFree(array);
      array = 0;
      ReportTableError(cb, e4memory);
    }
  }
  *tags = array;
  I4CLOSE(ix);
  d4scratchFree(scratch);
  ReleaseCodeBase();
  State().OverwriteAll = 0;
  return cb->error_code < 0 ? SERVER_FAILURE : SERVER_SUCCESS;
}
