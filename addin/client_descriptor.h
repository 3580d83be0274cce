// The client descriptor through which the form generator builds forms in the
// development environment: one per connection, registered under its task.
#pragma once
#include <formsmith.h>

#include <memory>
#include <string>
#include <vector>

class CVBIdeApplication;

// A grid's data source, recorded for the binding of a generated form's grids.
struct GRIDBINDINFO {
  std::string grid_name;
  std::string data_source;
};

class CVB4CLNTDESC final : public CCLNTDESC {
 public:
  // The base words the client sets: its kind 4 and the version 1.1. The
  // grid-binding list is made by INIT.
  CVB4CLNTDESC();
  ~CVB4CLNTDESC();

  // 0 once the grid-binding list exists, 1 when it could not be made.
  INT16 INIT() override;
  // The members below answer "not supported" (4, or null) and touch nothing.
  INT16 GETFORMNAME(LPVOID object, HANDLE *name) override;
  INT16 GETCHILDCOUNT(LPVOID object, WORD *count) override;
  INT16 GETCHILDLIST(LPVOID object, LPVOID *list) override;
  INT16 GETFORMCTRLCOUNT(LPVOID object, WORD *count) override;
  INT16 GETFORMCTRLLIST(LPVOID object, LPVOID *list) override;
  INT16 GETCONTROL(LPVOID object, LPVOID container, INT16 index, LPVOID *control) override;
  INT16 LOADFORM(LPCSTR file) override;
  INT16 LOADCODEWINDOW(LPVOID object, HANDLE *window) override;
  INT16 PASTECODE(HANDLE first, HANDLE second) override;
  INT16 RUNPROJ() override;
  INT16 GENERATEFORM(LPVOID *form, HWND *window) override;
  INT16 ADDFORMPROPERTY(LPCSTR name, VARIANT *value, LPVOID form) override;
  INT16 GENERATECTRL(LPCSTR class_name, LPVOID *control, LPVOID form, LPVOID container) override;
  INT16 ADDCTRLPROPERTY(LPCSTR name, VARIANT *value, LPVOID control) override;
  INT16 CTRLNAMETOHANDLE(LPVOID form, LPCSTR name, LPVOID *control) override;
  INT16 INSERTCODE(LPVOID code, LPCSTR text) override;
  INT16 KEYFEED(LPCSTR keys, INT16 number) override;
  INT16 ADDGRIDBINDINGINFO(LPCSTR grid, LPCSTR data_source) override;
  GRIDBINDINFO *GETGRIDBINDINGINFO(LPCSTR grid) override;
  INT16 BINDGRIDS(HWND form) override;

  // The connection's application wrapper, not owned; null once the
  // connection has ended.
  CVBIdeApplication *application = nullptr;
  // The recorded grid bindings in the order they were added; null until INIT
  // or when INIT could not make it.
  std::unique_ptr<std::vector<std::unique_ptr<GRIDBINDINFO>>> grid_bindings;
  // The generated form's window, for the grid binding.
  HWND form_window = 0;
};

// The member statuses.
inline constexpr INT16 kDescriptorOk = 0;
inline constexpr INT16 kDescriptorNoMemory = 1;
inline constexpr INT16 kDescriptorNotSupported = 4;
