// Type libraries: files of our own format read through the Windows layer's
// file calls, the registration table behind LoadRegTypeLib, and the ITypeLib
// and ITypeInfo objects over them.
#include <ole2/testing.h>
#include <win16.h>
#include <win16/guard.h>

#include <string>
#include <vector>

#include "internal.h"
#include "method_call.h"
#include "typelib_format.h"

namespace ole2 {
namespace {

// ---- ITypeInfo: one interface of a library ----
struct TypeInfo {
  explicit TypeInfo(const InterfaceDesc &d) : desc(d) {}
  // Must stay the first field, because callers hold this object as an ITypeInfo and find the table
  // through its first pointer. The constructor does not set it; whoever creates the object does so
  // before handing it out.
  const ITypeInfoVtbl *lpVtbl;
  // Starts at one for the caller who receives the new object; the Release that brings it to zero
  // destroys it.
  ULONG refs = 1;
  InterfaceDesc desc;

  static TypeInfo *Of(void *self) { return static_cast<TypeInfo *>(self); }
  // Compares without regard to case, which is why Validate refuses two names in an interface that
  // differ only in ASCII case. The result points into desc and is good only while this object
  // lives.
  const MethodDesc *Named(const char *name) const {
    if (name)
      for (const MethodDesc &m : desc.methods)
        if (lstrcmpi(m.name.c_str(), name) == 0) return &m;
    return nullptr;
  }
  // The position in the list decides the slot: the first method gets slot 3, the third slot 5.
  // Reordering desc.methods would therefore call the wrong functions. *slot is written only when
  // the member is found.
  const MethodDesc *Find(MEMBERID memid, WORD *slot) const {
    for (size_t i = 0; i < desc.methods.size(); ++i)
      if (desc.methods[i].memid == memid) {
        *slot = static_cast<WORD>(kFirstMethodSlot + i);
        return &desc.methods[i];
      }
    return nullptr;
  }
};

using InfoUnknown = CountedUnknown<TypeInfo>;

// The first name is a member's; argument names are not described, so any
// further name is unknown.
HRESULT STDMETHODCALLTYPE InfoGetIDsOfNames(void *self, LPOLESTR *names, UINT count, MEMBERID *ids) {
  return win16::Guarded(E_OUTOFMEMORY, [&] {
    if (!names || !ids || count == 0) return E_INVALIDARG;
    HRESULT status = S_OK;
    // The loop goes on after a miss so that every entry of ids is written. A known member followed
    // by one more name gives its identifier, then DISPID_UNKNOWN, and the whole call answers
    // DISP_E_UNKNOWNNAME.
    for (UINT i = 0; i < count; ++i) {
      const MethodDesc *m = i == 0 ? TypeInfo::Of(self)->Named(names[0]) : nullptr;
      ids[i] = m ? m->memid : DISPID_UNKNOWN;
      if (!m) status = DISP_E_UNKNOWNNAME;
    }
    return status;
  });
}

HRESULT STDMETHODCALLTYPE InfoInvoke(void *self, void *instance, MEMBERID memid, WORD flags, DISPPARAMS *params,
                                     VARIANT *result, EXCEPINFO *, UINT *arg_error) {
  return win16::Guarded(E_OUTOFMEMORY, [&] {
    if (!instance || !params) return E_INVALIDARG;
    WORD slot = 0;
    const MethodDesc *method = TypeInfo::Of(self)->Find(memid, &slot);
    // Only method calls are served: flags without DISPATCH_METHOD get the same answer as an
    // unknown member, while further flags beside it are ignored.
    if (!method || !(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
    return CallMethod(instance, slot, *method, *params, result, arg_error);
  });
}

// The entries are matched to ITypeInfoVtbl by position alone, so an implemented method has to
// replace the UnusedSlot at its own place.
const ITypeInfoVtbl kInfoTable = {InfoUnknown::QueryInterface,
                                  InfoUnknown::AddRef,
                                  InfoUnknown::Release,
                                  UnusedSlot,
                                  UnusedSlot,
                                  UnusedSlot,
                                  UnusedSlot,
                                  UnusedSlot,
                                  UnusedSlot,
                                  UnusedSlot,
                                  InfoGetIDsOfNames,
                                  InfoInvoke,
                                  UnusedSlot,
                                  UnusedSlot,
                                  UnusedSlot,
                                  UnusedSlot,
                                  UnusedSlot,
                                  UnusedSlot,
                                  UnusedSlot,
                                  UnusedSlot,
                                  UnusedSlot,
                                  UnusedSlot};

// ---- ITypeLib ----
struct TypeLibrary {
  explicit TypeLibrary(LibraryDesc &&d) : desc(std::move(d)) {}
  // First field for the same reason as in TypeInfo, and likewise set by the creator, here
  // LoadTypeLib.
  const ITypeLibVtbl *lpVtbl;
  ULONG refs = 1;
  LibraryDesc desc;

  static TypeLibrary *Of(void *self) { return static_cast<TypeLibrary *>(self); }
};

using LibUnknown = CountedUnknown<TypeLibrary>;

// The type information holds a copy of its interface, so it outlives the
// library it came from.
HRESULT STDMETHODCALLTYPE LibGetTypeInfoOfGuid(void *self, REFGUID guid, ITypeInfo **out) {
  return win16::Guarded(E_OUTOFMEMORY, [&] {
    // A REFGUID is a pointer in this layer, so it can be null and is checked like the others.
    if (!guid || !out) return E_INVALIDARG;
    *out = nullptr;
    for (const InterfaceDesc &itf : TypeLibrary::Of(self)->desc.interfaces) {
      if (!IsEqualGUID(&itf.iid, guid)) continue;
      // Copying the description can run out of memory as well as the block itself; TaskNew turns
      // both into null.
      TypeInfo *info = TaskNew<TypeInfo>(itf);
      if (!info) return E_OUTOFMEMORY;
      info->lpVtbl = &kInfoTable;
      *out = reinterpret_cast<ITypeInfo *>(info);
      return S_OK;
    }
    return TYPE_E_ELEMENTNOTFOUND;
  });
}

const ITypeLibVtbl kLibTable = {LibUnknown::QueryInterface,
                                LibUnknown::AddRef,
                                LibUnknown::Release,
                                UnusedSlot,
                                UnusedSlot,
                                UnusedSlot,
                                LibGetTypeInfoOfGuid,
                                UnusedSlot,
                                UnusedSlot,
                                UnusedSlot,
                                UnusedSlot,
                                UnusedSlot,
                                UnusedSlot};

// ---- Files ----
class OpenedFile {
 public:
  // Owns the file handle for one scope, so that each early return in ReadWhole closes the file.
  explicit OpenedFile(const char *path) : file_(_lopen(path, OF_READ)) {}
  ~OpenedFile() {
    if (file_ != HFILE_ERROR) _lclose(file_);
  }
  // A copy would close the same handle a second time.
  OpenedFile(const OpenedFile &) = delete;
  OpenedFile &operator=(const OpenedFile &) = delete;
  HFILE get() const { return file_; }

 private:
  HFILE file_;
};

// Fills bytes with the whole file or fails; an empty file succeeds here and is refused by Decode
// for lacking the magic.
HRESULT ReadWhole(const char *path, std::vector<uint8_t> &bytes) {
  OpenedFile file(path);
  if (file.get() == HFILE_ERROR) return TYPE_E_CANTLOADLIBRARY;
  // Origin 2 is the end of the file, so the position returned is the file's size; the seek below
  // goes back to the start for reading.
  LONG size = _llseek(file.get(), 0, 2);
  // The limit is checked before the buffer is sized, so an oversized file costs no memory. The
  // sign is tested first because a negative size would turn huge in the cast.
  if (size < 0 || static_cast<size_t>(size) > kMaxTypeLibBytes || _llseek(file.get(), 0, 0) != 0)
    return TYPE_E_INVDATAREAD;
  bytes.resize(static_cast<size_t>(size));
  // Anything but the full size counts as a failure, so Decode does not see a partly filled buffer.
  if (_hread(file.get(), bytes.data(), size) != size) return TYPE_E_INVDATAREAD;
  return S_OK;
}

// ---- Registrations ----
struct Registration {
  // The identifier, both versions and the locale together are the key; Ole2RegisterTypeLib keeps
  // one entry for each combination.
  GUID libid;
  WORD major;
  WORD minor;
  LCID lcid;
  std::string path;
};

// Adding or clearing registrations can invalidate pointers into this table, among them the one
// Lookup returns.
std::vector<Registration> &Registrations() {
  static std::vector<Registration> table;
  return table;
}

// The best registration for the request: the exact locale before locale 0,
// then the highest minor version; null when none fits.
const Registration *Lookup(REFGUID libid, WORD major, WORD minor, LCID lcid) {
  // Locale outranks version. If a request for minor 1 in locale 1033 finds minor 2 there and minor
  // 5 in locale 0, it gets minor 2. The major version has to match exactly, and a lower minor than
  // requested does not fit.
  for (LCID wanted : {lcid, LCID{0}}) {
    const Registration *best = nullptr;
    for (const Registration &r : Registrations())
      if (IsEqualGUID(&r.libid, libid) && r.major == major && r.minor >= minor && r.lcid == wanted &&
          (!best || r.minor > best->minor))
        best = &r;
    if (best) return best;
  }
  return nullptr;
}

}  // namespace
}  // namespace ole2

using namespace ole2;

extern "C" {

HRESULT WINAPI LoadTypeLib(LPCOLESTR path, ITypeLib **library) {
  return win16::Guarded(E_OUTOFMEMORY, [&] {
    if (!path || !library) return E_INVALIDARG;
    *library = nullptr;
    std::vector<uint8_t> bytes;
    if (HRESULT read = ReadWhole(path, bytes); FAILED(read)) return read;
    LibraryDesc desc;
    if (HRESULT decoded = Decode(bytes.data(), bytes.size(), desc); FAILED(decoded)) return decoded;
    // The description is moved into the object, so desc is not to be used after this.
    TypeLibrary *lib = TaskNew<TypeLibrary>(std::move(desc));
    if (!lib) return E_OUTOFMEMORY;
    lib->lpVtbl = &kLibTable;
    *library = reinterpret_cast<ITypeLib *>(lib);
    return S_OK;
  });
}

HRESULT WINAPI LoadRegTypeLib(REFGUID library_id, WORD major, WORD minor, LCID locale, ITypeLib **library) {
  return win16::Guarded(E_OUTOFMEMORY, [&] {
    if (!library_id || !library) return E_INVALIDARG;
    *library = nullptr;
    const Registration *r = Lookup(library_id, major, minor, locale);
    if (!r) return TYPE_E_LIBNOTREGISTERED;
    // The file is read anew on each load, so a path that has gone bad since registration shows up
    // here as LoadTypeLib's error.
    return LoadTypeLib(r->path.c_str(), library);
  });
}

HRESULT WINAPI Ole2RegisterTypeLib(REFGUID library_id, WORD major, WORD minor, LCID locale, LPCSTR path) {
  return win16::Guarded(E_OUTOFMEMORY, [&] {
    if (!library_id || !path) return E_INVALIDARG;
    // Registering the same key again replaces the path instead of adding a second entry. A
    // different minor version or locale is a different key.
    for (Registration &r : Registrations())
      if (IsEqualGUID(&r.libid, library_id) && r.major == major && r.minor == minor && r.lcid == locale) {
        r.path = path;
        return S_OK;
      }
    Registrations().push_back({*library_id, major, minor, locale, path});
    return S_OK;
  });
}

// Libraries already loaded are unaffected, as each holds its own description.
void WINAPI Ole2ClearTypeLibRegistrations(void) {
  win16::Guarded([] { Registrations().clear(); });
}

}  // extern "C"
