#include "classes.h"

namespace vbide {
namespace {

constexpr LONG kTrue = -1;

// A control's place and state, which every control class has.
const PropertySpec kEnabled{"Enabled", VT_BOOL, "", kTrue};
const PropertySpec kFont{"Font", VT_DISPATCH};
const PropertySpec kHeight{"Height", VT_I4};
const PropertySpec kLeft{"Left", VT_I4};
const PropertySpec kName{"Name", VT_BSTR, nullptr};
const PropertySpec kTop{"Top", VT_I4};
const PropertySpec kVisible{"Visible", VT_BOOL, "", kTrue};
const PropertySpec kWidth{"Width", VT_I4};
const PropertySpec kCaption{"Caption", VT_BSTR, nullptr};

const ClassSpec kForm{"Form",
                      nullptr,
                      true,
                      {{"BackColor", VT_I4},
                       {"BorderStyle", VT_I2, "", 2},
                       kCaption,
                       {"ControlBox", VT_BOOL, "", kTrue},
                       kEnabled,
                       kHeight,
                       kLeft,
                       kName,
                       kTop,
                       kVisible,
                       kWidth}};

const ClassSpec kFontClass{"Font",
                           nullptr,
                           false,
                           {{"Bold", VT_BOOL}, {"Italic", VT_BOOL}, {"Name", VT_BSTR, "MS Sans Serif"}, {"Size", VT_I2, "", 8}}};

const ClassSpec kControls[] = {
    {"Data",
     nullptr,
     false,
     {kCaption,
      {"Connect", VT_BSTR},
      {"DatabaseName", VT_BSTR},
      kEnabled,
      kHeight,
      kLeft,
      kName,
      {"ReadOnly", VT_BOOL},
      {"RecordSource", VT_BSTR},
      kTop,
      kVisible,
      kWidth}},
    {"DBGrid",
     "DBGRID16.OCX",
     false,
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
      kEnabled,
      kFont,
      kHeight,
      kLeft,
      kName,
      {"TabIndex", VT_I2},
      kTop,
      kVisible,
      kWidth}},
    {"Frame", nullptr, true, {kCaption, kEnabled, kFont, kHeight, kLeft, kName, kTop, kVisible, kWidth}},
    {"Label",
     nullptr,
     false,
     {{"Alignment", VT_I2}, {"AutoSize", VT_BOOL}, kCaption, kEnabled, kFont, kHeight, kLeft, kName, kTop, kVisible,
      kWidth}},
    {"TextBox",
     nullptr,
     false,
     {{"DataField", VT_BSTR},
      {"DataSource", VT_BSTR},
      kEnabled,
      kFont,
      kHeight,
      kLeft,
      kName,
      {"Text", VT_BSTR, nullptr},
      kTop,
      kVisible,
      kWidth}},
    {"CommandButton",
     nullptr,
     false,
     {kCaption, {"Default", VT_BOOL}, kEnabled, kFont, kHeight, kLeft, kName, kTop, kVisible, kWidth}},
};

}  // namespace

const ClassSpec &FormClass() { return kForm; }
const ClassSpec &FontClass() { return kFontClass; }

const ClassSpec *FindControlClass(std::string_view name) {
  for (const ClassSpec &c : kControls)
    if (name == c.name) return &c;
  return nullptr;
}

}  // namespace vbide
