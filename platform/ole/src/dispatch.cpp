// The standard dispatch object: an IDispatch over an object's table, driven
// by the type information of the interface behind that table. It has two
// faces: its own IUnknown, which counts its references, and the IDispatch,
// whose references count on the controlling object.
#include <win16/guard.h>

#include <cstddef>

#include "internal.h"

namespace ole2 {
namespace {

// CreateStdDispatch builds one block holding two interface records, and a call on either arrives
// with that record's address, from which OfInner or OfDispatch recovers the block. Name lookups
// and invocations go on to the type information, which calls the slot in the object's table. The
// block lives by refs; a reference taken through dispatch goes to outer instead, which is the
// block's own inner record when no controlling object was given. The type information is held by a
// reference until the last inner release, while object and outer are uncounted pointers that must
// stay valid while calls come in.
struct StdDispatch {
  IUnknown inner;
  IDispatch dispatch;
  ULONG refs;
  IUnknown *outer;
  void *object;
  ITypeInfo *info;

  // The plain cast holds only while inner is the first field; dispatch lies further in, so
  // OfDispatch subtracts its offset.
  static StdDispatch *OfInner(void *self) { return reinterpret_cast<StdDispatch *>(self); }
  static StdDispatch *OfDispatch(void *self) {
    return reinterpret_cast<StdDispatch *>(static_cast<char *>(self) - offsetof(StdDispatch, dispatch));
  }
};

HRESULT STDMETHODCALLTYPE InnerQueryInterface(void *self, REFIID iid, void **out) {
  return win16::Guarded(E_NOINTERFACE, [&] {
    if (!out) return E_INVALIDARG;
    StdDispatch *d = StdDispatch::OfInner(self);
    if (IsEqualGUID(iid, &IID_IUnknown)) {
      ++d->refs;
      *out = &d->inner;
      return S_OK;
    }
    if (IsEqualGUID(iid, &IID_IDispatch)) {
      // Counted through the table, not on refs, because the caller will give this reference back
      // through DispRelease, which goes to outer. With a separate outer, a count added to refs
      // here would never be taken off.
      d->dispatch.lpVtbl->AddRef(&d->dispatch);
      *out = &d->dispatch;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  });
}

ULONG STDMETHODCALLTYPE InnerAddRef(void *self) {
  return win16::Guarded(ULONG{0}, [&] { return ++StdDispatch::OfInner(self)->refs; });
}

ULONG STDMETHODCALLTYPE InnerRelease(void *self) {
  return win16::Guarded(ULONG{0}, [&] {
    StdDispatch *d = StdDispatch::OfInner(self);
    if (--d->refs) return d->refs;
    // Has to come before TaskDelete, since the pointer is read from the block itself.
    d->info->lpVtbl->Release(d->info);
    TaskDelete(d);
    return ULONG{0};
  });
}

// The IDispatch's own IUnknown slots belong to the controlling object. The
// last Release may destroy this object, so nothing is touched after it.
HRESULT STDMETHODCALLTYPE DispQueryInterface(void *self, REFIID iid, void **out) {
  return win16::Guarded(E_NOINTERFACE, [&] {
    IUnknown *outer = StdDispatch::OfDispatch(self)->outer;
    return outer->lpVtbl->QueryInterface(outer, iid, out);
  });
}

ULONG STDMETHODCALLTYPE DispAddRef(void *self) {
  return win16::Guarded(ULONG{0}, [&] {
    IUnknown *outer = StdDispatch::OfDispatch(self)->outer;
    return outer->lpVtbl->AddRef(outer);
  });
}

ULONG STDMETHODCALLTYPE DispRelease(void *self) {
  return win16::Guarded(ULONG{0}, [&] {
    IUnknown *outer = StdDispatch::OfDispatch(self)->outer;
    return outer->lpVtbl->Release(outer);
  });
}

HRESULT STDMETHODCALLTYPE DispGetIDsOfNames(void *self, REFIID iid, LPOLESTR *names, UINT count, LCID, DISPID *ids) {
  return win16::Guarded(E_OUTOFMEMORY, [&] {
    if (!IsEqualGUID(iid, &IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    ITypeInfo *info = StdDispatch::OfDispatch(self)->info;
    return info->lpVtbl->GetIDsOfNames(info, names, count, ids);
  });
}

HRESULT STDMETHODCALLTYPE DispInvoke(void *self, DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS *params,
                                     VARIANT *result, EXCEPINFO *exception, UINT *arg_error) {
  return win16::Guarded(E_OUTOFMEMORY, [&] {
    if (!IsEqualGUID(iid, &IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    StdDispatch *d = StdDispatch::OfDispatch(self);
    return d->info->lpVtbl->Invoke(d->info, d->object, id, flags, params, result, exception, arg_error);
  });
}

const IUnknownVtbl kInnerTable = {InnerQueryInterface, InnerAddRef, InnerRelease};
const IDispatchVtbl kDispatchTable = {DispQueryInterface, DispAddRef,        DispRelease, UnusedSlot,
                                      UnusedSlot,         DispGetIDsOfNames, DispInvoke};

}  // namespace
}  // namespace ole2

using namespace ole2;

extern "C" HRESULT WINAPI CreateStdDispatch(IUnknown *outer, void *object, ITypeInfo *info, IUnknown **dispatch) {
  return win16::Guarded(E_OUTOFMEMORY, [&] {
    if (!object || !info || !dispatch) return E_INVALIDARG;
    *dispatch = nullptr;
    StdDispatch *d = TaskNew<StdDispatch>();
    if (!d) return E_OUTOFMEMORY;
    d->inner.lpVtbl = &kInnerTable;
    d->dispatch.lpVtbl = &kDispatchTable;
    d->refs = 1;
    // No reference is taken on outer: if outer holds the inner record, as a controlling object
    // does, each would keep the other alive and neither count would reach zero.
    d->outer = outer ? outer : &d->inner;
    d->object = object;
    d->info = info;
    // Balanced by the Release in InnerRelease; the failure returns above come earlier, so they
    // leave the count unchanged.
    info->lpVtbl->AddRef(info);
    *dispatch = &d->inner;
    return S_OK;
  });
}
