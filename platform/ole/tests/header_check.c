/* The public headers of the OLE layer and of FORMLINK, compiled as C: a C
 * caller goes through the interface tables exactly as a C++ one does. */
#include <ole2.h>
#include <qorva/formlink.h>

int OleHeadersWorkFromC(void) {
  IMalloc *malloc = 0;
  if (CoGetMalloc(MEMCTX_TASK, &malloc) != S_OK) return 0;
  void *block = malloc->lpVtbl->Alloc(malloc, 8);
  int ok = malloc->lpVtbl->DidAlloc(malloc, block) == 1;
  malloc->lpVtbl->Free(malloc, block);
  malloc->lpVtbl->Release(malloc);

  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString("c");
  ok = ok && SysStringLen(v.bstrVal) == 1;
  ok = ok && VariantClear(&v) == S_OK && v.vt == VT_EMPTY;

  ok = ok && IsEqualGUID(&CLSID_CVBOBJ, &CLSID_CVBOBJ) && !IsEqualGUID(&IID_IUnknown, &IID_IDispatch);
  return ok && sizeof(VARIANT) == 16 && sizeof(GUID) == 16;
}
