// The wrappers in which the add-in keeps the development environment's
// objects across calls: the application, the menu into which add-ins put
// their entries, each menu-item collection, and each menu line with the
// click sink that receives its picks. Ownership runs down the tree:
// destroying a wrapper destroys what it owns, disconnects the sinks of its
// lines and releases every environment object it holds, but removes nothing
// from the environment's menus. Also: calling a method by name, naming a
// dispatch status, and the diagnostic boxes.
//
// A wrapper keeps a reference of its own to each environment object it is
// given or fetches. Failing environment operations never raise anything: an
// operation gives 0 or null, and a failed add leaves the collection as it
// was. Each failure with a diagnostic box shows it (owner none, OK only)
// while ShowDiagnostics is non-zero, its text cut to fit its buffer.
#pragma once
#include <qorva/formlink.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "ide_interfaces.h"

// Whether the diagnostic boxes are shown: 1, and nothing changes it.
extern INT16 ShowDiagnostics;

// The wrappers' type codes.
enum : LONG { kIdeApplication = 0, kIdeMenu = 1, kIdeMenuItems = 2, kIdeMenuLine = 3 };

class CVBIdeApplication;
class CVBIdeMenu;

// What every wrapper begins with. Its parent is the wrapper that made it and
// its root the application wrapper (which is its own root and parent).
class CVBIdeObject {
 public:
  CVBIdeObject(const CVBIdeObject &) = delete;
  CVBIdeObject &operator=(const CVBIdeObject &) = delete;

  IDispatch *GetInterface() const { return interface_.get(); }
  LONG GetTypeCode() const { return type_code_; }

 protected:
  CVBIdeObject(LONG type_code, CVBIdeObject *parent);
  ~CVBIdeObject() = default;
  // Keeps the status of an environment operation; true for success (0).
  bool Record(HRESULT status) {
    last_result_ = status;
    return status == S_OK;
  }

  ide::Held interface_;  // the environment object the wrapper stands for
  CVBIdeApplication *root_;
  CVBIdeObject *parent_;
  LONG type_code_;
  HRESULT last_result_ = S_OK;  // kept, not read
};

class CVBIdeMenuLine : public CVBIdeObject {
 public:
  explicit CVBIdeMenuLine(CVBIdeObject *parent);
  // A connected line is disconnected first.
  ~CVBIdeMenuLine();

  // Both line flags pass through the environment's one line flag; a setter
  // that succeeds keeps its value, one that fails leaves it.
  INT16 SetFirstLineFlag(INT16 flag);
  INT16 SetSecondLineFlag(INT16 flag);
  INT16 SetLineValue(LONG value);
  // A null text gives 0 without a call. The text is referenced, not copied.
  INT16 SetLineText(LPCSTR text);
  // A new click sink from the library's own class factory, given the
  // callback through its "InitClickFunc" and connected to the line.
  INT16 ConnectEvent(FORMLINK_CLICKPROC callback);
  // On failure the connection is kept.
  INT16 DisconnectEvent();
  // Gives the connected sink another callback; 0 when there is no sink.
  INT16 SetClickCallback(FORMLINK_CLICKPROC callback);

 private:
  friend class CVBIdeMenuItems;
  INT16 SetLineFlag(INT16 flag, INT16 &field);

  ide::Held line_;
  LPCSTR caption_ = nullptr;  // the caller's text, referenced
  INT16 first_line_flag_ = 0;
  INT16 second_line_flag_ = 0;
  LONG line_value_ = 0;
  LPCSTR line_text_ = nullptr;
  LONG cookie_ = 0;  // 0 when not connected
  ide::Held sink_;   // the click sink's IDispatch while connected
};

// The collection layer: the children a collection made, which it owns, by
// their environment interface.
class CVBIdeCollection : public CVBIdeObject {
 public:
  LONG GetChildCount() const { return child_count_; }
  // The children in the map's own order.
  std::vector<CVBIdeObject *> Children() const;

 protected:
  CVBIdeCollection(LONG type_code, CVBIdeObject *parent) : CVBIdeObject(type_code, parent) {}
  ~CVBIdeCollection();

  LONG child_count_ = 0;
  std::unordered_map<IDispatch *, CVBIdeObject *> child_map_;
};

class CVBIdeMenuItems : public CVBIdeCollection {
 public:
  explicit CVBIdeMenuItems(CVBIdeObject *parent);

  // 0 for a null collection.
  INT16 Attach(IDispatch *items);
  // A null collection is ignored.
  void SetInterface(IDispatch *items);
  // A new sub-menu with the caption, attached and given the flag; null for a
  // null caption or when the environment refuses.
  CVBIdeMenu *AddMenu(LPCSTR caption, INT16 flag);
  // A new line with the caption whose click sink calls the callback, then
  // given the two flags, the value and the text; null for a null caption or
  // when the environment refuses. A line whose sink cannot be connected is
  // removed from the environment again. The caption is referenced.
  CVBIdeMenuLine *AddMenuLine(LPCSTR caption, FORMLINK_CLICKPROC callback, INT16 first_line_flag,
                              INT16 second_line_flag, LONG line_value, LPCSTR line_text);
  // The child the environment has under the key, or the interface; null when
  // it is none of this collection's.
  CVBIdeObject *FindByKey(LONG key);
  CVBIdeObject *FindByInterface(IDispatch *item) const;
  // Removes a child of this collection from the environment (a line is
  // disconnected first) and destroys it; 0, keeping the child, when any step
  // fails or it is not this collection's.
  INT16 RemoveChild(CVBIdeObject *child);
  INT16 RemoveByInterface(IDispatch *item);

 private:
  // A new wrapper, then the environment's new entry with the caption (held
  // in made); null when either cannot be had or the caption is null.
  template <class Wrapper, class Operation>
  std::unique_ptr<Wrapper> NewEntry(LPCSTR caption, ide::Held &made);
  // The environment's RemoveItem: true when it removed the item.
  bool RemoveFromEnvironment(IDispatch *item);

  ide::Held items_;
};

class CVBIdeMenu : public CVBIdeObject {
 public:
  explicit CVBIdeMenu(CVBIdeObject *parent);
  ~CVBIdeMenu();

  // Reads the menu's flag and makes its MenuItems wrapper; 0 when any step
  // fails.
  INT16 Attach(IDispatch *menu);
  INT16 SetFlag(INT16 flag);
  INT16 GetFlag() const { return menu_flag_; }
  CVBIdeMenuItems *GetMenuItems() const { return items_.get(); }
  // Calls go to another menu from now on, and its collection's to the
  // MenuItems wrapper.
  void Rebind(IDispatch *menu);

 private:
  ide::Held menu_;
  INT16 menu_flag_ = 0;
  std::unique_ptr<CVBIdeMenuItems> items_;
};

class CVBIdeApplication : public CVBIdeObject {
 public:
  CVBIdeApplication();
  ~CVBIdeApplication();

  // Fetches the application's objects, its extension menu and its open
  // project and builds the menu wrapper; 0 when any step fails, with no menu
  // wrapper left.
  INT16 Attach(IDispatch *application);
  // The open project, asked afresh; null when none is open. The wrapper
  // holds it until it is asked again or ends.
  IDispatch *GetOpenProject();
  // Null while the application is not attached.
  CVBIdeMenu *GetMenu() const { return application_ ? menu_.get() : nullptr; }

 private:
  ide::Held application_;
  ide::Held project_;
  std::unique_ptr<CVBIdeMenu> menu_;
  ide::Held objects_[3];  // what positions 11, 7 and 13 give, kept
};

// Calls the object's method of that name (DISPATCH_METHOD, system default
// locale) with the arguments, last first; 1 on success, 0 after the boxes.
INT16 InvokeMethodByName(LPCSTR name, VARIANT *args, INT16 count, IDispatch *object, VARIANT *result);

inline constexpr size_t kDispErrorNameSize = 40;
// The name of a dispatch status ("S_OK", a DISP_E_ name, else "other"),
// looking at its severity bit and low 20 bits, copied into a buffer of
// kDispErrorNameSize bytes.
void DispErrorName(HRESULT status, LPSTR name);
