// FORMLINK's COM server: the add-in object CVBOBJ and the menu click sink
// CVBCLICKTEST, each with its custom interface object and its class factory.
//
// Every class begins with its interface table (lpVtbl), so a pointer to an
// object is its interface pointer; the slots are static functions in the
// table's order. The objects and factories live in task memory (TaskAlloc,
// TaskFree); the custom interface objects live in the ordinary heap and have
// no count of their own.
#pragma once
#include <qorva/formlink.h>
#include <win16.h>
#include <win16/guard.h>

#include <cstddef>

class CVB4CLNTDESC;
class CVBIdeApplication;

// A block of the OLE task allocator; null when it has none.
void *TaskAlloc(WORD bytes);
// Frees a block of the task allocator; null, and a block that is not its own,
// are left alone.
void TaskFree(void *block);

// The IUnknown of a standard dispatch object over `object`'s table, driven
// by the type information of interface `iid` in LINKSRV4 and counting its
// IDispatch references on `outer`; null when the type library, the type
// information or the object cannot be had. The library is loaded afresh each
// time: the registered one, else linksrv4.tlb beside this library's file.
IUnknown *CreateAddInDispatch(REFIID iid, IUnknown *outer, void *object);

// The classes' own allocation operators: new gives null when the task
// allocator has no memory.
struct TaskAllocated {
  static void *operator new(size_t bytes) noexcept;
  static void operator delete(void *block) noexcept;
};

// The IUnknown side shared by CVBOBJ and CVBCLICKTEST.
template <class Object, class Custom>
struct ServerObject : TaskAllocated {
  ServerObject() = default;
  ServerObject(const ServerObject &) = delete;
  ServerObject &operator=(const ServerObject &) = delete;
  ~ServerObject();  // deletes the custom interface object

  const IUnknownVtbl *lpVtbl = &kTable;
  ULONG ref_count = 1;
  IUnknown *std_dispatch = nullptr;  // one reference owned
  Custom *custom = nullptr;          // owned

  IUnknown *AsUnknown() { return reinterpret_cast<IUnknown *>(static_cast<ServerObject *>(this)); }
  static Object *Of(void *self) { return static_cast<Object *>(static_cast<ServerObject *>(self)); }
  // A new object holding one reference, with its custom interface object and
  // standard dispatch object; null when any of them cannot be had.
  static Object *Create();

  static HRESULT STDMETHODCALLTYPE QUERYINTERFACE(void *self, REFIID iid, void **out);
  static ULONG STDMETHODCALLTYPE ADDREF(void *self);
  static ULONG STDMETHODCALLTYPE RELEASE(void *self);
  static const IUnknownVtbl kTable;
};

// The IUnknown slots of a custom interface object pass to its object.
template <class Custom, class Object>
struct CustomInterface {
  static HRESULT STDMETHODCALLTYPE QUERYINTERFACE(void *self, REFIID iid, void **out) {
    return win16::Guarded(E_NOINTERFACE, [&] { return Object::QUERYINTERFACE(OuterOf(self), iid, out); });
  }
  static ULONG STDMETHODCALLTYPE ADDREF(void *self) {
    return win16::Guarded(ULONG{0}, [&] { return Object::ADDREF(OuterOf(self)); });
  }
  static ULONG STDMETHODCALLTYPE RELEASE(void *self) {
    return win16::Guarded(ULONG{0}, [&] { return Object::RELEASE(OuterOf(self)); });
  }
  static IUnknown *OuterOf(void *self) { return static_cast<Custom *>(self)->object->AsUnknown(); }
};

struct CVBOBJ;
struct CVBCLICKTEST;

// The add-in object's custom interface object.
struct CVBOBJPRO : CustomInterface<CVBOBJPRO, CVBOBJ> {
  explicit CVBOBJPRO(CVBOBJ *o) : object(o) {}
  const IFormLinkAddInVtbl *lpVtbl = &kTable;
  CVBOBJ *object;  // not owned

  static void STDMETHODCALLTYPE CONNECTADDIN(void *self, IDispatch *application);
  static void STDMETHODCALLTYPE DISCONNECTADDIN(void *self, INT16 mode);
  static const IFormLinkAddInVtbl kTable;
};

// The add-in object. The descriptor and the application wrapper are stored
// by the connection and never freed by the object.
struct CVBOBJ : ServerObject<CVBOBJ, CVBOBJPRO> {
  CVB4CLNTDESC *client_descriptor = nullptr;
  CVBIdeApplication *application = nullptr;
};

// The click sink's custom interface object.
struct CVBCLICKTESTPRO : CustomInterface<CVBCLICKTESTPRO, CVBCLICKTEST> {
  explicit CVBCLICKTESTPRO(CVBCLICKTEST *o) : object(o) {}
  const IFormLinkClickSinkVtbl *lpVtbl = &kTable;
  CVBCLICKTEST *object;  // not owned

  static INT16 STDMETHODCALLTYPE INITCLICKFUNC(void *self, LONG callback);
  static void STDMETHODCALLTYPE AFTERCLICK(void *self);
  static const IFormLinkClickSinkVtbl kTable;
};

// The menu click sink.
struct CVBCLICKTEST : ServerObject<CVBCLICKTEST, CVBCLICKTESTPRO> {
  FORMLINK_CLICKPROC click_callback = nullptr;
};

// The class factory of Object: CVBOBJCF and CVBCLICKTESTCF.
template <class Object>
struct ClassFactory : TaskAllocated {
  const IClassFactoryVtbl *lpVtbl = &kTable;
  ULONG ref_count = 1;

  static HRESULT STDMETHODCALLTYPE QUERYINTERFACE(void *self, REFIID iid, void **out);
  static ULONG STDMETHODCALLTYPE ADDREF(void *self);
  static ULONG STDMETHODCALLTYPE RELEASE(void *self);
  static HRESULT STDMETHODCALLTYPE CREATEINSTANCE(void *self, IUnknown *outer, REFIID iid, void **out);
  static HRESULT STDMETHODCALLTYPE LOCKSERVER(void *self, BOOL lock);
  static const IClassFactoryVtbl kTable;
};
using CVBOBJCF = ClassFactory<CVBOBJ>;
using CVBCLICKTESTCF = ClassFactory<CVBCLICKTEST>;
