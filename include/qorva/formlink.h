/* FORMLINK: the form wizard add-in, an in-process OLE server that the
 * development environment loads by module name. Its two classes, the add-in
 * object and the menu click sink, come from class factories that
 * DLLGETCLASSOBJECT hands out; each object answers IUnknown, IDispatch (and
 * its class's dispatch interface, the same IDispatch) and its custom
 * interface. The IDispatch is the standard dispatch object, driven by the
 * type library LINKSRV4 (linksrv4.tlb beside libFORMLINK.so, or the one
 * registered under LIBID_LINKSRV4 1.0, locale 0x0409).
 *
 * The classes' methods are reached only through their interface tables.
 * Besides the two entry points below, the library exports the three Windows
 * callbacks of its client descriptor's form search and grid binding. It
 * imports KEYFEED's keystroke entry (ordinal 2) and links the form generator
 * FORMSMITH: it does not load without either. */
#ifndef QORVA_FORMLINK_H
#define QORVA_FORMLINK_H
#include <ole2.h>

WIN16_EXTERN_C_BEGIN

/* The add-in object CVBOBJ, its custom interface CVBOBJPRO and the dispatch
 * interface it answers like IID_IDispatch. */
OLE2_DEFINE_GUID(CLSID_CVBOBJ, 0x5E3B7A40, 0xC2D1, 0x11CF, 0xA4, 0xE6, 0x00, 0xAA, 0x00, 0x6B, 0x2F, 0x19);
OLE2_DEFINE_GUID(IID_CVBOBJPRO, 0x5E3B7A42, 0xC2D1, 0x11CF, 0xA4, 0xE6, 0x00, 0xAA, 0x00, 0x6B, 0x2F, 0x19);
OLE2_DEFINE_GUID(DIID_CVBOBJ, 0x5E3B7A43, 0xC2D1, 0x11CF, 0xA4, 0xE6, 0x00, 0xAA, 0x00, 0x6B, 0x2F, 0x19);
/* The menu click sink CVBCLICKTEST, its custom interface and its dispatch
 * interface. */
OLE2_DEFINE_GUID(CLSID_CVBCLICKTEST, 0x5E3B7A46, 0xC2D1, 0x11CF, 0xA4, 0xE6, 0x00, 0xAA, 0x00, 0x6B, 0x2F, 0x19);
OLE2_DEFINE_GUID(IID_CVBCLICKTESTPRO, 0x5E3B7A44, 0xC2D1, 0x11CF, 0xA4, 0xE6, 0x00, 0xAA, 0x00, 0x6B, 0x2F,
                 0x19);
OLE2_DEFINE_GUID(DIID_CVBCLICKTEST, 0x5E3B7A45, 0xC2D1, 0x11CF, 0xA4, 0xE6, 0x00, 0xAA, 0x00, 0x6B, 0x2F, 0x19);
/* The type library LINKSRV4, version 1.0, locale 0x0409. */
OLE2_DEFINE_GUID(LIBID_LINKSRV4, 0x5E3B7A41, 0xC2D1, 0x11CF, 0xA4, 0xE6, 0x00, 0xAA, 0x00, 0x6B, 0x2F, 0x19);
#define FORMLINK_TYPELIB_MAJOR 1
#define FORMLINK_TYPELIB_MINOR 0
#define FORMLINK_TYPELIB_LOCALE 0x0409
#define FORMLINK_TYPELIB_FILE "linksrv4.tlb"

/* The add-in object's custom interface; its methods are "ConnectAddIn" and
 * "DisconnectAddIn" to the IDispatch. */
typedef struct IFormLinkAddInVtbl {
  OLE2_IUNKNOWN_SLOTS;
  void(STDMETHODCALLTYPE *CONNECTADDIN)(void *This, IDispatch *application);
  void(STDMETHODCALLTYPE *DISCONNECTADDIN)(void *This, INT16 mode);
} IFormLinkAddInVtbl;
typedef struct IFormLinkAddIn {
  const IFormLinkAddInVtbl *lpVtbl;
} IFormLinkAddIn;

/* The function a click sink calls on each pick of its menu line, given the
 * sink; its result is ignored. */
typedef INT16(CALLBACK *FORMLINK_CLICKPROC)(IUnknown *sink);

/* The click sink's custom interface; its methods are "InitClickFunc" and
 * "AfterClick" to the IDispatch.
 *   INITCLICKFUNC: the callback travels in a 32-bit value as a token of the
 *     Windows layer's code-pointer table; 0, or a value that names no
 *     procedure, stores nothing and gives 0; else the callback replaces any
 *     earlier one and the result is 1.
 *   AFTERCLICK: calls the stored callback with the sink (its IUnknown); with
 *     none stored it does nothing. */
typedef struct IFormLinkClickSinkVtbl {
  OLE2_IUNKNOWN_SLOTS;
  INT16(STDMETHODCALLTYPE *INITCLICKFUNC)(void *This, LONG callback);
  void(STDMETHODCALLTYPE *AFTERCLICK)(void *This);
} IFormLinkClickSinkVtbl;
typedef struct IFormLinkClickSink {
  const IFormLinkClickSinkVtbl *lpVtbl;
} IFormLinkClickSink;

/* A class factory (IClassFactory) of CLSID_CVBOBJ or CLSID_CVBCLICKTEST,
 * asked for IID_IUnknown or IID_IClassFactory; a new one on every call.
 * E_FAIL for any other class, E_NOINTERFACE for any other interface (*factory
 * untouched in both), E_OUTOFMEMORY with null stored when memory is short.
 * Its CreateInstance gives CLASS_E_NOAGGREGATION for an outer object and
 * E_OUTOFMEMORY when the object, the type library, its type information or
 * the standard dispatch object cannot be had. */
HRESULT WINAPI DLLGETCLASSOBJECT(REFCLSID clsid, REFIID iid, LPVOID *factory);
/* S_FALSE while the library is initialised, whatever objects live; S_OK once
 * its exit has run. */
HRESULT WINAPI DLLCANUNLOADNOW(void);

/* The client descriptor's callbacks, which it hands to Windows itself.
 *   FINDVBFORMSENUMPROC: adds each window of class "ThunderForm" to the
 *     descriptor's own list of window handles that lp points to; FALSE, to
 *     end the enumeration, only when that list cannot grow.
 *   FINDVBPROPBROWSERENUMPROC: writes the first window of class
 *     "wndclass_pbrs" (the environment's Properties window) to the handle
 *     cell lp points to and ends the enumeration (FALSE); TRUE for others.
 *   BINDGRIDTIMERPROC: the 50-millisecond grid-binding timer, armed by the
 *     descriptor's BINDGRIDS without a window: each WM_TIMER of a timer it
 *     armed either gives the focus to the Properties window, or, once that
 *     window is active, walks its object box and types each recorded grid's
 *     data source into its value box, then activates the generated form. A
 *     run ends at that walk or at its 101st tick without the Properties
 *     window active. Anything else is ignored. */
BOOL CALLBACK FINDVBFORMSENUMPROC(HWND wnd, LPARAM list);
BOOL CALLBACK FINDVBPROPBROWSERENUMPROC(HWND wnd, LPARAM found);
void CALLBACK BINDGRIDTIMERPROC(HWND wnd, UINT msg, UINT timer, DWORD time);

WIN16_EXTERN_C_END
#endif
