// The classes of the environment's forms, controls and Fonts: the toolbox
// library a class comes with and its properties, in the order the Properties
// window lists them (alphabetical, letter case not counting).
#pragma once
#include <ole2.h>

#include <string_view>
#include <vector>

namespace vbide {

struct PropertySpec {
  const char *name;
  VARTYPE type;  // VT_BSTR, VT_I2, VT_I4, VT_BOOL, or VT_DISPATCH for the Font
  // The first value: a text (null for the object's own name), or a number
  // (a boolean as -1 or 0).
  const char *text = "";
  LONG number = 0;
};

struct ClassSpec {
  const char *name;
  const char *library;  // the toolbox file that brings the class; null: always there
  bool container;       // whether controls can be added into it
  std::vector<PropertySpec> properties;
};

const ClassSpec &FormClass();
const ClassSpec &FontClass();
// A control class by its exact name; null when there is none.
const ClassSpec *FindControlClass(std::string_view name);

}  // namespace vbide
