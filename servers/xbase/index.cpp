// The index call: describes the tags of an index file of the server's own
// dialect (FoxPro .CDX, dBASE IV .MDX, Clipper .NTX, dBASE III .NDX).
#include <cstring>
#include <memory>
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

// The tag description array being filled for the host, with the expression
// blocks of the records filled so far: freed whole, however the filling
// ends, unless handed over.
class TagArray {
 public:
  explicit TagArray(LONG n)
      : array_(GlobalAlloc(GMEM_SHARE | GMEM_FIXED | GMEM_ZEROINIT, static_cast<DWORD>(n) * sizeof(SERVER_TAG_DESC))),
        descs_(array_.get(), static_cast<size_t>(n) * sizeof(SERVER_TAG_DESC)),
        n_(n) {}
  ~TagArray() {
    if (array_.get() == 0 || !descs_) return;
    for (LONG i = 0; i < filled_; ++i) {
      if (descs_.get()[i].expr != 0) GlobalFree(descs_.get()[i].expr);
      if (descs_.get()[i].filter != 0) GlobalFree(descs_.get()[i].filter);
    }
  }
  TagArray(const TagArray &) = delete;
  TagArray &operator=(const TagArray &) = delete;

  explicit operator bool() const { return static_cast<bool>(descs_); }
  LONG filled() const { return filled_; }
  // The next record to fill, or null once every one is.
  SERVER_TAG_DESC *Next() { return filled_ < n_ ? &descs_.get()[filled_++] : nullptr; }
  // Hands the array and its blocks over.
  HGLOBAL Release() {
    filled_ = 0;
    return array_.release();
  }

 private:
  OwnedGlobal array_;  // declared first: freed after it is unlocked
  Locked<SERVER_TAG_DESC> descs_;
  LONG n_;
  LONG filled_ = 0;
};

}  // namespace
}  // namespace xbaseserv

using namespace xbaseserv;

INT16 WINAPI XBASESERV_EXPORT(SERVEROPENINDEX)(LPCSTR index, INT16, HGLOBAL *tags, LONG *count) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&]() -> INT16 {
    // Without a name or a place for the array there is nothing to describe.
    if (index == nullptr || tags == nullptr) return SERVER_FAILURE;
    *tags = 0;
    InitCodeBase();
    State().OverwriteAll = 0;
    // The call leaves the server released however it ends.
    AtScopeEnd release([] {
      ReleaseCodeBase();
      State().OverwriteAll = 0;
    });
    CODE4 *cb = &State().code_base;
    std::unique_ptr<DATA4, decltype(&d4scratchFree)> scratch(d4scratch(cb), d4scratchFree);
    std::unique_ptr<INDEX4, decltype(&I4CLOSE)> ix(OpenIndex(scratch.get(), index), I4CLOSE);
    if (ix != nullptr && ix->tags.n_link > 0) {
      bool ok;
      {
        TagArray array(ix->tags.n_link);
        ok = static_cast<bool>(array);
        for (auto *t = static_cast<const TAG4 *>(L4NEXT(&ix->tags, nullptr)); ok && t != nullptr;
             t = static_cast<const TAG4 *>(L4NEXT(&ix->tags, t))) {
          SERVER_TAG_DESC *d = array.Next();
          if (d == nullptr) break;
          Describe(t, d);
          d->expr = TextBlock(t->expr != nullptr ? t->expr : "");
          d->filter = t->filter != nullptr ? TextBlock(t->filter) : 0;
          ok = d->expr != 0 && (t->filter == nullptr || d->filter != 0);
        }
        if (ok) {
          if (count != nullptr) *count = array.filled();
          *tags = array.Release();
        }
      }
      if (!ok) ReportTableError(cb, e4memory);
    }
    return cb->error_code < 0 ? SERVER_FAILURE : SERVER_SUCCESS;
  });
}
