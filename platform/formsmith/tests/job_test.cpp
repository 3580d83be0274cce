// The form generator's jobs: scripts read into steps, and a job run through
// DOFORWARDENGINEERING against a descriptor that records its members' calls.
#include <formsmith/testing.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An object a member hands out, counting its references.
struct Handed {
  static HRESULT STDMETHODCALLTYPE QueryInterface(void *, REFIID, void **) { return E_NOINTERFACE; }
  // Both counters return the new count, as COM does. Nothing is freed at zero: the objects live in
  // the Recorder, so their counts can still be read after the job.
  static ULONG STDMETHODCALLTYPE AddRef(void *self) { return ++static_cast<Handed *>(self)->refs; }
  static ULONG STDMETHODCALLTYPE Release(void *self) { return --static_cast<Handed *>(self)->refs; }
  static constexpr IUnknownVtbl kTable{QueryInterface, AddRef, Release};
  const IUnknownVtbl *lpVtbl = &kTable;
  ULONG refs = 0;
};

// Whole numbers carry their type, so that "i2 3" and "i4 70000" show which width the reader chose.
std::string Shown(const VARIANT *v) {
  switch (v->vt) {
    case VT_BSTR:
      // The job's own text: no automation string.
      return "\"" + std::string(v->bstrVal) + "\"" + (SysStringLen(v->bstrVal) ? " (bstr)" : "");
    case VT_BOOL:
      return v->boolVal ? "True" : "False";
    case VT_I2:
      return "i2 " + std::to_string(v->iVal);
    case VT_I4:
      return "i4 " + std::to_string(v->lVal);
    default:
      return "?";
  }
}

// A descriptor that records each member call and answers `fail_at`'s call
// (counted from 0) with 5.
class Recorder final : public CCLNTDESC {
 public:
  INT16 INIT() override { return 0; }
  // RunJob calls none of the members that answer 4, so they record nothing.
  INT16 GETFORMNAME(LPVOID, HANDLE *) override { return 4; }
  INT16 GETCHILDCOUNT(LPVOID, WORD *) override { return 4; }
  INT16 GETCHILDLIST(LPVOID, LPVOID *) override { return 4; }
  INT16 GETFORMCTRLCOUNT(LPVOID, WORD *) override { return 4; }
  INT16 GETFORMCTRLLIST(LPVOID, LPVOID *) override { return 4; }
  INT16 GETCONTROL(LPVOID, LPVOID, INT16, LPVOID *) override { return 4; }
  INT16 LOADFORM(LPCSTR) override { return 4; }
  INT16 LOADCODEWINDOW(LPVOID, HANDLE *) override { return 4; }
  INT16 PASTECODE(HANDLE, HANDLE) override { return 4; }
  INT16 RUNPROJ() override { return 4; }
  // The object and the window are handed out before the status is chosen, so a call made to fail
  // still leaves something to release. The 77 differs from the owner window 5 the tests pass in,
  // which shows whose window BINDGRIDS receives.
  INT16 GENERATEFORM(LPVOID *form, HWND *window) override {
    *form = Hand();
    *window = 77;
    return Call("GENERATEFORM");
  }
  INT16 ADDFORMPROPERTY(LPCSTR name, VARIANT *value, LPVOID form) override {
    return Call("ADDFORMPROPERTY " + std::string(name) + " " + Shown(value) + Of(form));
  }
  INT16 GENERATECTRL(LPCSTR class_name, LPVOID *control, LPVOID form, LPVOID container) override {
    *control = Hand();
    return Call("GENERATECTRL " + std::string(class_name) + Of(form) + (container ? Of(container) : " -"));
  }
  INT16 ADDCTRLPROPERTY(LPCSTR name, VARIANT *value, LPVOID control) override {
    return Call("ADDCTRLPROPERTY " + std::string(name) + " " + Shown(value) + Of(control));
  }
  // Hands out a new object instead of looking up the name, so the container passed on to
  // GENERATECTRL can be told from the control made earlier.
  INT16 CTRLNAMETOHANDLE(LPVOID form, LPCSTR name, LPVOID *control) override {
    *control = Hand();
    return Call("CTRLNAMETOHANDLE" + Of(form) + " " + name);
  }
  INT16 INSERTCODE(LPVOID code, LPCSTR text) override { return Call("INSERTCODE" + Of(code) + " " + text); }
  INT16 KEYFEED(LPCSTR, INT16) override { return Call("KEYFEED"); }
  INT16 ADDGRIDBINDINGINFO(LPCSTR grid, LPCSTR source) override {
    return Call("ADDGRIDBINDINGINFO " + std::string(grid) + " " + source);
  }
  GRIDBINDINFO *GETGRIDBINDINGINFO(LPCSTR) override { return nullptr; }
  INT16 BINDGRIDS(HWND form) override { return Call("BINDGRIDS " + std::to_string(form)); }

  std::vector<std::string> calls;
  // No call has this index, so every recorded call answers 0 until a test sets another.
  size_t fail_at = SIZE_MAX;
  // Room for eight objects between two resets of `made`; the customers job takes four.
  Handed handed[8];
  size_t made = 0;

 private:
  void *Hand() {
    Handed &h = handed[made++];
    // The one reference that the job now owns and has to release.
    h.refs = 1;
    return &h;
  }
  // Names an object by the order in which it was handed out, #0 first. A null or unknown pointer
  // gives " ?", which shows up as a mismatch in the expected calls.
  std::string Of(void *object) const {
    for (size_t i = 0; i < made; ++i)
      if (object == &handed[i]) return " #" + std::to_string(i);
    return " ?";
  }
  // The index of this call is the size after the push less one: with fail_at at 3, the fourth call
  // answers 5. A test that runs a second job must clear `calls` for the count to start again.
  INT16 Call(std::string call) {
    calls.push_back(std::move(call));
    return calls.size() - 1 == fail_at ? 5 : 0;
  }
};

// Registers a Recorder for the current task, the one DOFORWARDENGINEERING looks up, and checks
// after each test that the job gave its objects back.
class Job : public ::testing::Test {
 protected:
  void SetUp() override {
    formsmith::Reset();
    client_.SETTASK(GetCurrentTask());
    ASSERT_EQ(REGISTERCLIENT(&client_), 1);
  }
  void TearDown() override {
    // Zero means released exactly once: a missing release leaves 1, and one too many wraps the
    // unsigned count to a huge number. Only objects handed out since `made` was last set to 0 are
    // looked at.
    for (size_t i = 0; i < client_.made; ++i) EXPECT_EQ(client_.handed[i].refs, 0u) << "object " << i;
    // The registration holds a plain pointer to client_, so it is dropped before the fixture is
    // destroyed.
    formsmith::Reset();
  }
  // A failed ASSERT leaves only this function, not the test that called it.
  void Set(const char *script) {
    std::string error;
    ASSERT_TRUE(formsmith::SetJob(script, &error)) << error;
  }

  Recorder client_;
};

// Uses every kind of step, a control with and without a container, and each type of value. The
// indented "end code" still closes the block, while the indentation inside the block is kept.
constexpr char kCustomers[] = R"(# A form with a grid in a frame
form frmCustomers
Caption = "Customers ""A"""
control Frame fraMain
control DBGrid grdCustomers in fraMain
  FontBold = true
  TabIndex = 3
  Width = 70000
code
Private Sub Form_Load()
    datCustomers.Refresh
  end code
bind grdCustomers dat{Customers}
bindgrids
)";

// The objects are #0 the form, #1 the frame, #2 the frame found again by name and #3 the grid. The
// caption goes to the form because no control exists yet, and the three properties after the grid
// go to #3.
TEST_F(Job, RunsItsStepsThroughTheMembers) {
  Set(kCustomers);
  EXPECT_EQ(DOFORWARDENGINEERING(5, 4), 1);
  EXPECT_EQ(client_.calls, (std::vector<std::string>{
                               "GENERATEFORM",
                               "ADDFORMPROPERTY Name \"frmCustomers\" #0",
                               "ADDFORMPROPERTY Caption \"Customers \"A\"\" #0",
                               "GENERATECTRL Frame #0 -",
                               "ADDCTRLPROPERTY Name \"fraMain\" #1",
                               "CTRLNAMETOHANDLE #0 fraMain",
                               "GENERATECTRL DBGrid #0 #2",
                               "ADDCTRLPROPERTY Name \"grdCustomers\" #3",
                               "ADDCTRLPROPERTY FontBold True #3",
                               "ADDCTRLPROPERTY TabIndex i2 3 #3",
                               "ADDCTRLPROPERTY Width i4 70000 #3",
                               "INSERTCODE #0 Private Sub Form_Load()\n    datCustomers.Refresh\n",
                               "ADDGRIDBINDINGINFO grdCustomers dat{Customers}",
                               "BINDGRIDS 77",
                           }));
  // An ASSERT, since the next line indexes the log. Entry 6 is the grid's GENERATECTRL, logged
  // with the container's name where the Recorder shows its object.
  ASSERT_EQ(formsmith::JobLog().size(), client_.calls.size());
  EXPECT_EQ(formsmith::JobLog()[6], "GENERATECTRL DBGrid in fraMain -> 0");
  EXPECT_EQ(formsmith::JobLog().back(), "BINDGRIDS -> 0");

  // A failing member ends the job, whose log starts afresh each run.
  client_.calls.clear();
  // Starts the numbering at #0 again and reuses the same slots for the second run.
  client_.made = 0;
  // Call 3, counted from 0, is the frame's GENERATECTRL. It has handed out its object by the time
  // it answers 5, so TearDown also covers release after a failure.
  client_.fail_at = 3;
  // Still 1: the result tells that a job ran, not that its members succeeded.
  EXPECT_EQ(DOFORWARDENGINEERING(5, 4), 1);
  EXPECT_EQ(client_.calls.size(), 4u);
  EXPECT_EQ(formsmith::JobLog(), (std::vector<std::string>{"GENERATEFORM -> 0", "ADDFORMPROPERTY Name \"frmCustomers\" -> 0",
                                                           "ADDFORMPROPERTY Caption \"Customers \"A\"\" -> 0",
                                                           "GENERATECTRL Frame -> 5"}));
}

TEST_F(Job, ScriptsThatDoNotRead) {
  struct Case {
    const char *script;
    const char *error;
  } cases[] = {
      {"form A\nCaption = \"open", "line 2: a quoted text is not closed"},
      {"Caption = \"A\"", "line 1: there is no form yet"},
      {"control Data d", "line 1: there is no form yet"},
      {"form A\n\n# note\nWidth = 1.5", "line 4: a value is a quoted text, True, False or a whole number"},
      {"form A\nWidth = 99999999999", "line 2: a value is a quoted text, True, False or a whole number"},
      {"form A\nWidth = yes", "line 2: a value is a quoted text, True, False or a whole number"},
      {"form A\ncode\nx = 1\n", "line 2: \"code\" has no \"end code\""},
      {"form A\ncontrol Data d on B", "line 2: not a step of a job: control Data d on B"},
      {"form A B", "line 1: not a step of a job: form A B"},
      {"\"form\" A", "line 1: not a step of a job: \"form\" A"},
      {"form \"\"", "line 1: a name is empty: form \"\""},
      {"form A\ncontrol \"\" d", "line 2: a name is empty: control \"\" d"},
      {"form A\ncontrol Data d in \"\"", "line 2: a name is empty: control Data d in \"\""},
      {"bind d \"\"", "line 1: a name is empty: bind d \"\""},
  };
  // A job that reads, set first, so that the run after the loop can show that none of the refused
  // scripts replaced it.
  Set("form Kept");
  for (const Case &c : cases) {
    std::string error;
    EXPECT_FALSE(formsmith::SetJob(c.script, &error)) << c.script;
    EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(DOFORWARDENGINEERING(5, 4), 1);
  EXPECT_EQ(client_.calls, (std::vector<std::string>{"GENERATEFORM", "ADDFORMPROPERTY Name \"Kept\" #0"}))
      << "the job set before stays";
}

}  // namespace
