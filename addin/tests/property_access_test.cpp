/*
 * Checks the conversions between VARIANTs and text, then the accessors that call environment
 * objects by position in a function table. The accessors run against fakes whose table entries log
 * their arguments and hand out further fakes with a counted reference. Each fake answers with one
 * settable status, so a test makes it fail by changing a field. After each Accessors test the
 * fixture demands that every reference was given back and that no automation string is left
 * allocated.
 */
#include "property_access.h"

#include <alloc_fault.h>
#include <gtest/gtest.h>
#include <ole2/testing.h>

#include <string>
#include <vector>

namespace {

// A VARIANT as the tests compare it. A string shows its allocator length,
// which is 0 for a pointer that is no automation string.
std::string Show(const VARIANT &v) {
  switch (v.vt) {
    case VT_EMPTY:
      return "empty";
    case VT_I2:
      return "i2 " + std::to_string(v.iVal);
    case VT_I4:
      return "i4 " + std::to_string(v.lVal);
    case VT_R4:
      return "r4 " + std::to_string(v.fltVal);
    case VT_BOOL:
      return "bool " + std::to_string(v.boolVal);
    case VT_BSTR:
      // A null string is kept apart from an empty one, which would show as "bstr /0". "Grid1" from
      // the string allocator shows as "bstr Grid1/5".
      return v.bstrVal ? "bstr " + std::string(v.bstrVal) + "/" + std::to_string(SysStringLen(v.bstrVal)) : "bstr null";
    case VT_DISPATCH:
      return "dispatch";
    default:
      return "vt " + std::to_string(v.vt);
  }
}

// The number is stored only for the two integer types and the boolean. For other types the payload
// stays zero, so VT_BSTR gives a null string and VT_DISPATCH a null object.
VARIANT Of(VARTYPE vt, LONG number = 0) {
  VARIANT v{};
  v.vt = vt;
  // A boolean shares the 16-bit storage of iVal in the union, so -1 written here reads back as a
  // true boolVal.
  if (vt == VT_I2 || vt == VT_BOOL) v.iVal = static_cast<INT16>(number);
  if (vt == VT_I4) v.lVal = number;
  return v;
}
VARIANT Real(float value) {
  VARIANT v = Of(VT_R4);
  v.fltVal = value;
  return v;
}
// The pointer is borrowed, not copied. Whoever owns the string still frees it, and clearing the
// returned VARIANT would free it too.
VARIANT Str(BSTR s) {
  VARIANT v = Of(VT_BSTR);
  v.bstrVal = s;
  return v;
}

// ---- The conversions ----

std::string Shown(const Text &t) { return t ? t.get() : "(null)"; }
// The parameter is a plain structure copy that shares any string with the caller's VARIANT, so it
// is not cleared here.
std::string AsText(VARIANT v) { return Shown(VariantToText(&v)); }
// The VARIANT starts empty, so "empty" in the result means the conversion left it alone. The shown
// text is built before VariantClear, which frees the string a VT_BSTR conversion made.
std::string Converted(const char *text, VARTYPE type) {
  VARIANT v = Of(VT_EMPTY);
  INT16 ok = TextToVariant(text, &v, type);
  std::string shown = std::to_string(ok) + " " + Show(v);
  VariantClear(&v);
  return shown;
}

// Narrowing and clamping differ: 70000 as a 16-bit number keeps its low bits, 70000 - 65536 =
// 4464, while 99999999999 as a 32-bit number stops at 2147483647. A word that is no boolean fails
// yet still leaves a false VT_BOOL, whereas an unsupported type or null text leaves the VARIANT
// empty. The largest negative single needs 40 characters, sign included, before the terminator.
TEST(PropertyAccess, Conversions) {
  BSTR grid = SysAllocString("Grid1");
  // The conversions run while this array is being filled, so the string they use exists before it.
  // For type names, a gap within 0 to 72, such as 15 or 63, gives an empty name, and numbers from
  // 73 on give the unknown text.
  struct Case {
    const char *what;
    std::string got;
    const char *expected;
  } cases[] = {
      {"empty", AsText(Of(VT_EMPTY)), "VT_EMPTY"},
      {"16-bit", AsText(Of(VT_I2, -5)), "-5"},
      {"32-bit beyond 16 bits", AsText(Of(VT_I4, 100000)), "100000"},
      {"single, no decimals", AsText(Real(2.25f)), "2"},
      {"largest single", AsText(Real(-3.4028235e38f)), "-340282346638528859811704183484516925440"},
      {"string", AsText(Str(grid)), "Grid1"},
      {"null string", AsText(Str(nullptr)), ""},
      {"object", AsText(Of(VT_DISPATCH)), "Property Set"},
      {"true", AsText(Of(VT_BOOL, -1)), "TRUE"},
      {"false", AsText(Of(VT_BOOL, 0)), "FALSE"},
      {"double", AsText(Of(5)), "Unknown variant type"},
      {"null", AsText(Of(1)), "Unknown variant type"},

      {"to 16-bit", Converted(" -42", VT_I2), "1 i2 -42"},
      {"to 16-bit, cut", Converted("70000", VT_I2), "1 i2 4464"},
      {"to 32-bit", Converted("+100000", VT_I4), "1 i4 100000"},
      {"to 32-bit, out of range", Converted("99999999999", VT_I4), "1 i4 2147483647"},
      {"not a number", Converted("abc", VT_I4), "1 i4 0"},
      {"to single", Converted("2.75", VT_R4), "1 r4 2.750000"},
      {"to string", Converted("Name", VT_BSTR), "1 bstr Name/4"},
      {"true in any case", Converted("tRuE", VT_BOOL), "1 bool -1"},
      {"false in any case", Converted("False", VT_BOOL), "1 bool 0"},
      {"one", Converted("1", VT_BOOL), "1 bool -1"},
      {"zero", Converted("0", VT_BOOL), "1 bool 0"},
      {"another word", Converted("yes", VT_BOOL), "0 bool 0"},
      {"past 32 characters", Converted("TRUE                            .", VT_BOOL), "0 bool 0"},
      {"to nothing", Converted("5", VT_EMPTY), "0 empty"},
      {"to an object", Converted("5", VT_DISPATCH), "0 empty"},
      {"to a double", Converted("5", 5), "0 empty"},
      {"no text", Converted(nullptr, VT_I2), "0 empty"},

      {"type 0", VarTypeName(0), "Void"},
      {"type 11", VarTypeName(11), "Boolean"},
      {"type 15", VarTypeName(15), ""},
      {"type 31", VarTypeName(31), "LPWSTR"},
      {"type 32", VarTypeName(32), ""},
      {"type 63", VarTypeName(63), ""},
      {"type 64", VarTypeName(64), "FILETIME"},
      {"type 72", VarTypeName(72), "CLSID"},
      {"type 73", VarTypeName(73), "Unknown variant type"},
      {"type 0xFFFF", VarTypeName(0xFFFF), "Unknown variant type"},
  };
  for (const Case &c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  SysFreeString(grid);
  // The shared string is already freed, so a count above zero would mean a conversion left one
  // behind.
  EXPECT_EQ(Ole2StringCount(), 0u);
}

// ---- Fake environment objects ----

// One object of the environment: a table whose entries the test sets by
// operation, a reference count, the status every operation answers and a
// log of the calls.
struct Fake {
  // Positions 1 and 2 follow the IUnknown order. Position 0, QueryInterface, stays null like any
  // operation a test has not set, so an accessor that called one would crash.
  Fake() {
    table[1] = reinterpret_cast<ide::Slot>(&AddRef);
    table[2] = reinterpret_cast<ide::Slot>(&Release);
  }
  // A copy's lpVtbl would still point at the first object's table, and both destructors would
  // clear the same value.
  Fake(const Fake &) = delete;
  Fake &operator=(const Fake &) = delete;
  ~Fake() { VariantClear(&value); }

  // The cast works because lpVtbl is the first member, which is where a caller of a COM object
  // looks for the table. Self turns the pointer back.
  IDispatch *get() { return reinterpret_cast<IDispatch *>(this); }
  static Fake *Self(void *self) { return static_cast<Fake *>(self); }
  static ULONG STDMETHODCALLTYPE AddRef(void *self) { return ++Self(self)->refs; }
  // Reaching zero destroys nothing, since the fakes are members of Environment. The count is only
  // a record to be checked later.
  static ULONG STDMETHODCALLTYPE Release(void *self) { return --Self(self)->refs; }
  // Hands out another fake, with a reference, as the environment does.
  HRESULT Give(Fake *other, IDispatch **out) {
    // A failing status returns before the count or the out pointer is touched, so a refused
    // request leaves nothing to release.
    if (status != S_OK) return status;
    ++other->refs;
    *out = other->get();
    return S_OK;
  }

  // This has to stay the first member for the cast in get() to hold. Taking the address of the
  // table declared below it is fine before that table is initialised.
  const ide::Slot *lpVtbl = table;
  // Positions run from 0 to 15, so an operation at 16 or beyond would be written outside the
  // array.
  ide::Slot table[16] = {};
  ULONG refs = 1;
  HRESULT status = S_OK;
  // Entries are added before the status is looked at, so a refused call is recorded too.
  std::vector<std::string> log;
  VARIANT value{};        // what GetValue gives
  Fake *other = nullptr;  // what the collection operations give
  Fake *form = nullptr;   // a collection's parent form
};

// Fakes of each kind the accessors work on.
struct Environment {
  // The fakes form a chain: controls gives control, control gives properties, properties gives
  // property. The lambdas capture nothing, as they have to become plain function pointers, and
  // find their fake through self.
  Environment() {
    property.table[ide::GetValue::kPosition] = ide::GetValue::Entry([](void *self, VARIANT *out) {
      Fake *f = Fake::Self(self);
      f->log.push_back("GetValue");
      // The caller receives its own copy of a string value and has to free it, while the fake
      // keeps the original for later reads.
      return f->status != S_OK ? f->status : VariantCopy(out, &f->value);
    });
    property.table[ide::SetValue::kPosition] = ide::SetValue::Entry([](void *self, VARIANT v) {
      Fake::Self(self)->log.push_back("SetValue " + Show(v));
      return Fake::Self(self)->status;
    });
    // The number is written even when the status is a failure, so a caller that passed it on
    // regardless would be noticed.
    property.table[14] = ide::Operation<14, LONG *>::Entry([](void *self, LONG *out) {
      Fake::Self(self)->log.push_back("14");
      *out = 1414;
      return Fake::Self(self)->status;
    });
    properties.other = &property;
    properties.table[ide::GetProperty::kPosition] =
        ide::GetProperty::Entry([](void *self, VARIANT key, IDispatch **out) {
          Fake::Self(self)->log.push_back("GetProperty " + Show(key));
          return Fake::Self(self)->Give(Fake::Self(self)->other, out);
        });
    control.other = &properties;
    control.table[ide::GetControlProperties::kPosition] = ide::GetControlProperties::Entry(
        [](void *self, IDispatch **out) { return Fake::Self(self)->Give(Fake::Self(self)->other, out); });
    controls.other = &control;
    controls.form = &form;
    controls.table[ide::FindControl::kPosition] =
        ide::FindControl::Entry([](void *self, VARIANT key, VARIANT index, IDispatch **out) {
          // Key and index are both logged with their types, so a lookup without an index is seen
          // to pass an empty VARIANT.
          Fake::Self(self)->log.push_back("FindControl " + Show(key) + ", " + Show(index));
          return Fake::Self(self)->Give(Fake::Self(self)->other, out);
        });
    controls.table[ide::GetParentForm::kPosition] = ide::GetParentForm::Entry([](void *self, IDispatch **out) {
      Fake::Self(self)->log.push_back("GetParentForm");
      return Fake::Self(self)->Give(Fake::Self(self)->form, out);
    });
    controls.table[ide::AddControl::kPosition] =
        ide::AddControl::Entry([](void *self, BSTR name, VARIANT container, IDispatch **out) {
          VARIANT shown = Str(name);
          // Only the container's pointer can tell the parent form from another object, as both
          // show as "dispatch".
          std::string where = container.pdispVal == Fake::Self(self)->form->get() ? " on the form" : "";
          Fake::Self(self)->log.push_back("AddControl " + Show(shown) + ", " + Show(container) + where);
          return Fake::Self(self)->Give(Fake::Self(self)->other, out);
        });
    code.table[ide::InsertText::kPosition] = ide::InsertText::Entry([](void *self, LPCSTR text) {
      // The text arrives as a plain character pointer, but showing it as a BSTR reveals its
      // allocator length. A pointer that is no automation string would show "/0".
      VARIANT shown = Str(const_cast<BSTR>(text));
      Fake::Self(self)->log.push_back("InsertText " + Show(shown));
      return Fake::Self(self)->status;
    });
  }
  // Every reference handed out was given back.
  void ExpectBalanced() const {
    // The count of 1 is the fake's own starting reference. A higher count means a leaked
    // reference, and a lower one a release too many.
    for (const Fake *f : {&form, &controls, &control, &properties, &property, &code}) EXPECT_EQ(f->refs, 1u);
  }

  Fake form, controls, control, properties, property, code;
};

class Accessors : public ::testing::Test {
 protected:
  // The property's value may hold a string the test put there, so it is cleared before the strings
  // are counted.
  void TearDown() override {
    env.ExpectBalanced();
    VariantClear(&env.property.value);
    EXPECT_EQ(Ole2StringCount(), 0u);
  }
  // The assertion leaves only this helper when it fails, but that is enough to keep a null object
  // from being dereferenced.
  void Release(IDispatch *object) {
    ASSERT_NE(object, nullptr);
    object->lpVtbl->Release(object);
  }
  Environment env;
};

// The lengths after the slashes prove that names travel as allocated strings. Number 70000 needs a
// 32-bit key, the index beside a name goes as 16 bits, and a property index goes as 32 bits.
TEST_F(Accessors, LookupsPassRealStringsAndTheirKeys) {
  Release(FindControlByName(env.controls.get(), "Grid1"));
  Release(FindControlByNameAndIndex(env.controls.get(), "Grid1", 3));
  Release(FindControlByNumber(env.controls.get(), 70000));
  Release(GetPropertyByName(env.properties.get(), "Caption"));
  Release(GetPropertyByIndex(env.properties.get(), 12));
  EXPECT_EQ(env.controls.log,
            (std::vector<std::string>{"FindControl bstr Grid1/5, empty", "FindControl bstr Grid1/5, i2 3",
                                      "FindControl i4 70000, empty"}));
  EXPECT_EQ(env.properties.log, (std::vector<std::string>{"GetProperty bstr Caption/7", "GetProperty i4 12"}));
}

TEST_F(Accessors, ANullObjectMakesNoCallAndAFailureGivesNothing) {
  // An arbitrary mark: still finding 77 after the three calls on a null object shows that the last
  // result is written only when the environment is really asked.
  LastVBIdeResult = 77;
  EXPECT_EQ(FindControlByNumber(nullptr, 1), nullptr);
  EXPECT_EQ(GetPropertyValue(nullptr), nullptr);
  EXPECT_EQ(InsertCodeText(nullptr, "x"), 4);
  EXPECT_EQ(LastVBIdeResult, 77);
  env.controls.status = E_FAIL;
  EXPECT_EQ(FindControlByNumber(env.controls.get(), 1), nullptr);
  EXPECT_EQ(LastVBIdeResult, E_FAIL);
  env.controls.status = S_FALSE;  // only 0 is success
  EXPECT_EQ(FindControlByNumber(env.controls.get(), 1), nullptr);
}

TEST_F(Accessors, AddControlToContainer) {
  EXPECT_EQ(AddControlToContainer(env.controls.get(), Of(VT_I4, 1), "CommandButton"), nullptr);
  EXPECT_TRUE(env.controls.log.empty()) << "a container that is no object makes no call";
  VARIANT on_form = Of(VT_DISPATCH);  // a null object: the collection's parent form
  // The parent form is fetched first and then passed as the container. The accessor has to give
  // that form reference back, which the balance check at the end of the test confirms.
  Release(AddControlToContainer(env.controls.get(), on_form, "CommandButton"));
  VARIANT in_control = Of(VT_DISPATCH);
  // The container is lent without a reference of its own, so an accessor that released it would
  // leave the control's count too low.
  in_control.pdispVal = env.control.get();
  Release(AddControlToContainer(env.controls.get(), in_control, "Label"));
  EXPECT_EQ(env.controls.log,
            (std::vector<std::string>{"GetParentForm", "AddControl bstr CommandButton/13, dispatch on the form",
                                      "AddControl bstr Label/5, dispatch"}));
}

// The result tells the outcomes apart: 0 for success, 5 for a null text and 6 for a refused call,
// beside the 4 for a null object in the test above. The null text leaves no log entry.
TEST_F(Accessors, InsertCodeText) {
  EXPECT_EQ(InsertCodeText(env.code.get(), nullptr), 5);
  EXPECT_EQ(InsertCodeText(env.code.get(), "Sub Form_Load()"), 0);
  env.code.status = E_FAIL;
  EXPECT_EQ(InsertCodeText(env.code.get(), "End Sub"), 6);
  EXPECT_EQ(env.code.log,
            (std::vector<std::string>{"InsertText bstr Sub Form_Load()/15", "InsertText bstr End Sub/7"}));
}

TEST_F(Accessors, PropertyValuesAsText) {
  env.property.value = Str(SysAllocString("Grid1"));
  // The name takes a walk from the control to its properties, to the one called Name and to its
  // value. The objects met on the way are released again.
  EXPECT_EQ(Shown(GetControlName(env.control.get())), "Grid1");
  EXPECT_EQ(env.properties.log, (std::vector<std::string>{"GetProperty bstr Name/4"}));
  EXPECT_STREQ(GetPropertyTypeName(env.property.get()), "String");

  EXPECT_EQ(SetPropertyText(env.property.get(), "42", VT_I2), 1);
  EXPECT_EQ(SetPropertyText(env.property.get(), "Orders", VT_BSTR), 1);
  EXPECT_EQ(SetPropertyText(env.property.get(), "yes", VT_BOOL), 0);
  EXPECT_EQ(SetPropertyText(env.property.get(), "x", VT_DISPATCH), 0);
  EXPECT_EQ(SetPropertyText(env.property.get(), nullptr, VT_I2), 0);
  // The last entry is still Orders, so the three refused settings after it failed in the
  // conversion and never reached the property.
  EXPECT_EQ(env.property.log.back(), "SetValue bstr Orders/6");
  env.property.status = E_FAIL;
  EXPECT_EQ(SetPropertyText(env.property.get(), "1", VT_I4), 0);
  // A value that cannot be read gives null, not an empty text, so a caller can tell it from an
  // empty string property.
  EXPECT_EQ(GetPropertyText(env.property.get()), nullptr);
  EXPECT_EQ(GetPropertyTypeName(env.property.get()), nullptr);
}

TEST_F(Accessors, DescribeProperty) {
  struct Case {
    const char *what;
    VARIANT value;
    HRESULT status;
    const char *text, *type_name;
    INT16 type, editable;
  } cases[] = {
      {"16-bit", Of(VT_I2, 7), S_OK, "7", "Integer", VT_I2, 1},
      {"boolean", Of(VT_BOOL, -1), S_OK, "TRUE", "Boolean", VT_BOOL, 1},
      {"object", Of(VT_DISPATCH), S_OK, "Property Set", "Object", VT_DISPATCH, 0},
      {"empty", Of(VT_EMPTY), S_OK, "VT_EMPTY", "Void", VT_EMPTY, 0},
      {"no value", Of(VT_EMPTY), E_FAIL, "", "", -1, 0},
  };
  // The table was filled with a null object, and this row needs a real one. VariantCopy adds a
  // reference to the form for the property's value, and the copy for the next row releases it.
  cases[2].value.pdispVal = env.form.get();
  for (const Case &c : cases) {
    VariantCopy(&env.property.value, &c.value);
    env.property.status = c.status;
    LONG position14 = 0;
    Text text;
    const char *type_name = nullptr;
    // 99 is none of the expected answers, so an out parameter that was never written is caught,
    // also in the row without a value, which expects -1 and 0.
    INT16 type = 99, editable = 99;
    HeapVariant value = DescribeProperty(env.property.get(), &position14, &text, &type_name, &type, &editable);
    // The fake writes 1414 even on failure, so the expected 0 shows that no such number reaches
    // the caller.
    EXPECT_EQ(position14, c.status == S_OK ? 1414 : 0) << c.what;
    EXPECT_EQ(Shown(text), c.text) << c.what;
    EXPECT_STREQ(type_name, c.type_name) << c.what;
    EXPECT_EQ(type, c.type) << c.what;
    EXPECT_EQ(editable, c.editable) << c.what;
    EXPECT_EQ(value ? Show(*value) : "none", c.status == S_OK ? Show(c.value) : "none") << c.what;
  }
}

// The accessors over objects no flow fixes, at positions of a fake's table.
TEST_F(Accessors, PositionalAccessors) {
  Fake &f = env.code;
  // Adding the argument to 1000 makes it readable from the result: 1005 means 5 was passed.
  f.table[10] = ide::Operation<10, INT16, LONG *>::Entry([](void *, INT16 n, LONG *out) {
    *out = 1000 + n;
    return S_OK;
  });
  f.table[11] = ide::Operation<11, LONG>::Entry([](void *self, LONG v) {
    Fake::Self(self)->log.push_back("11 " + std::to_string(v));
    return S_OK;
  });
  EXPECT_EQ((GetAt<LONG, 10>(f.get(), INT16{5})), 1005);
  // The flag is normalised before the call: 9 arrives as 1 and gives 1001, -3 arrives as 0 and
  // gives 1000. The extra parentheses keep the comma between the template arguments from splitting
  // the macro's arguments.
  EXPECT_EQ((GetAtWithFlag<LONG, 10>(f.get(), 9)), 1001);
  EXPECT_EQ((GetAtWithFlag<LONG, 10>(f.get(), -3)), 1000);
  // A zero is turned away without a call, which is why the log holds only the 7.
  EXPECT_EQ(PutAt<11>(f.get(), 0), 0);
  EXPECT_EQ(PutAt<11>(f.get(), 7), 1);
  EXPECT_EQ(f.log, (std::vector<std::string>{"11 7"}));
  EXPECT_EQ((GetAt<LONG, 10>(nullptr, INT16{5})), 0);
}

TEST_F(Accessors, OutOfMemoryMakesNoCall) {
  // The string has to be allocated before the failures begin, or the property would hold a null
  // string.
  env.property.value = Str(SysAllocString("Grid1"));
  qorva::test::FailingAllocations none(0);
  EXPECT_EQ(FindControlByName(env.controls.get(), "Grid1"), nullptr);
  EXPECT_EQ(GetPropertyValue(env.property.get()), nullptr);
  EXPECT_EQ(InsertCodeText(env.code.get(), "x"), 6);
  VARIANT v = Of(VT_I2, 1);
  EXPECT_EQ(VariantToText(&v), nullptr);
  // The empty logs show that the accessors obtain their memory before calling, so a shortage
  // changes nothing in the environment.
  EXPECT_TRUE(env.controls.log.empty());
  EXPECT_TRUE(env.property.log.empty());
  EXPECT_TRUE(env.code.log.empty());
}

}  // namespace
