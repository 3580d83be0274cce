// FORMLINK's COM server: DLLGETCLASSOBJECT, the class factories, the add-in
// object and the click sink with their IUnknown sides, the task allocator
// calls and the standard dispatch objects over LINKSRV4.
#include "server.h"

#include <cstring>
#include <new>

#include "module_state.h"

namespace {

// Which identifiers each object answers besides IID_IUnknown and IID_IDispatch.
template <class Object>
struct Identifiers;
template <>
struct Identifiers<CVBOBJ> {
  // Used twice: QUERYINTERFACE answers it with the custom interface object, and Create looks up
  // under it the type information that drives the standard dispatch object. The interface
  // described there must therefore match the slots of the custom table.
  static REFIID Custom() { return &IID_CVBOBJPRO; }
  static REFIID Dispatch() { return &DIID_CVBOBJ; }
};
template <>
struct Identifiers<CVBCLICKTEST> {
  static REFIID Custom() { return &IID_CVBCLICKTESTPRO; }
  static REFIID Dispatch() { return &DIID_CVBCLICKTEST; }
};

// FORMLINK_TYPELIB_FILE in the directory of this library's own file; false
// when there is no such directory or a path does not fit (a file name that
// fills the buffer may have been cut). The current directory is never looked
// at.
bool TypeLibraryPath(char (&path)[WIN16_MAX_PATH]) {
  INT16 n = GetModuleFileName(module_instance, path, static_cast<INT16>(sizeof path));
  if (n <= 0 || static_cast<size_t>(n) >= sizeof path - 1) return false;
  char *slash = std::strrchr(path, '/');
  if (!slash) return false;
  size_t dir = static_cast<size_t>(slash + 1 - path);
  // The sizeof of the file name counts its ending zero, so the sum is the whole size of the new
  // path. With the directory "/opt/fl/", dir is 8, and a name of 12 characters needs 8 + 13 = 21
  // bytes.
  if (dir + sizeof FORMLINK_TYPELIB_FILE > sizeof path) return false;
  std::memcpy(path + dir, FORMLINK_TYPELIB_FILE, sizeof FORMLINK_TYPELIB_FILE);
  return true;
}

}  // namespace

// ---- The task allocator ----
void *TaskAlloc(WORD bytes) {
  IMalloc *malloc = nullptr;
  if (FAILED(CoGetMalloc(MEMCTX_TASK, &malloc)) || !malloc) return nullptr;
  void *block = malloc->lpVtbl->Alloc(malloc, bytes);
  malloc->lpVtbl->Release(malloc);
  return block;
}

void TaskFree(void *block) {
  if (!block) return;
  IMalloc *malloc = nullptr;
  if (FAILED(CoGetMalloc(MEMCTX_TASK, &malloc)) || !malloc) return;
  // DidAlloc gives 1 for a block of this allocator, 0 for a foreign one and -1 when it cannot
  // tell. Only a definite 0 keeps the block from being freed.
  if (malloc->lpVtbl->DidAlloc(malloc, block) != 0) malloc->lpVtbl->Free(malloc, block);
  malloc->lpVtbl->Release(malloc);
}

void *TaskAllocated::operator new(size_t bytes) noexcept {
  // The size is tested before the cast because a WORD would cut it: 0x10004 bytes would become a
  // request for 4. As the operator is noexcept, a null result makes the new expression skip the
  // constructor and give null.
  return bytes > 0xFFFF ? nullptr : TaskAlloc(static_cast<WORD>(bytes));
}
void TaskAllocated::operator delete(void *block) noexcept { TaskFree(block); }

// ---- The standard dispatch object ----
IUnknown *CreateAddInDispatch(REFIID iid, IUnknown *outer, void *object) {
  ITypeLib *library = nullptr;
  // The registered library is tried first; the file beside this library is loaded only when that
  // fails. Either way one reference comes back in library, which is released below.
  if (FAILED(LoadRegTypeLib(&LIBID_LINKSRV4, FORMLINK_TYPELIB_MAJOR, FORMLINK_TYPELIB_MINOR, FORMLINK_TYPELIB_LOCALE,
                            &library))) {
    char path[WIN16_MAX_PATH];
    if (!TypeLibraryPath(path) || FAILED(LoadTypeLib(path, &library))) return nullptr;
  }
  ITypeInfo *info = nullptr;
  HRESULT status = library->lpVtbl->GetTypeInfoOfGuid(library, iid, &info);
  // Released before the status is looked at, so that the failure path drops the reference too.
  library->lpVtbl->Release(library);
  if (FAILED(status)) return nullptr;
  IUnknown *dispatch = nullptr;
  // Calls by name end in the table of object, while outer takes the reference counting of the
  // IDispatch. The result is the dispatch object's own IUnknown, whose single reference passes to
  // the caller.
  status = CreateStdDispatch(outer, object, info, &dispatch);
  info->lpVtbl->Release(info);
  return SUCCEEDED(status) ? dispatch : nullptr;
}

// ---- The add-in object and the click sink ----
template <class Object, class Custom>
ServerObject<Object, Custom>::~ServerObject() {
  delete custom;
}

template <class Object, class Custom>
Object *ServerObject<Object, Custom>::Create() {
  Object *object = new Object;
  if (!object) return nullptr;
  // The custom object comes from the ordinary heap, so it needs std::nothrow to give null as the
  // task allocator's new does. It keeps a plain pointer back to its object; a counted one would
  // form a cycle and neither would ever be freed.
  object->custom = new (std::nothrow) Custom(object);
  IUnknown *dispatch = object->custom
                           ? CreateAddInDispatch(Identifiers<Object>::Custom(), object->AsUnknown(), object->custom)
                           : nullptr;
  if (!dispatch) {
    // The count is still the initial 1, so this call destroys the half-built object. std_dispatch
    // is null at this point and RELEASE passes over it; the destructor deletes the custom object
    // if there is one.
    RELEASE(object->AsUnknown());
    return nullptr;
  }
  object->std_dispatch = dispatch;
  return object;
}

template <class Object, class Custom>
HRESULT ServerObject<Object, Custom>::QUERYINTERFACE(void *self, REFIID iid, void **out) {
  return win16::Guarded(E_NOINTERFACE, [&] {
    Object *object = Of(self);
    // Both the object's own table and the custom table lead here with the same self, so a client
    // gets one IUnknown pointer whichever interface it asks. COM clients compare that pointer to
    // tell objects apart.
    if (IsEqualGUID(iid, &IID_IUnknown)) {
      *out = object->AsUnknown();
      ADDREF(self);
      return S_OK;
    }
    // The standard dispatch object's IDispatch counts its references here.
    if (IsEqualGUID(iid, &IID_IDispatch) || IsEqualGUID(iid, Identifiers<Object>::Dispatch()))
      return object->std_dispatch->lpVtbl->QueryInterface(object->std_dispatch, &IID_IDispatch, out);
    if (IsEqualGUID(iid, Identifiers<Object>::Custom())) {
      *out = object->custom;
      ADDREF(self);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  });
}

template <class Object, class Custom>
ULONG ServerObject<Object, Custom>::ADDREF(void *self) {
  return win16::Guarded(ULONG{0}, [&] { return ++Of(self)->ref_count; });
}

template <class Object, class Custom>
ULONG ServerObject<Object, Custom>::RELEASE(void *self) {
  return win16::Guarded(ULONG{0}, [&] {
    Object *object = Of(self);
    if (--object->ref_count) return object->ref_count;
    // This must come before the delete: the dispatch object works on the custom object, which the
    // destructor frees. The pointer is null only when Create gave up early.
    if (object->std_dispatch) object->std_dispatch->lpVtbl->Release(object->std_dispatch);
    delete object;
    return ULONG{0};
  });
}

template <class Object, class Custom>
const IUnknownVtbl ServerObject<Object, Custom>::kTable = {QUERYINTERFACE, ADDREF, RELEASE};

// The member bodies are defined in this source file and not in the header, so both instantiations
// are requested here for other sources to link against.
template struct ServerObject<CVBOBJ, CVBOBJPRO>;
template struct ServerObject<CVBCLICKTEST, CVBCLICKTESTPRO>;

// The first three slots are those of CustomInterface, which pass on to the object that owns the
// custom one. The order has to follow the interface's table type, since callers pick a slot by
// position.
const IFormLinkAddInVtbl CVBOBJPRO::kTable = {QUERYINTERFACE, ADDREF, RELEASE, CONNECTADDIN, DISCONNECTADDIN};
const IFormLinkClickSinkVtbl CVBCLICKTESTPRO::kTable = {QUERYINTERFACE, ADDREF, RELEASE, INITCLICKFUNC, AFTERCLICK};

// ---- The class factories ----
template <class Object>
HRESULT ClassFactory<Object>::QUERYINTERFACE(void *self, REFIID iid, void **out) {
  return win16::Guarded(E_NOINTERFACE, [&] {
    if (!IsEqualGUID(iid, &IID_IUnknown) && !IsEqualGUID(iid, &IID_IClassFactory)) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    ADDREF(self);
    *out = self;
    return S_OK;
  });
}

template <class Object>
ULONG ClassFactory<Object>::ADDREF(void *self) {
  return win16::Guarded(ULONG{0}, [&] { return ++static_cast<ClassFactory *>(self)->ref_count; });
}

template <class Object>
ULONG ClassFactory<Object>::RELEASE(void *self) {
  return win16::Guarded(ULONG{0}, [&] {
    auto *factory = static_cast<ClassFactory *>(self);
    if (--factory->ref_count) return factory->ref_count;
    delete factory;
    return ULONG{0};
  });
}

// The caller gets the object's only reference, or nothing: a refused
// interface destroys the new object again.
template <class Object>
HRESULT ClassFactory<Object>::CREATEINSTANCE(void *, IUnknown *outer, REFIID iid, void **out) {
  return win16::Guarded(E_OUTOFMEMORY, [&] {
    if (outer) return CLASS_E_NOAGGREGATION;
    Object *object = Object::Create();
    if (!object) return E_OUTOFMEMORY;
    // Counted through: Create leaves 1, a granted interface makes it 2 and the RELEASE below
    // brings it back to 1 for the caller. A refused interface leaves 1, and the RELEASE makes it
    // 0.
    HRESULT status = Object::QUERYINTERFACE(object->AsUnknown(), iid, out);
    Object::RELEASE(object->AsUnknown());
    return status;
  });
}

// Server locks are not counted.
template <class Object>
HRESULT ClassFactory<Object>::LOCKSERVER(void *, BOOL) {
  return win16::Guarded(E_FAIL, [] { return S_OK; });
}

template <class Object>
const IClassFactoryVtbl ClassFactory<Object>::kTable = {QUERYINTERFACE, ADDREF, RELEASE, CREATEINSTANCE, LOCKSERVER};

template struct ClassFactory<CVBOBJ>;
template struct ClassFactory<CVBCLICKTEST>;

extern "C" HRESULT WINAPI DLLGETCLASSOBJECT(REFCLSID clsid, REFIID iid, LPVOID *factory) {
  return win16::Guarded(E_OUTOFMEMORY, [&] {
    bool add_in = IsEqualGUID(clsid, &CLSID_CVBOBJ);
    if (!add_in && !IsEqualGUID(clsid, &CLSID_CVBCLICKTEST)) return E_FAIL;
    if (!IsEqualGUID(iid, &IID_IUnknown) && !IsEqualGUID(iid, &IID_IClassFactory)) return E_NOINTERFACE;
    // A new factory already counts 1, which is the caller's reference, so no ADDREF follows. Both
    // accepted identifiers mean the same pointer, so no QUERYINTERFACE is needed. The casts give
    // the two branches one common type.
    void *made = add_in ? static_cast<void *>(new CVBOBJCF) : static_cast<void *>(new CVBCLICKTESTCF);
    *factory = made;
    return made ? S_OK : E_OUTOFMEMORY;
  });
}
