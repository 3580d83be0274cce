// The environment's Properties window, as keys typed into it drive it. Its
// rules:
//
// - A top-level window of class "wndclass_pbrs" in the environment's task,
//   captioned "Properties", made by Environment::ShowPropertiesWindow (shown,
//   not activated) and destroyed by HidePropertiesWindow or the
//   environment's end. It shows one form: the form whose window was
//   activated last (CreateForm activates the new form's window), none before
//   the first or once that form is gone.
// - 4096, the object box: a drop-down list combo box (CBS_DROPDOWNLIST |
//   CBS_SORT) holding the names of the shown form and of each of its
//   controls, sorted with letter case not counting; its window text is the
//   selected entry. The form's entry is selected when the form is shown. A
//   typed character selects the next entry that begins with it (letter case
//   not counting), after the selected one and wrapping around, so typing the
//   same letter again and again cycles through the entries that begin with
//   it; with no such entry the selection stays. Every selection the user
//   makes (a typed character, an arrow key) retargets the property list to
//   that object. A change of the form's objects or names rebuilds the
//   entries, keeping the selected object selected (the form's entry when it
//   is gone) without retargeting.
// - 4097, the property list: a list box (LBS_NOTIFY) with one row for each
//   property of the target object, named, in the order of its class
//   (alphabetical; a data-bound grid, class DBGrid, has DataSource at row
//   12). Retargeting refills it and selects the row of the property that was
//   selected before, when the new target has a property of that name, else
//   row 0; the value box then shows that row. A selection the user makes (an
//   arrow key, a typed character) shows the selected row in the value box;
//   LB_SETCURSEL moves the selection and leaves the value box as it is.
// - 4099, the value box: an edit control with the value of the property it
//   shows, as text (a text as it is, a whole number in decimal, True or
//   False, "(Font)" for a Font). It selects all of its text when it gets the
//   focus, so what is typed replaces it. When it loses the focus after its
//   text was typed into, it commits the text to the property it shows (one
//   that holds text takes it; any other keeps its value) and shows that
//   property's value again. Nothing else changes what it shows.
#pragma once
#include <win16.h>

#include <string>

namespace vbide {

inline constexpr char kPropertiesWindowClass[] = "wndclass_pbrs";
inline constexpr INT16 kObjectBox = 4096;
inline constexpr INT16 kPropertyList = 4097;
inline constexpr INT16 kValueBox = 4099;

class Environment;
class Form;
class PropertyHolder;

class PropertiesWindow {
 public:
  explicit PropertiesWindow(Environment &env);
  ~PropertiesWindow();
  PropertiesWindow(const PropertiesWindow &) = delete;
  PropertiesWindow &operator=(const PropertiesWindow &) = delete;

  HWND window() const { return window_; }
  // Shows the form's objects (null: none).
  void Show(Form *form);
  // The form's objects or names changed.
  void Changed(Form *form);

 private:
  static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
  HWND Item(INT16 id) const { return GetDlgItem(window_, id); }
  void FillObjectBox();
  void Retarget(PropertyHolder *target);
  void ShowRow();
  void Commit();

  Environment &env_;
  HWND window_ = 0;
  Form *form_ = nullptr;
  PropertyHolder *target_ = nullptr;
  // What the value box shows, and whether it was typed into since.
  PropertyHolder *shown_ = nullptr;
  std::string shown_property_;
  bool edited_ = false;
};

}  // namespace vbide
