// FORMSMITH, the modelling host's form generator, as its clients see it: a
// plain shared library (libformsmith.so) that a client links directly,
// importing its entries by name and the base class of its client
// descriptor. C++ only.
//
// A client makes a descriptor of a class derived from CCLNTDESC, fills in its
// 21 members, stores its task with SETTASK and registers it. While it is
// registered, the generator may call its members on that task; it runs a
// form-generation job only inside DOFORWARDENGINEERING, on the calling
// task, with the descriptor registered for that task.
#pragma once
#include <ole2.h>
#include <win16.h>

#define FORMSMITH_API __attribute__((visibility("default")))

// A recorded grid binding of the client, handed back by GETGRIDBINDINGINFO.
struct GRIDBINDINFO;

// The client descriptor's base: its table of 21 members, filled by the
// derived class, then the words below. The destructor is not virtual: a
// client deletes its descriptor as its own class. Environment objects
// (forms, controls, code objects) travel untyped; a text is zero-terminated;
// an output points to the generator's cell.
//
// Statuses of the members: 0 success, 1 allocation failure, 4 not supported
// or the member's first check failed, 5 to 10 its later failures.
class FORMSMITH_API CCLNTDESC {
 public:
  CCLNTDESC();
  ~CCLNTDESC();
  CCLNTDESC(const CCLNTDESC &) = delete;
  CCLNTDESC &operator=(const CCLNTDESC &) = delete;

  virtual INT16 INIT() = 0;
  virtual INT16 GETFORMNAME(LPVOID object, HANDLE *name) = 0;
  virtual INT16 GETCHILDCOUNT(LPVOID object, WORD *count) = 0;
  virtual INT16 GETCHILDLIST(LPVOID object, LPVOID *list) = 0;
  virtual INT16 GETFORMCTRLCOUNT(LPVOID object, WORD *count) = 0;
  virtual INT16 GETFORMCTRLLIST(LPVOID object, LPVOID *list) = 0;
  virtual INT16 GETCONTROL(LPVOID object, LPVOID container, INT16 index, LPVOID *control) = 0;
  virtual INT16 LOADFORM(LPCSTR file) = 0;
  virtual INT16 LOADCODEWINDOW(LPVOID object, HANDLE *window) = 0;
  virtual INT16 PASTECODE(HANDLE first, HANDLE second) = 0;
  virtual INT16 RUNPROJ() = 0;
  virtual INT16 GENERATEFORM(LPVOID *form, HWND *window) = 0;
  virtual INT16 ADDFORMPROPERTY(LPCSTR name, VARIANT *value, LPVOID form) = 0;
  virtual INT16 GENERATECTRL(LPCSTR class_name, LPVOID *control, LPVOID form, LPVOID container) = 0;
  virtual INT16 ADDCTRLPROPERTY(LPCSTR name, VARIANT *value, LPVOID control) = 0;
  virtual INT16 CTRLNAMETOHANDLE(LPVOID form, LPCSTR name, LPVOID *control) = 0;
  virtual INT16 INSERTCODE(LPVOID code, LPCSTR text) = 0;
  virtual INT16 KEYFEED(LPCSTR keys, INT16 number) = 0;
  virtual INT16 ADDGRIDBINDINGINFO(LPCSTR grid, LPCSTR data_source) = 0;
  virtual GRIDBINDINFO *GETGRIDBINDINGINFO(LPCSTR grid) = 0;
  virtual INT16 BINDGRIDS(HWND form) = 0;

  void SETTASK(HTASK task) { task_ = task; }
  HTASK GETTASK() const { return task_; }

  DWORD generator_reserved_1 = 0;  // the generator's own
  WORD client_kind = 0;            // the client sets it to 4
  DWORD generator_reserved_2 = 0;  // the generator's own
  WORD client_version_major = 0;   // the client sets both to 1
  WORD client_version_minor = 0;

 private:
  HTASK task_ = 0;
};

extern "C" {

// Registers the descriptor under its task (GETTASK), replacing an earlier
// descriptor of that task: non-zero when it is registered, 0 when it is
// refused (a null descriptor, or the generator refuses).
FORMSMITH_API INT16 WINAPI REGISTERCLIENT(CCLNTDESC *client);
// Forgets the task's descriptor; always 1.
FORMSMITH_API INT16 WINAPI UNREGISTERCLIENT(HTASK task);
// Runs the generator's job (formsmith/testing.h) for the calling task with
// the descriptor registered for it, the window as its owner; 1 when it ran,
// whatever its members answered, 0 when no descriptor is registered for the
// task.
FORMSMITH_API INT16 WINAPI DOFORWARDENGINEERING(HWND window, INT16 client_kind);

}  // extern "C"
