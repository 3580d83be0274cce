// The simulated environment's objects called by position, as an add-in
// calls them.
#include "vbide/environment.h"

#include <gtest/gtest.h>
#include <ole2/testing.h>
#include <win16/testing.h>

#include <cstring>

namespace {

using vbide::Kind;

// The operation at a position, called through its exact type.
template <class... Args>
HRESULT At(IDispatch *object, int position, Args... args) {
  using Function = HRESULT (*)(void *, Args...);
  const vbide::Object *o = reinterpret_cast<const vbide::Object *>(object);
  void (*const *table)();
  std::memcpy(&table, o, sizeof table);
  return reinterpret_cast<Function>(table[position])(object, args...);
}

void Release(IDispatch *object) { object->lpVtbl->Release(object); }

TEST(Environment, ObjectsByPosition) {
  vbide::Environment env;
  IDispatch *app = env.application();
  IDispatch *menu = nullptr, *items = nullptr, *line = nullptr, *sub = nullptr;
  ASSERT_EQ(At(app, 16, &menu), S_OK);
  ASSERT_EQ(At(menu, 7, &items), S_OK);
  EXPECT_EQ(At(app, 15), E_NOTIMPL) << "an unlisted position";
  EXPECT_EQ(env.log().back(), "Application: position 15");
  IDispatch *project = app;
  EXPECT_EQ(At(app, 14, &project), S_OK);
  EXPECT_EQ(project, nullptr) << "no project open";

  EXPECT_EQ(At(items, 12, const_cast<BSTR>("Plain"), &line), E_INVALIDARG) << "no automation string";
  EXPECT_EQ(line, nullptr);
  BSTR caption = SysAllocString("Run");
  ASSERT_EQ(At(items, 12, caption, &line), S_OK);
  ASSERT_EQ(At(items, 13, caption, &sub), S_OK);
  SysFreeString(caption);
  IDispatch *item = nullptr;
  EXPECT_EQ(At(items, 7, LONG{1}, &item), S_OK);
  EXPECT_EQ(item, sub);
  Release(item);
  EXPECT_EQ(At(items, 7, LONG{2}, &item), E_INVALIDARG);

  LONG cookie = 0;
  EXPECT_EQ(At(line, 19, app, &cookie), S_OK);
  EXPECT_EQ(cookie, 1);
  EXPECT_EQ(At(line, 20, LONG{2}), E_INVALIDARG) << "an unknown cookie";
  EXPECT_EQ(At(line, 20, cookie), S_OK);

  // RemoveItem answers with the position the entry had, -1 for anything
  // that is not an entry.
  LONG removed = 0;
  EXPECT_EQ(At(items, 14, menu, &removed), S_OK);
  EXPECT_EQ(removed, -1);
  EXPECT_EQ(At(items, 14, sub, &removed), S_OK);
  EXPECT_EQ(removed, 1);
  EXPECT_FALSE(reinterpret_cast<vbide::Object *>(sub)->held());

  // A fault after one call, then for every later call.
  env.Fail({Kind::kMenuItems, 14, E_FAIL, 1});
  EXPECT_EQ(At(items, 14, line, &removed), S_OK);
  EXPECT_EQ(At(items, 14, line, &removed), E_FAIL);
  EXPECT_EQ(removed, -1);
  EXPECT_EQ(env.log().back(), "Add-Ins items: RemoveItem Run failed");

  for (IDispatch *o : {menu, items, line, sub}) Release(o);
  EXPECT_EQ(env.OutsideReferences(), 0u);
}

// ---- Forms, controls and properties ----

VARIANT Str(BSTR s) {
  VARIANT v{};
  v.vt = VT_BSTR;
  v.bstrVal = s;
  return v;
}
VARIANT Num(VARTYPE vt, LONG n) {
  VARIANT v{};
  v.vt = vt;
  if (vt == VT_I4)
    v.lVal = n;
  else
    v.iVal = static_cast<INT16>(n);
  return v;
}
VARIANT Object(IDispatch *p) {
  VARIANT v{};
  v.vt = VT_DISPATCH;
  v.pdispVal = p;
  return v;
}

std::string ClassOf(HWND wnd) {
  char name[80] = "";
  GetClassName(wnd, name, sizeof name);
  return name;
}

// An environment with an open project, and the automation strings its tests
// pass, freed at the end.
class Project : public ::testing::Test {
 protected:
  void TearDown() override {
    for (BSTR s : strings_) SysFreeString(s);
    for (IDispatch *o : held_) Release(o);
    EXPECT_EQ(env_.OutsideReferences(), 0u);
  }

  BSTR S(const char *text) { return strings_.emplace_back(SysAllocString(text)); }
  // An object from the operation's out cell, released at the end.
  template <class... Args>
  IDispatch *Get(IDispatch *object, int position, Args... args) {
    IDispatch *out = nullptr;
    EXPECT_EQ(At(object, position, args..., &out), S_OK) << "position " << position;
    return out ? held_.emplace_back(out) : nullptr;
  }
  IDispatch *Property(IDispatch *properties, const char *name) { return Get(properties, 7, Str(S(name))); }
  VARIANT Value(IDispatch *property) {
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(At(property, 7, &v), S_OK);
    if (v.vt == VT_DISPATCH) held_.push_back(v.pdispVal);
    if (v.vt == VT_BSTR) strings_.push_back(v.bstrVal);
    return v;
  }
  // The form's window, a data control and a grid (after its library).
  void MakeForm() {
    form_ = Get(project_.dispatch(), 17);
    controls_ = Get(form_, 10);
    ASSERT_EQ(At(project_.dispatch(), 14, S("{GRID}"), INT16{1}, INT16{0}, Str(S("DBGRID16.OCX"))), S_OK);
    data_ = Get(controls_, 11, S("Data"), Object(form_));
    grid_ = Get(controls_, 11, S("DBGrid"), Object(form_));
  }

  vbide::Environment env_;
  vbide::Project &project_ = env_.OpenProject();
  IDispatch *form_ = nullptr, *controls_ = nullptr, *data_ = nullptr, *grid_ = nullptr;
  std::vector<BSTR> strings_;
  std::vector<IDispatch *> held_;
};

TEST_F(Project, FormsAndControls) {
  IDispatch *project = project_.dispatch();
  form_ = Get(project, 17);
  ASSERT_EQ(project_.forms().size(), 1u);
  const vbide::Form &form = *project_.forms()[0];
  EXPECT_EQ(form.name(), "Form1");
  EXPECT_EQ(ClassOf(form.window()), "ThunderForm");
  EXPECT_EQ(GetWindowTask(form.window()), env_.task());
  EXPECT_EQ(GetActiveWindow(), form.window());
  controls_ = Get(form_, 10);
  EXPECT_EQ(Get(controls_, 9), form_) << "the parent form";

  // The grid comes with its library; a library already there is kept once.
  IDispatch *refused = project;
  EXPECT_EQ(At(controls_, 11, S("DBGrid"), Object(form_), &refused), E_INVALIDARG);
  EXPECT_EQ(refused, nullptr);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(At(project, 14, S("{GRID}"), INT16{1}, INT16{0}, Str(S("dbgrid16.ocx"))), S_OK);
  EXPECT_EQ(At(project, 14, S("{GRID}"), INT16{1}, INT16{0}, Num(VT_I2, 1)), E_INVALIDARG) << "no file name";
  ASSERT_EQ(project_.toolbox().size(), 1u);
  EXPECT_EQ(project_.toolbox()[0].file, "dbgrid16.ocx");
  IDispatch *frame = Get(controls_, 11, S("Frame"), Object(form_));
  IDispatch *grid = Get(controls_, 11, S("DBGrid"), Object(frame));
  IDispatch *label = Get(controls_, 11, S("Label"), Object(form_));
  EXPECT_EQ(At(controls_, 11, S("Label"), Object(label), &refused), E_INVALIDARG) << "a label holds nothing";
  EXPECT_EQ(At(controls_, 11, S("Spinner"), Object(form_), &refused), E_INVALIDARG) << "no such class";
  EXPECT_EQ(At(controls_, 11, const_cast<BSTR>("Label"), Object(form_), &refused), E_INVALIDARG);
  ASSERT_EQ(form.controls().size(), 3u);
  EXPECT_EQ(form.controls()[1]->name(), "DBGrid1");
  EXPECT_EQ(&form.controls()[1]->container(), form.controls()[0]);

  // Found by name (letter case not counting) with index 0 or none, or by
  // position.
  struct Case {
    VARIANT key, index;
    IDispatch *found;
  } cases[] = {
      {Str(S("dbgrid1")), Num(VT_I2, 0), grid}, {Str(S("Frame1")), VARIANT{}, frame},
      {Str(S("Frame1")), Num(VT_I2, 1), nullptr}, {Num(VT_I4, 2), VARIANT{}, label},
      {Num(VT_I2, 3), VARIANT{}, nullptr},        {Str(S("Nothing")), VARIANT{}, nullptr},
  };
  for (const Case &c : cases) {
    IDispatch *found = nullptr;
    EXPECT_EQ(At(controls_, 7, c.key, c.index, &found), c.found ? S_OK : E_INVALIDARG);
    EXPECT_EQ(found, c.found);
    if (found) Release(found);
  }

  // Code of any zero-terminated text goes to the end of the form's.
  EXPECT_EQ(At(form_, 13, "Sub A()\n"), S_OK);
  EXPECT_EQ(At(form_, 13, static_cast<LPCSTR>(S("End Sub\n"))), S_OK) << "an automation string too";
  EXPECT_EQ(form.code(), "Sub A()\nEnd Sub\n");
}

TEST_F(Project, PropertiesAndTheirValues) {
  MakeForm();
  IDispatch *properties = Get(grid_, 12);
  IDispatch *by_row = Get(properties, 7, Num(VT_I2, 12));
  EXPECT_EQ(reinterpret_cast<vbide::Object *>(by_row)->name(), "DBGrid1.DataSource");
  IDispatch *none = nullptr;
  EXPECT_EQ(At(properties, 7, Str(S("datasource")), &none), DISP_E_MEMBERNOTFOUND) << "letter case counts";

  // Each kind of value takes its own type.
  struct Case {
    const char *property;
    VARIANT value;
    HRESULT status;
    const char *text;  // the value afterwards
  } cases[] = {
      {"DataSource", Str(S("Data1")), S_OK, "Data1"},
      {"DataSource", Num(VT_I2, 1), DISP_E_TYPEMISMATCH, "Data1"},
      {"DataSource", Str(const_cast<BSTR>("Plain")), E_INVALIDARG, "Data1"},
      {"TabIndex", Num(VT_I4, 7), S_OK, "7"},
      {"TabIndex", Num(VT_I4, 40000), DISP_E_OVERFLOW, "7"},
      {"Left", Num(VT_I2, -5), S_OK, "-5"},
      {"AllowAddNew", Num(VT_BOOL, VARIANT_TRUE), S_OK, "True"},
      {"AllowAddNew", Num(VT_I2, 0), DISP_E_TYPEMISMATCH, "True"},
      {"Font", Object(grid_), DISP_E_TYPEMISMATCH, "(Font)"},
      {"Name", Str(S("")), E_INVALIDARG, "DBGrid1"},
      {"Name", Str(S("grdCustomers")), S_OK, "grdCustomers"},
  };
  const vbide::Control &grid = *project_.forms()[0]->controls()[1];
  for (const Case &c : cases) {
    SCOPED_TRACE(c.property);
    EXPECT_EQ(At(Property(properties, c.property), 8, c.value), c.status);
    EXPECT_EQ(grid.Text(c.property), c.text);
  }
  EXPECT_EQ(grid.name(), "grdCustomers");
  EXPECT_EQ(reinterpret_cast<vbide::Object *>(properties)->name(), "grdCustomers properties");

  // The Font answers like a properties collection; a form's caption is its
  // window's text.
  VARIANT font = Value(Property(properties, "Font"));
  ASSERT_EQ(font.vt, VT_DISPATCH);
  EXPECT_EQ(At(Property(font.pdispVal, "Bold"), 8, Num(VT_BOOL, VARIANT_TRUE)), S_OK);
  EXPECT_EQ(grid.font()->Text("Bold"), "True");
  VARIANT source = Value(Property(properties, "DataSource"));
  EXPECT_EQ(std::string(source.bstrVal), "Data1");
  EXPECT_EQ(SysStringLen(source.bstrVal), 5u);
  EXPECT_EQ(At(Property(Get(form_, 11), "Caption"), 8, Str(S("Customers"))), S_OK);
  char caption[32];
  GetWindowText(project_.forms()[0]->window(), caption, sizeof caption);
  EXPECT_STREQ(caption, "Customers");
}

// ---- The Properties window ----

class PropertiesWindow : public Project {
 protected:
  void SetUp() override {
    window_ = env_.ShowPropertiesWindow();
    MakeForm();
  }
  HWND Item(INT16 id) { return GetDlgItem(window_, id); }
  std::string Text(INT16 id) {
    char text[80] = "";
    GetWindowText(Item(id), text, sizeof text);
    return text;
  }
  std::string Row() {
    char text[80] = "";
    LRESULT row = SendMessage(Item(vbide::kPropertyList), LB_GETCURSEL, 0, 0);
    SendMessage(Item(vbide::kPropertyList), LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return std::to_string(row) + " " + text;
  }
  void Type(INT16 id, const char *text) {
    SetFocus(Item(id));
    for (const char *p = text; *p; ++p) Win16InjectKey(WM_CHAR, static_cast<BYTE>(*p), 1, HC_ACTION);
  }
  void Key(INT16 id, WORD vkey) {
    SetFocus(Item(id));
    Win16InjectKey(WM_KEYDOWN, vkey, 1, HC_ACTION);
  }
  void Rename(IDispatch *object, const char *name) {
    IDispatch *properties = object == form_ ? Get(form_, 11) : Get(object, 12);
    ASSERT_EQ(At(Property(properties, "Name"), 8, Str(S(name))), S_OK);
  }
  std::vector<std::string> Entries() {
    std::vector<std::string> entries;
    HWND box = Item(vbide::kObjectBox);
    for (LRESULT i = 0; i < SendMessage(box, CB_GETCOUNT, 0, 0); ++i) {
      char text[80] = "";
      SendMessage(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      entries.push_back(text);
    }
    return entries;
  }

  HWND window_ = 0;
};

TEST_F(PropertiesWindow, ShowsTheActivatedFormAndWalksByKeys) {
  EXPECT_EQ(ClassOf(window_), vbide::kPropertiesWindowClass);
  EXPECT_NE(GetActiveWindow(), window_) << "shown, not activated";
  Rename(form_, "frmCustomers");
  Rename(data_, "datCustomers");
  Rename(grid_, "grdCustomers");
  IDispatch *grid2 = Get(controls_, 11, S("DBGrid"), Object(form_));
  Rename(grid2, "grdOrders");
  Get(controls_, 11, S("Label"), Object(form_));
  Rename(held_.back(), "Gauge");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"datCustomers", "frmCustomers", "Gauge", "grdCustomers", "grdOrders"}));
  EXPECT_EQ(Text(vbide::kObjectBox), "frmCustomers");
  EXPECT_EQ(Row(), "0 BackColor");

  // Typed characters cycle through the entries that begin with them; each
  // selection retargets the property list, which keeps the selected
  // property where the new target has it.
  Type(vbide::kObjectBox, "g");
  EXPECT_EQ(Text(vbide::kObjectBox), "Gauge");
  EXPECT_EQ(Row(), "0 Alignment");
  Type(vbide::kObjectBox, "g");
  EXPECT_EQ(Text(vbide::kObjectBox), "grdCustomers");
  EXPECT_EQ(Row(), "0 Align");
  SendMessage(Item(vbide::kPropertyList), LB_SETCURSEL, 12, 0);
  EXPECT_EQ(Row(), "12 DataSource");
  EXPECT_EQ(Text(vbide::kValueBox), "0") << "LB_SETCURSEL leaves the value box";
  Key(vbide::kPropertyList, VK_UP);
  Key(vbide::kPropertyList, VK_DOWN);
  EXPECT_EQ(Text(vbide::kValueBox), "");
  Type(vbide::kObjectBox, "g");
  EXPECT_EQ(Text(vbide::kObjectBox), "grdOrders");
  EXPECT_EQ(Row(), "12 DataSource");
  Type(vbide::kObjectBox, "gg");
  EXPECT_EQ(Text(vbide::kObjectBox), "grdCustomers") << "wrapped around";
  EXPECT_EQ(Row(), "0 Align") << "the label on the way has no DataSource";
  Type(vbide::kObjectBox, "x");
  EXPECT_EQ(Text(vbide::kObjectBox), "grdCustomers") << "no entry begins with x";

  // The value box replaces its text when typed into and commits it when
  // left; a property that holds no text keeps its value.
  SendMessage(Item(vbide::kPropertyList), LB_SETCURSEL, 11, 0);
  Key(vbide::kPropertyList, VK_DOWN);
  Type(vbide::kValueBox, "datCustomers");
  EXPECT_EQ(project_.forms()[0]->controls()[1]->Text("DataSource"), "") << "not before it is left";
  SetFocus(Item(vbide::kObjectBox));
  EXPECT_EQ(project_.forms()[0]->controls()[1]->Text("DataSource"), "datCustomers");
  Type(vbide::kValueBox, "other");
  Type(vbide::kObjectBox, "g");
  EXPECT_EQ(project_.forms()[0]->controls()[1]->Text("DataSource"), "other");
  EXPECT_EQ(Text(vbide::kObjectBox), "grdOrders");
  Key(vbide::kPropertyList, VK_DOWN);
  EXPECT_EQ(Row(), "13 Enabled");
  Type(vbide::kValueBox, "x");
  SetFocus(Item(vbide::kObjectBox));
  EXPECT_EQ(Text(vbide::kValueBox), "True");
  // Focus alone commits nothing.
  SetFocus(Item(vbide::kValueBox));
  SetFocus(Item(vbide::kObjectBox));
  EXPECT_EQ(project_.forms()[0]->controls()[1]->Text("DataSource"), "other");

  // Another form's activation shows it; the first form's again shows it with
  // the form selected.
  Get(project_.dispatch(), 17);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Form1"})) << "the first name free";
  SetActiveWindow(project_.forms()[0]->window());
  EXPECT_EQ(Text(vbide::kObjectBox), "frmCustomers");
  env_.CloseProject();
  for (IDispatch *o : held_) Release(o);
  held_.clear();
  EXPECT_TRUE(Entries().empty()) << "its form is gone";
  env_.HidePropertiesWindow();
  EXPECT_FALSE(IsWindow(window_));
}

}  // namespace
