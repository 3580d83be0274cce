// The project's forms and controls, their properties and Fonts, and the
// rules by which their values change.
#include <win16/guard.h>

#include <algorithm>
#include <climits>

#include "classes.h"
#include "common.h"
#include "form_objects.h"
#include "lifetime.h"

namespace vbide {

// ---- Properties ----
PropertyHolder::PropertyHolder(Environment &env, Kind kind, std::string name, const ClassSpec &spec)
    : Object(env, kind, name) {
  values_.reserve(spec.properties.size());
  // Values keep the order of the class, so an index here is also the property's row in the list. A
  // null text becomes the object's name: Form1 starts with Name and Caption both "Form1".
  for (const PropertySpec &p : spec.properties) values_.push_back({p.name, p.type, p.text ? p.text : name, p.number});
}

// Property names match exactly, letter case included, unlike object names. The pointer leads into
// values_, so a change through it changes the property itself.
PropertyHolder::Value *PropertyHolder::Find(std::string_view property) {
  for (Value &v : values_)
    if (v.name == property) return &v;
  return nullptr;
}

std::string PropertyHolder::TextOf(const Value &value) {
  switch (value.type) {
    case VT_BSTR:
      return value.text;
    case VT_BOOL:
      return value.number ? "True" : "False";
    case VT_DISPATCH:
      return "(Font)";
    default:
      return std::to_string(value.number);
  }
}

std::vector<PropertyState> PropertyHolder::Properties() const {
  std::vector<PropertyState> states;
  for (const Value &v : values_) states.push_back({v.name, v.type, TextOf(v)});
  return states;
}

// An unknown property gives the empty text, which looks the same as a property that is empty.
std::string PropertyHolder::Text(std::string_view property) const {
  for (const Value &v : values_)
    if (v.name == property) return TextOf(v);
  return "";
}

// The base is initialized before the members, so name is still whole when the object's name is
// built from it and is moved only afterwards.
Property::Property(Environment &env, PropertyHolder &holder, std::string name)
    : Object(env, Kind::kProperty, holder.name() + "." + name), holder_(holder), property_(std::move(name)) {
  holder.dispatch()->lpVtbl->AddRef(holder.dispatch());
}

// This may be the holder's last reference, so the holder must not be used after it.
Property::~Property() { holder_.dispatch()->lpVtbl->Release(holder_.dispatch()); }

Font::Font(Environment &env, const std::string &control) : PropertyHolder(env, Kind::kFont, control + " Font", FontClass()) {}

// ---- Forms and controls ----
Form::Form(Environment &env, std::string name) : PropertyHolder(env, Kind::kForm, name, FormClass()) {
  // Held by a guard until the second collection exists: if making that one throws, ~Form does not
  // run, and the guard drops the first.
  Made<Object> controls = Hold<Object>(new Controls(env, *this));
  properties_ = new PropertiesCollection(env, *this);
  controls_object_ = controls.release();
}

Form::~Form() {
  if (window_) {
    // Cleared first, so that messages sent while the window is being destroyed find no form in
    // WindowProc.
    Win16SetWindowData(window_, 0);
    DestroyWindow(window_);
  }
  for (Control *c : controls_) Lifetime::Drop(c);
  Lifetime::Drop(controls_object_);
  Lifetime::Drop(properties_);
  // The environment may be gone already; its destructor sets the pointer to null in objects that
  // outlive it.
  if (env()) env()->FormGone(this);
}

// A form window's activation shows its form in the Properties window.
LRESULT CALLBACK Form::WindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  return win16::Guarded(LRESULT{0}, [&] {
    // The window data is 0 until CreateForm stores the form, so an activation before that changes
    // nothing. The message goes on to DefWindowProc in either case.
    if (msg == WM_ACTIVATE && wp != WA_INACTIVE)
      if (auto *form = reinterpret_cast<Form *>(Win16GetWindowData(wnd)); form && form->env())
        form->env()->FormActivated(form);
    return DefWindowProc(wnd, msg, wp, lp);
  });
}

Control::Control(Environment &env, const ClassSpec &spec, std::string name, Form &form, PropertyHolder &container)
    : PropertyHolder(env, Kind::kControl, name, spec), class_name_(spec.name), form_(form), container_(container) {
  Made<Object> properties = Hold<Object>(new PropertiesCollection(env, *this));
  // Only classes with a Font property get a Font. The value and font_ point to the same object,
  // and the destructor drops it once, through font_.
  if (Value *font = Find("Font")) font->object = font_ = new Font(env, name);
  properties_ = properties.release();
}

Control::~Control() {
  if (font_) Lifetime::Drop(font_);
  Lifetime::Drop(properties_);
}

Project::~Project() {
  for (Form *f : forms_) Lifetime::Drop(f);
}

namespace {

// The first of Stem1, Stem2 ... that none of the objects is named.
template <class T>
std::string FreeName(const std::string &stem, const std::vector<T *> &objects) {
  // Gaps are filled: with Form1 and Form3 taken the result is Form2. Letter case does not count,
  // so "form2" blocks Form2 as well.
  for (int n = 1;; ++n) {
    std::string name = stem + std::to_string(n);
    if (std::none_of(objects.begin(), objects.end(), [&](const T *o) { return SameName(o->name(), name); }))
      return name;
  }
}

}  // namespace

Form *Environment::CreateForm(Project &project) {
  // Room is made before anything else, so the push_back after release cannot throw and lose the
  // form.
  project.forms_.reserve(project.forms_.size() + 1);
  Made<Form> form = Hold(new Form(*this, FreeName("Form", project.forms_)));
  OnTask on(task_);
  form->window_ = CreateWindow(kFormClass, form->name().c_str(), WS_OVERLAPPEDWINDOW, 40, 120, 320, 240, 0, 0, 0,
                               nullptr);
  // The guard still owns the form here and drops it, leaving the project unchanged.
  if (!form->window_) return nullptr;
  // Must come before ShowWindow: the activation that follows finds its form through this pointer
  // and shows it in the Properties window.
  Win16SetWindowData(form->window_, reinterpret_cast<LPARAM>(form.get()));
  Form *made = form.release();
  project.forms_.push_back(made);
  ShowWindow(made->window_, SW_SHOW);
  return made;
}

// Returns null for an unknown class, and for a class from a library, such as DBGrid, unless the
// open project's toolbox lists that file. Names are numbered within one form, so two forms can
// each have a Label1.
Control *Environment::AddControl(Form &form, const char *class_name, PropertyHolder &container) {
  const ClassSpec *spec = FindControlClass(class_name);
  if (!spec) return nullptr;
  if (spec->library) {
    const Project *p = project();
    if (!p || std::none_of(p->toolbox_.begin(), p->toolbox_.end(),
                           [&](const ToolboxLibrary &l) { return SameName(l.file, spec->library); }))
      return nullptr;
  }
  form.controls_.reserve(form.controls_.size() + 1);
  Control *made = new Control(*this, *spec, FreeName(spec->name, form.controls_), form, container);
  form.controls_.push_back(made);
  // Told only after the control is in the list, so the rebuilt object box includes it.
  FormChanged(form);
  return made;
}

// The property's own type decides what is accepted. Nothing is converted from text to number or
// back; a mismatch is refused and the old value stays.
HRESULT Environment::SetProperty(PropertyHolder &holder, std::string_view property, const VARIANT &value) {
  PropertyHolder::Value *v = holder.Find(property);
  if (!v) return DISP_E_MEMBERNOTFOUND;
  switch (v->type) {
    case VT_BSTR: {
      std::string text;
      if (value.vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
      if (!AutomationText(value.bstrVal, &text)) return E_INVALIDARG;
      // A name is also kept outside the values, in the object and its collections, so it goes
      // through Rename. An empty name is refused.
      if (v->name == "Name") {
        if (text.empty()) return E_INVALIDARG;
        Rename(holder, text);
        return S_OK;
      }
      v->text = text;
      // A form's caption is also its window's title, so both change together.
      if (v->name == "Caption" && holder.kind() == Kind::kForm) SetWindowText(static_cast<Form &>(holder).window_, text.c_str());
      return S_OK;
    }
    case VT_I2:
    case VT_I4: {
      LONG n;
      if (value.vt == VT_I2)
        n = value.iVal;
      else if (value.vt == VT_I4)
        n = value.lVal;
      else
        return DISP_E_TYPEMISMATCH;
      // Either integer type is accepted, but the value must fit: 40000 sent as VT_I4 overflows a
      // VT_I2 property such as BorderStyle and is fine for Height, a VT_I4.
      if (v->type == VT_I2 && (n < SHRT_MIN || n > SHRT_MAX)) return DISP_E_OVERFLOW;
      v->number = n;
      return S_OK;
    }
    case VT_BOOL:
      if (value.vt != VT_BOOL) return DISP_E_TYPEMISMATCH;
      // Any nonzero value is stored as -1.
      v->number = value.boolVal ? -1 : 0;
      return S_OK;
    default:
      // Reached for the Font property, which cannot be replaced; its own properties are set on the
      // Font object.
      return DISP_E_TYPEMISMATCH;
  }
}

// Updates the Name value, the object's name and the names derived from it. Find cannot return null
// here, as forms, controls and Fonts all have a Name. Caption keeps its text, and Property objects
// made earlier keep their old names. A Font needs only the first two steps.
void Environment::Rename(PropertyHolder &holder, const std::string &name) {
  holder.Find("Name")->text = name;
  holder.name_ = name;
  if (holder.kind() == Kind::kForm) {
    auto &form = static_cast<Form &>(holder);
    form.controls_object_->name_ = name + " controls";
    form.properties_->name_ = name + " properties";
    FormChanged(form);
  } else if (holder.kind() == Kind::kControl) {
    auto &control = static_cast<Control &>(holder);
    control.properties_->name_ = name + " properties";
    if (control.font_) control.font_->name_ = name + " Font";
    FormChanged(control.form_);
  }
}

void Environment::FormActivated(Form *form) {
  // Activating the same form again must not show it anew, which would move the selection back to
  // the form's entry.
  if (shown_form_ == form) return;
  // Remembered even while there is no Properties window.
  shown_form_ = form;
  if (properties_window_) properties_window_->Show(form);
}

void Environment::FormChanged(Form &form) {
  if (properties_window_) properties_window_->Changed(&form);
}

void Environment::FormGone(Form *form) {
  // The end of a form that is not shown leaves the window alone. For the shown one the pointer is
  // cleared, so it never refers to a destroyed form.
  if (shown_form_ != form) return;
  shown_form_ = nullptr;
  if (properties_window_) properties_window_->Show(nullptr);
}

}  // namespace vbide
