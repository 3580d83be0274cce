// The client descriptor's members called as the form generator calls them,
// on the objects of the simulated environment.
#include <alloc_fault.h>

#include <algorithm>
#include <functional>
#include <set>

#include "client_descriptor.h"
#include "descriptor_fixture.h"

namespace {

using vbide::Kind;
using vbide::SlotFault;

// The generator's values: a text is its own, not an automation string.
VARIANT Text(const char *text) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  // The pointer goes straight to the caller's characters, with no length in front of them as an
  // automation string has. Such a value must never be passed to VariantClear, which would try to
  // free it.
  v.bstrVal = const_cast<BSTR>(text);
  return v;
}
VARIANT Number(INT16 n) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I2;
  v.iVal = n;
  return v;
}
VARIANT Bool(bool b) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  // An automation true is -1, all bits set, so the C++ bool is translated and not simply assigned.
  v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

// The fixture for the descriptor's members. A test that needs objects calls MakeForm first; until
// then the three pointers below are null.
class Descriptor : public Connected {
 protected:
  // Form1 (made the generator's way), a frame and a grid.
  void MakeForm() {
    HWND window = 0;
    ASSERT_EQ(descriptor().GENERATEFORM(&form_, &window), 0);
    Keep(form_);
    ASSERT_EQ(descriptor().GENERATECTRL("Frame", &frame_, form_, nullptr), 0);
    // Keep records the frame for release and hands the same pointer on, so the frame becomes the
    // grid's container in this call. The grid therefore sits in the frame and not directly on the
    // form.
    ASSERT_EQ(descriptor().GENERATECTRL("DBGrid", &grid_, form_, Keep(frame_)), 0);
    Keep(grid_);
  }
  // The newest entry of the environment's log, or an empty text when nothing was called. An
  // expected "" thus says that a member answered without reaching the environment at all.
  std::string LastCall() const { return env_->log().empty() ? "" : env_->log().back(); }

  void *form_ = nullptr, *frame_ = nullptr, *grid_ = nullptr;
};

// Every member's every status, with the last operation it called in the
// environment ("" for none).
TEST_F(Descriptor, EveryMembersStatuses) {
  // The objects are made once for the whole table, and the expected log texts rely on the names
  // they get here: Form1, Frame1 and DBGrid1.
  MakeForm();
  CCLNTDESC &d = descriptor();
  VARIANT customers = Text("Customers"), bold = Bool(true), three = Number(3);
  void *out = nullptr;
  HWND window = 0;
  // The member's call is the argument, so it has finished before this body runs and the checks see
  // what it left behind. It is used for the cases that must not write to their output cells.
  auto untouched = [&](INT16 status) {
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(window, 0);
    return status;
  };
  // For calls that hand out an object: the reference in out is recorded for release, and the
  // status passes through to be compared.
  auto made = [&](INT16 status) {
    Keep(out);
    return status;
  };
  // One row is one call with its expected outcome. The rows run in order and share the descriptor,
  // so some depend on earlier ones: the grid records added under "grdA" are looked up later, and
  // the second INIT empties them for the BINDGRIDS row.
  struct Case {
    const char *what;
    // Each fault names a kind of object and the position of the operation that is to fail. With
    // S_OK as its third value the operation reports success but delivers nothing, as when
    // GETCONTROL's neighbour operations return an empty result.
    std::vector<SlotFault> faults;
    std::function<INT16()> call;
    // The numbers follow the order of the steps. For ADDFORMPROPERTY a missing form gives 4, a
    // missing value 5, a missing name 6, a failing property list 7, an unknown property 8 and a
    // failing SetValue 9.
    INT16 status;
    // Shows how far the member got. "FontBold" is looked up as "Font", the value of that property
    // is read, and "Bold" is set on the object found there, so a complete run ends with "DBGrid1
    // Font.Bold: SetValue True". In lower case, "fontbold" is looked up whole and ends at
    // GetProperty.
    std::string last_call;
  } cases[] = {
      {"INIT", {}, [&] { return d.INIT(); }, 0, ""},
      {"GETFORMNAME", {}, [&] { return untouched(d.GETFORMNAME(form_, reinterpret_cast<HANDLE *>(&window))); }, 4, ""},
      {"GETCHILDCOUNT", {}, [&] { return d.GETCHILDCOUNT(form_, nullptr); }, 4, ""},
      {"GETCHILDLIST", {}, [&] { return untouched(d.GETCHILDLIST(form_, &out)); }, 4, ""},
      {"GETFORMCTRLCOUNT", {}, [&] { return d.GETFORMCTRLCOUNT(form_, nullptr); }, 4, ""},
      {"GETFORMCTRLLIST", {}, [&] { return untouched(d.GETFORMCTRLLIST(form_, &out)); }, 4, ""},
      {"GETCONTROL", {}, [&] { return untouched(d.GETCONTROL(form_, nullptr, 0, &out)); }, 4, ""},
      {"LOADFORM", {}, [&] { return d.LOADFORM("Form1.frm"); }, 4, ""},
      {"LOADCODEWINDOW", {}, [&] { return untouched(d.LOADCODEWINDOW(form_, reinterpret_cast<HANDLE *>(&window))); }, 4, ""},
      {"PASTECODE", {}, [&] { return d.PASTECODE(1, 2); }, 4, ""},
      {"RUNPROJ", {}, [&] { return d.RUNPROJ(); }, 4, ""},

      {"GENERATEFORM, no open project",
       {{Kind::kApplication, 14, S_OK}},
       [&] { return untouched(d.GENERATEFORM(&out, &window)); },
       4,
       "Application: GetOpenProject failed"},
      {"GENERATEFORM, CreateForm fails",
       {{Kind::kProject, 17}},
       [&] { return untouched(d.GENERATEFORM(&out, &window)); },
       6,
       "Project1: CreateForm failed"},
      {"GENERATEFORM", {}, [&] { return made(d.GENERATEFORM(&out, &window)); }, 0, "Project1: CreateForm"},

      {"ADDFORMPROPERTY, no form", {}, [&] { return d.ADDFORMPROPERTY("Caption", &customers, nullptr); }, 4, ""},
      {"ADDFORMPROPERTY, no value", {}, [&] { return d.ADDFORMPROPERTY("Caption", nullptr, form_); }, 5, ""},
      {"ADDFORMPROPERTY, no name", {}, [&] { return d.ADDFORMPROPERTY(nullptr, &customers, form_); }, 6, ""},
      {"ADDFORMPROPERTY, GetFormProperties fails",
       {{Kind::kForm, 11}},
       [&] { return d.ADDFORMPROPERTY("Caption", &customers, form_); },
       7,
       "Form1: GetFormProperties failed"},
      {"ADDFORMPROPERTY, no such property",
       {},
       [&] { return d.ADDFORMPROPERTY("Colour", &customers, form_); },
       8,
       "Form1 properties: GetProperty \"Colour\""},
      {"ADDFORMPROPERTY, SetValue fails",
       {{Kind::kProperty, 8}},
       [&] { return d.ADDFORMPROPERTY("Caption", &customers, form_); },
       9,
       "Form1.Caption: SetValue \"Customers\" failed"},
      {"ADDFORMPROPERTY, a text as an automation string",
       {},
       [&] { return d.ADDFORMPROPERTY("Caption", &customers, form_); },
       0,
       "Form1.Caption: SetValue \"Customers\""},

      {"GENERATECTRL, no form", {}, [&] { return untouched(d.GENERATECTRL("Data", &out, nullptr, nullptr)); }, 4, ""},
      {"GENERATECTRL, no output", {}, [&] { return d.GENERATECTRL("Data", nullptr, form_, nullptr); }, 5, ""},
      {"GENERATECTRL, no class", {}, [&] { return untouched(d.GENERATECTRL(nullptr, &out, form_, nullptr)); }, 6, ""},
      {"GENERATECTRL, GetFormControls fails",
       {{Kind::kForm, 10}},
       [&] { return untouched(d.GENERATECTRL("Data", &out, form_, nullptr)); },
       7,
       "Form1: GetFormControls failed"},
      {"GENERATECTRL, AddControl fails",
       {},
       [&] { return untouched(d.GENERATECTRL("Spinner", &out, form_, nullptr)); },
       8,
       "Form1 controls: AddControl \"Spinner\" Form1"},
      {"GENERATECTRL onto the form",
       {},
       [&] { return made(d.GENERATECTRL("Data", &out, form_, nullptr)); },
       0,
       "Form1 controls: AddControl \"Data\" Form1"},
      {"GENERATECTRL into the frame",
       {},
       [&] { return made(d.GENERATECTRL("Label", &out, form_, frame_)); },
       0,
       "Form1 controls: AddControl \"Label\" Frame1"},

      {"ADDCTRLPROPERTY, no control", {}, [&] { return d.ADDCTRLPROPERTY("FontBold", &bold, nullptr); }, 4, ""},
      {"ADDCTRLPROPERTY, no value", {}, [&] { return d.ADDCTRLPROPERTY("FontBold", nullptr, grid_); }, 5, ""},
      {"ADDCTRLPROPERTY, no name", {}, [&] { return d.ADDCTRLPROPERTY(nullptr, &bold, grid_); }, 6, ""},
      {"ADDCTRLPROPERTY, GetControlProperties fails",
       {{Kind::kControl, 12}},
       [&] { return d.ADDCTRLPROPERTY("FontBold", &bold, grid_); },
       7,
       "DBGrid1: GetControlProperties failed"},
      {"ADDCTRLPROPERTY, a lower-case name is the control's own",
       {},
       [&] { return d.ADDCTRLPROPERTY("fontbold", &bold, grid_); },
       8,
       "DBGrid1 properties: GetProperty \"fontbold\""},
      {"ADDCTRLPROPERTY, no Font property",
       {{Kind::kProperties, 7}},
       [&] { return d.ADDCTRLPROPERTY("FontBold", &bold, grid_); },
       8,
       "DBGrid1 properties: GetProperty \"Font\" failed"},
      {"ADDCTRLPROPERTY, the Font cannot be read",
       {{Kind::kProperty, 7}},
       [&] { return d.ADDCTRLPROPERTY("FontBold", &bold, grid_); },
       10,
       "DBGrid1.Font: GetValue failed"},
      {"ADDCTRLPROPERTY, the Font holds no object",
       {{Kind::kProperty, 7, S_OK}},
       [&] { return d.ADDCTRLPROPERTY("FontBold", &bold, grid_); },
       10,
       "DBGrid1.Font: GetValue failed"},
      {"ADDCTRLPROPERTY, no such Font property",
       {{Kind::kFont, 7}},
       [&] { return d.ADDCTRLPROPERTY("FontItalic", &bold, grid_); },
       8,
       "DBGrid1 Font: GetProperty \"Italic\" failed"},
      {"ADDCTRLPROPERTY, SetValue fails",
       {{Kind::kProperty, 8}},
       [&] { return d.ADDCTRLPROPERTY("FontBold", &bold, grid_); },
       9,
       "DBGrid1 Font.Bold: SetValue True failed"},
      {"ADDCTRLPROPERTY, FontBold is the Font's Bold",
       {},
       [&] { return d.ADDCTRLPROPERTY("FontBold", &bold, grid_); },
       0,
       "DBGrid1 Font.Bold: SetValue True"},
      {"ADDCTRLPROPERTY, a number as it is",
       {},
       [&] { return d.ADDCTRLPROPERTY("TabIndex", &three, grid_); },
       0,
       "DBGrid1.TabIndex: SetValue 3"},

      {"CTRLNAMETOHANDLE, no form", {}, [&] { return untouched(d.CTRLNAMETOHANDLE(nullptr, "DBGrid1", &out)); }, 4, ""},
      {"CTRLNAMETOHANDLE, no name", {}, [&] { return untouched(d.CTRLNAMETOHANDLE(form_, nullptr, &out)); }, 5, ""},
      {"CTRLNAMETOHANDLE, no output", {}, [&] { return d.CTRLNAMETOHANDLE(form_, "DBGrid1", nullptr); }, 5, ""},
      {"CTRLNAMETOHANDLE, GetFormControls fails",
       {{Kind::kForm, 10}},
       [&] { return untouched(d.CTRLNAMETOHANDLE(form_, "DBGrid1", &out)); },
       4,
       "Form1: GetFormControls failed"},
      {"CTRLNAMETOHANDLE, no such control",
       {},
       [&] { return untouched(d.CTRLNAMETOHANDLE(form_, "grdNone", &out)); },
       5,
       "Form1 controls: FindControl \"grdNone\" 0"},
      {"CTRLNAMETOHANDLE",
       {},
       [&] {
         INT16 status = made(d.CTRLNAMETOHANDLE(form_, "DBGrid1", &out));
         // Looking the control up by name must give the very pointer GENERATECTRL handed out. The
         // lookup brings a reference of its own, which made has recorded.
         EXPECT_EQ(out, grid_);
         return status;
       },
       0,
       "Form1 controls: FindControl \"DBGrid1\" 0"},

      {"INSERTCODE, no code object", {}, [&] { return d.INSERTCODE(nullptr, "Sub A()\n"); }, 4, ""},
      {"INSERTCODE, no text", {}, [&] { return d.INSERTCODE(form_, nullptr); }, 5, ""},
      {"INSERTCODE, InsertText fails",
       {{Kind::kForm, 13}},
       [&] { return d.INSERTCODE(form_, "Sub A()\n"); },
       6,
       "Form1: InsertText \"Sub A()\n\" failed"},
      {"INSERTCODE", {}, [&] { return d.INSERTCODE(form_, "Sub A()\n"); }, 0, "Form1: InsertText \"Sub A()\n\""},

      {"KEYFEED, into the focus", {}, [&] { return d.KEYFEED("x", 0); }, 1, ""},
      {"KEYFEED, a key text with an error", {}, [&] { return d.KEYFEED("{x", 0); }, 0, ""},

      {"ADDGRIDBINDINGINFO, no grid", {}, [&] { return d.ADDGRIDBINDINGINFO(nullptr, "datA"); }, 4, ""},
      {"ADDGRIDBINDINGINFO, no data source", {}, [&] { return d.ADDGRIDBINDINGINFO("grdA", nullptr); }, 4, ""},
      {"ADDGRIDBINDINGINFO", {}, [&] { return d.ADDGRIDBINDINGINFO("grdA", "datA"); }, 0, ""},
      {"ADDGRIDBINDINGINFO, the same grid again", {}, [&] { return d.ADDGRIDBINDINGINFO("grdA", "datB"); }, 0, ""},
      {"GETGRIDBINDINGINFO, the first record of the grid",
       {},
       [&] {
         GRIDBINDINFO *record = d.GETGRIDBINDINGINFO("grdA");
         // Two records exist for "grdA" by now, with "datA" and then "datB". The result is 1 only
         // if the older one is found, so a lookup that preferred the newer record, or an insertion
         // that replaced the older, would show up as 0.
         return static_cast<INT16>(record && record->data_source == "datA");
       },
       1,
       ""},
      {"GETGRIDBINDINGINFO, letter case counts", {}, [&] { return INT16{d.GETGRIDBINDINGINFO("GRDA") != nullptr}; }, 0, ""},
      {"GETGRIDBINDINGINFO, no grid", {}, [&] { return INT16{d.GETGRIDBINDINGINFO(nullptr) != nullptr}; }, 0, ""},
      {"INIT again: no records", {}, [&] { return d.INIT(); }, 0, ""},
      {"BINDGRIDS without records arms no timer",
       {},
       [&] {
         // The INIT row just before has emptied the records, so there is nothing to bind. The
         // status is 0 and the count of timers must stay at zero.
         INT16 status = d.BINDGRIDS(static_cast<HWND>(1));
         EXPECT_EQ(Win16TimerCount(), 0u);
         return status;
       },
       0,
       ""},
  };
  // The KEYFEED rows type into whatever has the focus, so they need a real window to hold it.
  HWND focus = CreateWindow("Edit", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 20, 0, 0, 0, nullptr);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    for (const SlotFault &f : c.faults) env().Fail(f);
    // Emptied for each row; otherwise a member that calls nothing would show the last entry of the
    // row before.
    env().ClearLog();
    // Both cells start from zero in each row, since untouched can only notice a write if no
    // earlier result is still there.
    out = nullptr;
    window = 0;
    // Set again for each row, so that a row does not depend on where the rows before it left the
    // focus.
    SetFocus(focus);
    EXPECT_EQ(c.call(), c.status);
    EXPECT_EQ(LastCall(), c.last_call);
    // A fault that its row did not use up must not reach the next row.
    env().ClearFaults();
  }
  DestroyWindow(focus);
  // Both key texts arrived, in the order of the table. The malformed "{x" is passed on too, and
  // its error shows only in the status 0 of its row, against 1 for "x".
  EXPECT_EQ(keyfeed::Keys(), (std::vector<std::string>{"x", "{x"}));
}

// GENERATEFORM: the toolbox first, then the new form; its window is the
// first form window of the task that was not there before, whatever stands
// before it; 0 when none came.
TEST_F(Descriptor, TheGeneratedFormAndItsWindow) {
  // A window of the same class as a form window, there before the call and topmost. Picking the
  // first window of that class would find this one, so the right answer needs the comparison of
  // the windows before and after.
  HWND stray = CreateWindowEx(WS_EX_TOPMOST, "ThunderForm", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 10, 10, 0, 0, 0,
                              nullptr);
  void *form = nullptr;
  HWND window = 0;
  ASSERT_EQ(descriptor().GENERATEFORM(&form, &window), 0);
  Keep(form);
  ASSERT_EQ(project_->forms().size(), 1u);
  EXPECT_EQ(form, project_->forms()[0]->dispatch());
  EXPECT_EQ(window, project_->forms()[0]->window());
  std::vector<std::string> files;
  // Each library becomes one text of file, type library and version, for instance "1.0" from major
  // 1 and minor 0. The comparison below then covers the contents and the order in which they were
  // added.
  for (const vbide::ToolboxLibrary &l : project_->toolbox())
    files.push_back(l.file + " " + l.type_library + " " + std::to_string(l.major) + "." + std::to_string(l.minor));
  EXPECT_EQ(files, (std::vector<std::string>{"DBGRID16.OCX {5E3B7A47-C2D1-11CF-A4E6-00AA006B2F19} 1.0",
                                             "THREED16.OCX {0BA686C6-F7D3-101A-993E-0000C0EF6F5E} 1.0",
                                             "MSMASK16.OCX {C932BA88-4374-101B-A56C-00AA003668DC} 1.0",
                                             "GAUGE16.OCX {7A080CC8-26E2-101B-AEBD-04021C009402} 1.0"}));

  // Toolbox failures are not the caller's; CreateForm answering success
  // with nothing leaves no new window.
  env().Fail({Kind::kProject, 14});
  // Here the status is S_OK, so CreateForm seems to succeed but gives no form, unlike the plain
  // failure in the table, which ends in status 6.
  env().Fail({Kind::kProject, 17, S_OK});
  // Both cells are filled with something other than zero beforehand, so that the null and the 0
  // expected below can only have been written by the call.
  form = project_;
  window = static_cast<HWND>(99);
  EXPECT_EQ(descriptor().GENERATEFORM(&form, &window), 0);
  EXPECT_EQ(form, nullptr);
  EXPECT_EQ(window, 0);
  // Destroyed only now, so that the window was present during both calls.
  DestroyWindow(stray);
}

// Short of memory at every step, GENERATEFORM answers 1, or the status of
// the step that could not be done; the form windows are listed before and
// after with lists that must grow.
TEST_F(Descriptor, GeneratingAFormShortOfMemory) {
  std::set<INT16> seen;
  received_.reserve(1000);  // so that keeping a form allocates nothing
  // The first function is the attempt, repeated under failing allocations, and the second collects
  // the statuses it is given. The cells are local to the attempt, so each one starts clean.
  qorva::test::UntilWhole(
      [&] {
        void *form = nullptr;
        HWND window = 0;
        INT16 status = descriptor().GENERATEFORM(&form, &window);
        // Kept whatever the status is, so that a form handed out by an attempt is still released.
        Keep(form);
        return status;
      },
      [&](INT16 status) { seen.insert(status); });
  // 0 is not among the accepted values, so an attempt that met a shortage and still reported
  // success would fail here.
  for (INT16 status : seen) EXPECT_TRUE(status == 1 || status == 4 || status == 5 || status == 6 || status == 7) << status;
  // Statuses 5 and 7 of GENERATEFORM appear in no row of the table above, so this test is where
  // they are seen. Requiring both also makes sure that the shortage reached those steps.
  EXPECT_TRUE(seen.count(5) && seen.count(7));
}

}  // namespace
