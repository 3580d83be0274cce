// A simulated Visual Basic development environment, for tests and
// qorva-host: the objects an add-in reaches by interface position, the add-in
// menu they make up, an open project or none, and the add-ins it loads by
// module name. Modules never include this; they see only the objects'
// interface tables. C++ only.
//
// Objects. Each is handed out as an IDispatch whose table has kTableSize
// entries: 0 to 2 IUnknown (QueryInterface answers IID_IUnknown and
// IID_IDispatch), 3 to 6 IDispatch, which like every position not listed
// below exists and fails (E_NOTIMPL). A listed operation returns 0 for
// success and a failure status otherwise; out cells are written on every
// call, with "nothing" (a null object, 0, -1 for RemoveItem) when it fails.
// An object handed out through an out cell carries a reference for the
// receiver; every object counts its references and is destroyed at the last
// Release. A text argument must be an automation string (SysAllocString):
// any other non-empty pointer is refused with E_INVALIDARG.
//
//   application  7, 11, 13    (IDispatch **out)   three application objects
//                14           GetOpenProject (IDispatch **out), null when no
//                             project is open
//                16           GetExtensionMenu (IDispatch **out), the
//                             "Add-Ins" menu
//   menu         7            GetMenuItems (IDispatch **out)
//                12, 13       GetMenuFlag (INT16 *out), SetMenuFlag (INT16)
//   MenuItems    7            GetItem (LONG position, IDispatch **out), the
//                             entry at that position counted from 0
//                12           AddMenuLine (BSTR caption, IDispatch **out)
//                13           AddMenu (BSTR caption, IDispatch **out)
//                14           RemoveItem (IDispatch *item, LONG *out): the
//                             position the entry had, -1 when the item is not
//                             in this collection (nothing is removed then)
//   MenuLine     14, 16, 18   SetLineFlag (INT16), SetLineValue (LONG),
//                             SetLineText (BSTR)
//                19           ConnectEvent (IDispatch *sink, LONG *cookie):
//                             the sink gains a reference, cookies count from 1
//                20           DisconnectEvent (LONG cookie): the sink is
//                             released; an unknown cookie is refused
//   project      (no operations)
//
// A pick of a menu line calls "AfterClick" by name (GetIDsOfNames, then
// Invoke as a method with no arguments) on each sink connected to it, in
// the order they were connected. An add-in is created through its module's
// DLLGETCLASSOBJECT, asked for IDispatch, and connected and disconnected by
// calling its "ConnectAddIn" (the application, VT_DISPATCH) and
// "DisconnectAddIn" (the mode, VT_I2) by name. Every call into an add-in or
// a sink runs with the environment's task as the current task; the
// environment's main window, made in that task, is the active window from
// its start.
#pragma once
#include <ole2.h>
#include <win16.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vbide {

inline constexpr int kTableSize = 24;

enum class Kind { kApplication, kApplicationObject, kMenu, kMenuItems, kMenuLine, kProject };

class Environment;
class MenuItems;
struct Lifetime;
struct Slots;

// What every environment object shares; its interface table comes first.
class Object {
 public:
  Object(const Object &) = delete;
  Object &operator=(const Object &) = delete;

  IDispatch *dispatch() { return reinterpret_cast<IDispatch *>(this); }
  Kind kind() const { return kind_; }
  const std::string &name() const { return name_; }
  ULONG refs() const { return refs_; }
  // Whether one of the references is the environment's own: it holds every
  // object that is part of what it shows (the application and its objects,
  // the menus and their entries, the open project).
  bool held() const { return held_; }

 protected:
  Object(Environment &env, Kind kind, std::string name);
  ~Object();

 private:
  friend class Environment;
  friend struct Lifetime;
  friend struct Slots;
  using Slot = void (*)();

  const Slot *lpVtbl_;
  ULONG refs_ = 1;
  bool held_ = true;
  Environment *env_;  // null once the environment has ended
  Kind kind_;
  std::string name_;
};

class MenuLine : public Object {
 public:
  const std::string &caption() const { return caption_; }
  INT16 flag() const { return flag_; }
  LONG value() const { return value_; }
  const std::string &text() const { return text_; }
  // The click sinks connected to the line.
  size_t sinks() const { return sinks_.size(); }

 private:
  friend class Environment;
  friend struct Lifetime;
  friend struct Slots;
  MenuLine(Environment &env, std::string caption);
  ~MenuLine();

  std::string caption_;
  INT16 flag_ = 1;
  LONG value_ = 0;
  std::string text_;
  std::vector<std::pair<LONG, IDispatch *>> sinks_;  // cookie, sink (one reference)
};

class Menu : public Object {
 public:
  const std::string &caption() const { return caption_; }
  INT16 flag() const { return flag_; }
  MenuItems &items() { return *items_; }
  const MenuItems &items() const { return *items_; }

 private:
  friend class Application;
  friend struct Lifetime;
  friend struct Slots;
  Menu(Environment &env, std::string caption, INT16 flag);
  ~Menu();

  std::string caption_;
  INT16 flag_;
  MenuItems *items_;
};

class MenuItems : public Object {
 public:
  // Sub-menus and lines in the order they were added.
  const std::vector<Object *> &entries() const { return entries_; }
  // The first sub-menu or line with that caption; null when there is none.
  Menu *FindMenu(std::string_view caption) const;
  MenuLine *FindLine(std::string_view caption) const;

 private:
  friend class Menu;
  friend struct Lifetime;
  friend struct Slots;
  MenuItems(Environment &env, std::string name);
  ~MenuItems();

  std::vector<Object *> entries_;  // each held
};

class Project : public Object {
 private:
  friend class Environment;
  friend struct Lifetime;
  friend struct Slots;
  explicit Project(Environment &env);
};

class Application : public Object {
 private:
  friend class Environment;
  friend struct Lifetime;
  friend struct Slots;
  explicit Application(Environment &env);
  ~Application();

  Object *objects_[3];  // what positions 7, 11 and 13 give
  Menu *extension_menu_;
  Project *project_ = nullptr;
};

// Makes the operation at a position of every object of a kind fail: once
// `after` calls have passed, every later call answers `status` (and does
// nothing but write "nothing" to its out cells). A status of 0 makes the
// operation answer success with "nothing": RemoveItem then gives -1 and
// GetOpenProject no project.
struct SlotFault {
  Kind kind;
  int position;
  HRESULT status = E_FAIL;
  int after = 0;
};

// An add-in object of a loaded module.
class AddIn {
 public:
  // "ConnectAddIn" with the application; the status of the call.
  HRESULT Connect();
  // "DisconnectAddIn" with the mode; the status of the call.
  HRESULT Disconnect(INT16 mode = 0);
  HINSTANCE module() const { return module_; }

 private:
  friend class Environment;
  AddIn(Environment &env, HINSTANCE module, IDispatch *object) : env_(env), module_(module), object_(object) {}

  Environment &env_;
  HINSTANCE module_;
  IDispatch *object_;  // one reference
  bool connected_ = false;
};

struct ObjectState {
  std::string name;
  Kind kind;
  ULONG refs;
  bool held;
};

class Environment {
 public:
  // The environment of a task (by default the current one): its main
  // window, the application with its three objects and the "Add-Ins" menu
  // (flag 1, no entries), no project.
  explicit Environment(HTASK task = GetCurrentTask());
  // Disconnects the add-ins still connected, releases them and everything it
  // holds, then frees the add-ins' modules and destroys the main window.
  ~Environment();
  Environment(const Environment &) = delete;
  Environment &operator=(const Environment &) = delete;

  HTASK task() const { return task_; }
  IDispatch *application() { return application_->dispatch(); }
  Menu &extension_menu() { return *application_->extension_menu_; }

  // A new open project replaces the one open before.
  Project &OpenProject();
  void CloseProject();

  // Loads the module by name and creates its add-in object of that class;
  // null, with the reason logged, when either fails. The environment keeps
  // the add-in until UnloadAddIn or its own end; the module stays loaded
  // until then too, for the sinks it may have left connected.
  AddIn *LoadAddIn(const char *module_name, REFCLSID clsid);
  // Releases the add-in object (disconnecting it first when it is
  // connected).
  void UnloadAddIn(AddIn *add_in);
  void UnloadAddIns() {
    while (!add_ins_.empty()) UnloadAddIn(add_ins_.back().get());
  }

  // The first line reached from the "Add-Ins" menu through sub-menus of
  // these captions, the last one the line's; null when there is none.
  MenuLine *FindLine(std::initializer_list<std::string_view> path);
  // Picks the line: "AfterClick" on each of its sinks. The number of sinks
  // whose call succeeded.
  int Pick(MenuLine &line);

  void Fail(const SlotFault &fault);
  void ClearFaults() { faults_.clear(); }

  // Every operation called, one entry each: "<object>: <operation>[ <args>]",
  // with " failed" added when a fault answered it; texts are quoted, objects
  // named.
  const std::vector<std::string> &log() const { return log_; }
  void ClearLog() { log_.clear(); }

  // Every object alive, in the order they were made, and the references to
  // them that are not the environment's own.
  std::vector<ObjectState> Objects() const;
  ULONG OutsideReferences() const;

 private:
  friend class Object;
  friend class AddIn;
  friend struct Lifetime;
  friend struct Slots;

  struct Fault {
    SlotFault rule;
    int calls = 0;
  };
  // The status a fault gives this call, if one fires.
  std::optional<HRESULT> Fired(Kind kind, int position);
  void Log(std::string entry) { log_.push_back(std::move(entry)); }
  // Calls the method by name on the object, with the environment's task
  // current.
  HRESULT CallByName(IDispatch *object, const char *name, std::vector<VARIANT> args);

  HTASK task_;
  HWND main_window_ = 0;
  std::vector<Object *> live_;
  std::vector<Fault> faults_;
  std::vector<std::string> log_;
  std::vector<std::unique_ptr<AddIn>> add_ins_;
  std::vector<HINSTANCE> modules_;
  LONG next_cookie_ = 1;
  Application *application_ = nullptr;
};

const char *KindName(Kind kind);

}  // namespace vbide
