// The objects through which a form's controls and properties are reached:
// the controls collection, a properties collection, a Font, and a property,
// which the properties collections and Fonts make for each GetProperty.
#pragma once
#include "vbide/environment.h"

namespace vbide {

class Controls : public Object {
 public:
  Controls(Environment &env, Form &form) : Object(env, Kind::kControls, form.name() + " controls"), form_(form) {}
  Form &form() const { return form_; }

 private:
  Form &form_;
};

// The properties of a form or control.
class PropertiesCollection : public Object {
 public:
  PropertiesCollection(Environment &env, PropertyHolder &holder)
      : Object(env, Kind::kProperties, holder.name() + " properties"), holder_(holder) {}
  PropertyHolder &holder() const { return holder_; }

 private:
  PropertyHolder &holder_;
};

class Font : public PropertyHolder {
 public:
  Font(Environment &env, const std::string &control);
};

// One property of a holder, which it keeps alive with a reference.
class Property : public Object {
 public:
  Property(Environment &env, PropertyHolder &holder, std::string name);
  ~Property();
  PropertyHolder &holder() const { return holder_; }
  const std::string &property() const { return property_; }

 private:
  PropertyHolder &holder_;
  std::string property_;
};

}  // namespace vbide
