// Windows, classes, messages, dialogs, controls, GDI objects, hooks, timers
// and input of the Windows layer. Internal to libwin16.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <win16/resource_formats.h>

#include "internal.h"

namespace win16 {

// ---- Classes ----
struct Class {
  // As registered, its names pointing into the strings below; the name is
  // compared without regard to case.
  WNDCLASS wc{};
  std::string name;
  std::string menu_name;
  ATOM atom = 0;
  bool global = false;
  bool system = false;
  int windows = 0;  // live windows of this class; a class in use is not unregistered
};

// Per-control state kept by the standard control procedures.
struct ControlState {
  virtual ~ControlState() = default;
};

struct DialogState {
  DLGPROC proc = nullptr;
  bool ended = false;
  INT16 result = 0;
  WORD default_id = 0;   // set by DM_SETDEFID; 0 means none
  HFONT font = 0;        // the dialog's font (WM_SETFONT)
  bool owns_font = false;
  LPARAM context = 0;    // the common dialogs keep their structure here
};

// ---- Windows ----
// A window's rectangle is kept relative to its parent's client area; the
// desktop's client area is the screen, so top-level windows hold screen
// coordinates.
struct Window {
  HWND handle = 0;
  Class *cls = nullptr;
  std::string text;
  DWORD style = 0;
  DWORD ex_style = 0;
  RECT rect{};
  WORD id = 0;
  Window *parent = nullptr;  // the desktop for top-level windows; null for the desktop
  HWND owner = 0;
  HTASK task = 0;
  HINSTANCE instance = 0;
  WNDPROC proc = nullptr;
  std::vector<BYTE> extra;
  LPARAM data = 0;
  HMENU menu = 0;
  HMENU system_menu = 0;
  HFONT font = 0;
  std::vector<Window *> children;  // z-order, topmost first
  bool destroying = false;
  Window *next_buried = nullptr;  // destroyed and waiting to be freed
  std::unique_ptr<ControlState> control;
  std::shared_ptr<DialogState> dialog;
};

Window *Win(HWND h);  // null for 0, a stale or a foreign handle
Window *Desktop();
// The system's classes (buttons, edits, ..., dialogs, the desktop's).
std::vector<std::unique_ptr<Class>> SystemClasses();
bool IsDescendant(const Window *ancestor, const Window *w);  // w itself counts
Window *TopLevelOf(Window *w);  // the child of the desktop that holds w

template <class T>
T &StateOf(Window *w) {
  if (!w->control || !dynamic_cast<T *>(w->control.get())) w->control = std::make_unique<T>();
  return static_cast<T &>(*w->control);
}

// Creates a window; a dialog state, when given, is attached before the first
// message so that DefDlgProc works during creation.
HWND CreateWindowInternal(DWORD ex_style, LPCSTR class_name, LPCSTR text, DWORD style, INT16 x, INT16 y, INT16 cx,
                          INT16 cy, HWND parent, HMENU menu_or_id, HINSTANCE instance, LPVOID param,
                          std::shared_ptr<DialogState> dialog);

// Sends WM_COMMAND(id, MAKELPARAM(w, code)) to the parent of a child control.
void NotifyParent(HWND w, WORD code);

// Geometry helpers, in pixels.
// The non-client parts of a window by its style: frame on each side,
// caption and menu bands at the top, scroll bars at the right and bottom.
struct NcParts {
  int fx = 0, fy = 0, caption = 0, menu = 0, vscroll = 0, hscroll = 0;
};
NcParts NonClient(DWORD style, DWORD ex_style, bool has_menu, bool scroll_bars);
NcParts NonClient(const Window *w);
RECT ScreenRect(const Window *w);        // window rectangle in screen coordinates
RECT ClientScreenRect(const Window *w);  // client area in screen coordinates
INT16 Clamp16(long v);

// ---- Calls into caller code ----
// Procedures may destroy windows; records are freed only once no procedure
// call is under way, so a record held across a call is still readable (its
// handle already refused).
class CallScope {
 public:
  CallScope();
  ~CallScope();
  CallScope(const CallScope &) = delete;
  CallScope &operator=(const CallScope &) = delete;
};
void Bury(Window *w);  // frees now or once the outermost call returns

// Runs a call in the context of a task, then restores the current task.
class TaskScope {
 public:
  explicit TaskScope(HTASK task);
  ~TaskScope();
  TaskScope(const TaskScope &) = delete;
  TaskScope &operator=(const TaskScope &) = delete;

 private:
  HTASK saved_;
};

// Calls a window procedure in the window's task.
LRESULT CallProc(WNDPROC proc, HWND h, UINT msg, WPARAM wp, LPARAM lp);

// ---- Messages ----
void DropMessagesOf(HWND h);

// ---- Timers ----
void KillTimersOf(HWND h);

// ---- Focus and activation ----
void ForgetWindow(Window *w);  // clears focus, activation and capture inside w

// ---- Dialogs ----
// Delivers an injected or posted message as the loop of the innermost
// running modal dialog that holds its window would: through the dialog's
// IsDialogMessage; any other message is dispatched.
void DeliverMessage(MSG &m);
// Parses a 16-bit dialog template of size bytes and creates the dialog
// (hidden; visible tells whether the template asks to be shown).
HWND CreateDialogFromBytes(HINSTANCE instance, const BYTE *bytes, size_t size, HWND owner, DLGPROC proc,
                           LPARAM init, std::shared_ptr<DialogState> *state_out, bool *visible);
// Runs a modal dialog from template bytes: WM_INITDIALOG, the owner
// disabled, the dialog handed to the installed user. -1 when it cannot be
// made. context is kept in the dialog's state before WM_INITDIALOG.
INT16 RunModalDialog(HINSTANCE instance, const BYTE *bytes, size_t size, HWND owner, DLGPROC proc, LPARAM init,
                     LPARAM context);
// A dialog template found by name under an instance (RT_DIALOG), locked
// while the object lives.
class NamedTemplate {
 public:
  NamedTemplate(HINSTANCE instance, LPCSTR name);
  ~NamedTemplate();
  NamedTemplate(const NamedTemplate &) = delete;
  NamedTemplate &operator=(const NamedTemplate &) = delete;
  bool found() const { return found_; }
  const BYTE *bytes() const { return bytes_; }
  size_t size() const { return size_; }

 private:
  bool found_ = false;
  HGLOBAL loaded_ = 0;
  const BYTE *bytes_ = nullptr;
  size_t size_ = 0;
};
DialogState *DialogOf(HWND h);

// Builds a 16-bit dialog template; the common dialogs make their standard
// templates with it.
class TemplateWriter {
 public:
  TemplateWriter(DWORD style, INT16 x, INT16 y, INT16 cx, INT16 cy, const char *caption);
  // cls: 0x80 to 0x85 for the predefined classes, else 0 and class_name.
  void Item(INT16 x, INT16 y, INT16 cx, INT16 cy, WORD id, DWORD style, BYTE cls, const char *text,
            const char *class_name = nullptr);
  std::vector<BYTE> Bytes() const;

 private:
  res::DialogTemplate t_;
};

// ---- Standard controls ----
LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ComboBoxProc(HWND, UINT, WPARAM, LPARAM);
bool IsClass(const Window *w, const char *system_name);  // a window of that system class

// The selection of an edit or of a combo box's edit field.
struct TextSelection {
  WORD start = 0, end = 0;
  void Clamp(size_t length);
  void Set(LPARAM lp, size_t length);  // EM_SETSEL's start and end; 0xFFFF is the end of the text
};
// Replaces the selection, keeping the text within limit; true when it changed.
bool ReplaceSelection(std::string &text, TextSelection &sel, UINT limit, const std::string &with);
// A typed character (backspace included); true when the text changed.
bool TypeChar(std::string &text, TextSelection &sel, UINT limit, int ch, DWORD edit_style);

// ---- GDI ----
struct FontMetrics {
  INT16 advance;
  INT16 height;
};
FontMetrics SystemFont();

// ---- Hooks ----
// Calls the chain of a hook type for the current task; 0 when it is empty.
LRESULT CallHooks(INT16 type, INT16 code, WPARAM wp, LPARAM lp);

}  // namespace win16
