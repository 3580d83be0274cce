// Shared by the dialog tests: the manifest, and each template read back from
// the library that holds it (FindResource, LoadResource, LockResource) and
// decoded by the Windows layer's format description, with the predicates the
// tests ask of its controls; and a host that registers the classes the
// templates name.
#pragma once

#include <gtest/gtest.h>
#include <win16.h>
#include <win16/module.h>
#include <win16/resource_formats.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dialog_manifest.h"
#include "with_appres.h"

namespace dialog_test {

using dialog_manifest::Template;

inline const std::vector<Template> &Manifest() {
  static const std::vector<Template> manifest = [] {
    std::vector<Template> t;
    std::string error;
    if (!dialog_manifest::Read(QORVA_SOURCE_DIR "/resources/dialogs/manifest.txt", t, error)) ADD_FAILURE() << error;
    return t;
  }();
  return manifest;
}

inline std::vector<const Template *> ManifestOf(const std::string &library) {
  std::vector<const Template *> out;
  for (const Template &t : Manifest())
    if (t.library == library) out.push_back(&t);
  return out;
}

// Predefined control classes by their one-byte codes.
constexpr uint8_t kButton = win16::res::kButtonClass, kEdit = win16::res::kEditClass,
                  kStatic = win16::res::kStaticClass, kListBox = win16::res::kListBoxClass,
                  kComboBox = win16::res::kComboBoxClass;

struct Item {
  int x = 0, y = 0, cx = 0, cy = 0;
  uint16_t id = 0;
  uint32_t style = 0;
  uint8_t class_code = 0;  // 0: class_name names the class
  std::string class_name;
  std::string text;
  bool text_is_ordinal = false;
  uint16_t ordinal = 0;

  uint32_t kind() const { return style & 0x0F; }
  bool Is(uint8_t code) const { return class_code == code; }
  bool PushButton() const { return Is(kButton) && (kind() == BS_PUSHBUTTON || kind() == BS_DEFPUSHBUTTON); }
  bool CheckBox() const { return Is(kButton) && (kind() == BS_CHECKBOX || kind() == BS_AUTOCHECKBOX); }
  bool Radio() const { return Is(kButton) && (kind() == BS_RADIOBUTTON || kind() == BS_AUTORADIOBUTTON); }
  bool GroupBox() const { return Is(kButton) && kind() == BS_GROUPBOX; }
  bool TextStatic() const { return Is(kStatic) && kind() <= SS_RIGHT && !text_is_ordinal; }
  bool DropDown() const { return Is(kComboBox) && (style & 0x03) >= CBS_DROPDOWN; }
  bool Editor() const { return class_code == 0 && class_name == "QorvaEditCtrl20"; }
  // A drop-down combo box's height in the template includes its list; on the
  // dialog it takes one line.
  int height() const { return DropDown() ? std::min(cy, 12) : cy; }
  int right() const { return x + cx; }
  int bottom() const { return y + height(); }
};

struct Dialog {
  uint32_t style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string menu, class_name, caption, face;
  uint16_t points = 0;
  std::vector<Item> items;

  const Item *Find(uint16_t id) const {
    for (const Item &i : items)
      if (i.id == id) return &i;
    return nullptr;
  }
  const Item *FindText(const char *text) const {
    for (const Item &i : items)
      if (!i.text_is_ordinal && i.text == text) return &i;
    return nullptr;
  }
};

// Decodes a 16-bit dialog template; false when it is cut short or malformed.
inline bool Decode(const uint8_t *p, size_t size, Dialog &d) {
  win16::res::DialogTemplate t;
  if (!win16::res::Decode(p, size, t)) return false;
  d.style = t.style;
  d.x = t.x;
  d.y = t.y;
  d.cx = t.cx;
  d.cy = t.cy;
  d.class_name = t.class_name;
  d.caption = t.caption;
  d.face = t.face;
  d.points = t.point_size;
  for (const win16::res::DialogItem &i : t.items) {
    Item it;
    it.x = i.x;
    it.y = i.y;
    it.cx = i.cx;
    it.cy = i.cy;
    it.id = i.id;
    it.style = i.style;
    it.class_code = i.class_code;
    it.class_name = i.class_name;
    it.text = i.text.name;
    it.text_is_ordinal = i.text.is_ordinal;
    it.ordinal = i.text.ordinal;
    d.items.push_back(std::move(it));
  }
  return true;
}

inline LPCSTR ResourceName(const Template &t) { return t.numbered() ? MAKEINTRESOURCE(t.id()) : t.name.c_str(); }

// The template as `module` holds it; false (with a test failure) when it
// does not hold it or it does not decode.
inline bool Load(HINSTANCE module, const Template &t, Dialog &d) {
  HRSRC found = FindResource(module, ResourceName(t), RT_DIALOG);
  if (!found) {
    ADD_FAILURE() << t.library << " holds no template " << t.name;
    return false;
  }
  HGLOBAL loaded = LoadResource(module, found);
  const auto *bytes = static_cast<const uint8_t *>(LockResource(loaded));
  bool ok = bytes && Decode(bytes, SizeofResource(module, found), d);
  UnlockResource(loaded);
  FreeResource(loaded);
  if (!ok) ADD_FAILURE() << "template " << t.name << " does not decode";
  return ok;
}

// The text without its accelerator marks ("&&" stands for one "&").
inline std::string Plain(const std::string &text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// The names of the dialog templates a module holds, numbers as text.
inline std::vector<std::string> DialogNames(HINSTANCE module) {
  std::vector<std::string> names;
  const QorvaModuleInfo *info = Win16GetModuleInfo(module);
  for (DWORD i = 0; info && i < info->resource_count; ++i) {
    const QorvaResource &r = info->resources[i];
    if (!r.type_name && r.type_id == 5) names.push_back(r.name ? r.name : std::to_string(r.name_id));
  }
  return names;
}

inline const char *const kHostClasses[] = {"QorvaDialog", "QorvaEditSysMenuDlg", "QorvaEditCtrl20"};

// The host: a module of its own that registers the dialog classes the
// templates name, and the editor control as a global class, as the host does
// (or, to show that it must be, as a class of its own instance).
inline LRESULT CALLBACK HostFrameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

class Host {
 public:
  Host() {
    static const QorvaResource none[] = {{0, nullptr, 0, nullptr, nullptr, 0, 0}};
    static const QorvaModuleInfo info = {
        QORVA_MODULE_MAGIC, QORVA_MODULE_ABI, "DLGHOST", nullptr, 0, nullptr, 0, none, 0, nullptr, nullptr, 0};
    instance = Win16RegisterStaticModule(&info);
    WNDCLASS frame{};
    frame.lpfnWndProc = HostFrameProc;
    frame.hInstance = instance;
    frame.lpszClassName = "DlgHostFrame";
    RegisterClass(&frame);
    for (const char *cls : kHostClasses) Register(cls);
  }
  void Register(const char *name, bool global = true) {
    WNDCLASS wc{};
    if (std::string(name) == "QorvaEditCtrl20") {
      GetClassInfo(0, "Edit", &wc);  // a multi-line editor: the edit control's behaviour
      wc.style = global ? wc.style | CS_GLOBALCLASS : wc.style & ~CS_GLOBALCLASS;
    } else {
      wc.lpfnWndProc = DefDlgProc;
      wc.cbWndExtra = DLGWINDOWEXTRA;
    }
    wc.hInstance = instance;
    wc.lpszClassName = name;
    ASSERT_NE(RegisterClass(&wc), 0) << name;
  }
  void Unregister(const char *name) { UnregisterClass(name, instance); }
  // A frame for the templates that are child windows.
  HWND Frame() {
    if (!frame_)
      frame_ = CreateWindow("DlgHostFrame", "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, 0, 0, instance, nullptr);
    return frame_;
  }
  HINSTANCE instance = 0;

 private:
  HWND frame_ = 0;
};

// One host for the whole test program, with every class registered; a test
// that unregisters one registers it again before it ends.
inline Host &TheHost() {
  static Host host;
  return host;
}

// The resource libraries' fixture, with each template taken from the
// library that holds it.
class WithAppres : public appres_test::WithAppres {
 protected:
  // The template the manifest names.
  Dialog Get(const std::string &name) const {
    Dialog d;
    for (const Template &t : Manifest())
      if (t.name == name) Load(Module(t.library), t, d);
    return d;
  }
};

}  // namespace dialog_test
