// A simulated Visual Basic development environment, for tests and
// qorva-host: the objects an add-in reaches by interface position, the add-in
// menu they make up, an open project with its forms, controls, properties,
// code and toolbox, the Properties window (vbide/properties_window.h), and
// the add-ins it loads by module name. Modules never include this; they see
// only the objects' interface tables and the windows. C++ only.
//
// Objects. Each is handed out as an IDispatch whose table has kTableSize
// entries: 0 to 2 IUnknown (QueryInterface answers IID_IUnknown and
// IID_IDispatch), 3 to 6 IDispatch, which like every position not listed
// below exists and fails (E_NOTIMPL). A listed operation returns 0 for
// success and a failure status otherwise; out cells are written on every
// call, with "nothing" (a null object, 0, -1 for RemoveItem, VT_EMPTY for a
// value) when it fails. An object handed out through an out cell or in a
// VARIANT carries a reference for the receiver; every object counts its
// references and is destroyed at the last Release. A text argument must be
// an automation string (SysAllocString): any other non-empty pointer is
// refused with E_INVALIDARG. InsertText alone takes any zero-terminated text.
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
//   project      14           AddToolboxLibrary (BSTR type library, INT16,
//                             INT16, VARIANT file name): the file name, a
//                             VT_BSTR, joins the toolbox (a file already
//                             there answers success and is not added again);
//                             the control classes it brings can be added from
//                             then on
//                17           CreateForm (IDispatch **out): a new form
//   form         10           GetFormControls (IDispatch **out)
//                11           GetFormProperties (IDispatch **out)
//                13           InsertText (LPCSTR text): adds the text to the
//                             end of the form's code (a form is its own code
//                             object)
//   controls     7            FindControl (VARIANT key, VARIANT index,
//                             IDispatch **out): the key a VT_BSTR name
//                             (letter case not counting) with the index
//                             VT_EMPTY or 0 (VT_I2, VT_I4), the only index a
//                             control has; or the key a VT_I2 or VT_I4
//                             position, counted from 0, and the index VT_EMPTY
//                9            GetParentForm (IDispatch **out)
//                11           AddControl (BSTR class, VARIANT container,
//                             IDispatch **out): the container a VT_DISPATCH,
//                             the form or one of its Frame controls
//   control      12           GetControlProperties (IDispatch **out)
//   properties   7            GetProperty (VARIANT key, IDispatch **out): the
//                             key a VT_BSTR name (letter case counting) or a
//                             VT_I2 or VT_I4 row; DISP_E_MEMBERNOTFOUND for
//                             no such property
//   Font         7            GetProperty, as a properties collection does
//   property     7            GetValue (VARIANT *out), a copy for the receiver
//                8            SetValue (VARIANT value)
//
// Forms and controls. A form is a top-level window of class "ThunderForm" in
// the environment's task, made visible and active by CreateForm and named
// FormN, with the first N no form of the project has; its Caption is its
// window's text. A control is named after its class with the first number
// free in its form (Data1, DBGrid1). The classes (vbide/src/classes.cpp gives
// their properties): Data, Frame, Label, TextBox and CommandButton, and
// DBGrid, the data-bound grid, once "DBGRID16.OCX" is in the toolbox. Every
// control but a Data control has a Font (Name, Size, Bold, Italic), the
// VT_DISPATCH value of its Font property.
//
// Values are texts (VT_BSTR), whole numbers (VT_I2 or VT_I4; a property
// takes either within its own width), booleans (VT_BOOL) and the Font.
// SetValue refuses a value of another type, and any value for the Font, with
// DISP_E_TYPEMISMATCH; Name takes a non-empty text only and renames the
// object. Projects, forms and controls stay until the project is closed.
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
#include <vbide/properties_window.h>
#include <win16.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vbide {

inline constexpr int kTableSize = 24;

enum class Kind {
  kApplication,
  kApplicationObject,
  kMenu,
  kMenuItems,
  kMenuLine,
  kProject,
  kForm,
  kControls,
  kControl,
  kProperties,
  kFont,
  kProperty
};

class Control;
class Environment;
class MenuItems;
struct ClassSpec;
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
  // the menus and their entries, the open project with its forms and
  // controls, their collections and Fonts).
  bool held() const { return held_; }

 protected:
  Object(Environment &env, Kind kind, std::string name);
  ~Object();
  // Null once the environment has ended.
  Environment *env() const { return env_; }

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

// A property as a test reads it: its name, its value's type and the value
// as the value box shows it.
struct PropertyState {
  std::string name;
  VARTYPE type;
  std::string text;
};

// What has properties: a form, a control or a Font. Its properties are
// those of its class, in their order.
class PropertyHolder : public Object {
 public:
  std::vector<PropertyState> Properties() const;
  // The value of that property as text; empty when it has none of that name.
  std::string Text(std::string_view property) const;

 protected:
  PropertyHolder(Environment &env, Kind kind, std::string name, const ClassSpec &spec);
  ~PropertyHolder() = default;

  struct Value {
    std::string name;
    VARTYPE type;
    std::string text;
    LONG number = 0;  // a whole number; a boolean as -1 or 0
    Object *object = nullptr;  // the Font
  };
  Value *Find(std::string_view property);
  static std::string TextOf(const Value &value);

 private:
  friend class Environment;
  friend class PropertiesWindow;
  friend struct Slots;

  std::vector<Value> values_;
};

class Form : public PropertyHolder {
 public:
  HWND window() const { return window_; }
  const std::string &code() const { return code_; }
  // In the order they were added.
  const std::vector<Control *> &controls() const { return controls_; }

 private:
  friend class Environment;
  friend struct Lifetime;
  friend struct Slots;
  Form(Environment &env, std::string name);
  ~Form();
  static LRESULT CALLBACK WindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

  HWND window_ = 0;
  std::string code_;
  std::vector<Control *> controls_;  // each held
  Object *controls_object_;          // the controls collection, held
  Object *properties_;               // the properties collection, held
};

class Control : public PropertyHolder {
 public:
  const std::string &class_name() const { return class_name_; }
  Form &form() const { return form_; }
  // The form or the Frame it was added to.
  PropertyHolder &container() const { return container_; }
  // Null for a Data control.
  const PropertyHolder *font() const { return font_; }

 private:
  friend class Environment;
  friend struct Lifetime;
  friend struct Slots;
  Control(Environment &env, const ClassSpec &spec, std::string name, Form &form, PropertyHolder &container);
  ~Control();

  std::string class_name_;
  Form &form_;
  PropertyHolder &container_;
  PropertyHolder *font_ = nullptr;  // held
  Object *properties_;              // the properties collection, held
};

// A control library the toolbox was given: what AddToolboxLibrary passed.
struct ToolboxLibrary {
  std::string type_library;
  INT16 major;
  INT16 minor;
  std::string file;
};

class Project : public Object {
 public:
  // In the order they were made.
  const std::vector<Form *> &forms() const { return forms_; }
  const std::vector<ToolboxLibrary> &toolbox() const { return toolbox_; }

 private:
  friend class Environment;
  friend struct Lifetime;
  friend struct Slots;
  explicit Project(Environment &env);
  ~Project();

  std::vector<Form *> forms_;  // each held
  std::vector<ToolboxLibrary> toolbox_;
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
  // Null while no project is open.
  Project *project() const { return application_->project_; }

  // Makes the Properties window if there is none and shows it without
  // activating it; its window.
  HWND ShowPropertiesWindow();
  void HidePropertiesWindow() { properties_window_.reset(); }
  // 0 while there is none.
  HWND properties_window() const { return properties_window_ ? properties_window_->window() : 0; }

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
  friend class Form;
  friend class PropertiesWindow;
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

  // The project's forms and controls (forms.cpp).
  Form *CreateForm(Project &project);
  // A new control of the class in the form; null for a class the toolbox
  // does not have.
  Control *AddControl(Form &form, const char *class_name, PropertyHolder &container);
  // SetValue's rules, for the interface and the value box alike.
  HRESULT SetProperty(PropertyHolder &holder, std::string_view property, const VARIANT &value);
  void Rename(PropertyHolder &holder, const std::string &name);
  // Tells the Properties window about a form: activated, changed, gone.
  void FormActivated(Form *form);
  void FormChanged(Form &form);
  void FormGone(Form *form);

  HTASK task_;
  HWND main_window_ = 0;
  std::vector<Object *> live_;
  std::vector<Fault> faults_;
  std::vector<std::string> log_;
  std::vector<std::unique_ptr<AddIn>> add_ins_;
  std::vector<HINSTANCE> modules_;
  LONG next_cookie_ = 1;
  Application *application_ = nullptr;
  Form *shown_form_ = nullptr;  // the form activated last
  std::unique_ptr<PropertiesWindow> properties_window_;
};

const char *KindName(Kind kind);

}  // namespace vbide
