/* The part of 16-bit OLE 2 that the add-in calls: identifiers, the interface
 * tables of IUnknown, IClassFactory, IMalloc, IDispatch, ITypeLib and
 * ITypeInfo, the task allocator, type libraries, the standard dispatch object,
 * VARIANT and the 8-bit BSTR. One shared library (libole2.so), so every module
 * shares one task allocator and one string allocator. Usable from C and C++.
 *
 * An interface pointer points to a record whose first field, lpVtbl, points
 * to the interface's table of functions in the standard slot order. Every
 * function takes the interface pointer as its first argument, typed void *:
 * one slot can then be called through any interface that shares it (the
 * IUnknown slots of every table) and by the standard dispatch object, always
 * through its exact function type. A slot that nothing here calls is kept in
 * its place as an OleUnusedSlot, which answers E_NOTIMPL. */
#ifndef OLE2_H
#define OLE2_H
#include <win16/types.h>

WIN16_EXTERN_C_BEGIN

#define OLE2_API __attribute__((visibility("default")))
#define STDMETHODCALLTYPE

typedef LONG HRESULT;
typedef DWORD ULONG;
typedef DWORD LCID;
typedef LONG DISPID;
typedef DISPID MEMBERID;
typedef WORD VARTYPE;
typedef INT16 VARIANT_BOOL;
/* Automation text is 8-bit, like every other text here. */
typedef char OLECHAR;
typedef OLECHAR *LPOLESTR;
typedef const OLECHAR *LPCOLESTR;
/* A string from SysAllocString: its length in the 32 bits before the first
 * character, and a terminating zero after the last. */
typedef OLECHAR *BSTR;

/* ---- Status values (16-bit OLE 2) ---- */
#define SUCCEEDED(status) ((HRESULT)(status) >= 0)
#define FAILED(status) ((HRESULT)(status) < 0)
#define S_OK ((HRESULT)0x00000000)
#define S_FALSE ((HRESULT)0x00000001)
#define E_NOTIMPL ((HRESULT)0x80000001)
#define E_OUTOFMEMORY ((HRESULT)0x80000002)
#define E_INVALIDARG ((HRESULT)0x80000003)
#define E_NOINTERFACE ((HRESULT)0x80000004)
#define E_FAIL ((HRESULT)0x80000008)
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110)
#define DISP_E_UNKNOWNINTERFACE ((HRESULT)0x80020001)
#define DISP_E_MEMBERNOTFOUND ((HRESULT)0x80020003)
#define DISP_E_PARAMNOTFOUND ((HRESULT)0x80020004)
#define DISP_E_TYPEMISMATCH ((HRESULT)0x80020005)
#define DISP_E_UNKNOWNNAME ((HRESULT)0x80020006)
#define DISP_E_NONAMEDARGS ((HRESULT)0x80020007)
#define DISP_E_BADVARTYPE ((HRESULT)0x80020008)
#define DISP_E_EXCEPTION ((HRESULT)0x80020009)
#define DISP_E_OVERFLOW ((HRESULT)0x8002000A)
#define DISP_E_UNKNOWNLCID ((HRESULT)0x8002000C)
#define DISP_E_BADPARAMCOUNT ((HRESULT)0x8002000E)
#define DISP_E_PARAMNOTOPTIONAL ((HRESULT)0x8002000F)
#define TYPE_E_INVDATAREAD ((HRESULT)0x80028018)
#define TYPE_E_UNSUPFORMAT ((HRESULT)0x80028019)
#define TYPE_E_LIBNOTREGISTERED ((HRESULT)0x8002801D)
#define TYPE_E_ELEMENTNOTFOUND ((HRESULT)0x8002802B)
#define TYPE_E_CANTLOADLIBRARY ((HRESULT)0x80029C4A)

/* ---- Identifiers ---- */
typedef struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
} GUID;
typedef GUID IID;
typedef GUID CLSID;
typedef const GUID *REFGUID;
typedef const IID *REFIID;
typedef const CLSID *REFCLSID;

/* Defines an identifier in a header, for C and C++ alike:
 *   OLE2_DEFINE_GUID(CLSID_X, 0x5E3B7A40, 0xC2D1, 0x11CF, 0xA4, 0xE6, 0x00, 0xAA, 0x00, 0x6B, 0x2F, 0x19); */
#define OLE2_DEFINE_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
  static const GUID name __attribute__((unused)) = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}

OLE2_API extern const IID IID_NULL;
OLE2_API extern const IID IID_IUnknown;
OLE2_API extern const IID IID_IClassFactory;
OLE2_API extern const IID IID_IDispatch;

/* Compares the 16 bytes of two identifiers. */
OLE2_API BOOL WINAPI IsEqualGUID(REFGUID a, REFGUID b);

/* ---- VARIANT ---- */
#define VT_EMPTY 0
#define VT_I2 2
#define VT_I4 3
#define VT_R4 4
#define VT_BSTR 8
#define VT_DISPATCH 9
#define VT_BOOL 11
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

typedef struct IDispatch IDispatch;

/* 16 bytes: the type, three reserved words, then the value. A VT_BSTR owns
 * its string and a VT_DISPATCH one reference; VariantClear gives both up. */
typedef struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    INT16 iVal;
    LONG lVal;
    float fltVal;
    VARIANT_BOOL boolVal;
    BSTR bstrVal;
    IDispatch *pdispVal;
  };
} VARIANT;
typedef VARIANT VARIANTARG;

/* Makes the VARIANT empty without looking at what it held. */
OLE2_API void WINAPI VariantInit(VARIANT *v);
/* Frees what the VARIANT owns and makes it empty; DISP_E_BADVARTYPE, with
 * the VARIANT untouched, for a type outside those above. */
OLE2_API HRESULT WINAPI VariantClear(VARIANT *v);
/* Clears dest, then makes it a copy of src: a string is copied, a dispatch
 * pointer gains a reference. E_OUTOFMEMORY leaves dest empty. */
OLE2_API HRESULT WINAPI VariantCopy(VARIANT *dest, const VARIANT *src);

/* ---- BSTR ---- */
/* A new string holding a copy of the text; null for a null text or when
 * memory is short. */
OLE2_API BSTR WINAPI SysAllocString(LPCOLESTR text);
/* Null, and a pointer that is no live string, are ignored. */
OLE2_API void WINAPI SysFreeString(BSTR s);
/* The length in characters; 0 for null. */
OLE2_API UINT WINAPI SysStringLen(BSTR s);

/* ---- Interfaces ---- */
typedef HRESULT(STDMETHODCALLTYPE *OleUnusedSlot)(void *This);

#define OLE2_IUNKNOWN_SLOTS                                                         \
  HRESULT(STDMETHODCALLTYPE *QueryInterface)(void *This, REFIID iid, void **object); \
  ULONG(STDMETHODCALLTYPE *AddRef)(void *This);                                     \
  ULONG(STDMETHODCALLTYPE *Release)(void *This)

typedef struct IUnknownVtbl {
  OLE2_IUNKNOWN_SLOTS;
} IUnknownVtbl;
typedef struct IUnknown {
  const IUnknownVtbl *lpVtbl;
} IUnknown;

typedef struct IClassFactoryVtbl {
  OLE2_IUNKNOWN_SLOTS;
  HRESULT(STDMETHODCALLTYPE *CreateInstance)(void *This, IUnknown *outer, REFIID iid, void **object);
  HRESULT(STDMETHODCALLTYPE *LockServer)(void *This, BOOL lock);
} IClassFactoryVtbl;
typedef struct IClassFactory {
  const IClassFactoryVtbl *lpVtbl;
} IClassFactory;

typedef struct IMallocVtbl {
  OLE2_IUNKNOWN_SLOTS;
  void *(STDMETHODCALLTYPE *Alloc)(void *This, ULONG bytes);
  OleUnusedSlot Realloc;
  void(STDMETHODCALLTYPE *Free)(void *This, void *block);
  OleUnusedSlot GetSize;
  /* 1 for a block of this allocator, 0 for any other pointer, -1 for null. */
  INT16(STDMETHODCALLTYPE *DidAlloc)(void *This, void *block);
  OleUnusedSlot HeapMinimize;
} IMallocVtbl;
typedef struct IMalloc {
  const IMallocVtbl *lpVtbl;
} IMalloc;

#define MEMCTX_TASK 1
/* The task allocator (MEMCTX_TASK only), with one reference. */
OLE2_API HRESULT WINAPI CoGetMalloc(DWORD context, IMalloc **malloc);

#define DISPATCH_METHOD 0x1
#define DISPID_UNKNOWN ((DISPID)-1)
#define LOCALE_SYSTEM_DEFAULT 0x0800

/* The arguments of one call, the last argument first. */
typedef struct DISPPARAMS {
  VARIANTARG *rgvarg;
  DISPID *rgdispidNamedArgs;
  UINT cArgs;
  UINT cNamedArgs;
} DISPPARAMS;
/* The standard dispatch object raises no exceptions, so nothing here fills
 * an exception record; callers pass null. */
typedef struct EXCEPINFO EXCEPINFO;

typedef struct IDispatchVtbl {
  OLE2_IUNKNOWN_SLOTS;
  OleUnusedSlot GetTypeInfoCount;
  OleUnusedSlot GetTypeInfo;
  HRESULT(STDMETHODCALLTYPE *GetIDsOfNames)(void *This, REFIID iid, LPOLESTR *names, UINT count, LCID locale,
                                            DISPID *ids);
  HRESULT(STDMETHODCALLTYPE *Invoke)(void *This, DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS *params,
                                     VARIANT *result, EXCEPINFO *exception, UINT *arg_error);
} IDispatchVtbl;
struct IDispatch {
  const IDispatchVtbl *lpVtbl;
};

typedef struct ITypeInfo ITypeInfo;
typedef struct ITypeInfoVtbl {
  OLE2_IUNKNOWN_SLOTS;
  OleUnusedSlot GetTypeAttr;
  OleUnusedSlot GetTypeComp;
  OleUnusedSlot GetFuncDesc;
  OleUnusedSlot GetVarDesc;
  OleUnusedSlot GetNames;
  OleUnusedSlot GetRefTypeOfImplType;
  OleUnusedSlot GetImplTypeFlags;
  /* Names compare without regard to ASCII case. */
  HRESULT(STDMETHODCALLTYPE *GetIDsOfNames)(void *This, LPOLESTR *names, UINT count, MEMBERID *ids);
  /* Calls the member's slot in the table of instance. */
  HRESULT(STDMETHODCALLTYPE *Invoke)(void *This, void *instance, MEMBERID id, WORD flags, DISPPARAMS *params,
                                     VARIANT *result, EXCEPINFO *exception, UINT *arg_error);
  OleUnusedSlot GetDocumentation;
  OleUnusedSlot GetDllEntry;
  OleUnusedSlot GetRefTypeInfo;
  OleUnusedSlot AddressOfMember;
  OleUnusedSlot CreateInstance;
  OleUnusedSlot GetMops;
  OleUnusedSlot GetContainingTypeLib;
  OleUnusedSlot ReleaseTypeAttr;
  OleUnusedSlot ReleaseFuncDesc;
  OleUnusedSlot ReleaseVarDesc;
} ITypeInfoVtbl;
struct ITypeInfo {
  const ITypeInfoVtbl *lpVtbl;
};

typedef struct ITypeLibVtbl {
  OLE2_IUNKNOWN_SLOTS;
  OleUnusedSlot GetTypeInfoCount;
  OleUnusedSlot GetTypeInfo;
  OleUnusedSlot GetTypeInfoType;
  /* TYPE_E_ELEMENTNOTFOUND when the library describes no such interface. */
  HRESULT(STDMETHODCALLTYPE *GetTypeInfoOfGuid)(void *This, REFGUID guid, ITypeInfo **info);
  OleUnusedSlot GetLibAttr;
  OleUnusedSlot GetTypeComp;
  OleUnusedSlot GetDocumentation;
  OleUnusedSlot IsName;
  OleUnusedSlot FindName;
  OleUnusedSlot ReleaseTLibAttr;
} ITypeLibVtbl;
typedef struct ITypeLib {
  const ITypeLibVtbl *lpVtbl;
} ITypeLib;

/* ---- Type libraries ----
 * A type library file describes custom interfaces: each IUnknown followed
 * by its methods in table order, with their names, member identifiers,
 * argument types (VT_I2, VT_I4, VT_BOOL, VT_BSTR, VT_DISPATCH; at most two)
 * and result type (VT_EMPTY for none, VT_I2, VT_I4, VT_BOOL). The file is
 * written by qorva-tlbgen from a text description. */
/* Loads the file at path as given (never searched for). TYPE_E_CANTLOADLIBRARY
 * when it cannot be opened, TYPE_E_UNSUPFORMAT when it is no type library of
 * this format, TYPE_E_INVDATAREAD when it is cut short or malformed. */
OLE2_API HRESULT WINAPI LoadTypeLib(LPCOLESTR path, ITypeLib **library);
/* Loads the library registered under the identifier with that major version,
 * a minor version at least the one asked for (the highest such), and the
 * locale or else locale 0. TYPE_E_LIBNOTREGISTERED when none is. */
OLE2_API HRESULT WINAPI LoadRegTypeLib(REFGUID library_id, WORD major, WORD minor, LCID locale, ITypeLib **library);

/* ---- The standard dispatch object ----
 * Its IDispatch answers GetIDsOfNames (IID_NULL, one name per member) and
 * Invoke with DISPATCH_METHOD over the interface that info describes, calling
 * the slots of object's table; the IDispatch's QueryInterface, AddRef and
 * Release pass to outer (to the object's own IUnknown when outer is null).
 * *dispatch receives the object's own IUnknown, with one reference; asked for
 * IID_IDispatch it hands out the IDispatch. */
OLE2_API HRESULT WINAPI CreateStdDispatch(IUnknown *outer, void *object, ITypeInfo *info, IUnknown **dispatch);

WIN16_EXTERN_C_END
#endif
