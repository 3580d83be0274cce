/*
 * Finds controls and properties through the environment's dispatch objects, reads and writes
 * property values, and converts those values to and from text. The finders return an object whose
 * reference passes to the caller, or null, and they accept a null object, so calls can be chained
 * and only the last result tested. Values travel as variants that free themselves, and texts as
 * owned copies. The status of the environment calls made here goes into the shared
 * LastVBIdeResult.
 */
#include "property_access.h"

#include <win16.h>

#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// Overwritten by the next environment call. A function that returns early, for a null argument or
// a failed string allocation, leaves the older status in place, so read it only after a call that
// got through.
HRESULT LastVBIdeResult = S_OK;

// VariantClear comes first because it frees the string or releases the object inside; delete alone
// would give back only the structure. The variant must have been initialised.
void VariantDelete::operator()(VARIANT *v) const {
  VariantClear(v);
  delete v;
}

namespace {

using ide::ScopedVariant;

// Accepting null lets GetControlName release its objects without checking which step failed.
void Release(IDispatch *object) {
  if (object) object->lpVtbl->Release(object);
}

// An object from the operation's out cell; null on failure.
template <class Op, class... Args>
IDispatch *FetchObject(IDispatch *object, Args... args) {
  IDispatch *out = nullptr;
  LastVBIdeResult = Op::Call(object, args..., &out);
  // Whatever the operation left in out is disregarded unless the status is exactly S_OK.
  return LastVBIdeResult == S_OK ? out : nullptr;
}

// The variants are passed on as plain structure copies; key and index keep ownership of their
// contents and free them in the caller.
IDispatch *FindControlWith(IDispatch *controls, ScopedVariant &key, ScopedVariant &index) {
  return FetchObject<ide::FindControl>(controls, key.get(), index.get());
}

// Gives null when memory runs out, so callers can get null even for a value that was read
// successfully. The text itself must not be null.
Text CopyText(const char *text) {
  size_t n = std::strlen(text);
  Text copy(new (std::nothrow) char[n + 1]);
  if (copy) std::memcpy(copy.get(), text, n + 1);
  return copy;
}

// The text read as a base-10 integer of 32 bits, as a 32-bit reader does:
// out-of-range values stop at the nearest end.
LONG ReadLong(const char *text) {
  // Reading stops at the first character that is not part of the number: "12abc" gives 12 and text
  // without digits gives 0. "3000000000" is cut to 2147483647.
  long long v = std::strtoll(text, nullptr, 10);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<LONG>(v);
}

// These are the same five types that TextToVariant can build; the two lists must change together.
bool Editable(VARTYPE vt) { return vt == VT_I2 || vt == VT_I4 || vt == VT_R4 || vt == VT_BSTR || vt == VT_BOOL; }

// The position is the type code, so the order matters and the empty name at 15 holds a place. The
// 32 names cover codes 0 to 31.
constexpr const char *kLowTypeNames[] = {
    "Void",   "Null",    "Integer", "Long",      "Single",  "Double",      "Currency", "Date",
    "String", "Object",  "SCODE",   "Boolean",   "Variant", "pIUnknown",   "Unicode",  "",
    "BYTE",   "char",    "USHORT",  "ULONG",     "int64",   "uint64",      "int",      "UINT",
    "VOID",   "HRESULT", "PTR",     "SAFEARRAY", "CARRAY",  "USERDEFINED", "LPSTR",    "LPWSTR"};
constexpr VARTYPE kFirstHighType = 64;
// Position 0 stands for code 64, so the nine names cover 64 to 72.
constexpr const char *kHighTypeNames[] = {"FILETIME",      "BLOB",        "STREAM", "STORAGE", "STREAMED_OBJECT",
                                          "STORED_OBJECT", "BLOB_OBJECT", "CF",     "CLSID"};
constexpr const char kUnknownType[] = "Unknown variant type";

}  // namespace

// ---- Controls and properties ----
IDispatch *FindControlByName(IDispatch *controls, const char *name) {
  if (!controls) return nullptr;
  ScopedVariant key, index;
  if (!key.SetString(name)) return nullptr;
  return FindControlWith(controls, key, index);
}

IDispatch *FindControlByNameAndIndex(IDispatch *controls, const char *name, INT16 number) {
  if (!controls) return nullptr;
  ScopedVariant key, index;
  if (!key.SetString(name)) return nullptr;
  // Set as a 16-bit number beside the name, to pick one of several controls that share it.
  index.get().vt = VT_I2;
  index.get().iVal = number;
  return FindControlWith(controls, key, index);
}

IDispatch *FindControlByNumber(IDispatch *controls, LONG number) {
  if (!controls) return nullptr;
  ScopedVariant key, index;
  // The number goes into the key, in the place of the name, and index is given no value.
  key.get().vt = VT_I4;
  key.get().lVal = number;
  return FindControlWith(controls, key, index);
}

IDispatch *AddControlToContainer(IDispatch *controls, VARIANT container, const char *class_name) {
  if (!controls || container.vt != VT_DISPATCH) return nullptr;
  ide::ScopedString name(class_name);
  if (!name.ok()) return nullptr;
  // Declared outside the if so that the form is still held when AddControl runs.
  ScopedVariant parent;  // the parent form fetched for a null container, released after
  if (!container.pdispVal) {
    IDispatch *form = FetchObject<ide::GetParentForm>(controls);
    if (!form) return nullptr;
    parent.get().vt = VT_DISPATCH;
    parent.get().pdispVal = form;
    // A structure copy without a reference of its own; parent keeps the form alive and releases it
    // on return.
    container = parent.get();
  }
  return FetchObject<ide::AddControl>(controls, name.get(), container);
}

IDispatch *GetPropertyByName(IDispatch *properties, const char *name) {
  if (!properties) return nullptr;
  ScopedVariant key;
  if (!key.SetString(name)) return nullptr;
  return FetchObject<ide::GetProperty>(properties, key.get());
}

IDispatch *GetPropertyByIndex(IDispatch *properties, LONG index) {
  if (!properties) return nullptr;
  ScopedVariant key;
  key.get().vt = VT_I4;
  key.get().lVal = index;
  return FetchObject<ide::GetProperty>(properties, key.get());
}

IDispatch *GetControlPropertyList(IDispatch *control) {
  return control ? FetchObject<ide::GetControlProperties>(control) : nullptr;
}

HeapVariant GetPropertyValue(IDispatch *property) {
  if (!property) return nullptr;
  HeapVariant value(new (std::nothrow) VARIANT);
  if (!value) return nullptr;
  // Needed before the call, because the deleter clears the variant on the failure path too.
  VariantInit(value.get());
  LastVBIdeResult = ide::GetValue::Call(property, value.get());
  if (LastVBIdeResult != S_OK) return nullptr;
  return value;
}

INT16 SetPropertyValue(IDispatch *property, const VARIANT *value) {
  if (!property || !value) return 0;
  ScopedVariant copy;
  // The environment is handed a duplicate, so the caller's value stays untouched and its own. A
  // failed copy returns 0 without changing LastVBIdeResult.
  if (FAILED(VariantCopy(&copy.get(), value))) return 0;
  LastVBIdeResult = ide::SetValue::Call(property, copy.get());
  return LastVBIdeResult == S_OK ? 1 : 0;
}

// Unlike the setters, this gives 0 for success: 4 means no code object, 5 no text, and 6 either a
// failed string allocation or a refusal. Only a refusal updates LastVBIdeResult.
INT16 InsertCodeText(IDispatch *code, const char *text) {
  if (!code) return 4;
  if (!text) return 5;
  ide::ScopedString s(text);
  if (!s.ok()) return 6;
  LastVBIdeResult = ide::InsertText::Call(code, s.get());
  return LastVBIdeResult == S_OK ? 0 : 6;
}

// ---- Composites ----
Text GetControlName(IDispatch *control) {
  // No step is checked here: a null from one makes the next return null as well, and the final
  // text is then null. The control stays the caller's to release.
  IDispatch *properties = GetControlPropertyList(control);
  IDispatch *name = GetPropertyByName(properties, "Name");
  Text text = GetPropertyText(name);
  Release(name);
  Release(properties);
  return text;
}

// Null means that the value could not be read or copied; a property holding an empty string gives
// "" instead.
Text GetPropertyText(IDispatch *property) {
  HeapVariant value = GetPropertyValue(property);
  return value ? VariantToText(value.get()) : nullptr;
}

const char *GetPropertyTypeName(IDispatch *property) {
  HeapVariant value = GetPropertyValue(property);
  // The name comes from a constant table, so it stays valid after the value is freed.
  return value ? VarTypeName(value->vt) : nullptr;
}

INT16 SetPropertyText(IDispatch *property, const char *text, VARTYPE type) {
  if (!property || !text) return 0;
  ScopedVariant value;
  // Text that does not fit the type is refused here, before the property is touched.
  if (!TextToVariant(text, &value.get(), type)) return 0;
  return SetPropertyValue(property, &value.get());
}

HeapVariant DescribeProperty(IDispatch *property, LONG *position14, Text *value_text, const char **type_name,
                             INT16 *type, INT16 *editable) {
  *position14 = GetAt<LONG, 14>(property);
  HeapVariant value = GetPropertyValue(property);
  if (!value) {
    *value_text = CopyText("");
    *type_name = "";
    *type = -1;
    *editable = 0;
    // Every out cell is filled on this path too; type -1 tells an unreadable value from VT_EMPTY,
    // which is 0.
    return nullptr;
  }
  *value_text = VariantToText(value.get());
  *type_name = VarTypeName(value->vt);
  *type = static_cast<INT16>(value->vt);
  *editable = Editable(value->vt) ? 1 : 0;
  return value;
}

// ---- Conversions ----
Text VariantToText(const VARIANT *v) {
  // Long enough for the widest single-precision value without decimals.
  char number[48];
  switch (v->vt) {
    case VT_EMPTY:
      return CopyText("VT_EMPTY");
    case VT_I2:
      std::snprintf(number, sizeof number, "%d", v->iVal);
      return CopyText(number);
    case VT_I4:
      std::snprintf(number, sizeof number, "%" PRId32, v->lVal);
      return CopyText(number);
    case VT_R4:
      // Decimals are rounded away, so 2.75 reads "3". The largest single has 39 digits; with a
      // sign and the ending zero that is 41 of the 48 bytes.
      std::snprintf(number, sizeof number, "%.0f", static_cast<double>(v->fltVal));
      return CopyText(number);
    case VT_BSTR:
      // A null BSTR stands for an empty string, and CopyText could not take the null.
      return CopyText(v->bstrVal ? v->bstrVal : "");
    case VT_DISPATCH:
      return CopyText("Property Set");
    case VT_BOOL:
      return CopyText(v->boolVal ? "TRUE" : "FALSE");
    default:
      return CopyText(kUnknownType);
  }
}

// Writes over v without clearing it, so v must not own anything on entry. A null text or an
// unsupported type leaves it untouched.
INT16 TextToVariant(const char *text, VARIANT *v, VARTYPE type) {
  if (!text) return 0;
  switch (type) {
    case VT_I2:
      v->vt = VT_I2;
      // ReadLong limits to 32 bits and the cast keeps the low 16, so "70000" becomes 4464.
      v->iVal = static_cast<INT16>(ReadLong(text));
      return 1;
    case VT_I4:
      v->vt = VT_I4;
      v->lVal = ReadLong(text);
      return 1;
    case VT_R4:
      v->vt = VT_R4;
      v->fltVal = static_cast<float>(std::strtod(text, nullptr));
      return 1;
    case VT_BSTR: {
      // The new string belongs to v from here on, and the caller's VariantClear frees it.
      BSTR s = SysAllocString(text);
      if (!s) return 0;
      v->vt = VT_BSTR;
      v->bstrVal = s;
      return 1;
    }
    case VT_BOOL: {
      // Cutting cannot cause a false match, since the longest accepted word has five letters.
      char word[33];  // the first 32 characters
      lstrcpyn(word, text, sizeof word);
      AnsiUpper(word);
      v->vt = VT_BOOL;
      // Set before the comparison, so an unknown word returns 0 with v holding a valid false.
      // Spaces are not trimmed: " TRUE" is refused.
      v->boolVal = VARIANT_FALSE;
      if (!lstrcmp(word, "FALSE") || !lstrcmp(word, "0")) return 1;
      if (!lstrcmp(word, "TRUE") || !lstrcmp(word, "1")) {
        v->boolVal = VARIANT_TRUE;
        return 1;
      }
      return 0;
    }
    default:
      return 0;
  }
}

const char *VarTypeName(VARTYPE type) {
  constexpr VARTYPE kLowCount = sizeof kLowTypeNames / sizeof kLowTypeNames[0];
  constexpr VARTYPE kHighCount = sizeof kHighTypeNames / sizeof kHighTypeNames[0];
  if (type < kLowCount) return kLowTypeNames[type];
  // Codes 32 to 63 have no name but are not reported as unknown.
  if (type < kFirstHighType) return "";
  // Code 64 gives "FILETIME" and 72 "CLSID"; 73 and above fall through to the unknown text,
  // including codes with the array or by-reference bit set.
  if (type < kFirstHighType + kHighCount) return kHighTypeNames[type - kFirstHighType];
  return kUnknownType;
}
