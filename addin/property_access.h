// Reading and setting properties of the development environment's objects
// one operation at a time, looking controls and properties up, and turning
// property values into text and back. Part of FORMLINK's programming
// interface for code built on it; nothing in the library's own flows calls
// these, and they are not exports.
//
// Common rule of the accessors: a null object gives 0 (or null) without a
// call; otherwise the accessor makes its call, stores the status in
// LastVBIdeResult and gives the out value when the status is 0, else 0 or
// null. Texts they pass go as automation strings made for the call, and every
// VARIANT they make is cleared after it. When memory runs short they give
// their failure result without a call.
#pragma once
#include <ole2.h>

#include <memory>

#include "ide_interfaces.h"

// The status of the last environment operation an accessor made; the library
// never reads it.
extern HRESULT LastVBIdeResult;

// A text handed out by the conversions: always allocated, freed by its owner.
using Text = std::unique_ptr<char[]>;

// A VARIANT of the ordinary heap, cleared and freed by its owner.
struct VariantDelete {
  void operator()(VARIANT *v) const;
};
using HeapVariant = std::unique_ptr<VARIANT, VariantDelete>;

// ---- Controls and properties ----
// FindControl with the name (VT_BSTR) and no index (VT_EMPTY).
IDispatch *FindControlByName(IDispatch *controls, const char *name);
// FindControl with the name (VT_BSTR) and the index (VT_I2).
IDispatch *FindControlByNameAndIndex(IDispatch *controls, const char *name, INT16 index);
// FindControl with the number (VT_I4) and no index.
IDispatch *FindControlByNumber(IDispatch *controls, LONG number);
// AddControl into the container, which must be a VT_DISPATCH (else null
// without a call); a null one stands for the collection's parent form.
IDispatch *AddControlToContainer(IDispatch *controls, VARIANT container, const char *class_name);
// GetProperty with the name (VT_BSTR) or the index (VT_I4).
IDispatch *GetPropertyByName(IDispatch *properties, const char *name);
IDispatch *GetPropertyByIndex(IDispatch *properties, LONG index);
IDispatch *GetControlPropertyList(IDispatch *control);
// The property's value; null on failure.
HeapVariant GetPropertyValue(IDispatch *property);
// SetValue with a copy of *value; 1, or 0 on failure or a null value.
INT16 SetPropertyValue(IDispatch *property, const VARIANT *value);
// InsertText; 0 success, 4 null code object, 5 null text, 6 failure.
INT16 InsertCodeText(IDispatch *code, const char *text);

// The accessors over objects that the library's own flows never fix: call
// the operation at Position with the arguments and an out cell of type Out;
// the cell (starting at 0) on success, else 0.
template <class Out, int Position, class... Args>
Out GetAt(IDispatch *object, Args... args) {
  if (!object) return 0;
  Out out = 0;
  LastVBIdeResult = ide::Operation<Position, Args..., Out *>::Call(object, args..., &out);
  return LastVBIdeResult == S_OK ? out : 0;
}
// The same with a 16-bit number limited to 0 or 1.
template <class Out, int Position>
Out GetAtWithFlag(IDispatch *object, INT16 number) {
  return GetAt<Out, Position>(object, static_cast<INT16>(number < 0 ? 0 : number > 1 ? 1 : number));
}
// Hands a 32-bit value to the operation at Position: 1 success, 0 failure;
// a value of 0 is refused without a call.
template <int Position>
INT16 PutAt(IDispatch *object, LONG value) {
  if (!object || value == 0) return 0;
  LastVBIdeResult = ide::Operation<Position, LONG>::Call(object, value);
  return LastVBIdeResult == S_OK ? 1 : 0;
}

// ---- Composites ----
// The text of the control's "Name" property.
Text GetControlName(IDispatch *control);
Text GetPropertyText(IDispatch *property);
// VarTypeName of the value's type; null when there is no value.
const char *GetPropertyTypeName(IDispatch *property);
// TextToVariant, then SetPropertyValue: 1 or 0.
INT16 SetPropertyText(IDispatch *property, const char *text, VARTYPE type);
// Fills the five cells: the 32-bit value of property position 14; the value
// as text; its type name, type and whether TextToVariant accepts that type
// (1 for VT_I2, VT_I4, VT_R4, VT_BSTR and VT_BOOL). With no value the texts
// are empty, the type -1 and the flag 0, and the result is null; else it is
// the value.
HeapVariant DescribeProperty(IDispatch *property, LONG *position14, Text *value_text, const char **type_name,
                             INT16 *type, INT16 *editable);

// ---- Conversions ----
// The value as text: VT_EMPTY "VT_EMPTY", numbers in decimal (VT_R4 with no
// decimals), a string copied up to its first zero (a null string as the
// empty text), VT_DISPATCH "Property Set", VT_BOOL "TRUE" or "FALSE", any
// other type "Unknown variant type". Null only when memory is short.
Text VariantToText(const VARIANT *v);
// Writes over *v (what it held is not freed) a value of the type read from
// the text: VT_I2 and VT_I4 as base-10 integers (VT_I2 cut to 16 bits),
// VT_R4 as a number, VT_BSTR as a new string, VT_BOOL from "TRUE" or "1"
// (VARIANT_TRUE) and "FALSE" or "0" in any letter case, looking at the first
// 32 characters; 1 on success. 0 for a null text, another type (nothing is
// set), another VT_BOOL word (the type is set, the value false) or a short
// memory.
INT16 TextToVariant(const char *text, VARIANT *v, VARTYPE type);
// The name of a VARIANT type from 0 to 72 ("" for the unnamed ones), else
// "Unknown variant type". A fixed text.
const char *VarTypeName(VARTYPE type);
