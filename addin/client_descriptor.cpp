// The client descriptor's members up to KEYFEED: the ten it does not
// support, the form, control, property and code members, and KEYFEED. The
// grid-binding members are in grid_binding.cpp.
#include "client_descriptor.h"

#include <qorva/formlink.h>
#include <win16/guard.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "FORMLINK_imports.h"
#include "ide_interfaces.h"
#include "ide_wrappers.h"

namespace {

using ide::Held;
using ide::ScopedVariant;

// Compared with strcmp, so letter case counts and only the whole name matches.
constexpr char kFormWindowClass[] = "ThunderForm";
// Room for 79 characters and the terminating zero. A longer class name arrives cut short, which
// cannot make it equal to the 11-character name sought here.
constexpr INT16 kClassNameSize = 80;

// The control libraries every generated form's project gets, by file name and
// type-library identifier, with the version 1.0. The data-bound grid's
// library goes by an identifier of this add-in's own; the environment knows
// its libraries by their files.
constexpr struct {
  const char *file;
  const char *type_library;
} ToolboxControls[] = {
    {"DBGRID16.OCX", "{5E3B7A47-C2D1-11CF-A4E6-00AA006B2F19}"},
    {"THREED16.OCX", "{0BA686C6-F7D3-101A-993E-0000C0EF6F5E}"},
    {"MSMASK16.OCX", "{C932BA88-4374-101B-A56C-00AA003668DC}"},
    {"GAUGE16.OCX", "{7A080CC8-26E2-101B-AEBD-04021C009402}"},
};
constexpr INT16 kToolboxMajor = 1;
constexpr INT16 kToolboxMinor = 0;

// The control properties that are properties of the control's Font.
constexpr struct {
  // Matched against the generator's name by ADDCTRLPROPERTY.
  const char *name;
  // Looked up among the control's own properties; its value must be an object.
  const char *object_property;
  // Looked up in the object that value holds, not in the control.
  const char *sub_property;
} FontPropertyMap[] = {
    {"FontName", "Font", "Name"},
    {"FontSize", "Font", "Size"},
    {"FontBold", "Font", "Bold"},
    {"FontItalic", "Font", "Italic"},
};

// Memory ran out: the member answers kDescriptorNoMemory.
void Need(bool ok) {
  // Throws instead of returning, so it may be called only inside a Guarded body. On the way out
  // the Held, ScopedString and ScopedVariant locals give up what they hold.
  if (!ok) throw std::bad_alloc();
}

// Stricter than the usual OLE test: S_FALSE (1) is a success code there but counts as a failure
// here, because only 0 is success for these operations.
bool Succeeded(HRESULT status) { return status == S_OK; }

// GetProperty by name into *property.
bool PropertyByName(IDispatch *properties, const char *name, Held *property) {
  // The key's string lives until this function returns, which covers the call that reads it.
  ScopedVariant key;
  Need(key.SetString(name));
  return Succeeded(ide::GetProperty::Call(properties, key.get(), property->out()));
}

// SetValue with the generator's value: a VT_BSTR goes as a new automation
// string of the text its string field points to, anything else as it is.
INT16 SetFromGenerator(IDispatch *property, const VARIANT &value, INT16 failed) {
  // The test is for exactly VT_BSTR; a type with further flags, such as VT_BYREF, is passed on
  // unchanged.
  if (value.vt != VT_BSTR) return Succeeded(ide::SetValue::Call(property, value)) ? kDescriptorOk : failed;
  ScopedVariant text;
  // The field is read as zero-terminated text, so a null pointer gives a null string. The
  // generator's own value is neither changed nor freed.
  Need(text.SetString(value.bstrVal));
  return Succeeded(ide::SetValue::Call(property, text.get())) ? kDescriptorOk : failed;
}

// Each toolbox library that can be added; failures are not the caller's
// concern.
void AddToolboxControls(IDispatch *project) {
  for (const auto &library : ToolboxControls) {
    ide::ScopedString type_library(library.type_library);
    ScopedVariant file;
    // A library whose strings cannot be allocated is skipped and the loop goes on to the next one,
    // so a shortage here does not stop GENERATEFORM.
    if (type_library.ok() && file.SetString(library.file))
      ide::AddToolboxLibrary::Call(project, type_library.get(), kToolboxMajor, kToolboxMinor, file.get());
  }
}

}  // namespace

// The list parameter is the address of a std::vector<HWND> owned by GENERATEFORM. If push_back
// throws, Guarded answers FALSE, which stops the enumeration and keeps the exception out of the
// calling system code.
extern "C" BOOL CALLBACK FINDVBFORMSENUMPROC(HWND wnd, LPARAM list) {
  return win16::Guarded(BOOL{FALSE}, [&] {
    char name[kClassNameSize];
    if (GetClassName(wnd, name, kClassNameSize) && std::strcmp(name, kFormWindowClass) == 0)
      reinterpret_cast<std::vector<HWND> *>(list)->push_back(wnd);
    // TRUE for windows of other classes too, since FALSE would end the enumeration early.
    return BOOL{TRUE};
  });
}

CVB4CLNTDESC::CVB4CLNTDESC() {
  // The same kind number that OnFormWizardClick passes to DOFORWARDENGINEERING.
  client_kind = 4;
  client_version_major = 1;
  client_version_minor = 1;
}

// The timer procedure reaches its descriptor through a plain pointer in binding_runs; an entry
// left behind would point to freed memory at the next tick.
CVB4CLNTDESC::~CVB4CLNTDESC() { EndBinding(); }

INT16 CVB4CLNTDESC::INIT() {
  return win16::Guarded(kDescriptorNoMemory, [&] {
    // A repeated call would replace the list and free its records, so pointers from
    // GETGRIDBINDINGINFO would dangle.
    grid_bindings.reset(new (std::nothrow) std::vector<std::unique_ptr<GRIDBINDINFO>>);
    return grid_bindings ? kDescriptorOk : kDescriptorNoMemory;
  });
}

INT16 CVB4CLNTDESC::GETFORMNAME(LPVOID, HANDLE *) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::GETCHILDCOUNT(LPVOID, WORD *) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::GETCHILDLIST(LPVOID, LPVOID *) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::GETFORMCTRLCOUNT(LPVOID, WORD *) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::GETFORMCTRLLIST(LPVOID, LPVOID *) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::GETCONTROL(LPVOID, LPVOID, INT16, LPVOID *) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::LOADFORM(LPCSTR) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::LOADCODEWINDOW(LPVOID, HANDLE *) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::PASTECODE(HANDLE, HANDLE) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::RUNPROJ() { return kDescriptorNotSupported; }

// CreateForm hands back an object but no window, so the window is found by comparing the task's
// form windows before and after the call.
INT16 CVB4CLNTDESC::GENERATEFORM(LPVOID *form, HWND *window) {
  constexpr INT16 kNoProject = 4, kFormsBeforeUnknown = 5, kCreateFormFailed = 6, kFormsAfterUnknown = 7;
  return win16::Guarded(kDescriptorNoMemory, [&] {
    // The application pointer is null once DISCONNECTADDIN has begun, so a late call ends here
    // with 4.
    IDispatch *project = application ? application->GetOpenProject() : nullptr;
    if (!project) return kNoProject;
    AddToolboxControls(project);
    std::vector<HWND> before, after;
    // Must come before CreateForm, or the new window would count as an old one.
    if (!EnumTaskWindows(GetCurrentTask(), FINDVBFORMSENUMPROC, reinterpret_cast<LPARAM>(&before)))
      return kFormsBeforeUnknown;
    Held made;
    if (!Succeeded(ide::CreateForm::Call(project, made.out()))) return kCreateFormFailed;
    *form = made.release();
    // The form already belongs to the generator here, so a return of 7 still leaves it a reference
    // to release.
    if (!EnumTaskWindows(GetCurrentTask(), FINDVBFORMSENUMPROC, reinterpret_cast<LPARAM>(&after)))
      return kFormsAfterUnknown;
    // With A and B before and C, A, B after, C is the first not found in the old list. If nothing
    // is new the window is 0, yet the status is still success.
    auto added = std::find_if(after.begin(), after.end(),
                              [&](HWND w) { return std::find(before.begin(), before.end(), w) == before.end(); });
    *window = added == after.end() ? HWND{0} : *added;
    return kDescriptorOk;
  });
}

INT16 CVB4CLNTDESC::ADDFORMPROPERTY(LPCSTR name, VARIANT *value, LPVOID form) {
  // Own failures start at 4, clear of 0 for success and 1 for memory.
  constexpr INT16 kNoForm = 4, kNoValue = 5, kNoName = 6, kNoProperties = 7, kNoProperty = 8, kNotSet = 9;
  return win16::Guarded(kDescriptorNoMemory, [&] {
    if (!form) return kNoForm;
    if (!value) return kNoValue;
    if (!name) return kNoName;
    Held properties, property;
    // The untyped pointer is called through its table without a type check, so it must be a form;
    // another kind of object has a different operation at this position.
    if (!Succeeded(ide::GetFormProperties::Call(static_cast<IDispatch *>(form), properties.out())))
      return kNoProperties;
    if (!PropertyByName(properties.get(), name, &property)) return kNoProperty;
    return SetFromGenerator(property.get(), *value, kNotSet);
  });
}

INT16 CVB4CLNTDESC::GENERATECTRL(LPCSTR class_name, LPVOID *control, LPVOID form, LPVOID container) {
  constexpr INT16 kNoForm = 4, kNoOutput = 5, kNoClass = 6, kNoControls = 7, kNotAdded = 8;
  return win16::Guarded(kDescriptorNoMemory, [&] {
    if (!form) return kNoForm;
    if (!control) return kNoOutput;
    if (!class_name) return kNoClass;
    Held controls, made;
    if (!Succeeded(ide::GetFormControls::Call(static_cast<IDispatch *>(form), controls.out()))) return kNoControls;
    ide::ScopedString name(class_name);
    Need(name.ok());
    // A plain VARIANT, not a ScopedVariant: the object in it is only lent by the generator, and
    // clearing it would release a reference never taken here.
    VARIANT into;
    VariantInit(&into);
    into.vt = VT_DISPATCH;
    into.pdispVal = static_cast<IDispatch *>(container ? container : form);
    if (!Succeeded(ide::AddControl::Call(controls.get(), name.get(), into, made.out()))) return kNotAdded;
    *control = made.release();
    return kDescriptorOk;
  });
}

INT16 CVB4CLNTDESC::ADDCTRLPROPERTY(LPCSTR name, VARIANT *value, LPVOID control) {
  constexpr INT16 kNoControl = 4, kNoValue = 5, kNoName = 6, kNoProperties = 7, kNoProperty = 8, kNotSet = 9,
                  kNoFont = 10;
  return win16::Guarded(kDescriptorNoMemory, [&] {
    if (!control) return kNoControl;
    if (!value) return kNoValue;
    if (!name) return kNoName;
    Held properties, property;
    if (!Succeeded(ide::GetControlProperties::Call(static_cast<IDispatch *>(control), properties.out())))
      return kNoProperties;
    // Letter case counts: "fontsize" is not in the map and is looked up as the control's own
    // property.
    auto mapped = std::find_if(std::begin(FontPropertyMap), std::end(FontPropertyMap),
                               [&](const auto &m) { return std::strcmp(m.name, name) == 0; });
    if (mapped == std::end(FontPropertyMap)) {
      if (!PropertyByName(properties.get(), name, &property)) return kNoProperty;
    } else {
      // For "FontSize" the path is the control's "Font" property, the object in its value, then
      // that object's "Size" property, which is set below.
      Held object_property;
      // Releases the Font object at the end of this block; the property fetched from it has its
      // own reference and stays usable for SetFromGenerator.
      ScopedVariant font;
      if (!PropertyByName(properties.get(), mapped->object_property, &object_property)) return kNoProperty;
      if (!Succeeded(ide::GetValue::Call(object_property.get(), &font.get()))) return kNoFont;
      // The type is tested first because pdispVal shares its storage with the other value fields
      // and means an object only under VT_DISPATCH.
      if (font.get().vt != VT_DISPATCH || !font.get().pdispVal) return kNoFont;
      if (!PropertyByName(font.get().pdispVal, mapped->sub_property, &property)) return kNoProperty;
    }
    return SetFromGenerator(property.get(), *value, kNotSet);
  });
}

INT16 CVB4CLNTDESC::CTRLNAMETOHANDLE(LPVOID form, LPCSTR name, LPVOID *control) {
  constexpr INT16 kNoControls = 4, kNotFound = 5;
  return win16::Guarded(kDescriptorNoMemory, [&] {
    if (!form) return kNoControls;
    if (!name || !control) return kNotFound;
    Held controls, found;
    if (!Succeeded(ide::GetFormControls::Call(static_cast<IDispatch *>(form), controls.out()))) return kNoControls;
    ScopedVariant key, index;
    Need(key.SetString(name));
    // Written directly because a fresh variant owns nothing, and a VT_I2 needs no freeing.
    index.get().vt = VT_I2;
    index.get().iVal = 0;
    if (!Succeeded(ide::FindControl::Call(controls.get(), key.get(), index.get(), found.out()))) return kNotFound;
    *control = found.release();
    return kDescriptorOk;
  });
}

INT16 CVB4CLNTDESC::INSERTCODE(LPVOID code, LPCSTR text) {
  constexpr INT16 kNoCode = 4, kNoText = 5, kNotInserted = 6;
  return win16::Guarded(kDescriptorNoMemory, [&] {
    if (!code) return kNoCode;
    if (!text) return kNoText;
    // The text goes without an automation string because InsertText takes a plain zero-terminated
    // one.
    return Succeeded(ide::InsertText::Call(static_cast<IDispatch *>(code), text)) ? kDescriptorOk : kNotInserted;
  });
}

// The grid walk types through this member with the number 0, after checking that the target
// control has the focus, and ignores the result.
INT16 CVB4CLNTDESC::KEYFEED(LPCSTR keys, INT16 number) {
  return win16::Guarded(INT16{0}, [&] { return qorva_import::FEEDKEYS(keys, number); });
}
