/*
 * Holds the tables that say which properties a form, a Font and each control class has, with their
 * types and first values. The control table lists only what sets a class apart; the shared
 * properties and the Font are added when the list is built, and the result is sorted. Each list is
 * built once, on first use, and handed out by reference or pointer, so callers can keep what they
 * get. The sorted order matters beyond this code: a property's place in it becomes its place in
 * every object made from the class.
 */
#include "classes.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>

namespace vbide {
namespace {

// The same -1 that SetProperty stores for a true boolean, so first values and later ones look
// alike.
constexpr LONG kTrue = -1;

// What a class adds to the properties every control has (its place, state
// and name), and whether it has a Font.
struct Own {
  const char *name;
  const char *library;
  bool container;
  bool font;
  // In any order, since Sorted arranges them after the shared ones are added.
  std::vector<PropertySpec> properties;
};

// The null text makes an object's caption start as its own name, so a new Label1 reads Label1.
// DBGrid lists a Caption of its own instead, which starts empty.
const PropertySpec kCaption{"Caption", VT_BSTR, nullptr};

const Own kControls[] = {
    {"Data",
     nullptr,
     false,
     false,
     {kCaption, {"Connect", VT_BSTR}, {"DatabaseName", VT_BSTR}, {"ReadOnly", VT_BOOL}, {"RecordSource", VT_BSTR}}},
    {"DBGrid",
     "DBGRID16.OCX",
     false,
     true,
     {{"Align", VT_I2},
      {"AllowAddNew", VT_BOOL},
      {"AllowArrows", VT_BOOL, "", kTrue},
      {"AllowDelete", VT_BOOL},
      {"AllowRowSizing", VT_BOOL, "", kTrue},
      {"AllowUpdate", VT_BOOL, "", kTrue},
      {"Appearance", VT_I2, "", 1},
      {"BackColor", VT_I4},
      {"BorderStyle", VT_I2, "", 1},
      {"Caption", VT_BSTR},
      {"ColumnHeaders", VT_BOOL, "", kTrue},
      {"DataMode", VT_I2},
      {"DataSource", VT_BSTR},
      {"TabIndex", VT_I2}}},
    {"Frame", nullptr, true, true, {kCaption}},
    {"Label", nullptr, false, true, {{"Alignment", VT_I2}, {"AutoSize", VT_BOOL}, kCaption}},
    {"TextBox", nullptr, false, true, {{"DataField", VT_BSTR}, {"DataSource", VT_BSTR}, {"Text", VT_BSTR, nullptr}}},
    {"CommandButton", nullptr, false, true, {kCaption, {"Default", VT_BOOL}}},
};

// The casts to unsigned char are needed because tolower is undefined for negative char values.
bool Before(const PropertySpec &a, const PropertySpec &b) {
  std::string_view x = a.name, y = b.name;
  return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
    return std::tolower(static_cast<unsigned char>(p)) < std::tolower(static_cast<unsigned char>(q));
  });
}

// Takes the list by value and sorts that copy. For DBGrid the merged list runs Align at 0, Caption
// at 9, DataMode at 11, DataSource at 12, then Enabled and Font.
ClassSpec Sorted(const char *name, const char *library, bool container, std::vector<PropertySpec> properties) {
  std::sort(properties.begin(), properties.end(), Before);
  return {name, library, container, std::move(properties)};
}

std::vector<ClassSpec> MakeControls() {
  std::vector<ClassSpec> classes;
  for (const Own &own : kControls) {
    // A copy, because the table is const and the shared properties go into the same list.
    std::vector<PropertySpec> all = own.properties;
    for (const PropertySpec &p : std::initializer_list<PropertySpec>{{"Enabled", VT_BOOL, "", kTrue},
                                                                     {"Height", VT_I4},
                                                                     {"Left", VT_I4},
                                                                     {"Name", VT_BSTR, nullptr},
                                                                     {"Top", VT_I4},
                                                                     {"Visible", VT_BOOL, "", kTrue},
                                                                     {"Width", VT_I4}})
      all.push_back(p);
    if (own.font) all.push_back({"Font", VT_DISPATCH});
    classes.push_back(Sorted(own.name, own.library, own.container, std::move(all)));
  }
  return classes;
}

}  // namespace

const ClassSpec &FormClass() {
  static const ClassSpec form = Sorted("Form", nullptr, true,
                                       {{"BackColor", VT_I4},
                                        {"BorderStyle", VT_I2, "", 2},
                                        kCaption,
                                        {"ControlBox", VT_BOOL, "", kTrue},
                                        {"Enabled", VT_BOOL, "", kTrue},
                                        {"Height", VT_I4},
                                        {"Left", VT_I4},
                                        {"Name", VT_BSTR, nullptr},
                                        {"Top", VT_I4},
                                        {"Visible", VT_BOOL, "", kTrue},
                                        {"Width", VT_I4}});
  return form;
}

const ClassSpec &FontClass() {
  static const ClassSpec font = Sorted("Font", nullptr, false,
                                       {{"Bold", VT_BOOL},
                                        {"Italic", VT_BOOL},
                                        {"Name", VT_BSTR, "MS Sans Serif"},
                                        {"Size", VT_I2, "", 8}});
  return font;
}

// The match is exact, so "label" finds nothing. The vector is not changed after it is built, which
// keeps the returned pointers valid.
const ClassSpec *FindControlClass(std::string_view name) {
  static const std::vector<ClassSpec> classes = MakeControls();
  for (const ClassSpec &c : classes)
    if (name == c.name) return &c;
  return nullptr;
}

}  // namespace vbide
