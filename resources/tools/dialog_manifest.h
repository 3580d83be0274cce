// The manifest of the dialog templates of APPRES and APPRES2
// (resources/dialogs/manifest.txt): one line per template with its header
// (caption, class, style, font, size), its standard buttons and its
// QorvaEditCtrl20 controls. The build writes the headers from it and the
// tests check the compiled templates against it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dialog_manifest {

struct Button {
  std::string role;  // OK, Cancel, Close, Yes or No
  uint16_t id = 0;
  std::string text;  // the exact text when the manifest gives one; else the button reads its role
};

struct Editor {  // a QorvaEditCtrl20 control
  uint16_t id = 0;
  std::string text;
  bool tab_stop = true;
};

struct Template {
  std::string library;     // APPRES or APPRES2
  std::string name;        // a number ("16070") or a name in upper case ("PRINTDLGBOX")
  std::string caption;     // empty: no caption
  std::string class_name;  // empty: the standard dialog class
  uint32_t style = 0;
  std::string face;  // empty: the system font
  uint16_t points = 0;
  uint16_t cx = 0, cy = 0;  // both 0 until the template is laid out
  std::vector<Button> buttons;
  std::vector<Editor> editors;
  int line = 0;  // where the manifest gives it

  bool numbered() const { return !name.empty() && name[0] >= '0' && name[0] <= '9'; }
  uint16_t id() const;  // the number of a numbered template, else 0
  bool laid_out() const { return cx != 0; }
};

// Parses manifest text; on the first fault returns false with "line N: what".
// Besides each field's form it checks that no template is listed twice (in
// either library) and that the style's font bit matches the font.
bool Parse(std::string_view text, std::vector<Template> &out, std::string &error);
bool Read(const std::string &path, std::vector<Template> &out, std::string &error);

}  // namespace dialog_manifest
