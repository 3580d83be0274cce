// The standard identifiers and their comparison, and the small helpers every
// part of the layer shares.
#include <win16/guard.h>

#include <cstring>

#include "internal.h"

extern "C" {

// Defines identifiers that are matched by content rather than by address, the comparison for them,
// and two shared functions with interface-slot signatures: one answers for unimplemented slots,
// the other accepts IUnknown alone.
const IID IID_NULL = {0x00000000, 0x0000, 0x0000, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}};
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

BOOL WINAPI IsEqualGUID(REFGUID a, REFGUID b) {
  // A null equals nothing, not even another null.
  return win16::Guarded(BOOL{FALSE}, [&] { return static_cast<BOOL>(a && b && std::memcmp(a, b, sizeof(GUID)) == 0); });
}

}  // extern "C"

// memcmp reads raw bytes, so padding would spoil it; 4 + 2 + 2 + 8 leaves none.
static_assert(sizeof(GUID) == 16, "an identifier is 16 bytes");

namespace ole2 {

HRESULT STDMETHODCALLTYPE UnusedSlot(void *) { return E_NOTIMPL; }

HRESULT QueryUnknownOnly(void *self, REFIID iid, void **out) {
  if (!out) return E_INVALIDARG;
  if (!IsEqualGUID(iid, &IID_IUnknown)) {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  *out = self;
  return S_OK;
}

}  // namespace ole2
