// The client descriptor through which the form generator builds forms in the
// development environment: one per connection, registered under its task.
// Its 21 members answer the generator's calls on the environment's objects
// (forms, controls, properties, code) and bind the grids of a generated form
// through the Properties window.
//
// Every member returns its status: 0 success, 1 memory ran out, 4 not
// supported or its first check failed, 5 to 10 its later failures, in the
// order of its checks. Objects travel untyped; an object a member writes to
// an output carries a reference for the generator, and the members release
// whatever else they fetch.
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
  // Ends the grid binding it armed, if that is still waiting.
  ~CVB4CLNTDESC();

  // 0 once the grid-binding list exists, 1 when it could not be made.
  INT16 INIT() override;
  // The members below answer "not supported" (4) and touch nothing.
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
  // A new form in the open project, after the four toolbox libraries were
  // added (their failures ignored); its window is the first form window of
  // the task that was not there before, else 0. 4 no open project, 5 the
  // task's windows could not be listed before, 6 CreateForm failed (outputs
  // untouched), 7 they could not be listed after (the form written).
  INT16 GENERATEFORM(LPVOID *form, HWND *window) override;
  // 4 no form, 5 no value, 6 no name, 7 GetFormProperties, 8 GetProperty,
  // 9 SetValue failed. A VT_BSTR value's text is copied into an automation
  // string; any other value goes as it is.
  INT16 ADDFORMPROPERTY(LPCSTR name, VARIANT *value, LPVOID form) override;
  // Into the container, or the form when it is null. 4 no form, 5 no
  // output, 6 no class name, 7 GetFormControls, 8 AddControl failed.
  INT16 GENERATECTRL(LPCSTR class_name, LPVOID *control, LPVOID form, LPVOID container) override;
  // FontName, FontSize, FontBold and FontItalic (exactly so) set Name, Size,
  // Bold and Italic of the control's Font; any other name is the control's
  // own property. 4 no control, 5 no value, 6 no name, 7
  // GetControlProperties, 8 a GetProperty failed, 9 SetValue failed, 10 the
  // Font's value could not be read or holds no object.
  INT16 ADDCTRLPROPERTY(LPCSTR name, VARIANT *value, LPVOID control) override;
  // The form's control of that name (index 0). 4 no form or
  // GetFormControls failed, 5 no name, no output or FindControl failed.
  INT16 CTRLNAMETOHANDLE(LPVOID form, LPCSTR name, LPVOID *control) override;
  // The text goes to InsertText as it is. 4 no code object, 5 no text, 6
  // InsertText failed.
  INT16 INSERTCODE(LPVOID code, LPCSTR text) override;
  // KEYFEED's keystroke entry with the text and the number, and its result.
  INT16 KEYFEED(LPCSTR keys, INT16 number) override;
  // Appends a record of the grid's data source. 4 either text null, 1
  // memory ran out.
  INT16 ADDGRIDBINDINGINFO(LPCSTR grid, LPCSTR data_source) override;
  // The first record of that grid name (letter case counting); null when
  // there is none.
  GRIDBINDINFO *GETGRIDBINDINGINFO(LPCSTR grid) override;
  // Keeps the form's window and, while there are records, arms the binding
  // timer (grid_binding.cpp) in place of one it armed before; 0.
  INT16 BINDGRIDS(HWND form) override;

  // A Form Wizard run starts: the binding waiting from an earlier run ends
  // and its records go.
  void ForgetGridBindings();
  // Kills the binding timer it armed, if that is still waiting.
  void EndBinding();

  // The connection's application wrapper, not owned; null once the
  // connection has ended.
  CVBIdeApplication *application = nullptr;
  // The recorded grid bindings in the order they were added; null until INIT
  // or when INIT could not make it.
  std::unique_ptr<std::vector<std::unique_ptr<GRIDBINDINFO>>> grid_bindings;
  // The generated form's window, for the grid binding.
  HWND form_window = 0;
  // The binding timer it armed (0: none waiting) and the ticks that timer
  // has found the Properties window inactive.
  UINT binding_timer = 0;
  LONG binding_ticks = 0;
};

// The member statuses every member shares.
inline constexpr INT16 kDescriptorOk = 0;
inline constexpr INT16 kDescriptorNoMemory = 1;
inline constexpr INT16 kDescriptorNotSupported = 4;
