// Grid binding end to end: the environment connects FORMLINK, the user picks
// "Form Wizard...", the form generator's job makes a form with a data control
// and a grid and calls BINDGRIDS, and the clock moves in 50-millisecond steps
// while the timer walks the Properties window.
#include <utility>

#include "descriptor_fixture.h"

namespace {

constexpr char kCustomers[] = R"(form frmCustomers
Caption = "Customers"
control Data datCustomers
  RecordSource = "Customers"
control DBGrid grdCustomers
  FontBold = True
code
Private Sub Form_Load()
    datCustomers.Refresh
End Sub
end code
bind grdCustomers datCustomers
bindgrids
)";

// A second form with a grid of the first form's grid's name, which this job
// does not bind.
constexpr char kOrders[] = R"(form frmOrders
control Data datOrders
control DBGrid grdOrders
control DBGrid grdCustomers
bind grdOrders datOrders
bindgrids
)";

using Keys = std::vector<std::pair<std::string, HWND>>;

class GridBinding : public Connected {
 protected:
  void SetUp() override {
    Connected::SetUp();
    properties_window_ = env().ShowPropertiesWindow();
  }

  // A Form Wizard run of the job, every member of which succeeds.
  void RunWizard(const std::string &job) {
    std::string error;
    ASSERT_TRUE(formsmith::SetJob(job, &error)) << error;
    vbide::MenuLine *line = env().FindLine({"Qorva", "Form Wizard..."});
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(env().Pick(*line), 1);
    ASSERT_FALSE(formsmith::JobLog().empty());
    for (const std::string &step : formsmith::JobLog()) EXPECT_TRUE(step.ends_with("-> 0")) << step;
  }
  // Lets 50 milliseconds pass at a time while a timer is left; how often.
  static int Tick() {
    int ticks = 0;
    for (; Win16TimerCount() && ticks < 1000; ++ticks) Win16AdvanceClock(50);
    return ticks;
  }
  const vbide::Form &LastForm() const { return *project_->forms().back(); }
  static IDispatch *ControlOf(const vbide::Form &form, const std::string &name) {
    for (vbide::Control *c : form.controls())
      if (c->name() == name) return c->dispatch();
    return nullptr;
  }
  std::string DataSource(const std::string &grid) { return ReadText(ControlOf(LastForm(), grid), "DataSource"); }
  // What KEYFEED typed, and into which of the Properties window's controls.
  Keys Typed() const {
    Keys typed;
    for (const keyfeed::Typed &t : keyfeed::Record()) typed.emplace_back(t.keys, t.window);
    return typed;
  }
  HWND Item(INT16 id) const { return GetDlgItem(env_->properties_window(), id); }

  HWND properties_window_ = 0;
};

TEST_F(GridBinding, AFormWizardRun) {
  RunWizard(kCustomers);
  const vbide::Form &form = LastForm();
  EXPECT_EQ(Win16TimerCount(), 1u);
  EXPECT_EQ(Tick(), 2) << "the first tick gives the Properties window the focus, the second walks it";

  IDispatch *grid = ControlOf(form, "grdCustomers");
  EXPECT_EQ(ReadText(grid, "DataSource"), "datCustomers");
  VARIANT bold = Read(grid, "Bold", true);
  EXPECT_EQ(bold.vt, VT_BOOL);
  EXPECT_EQ(bold.boolVal, VARIANT_TRUE);
  EXPECT_EQ(form.code(), "Private Sub Form_Load()\n    datCustomers.Refresh\nEnd Sub\n");
  EXPECT_EQ(form.Text("Caption"), "Customers");
  HWND objects = Item(4096), list = Item(4097), value = Item(4099);
  EXPECT_EQ(Typed(), (Keys{{"g", objects}, {"{up}{down}", list}, {"datCustomers", value}, {"g", objects}}));
  EXPECT_EQ(GetActiveWindow(), form.window());

  // The next run starts without the first run's records: its grid of the
  // same name stays unbound.
  keyfeed::Forget();
  RunWizard(kOrders);
  EXPECT_EQ(Tick(), 2);
  EXPECT_EQ(DataSource("grdOrders"), "datOrders");
  EXPECT_EQ(DataSource("grdCustomers"), "");
  EXPECT_EQ(ReadText(grid, "DataSource"), "datCustomers") << "the first form's grid";
  EXPECT_EQ(Typed(),
            (Keys{{"g", objects}, {"g", objects}, {"{up}{down}", list}, {"datOrders", value}, {"g", objects}}));
  EXPECT_EQ(GetActiveWindow(), LastForm().window());

  add_in_->Disconnect();
  EXPECT_EQ(formsmith::RegisteredClient(env().task()), nullptr);
}

// The walk through the object box's "g" entries, as different forms give
// them.
TEST_F(GridBinding, TheWalkOfTheObjectBox) {
  struct Case {
    const char *what;
    const char *job;
    std::vector<std::string> keys;
    std::vector<std::pair<const char *, const char *>> bound;  // grid, DataSource
  } cases[] = {
      {"two grids: the second finds DataSource showing",
       "form frmTwo\ncontrol DBGrid grdA\ncontrol DBGrid grdB\nbind grdA datA\nbind grdB datB\nbindgrids",
       {"g", "{up}{down}", "datA", "g", "datB", "g"},
       {{"grdA", "datA"}, {"grdB", "datB"}}},
      {"a data source with braces",
       "form frmBraces\ncontrol DBGrid grdA\nbind grdA dat{A}}\nbindgrids",
       {"g", "{up}{down}", "dat{{}A{}}{}}", "g"},
       {{"grdA", "dat{A}}"}}},
      {"no entry begins with g",
       "form frmNone\ncontrol Data datA\nbind grdA datA\nbindgrids",
       {"g", "g"},
       {}},
      {"a g entry before the grids",
       "form frmG\ncontrol Label gaTitle\ncontrol DBGrid grdA\nbind grdA datA\nbindgrids",
       {"g", "g", "{up}{down}", "datA", "g"},
       {{"grdA", "datA"}}},
      {"a grid without a record is passed by",
       "form frmPass\ncontrol DBGrid grdA\ncontrol DBGrid grdB\nbind grdB datB\nbindgrids",
       {"g", "g", "{up}{down}", "datB", "g"},
       {{"grdA", ""}, {"grdB", "datB"}}},
      {"two records of one grid: the first added",
       "form frmTwice\ncontrol DBGrid grdA\nbind grdA datFirst\nbind grdA datSecond\nbindgrids",
       {"g", "{up}{down}", "datFirst", "g"},
       {{"grdA", "datFirst"}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    keyfeed::Forget();
    RunWizard(c.job);
    EXPECT_EQ(Tick(), 2);
    EXPECT_EQ(keyfeed::Keys(), c.keys);
    for (const auto &[grid, source] : c.bound) EXPECT_EQ(DataSource(grid), source) << grid;
    EXPECT_EQ(GetActiveWindow(), LastForm().window());
  }
}

// Without a Properties window a run ends at its 101st tick, and so does the
// next; with one again, a run binds.
TEST_F(GridBinding, WithoutAPropertiesWindow) {
  env().HidePropertiesWindow();
  RunWizard(kCustomers);
  EXPECT_EQ(Tick(), 101);
  RunWizard(kOrders);
  EXPECT_EQ(Tick(), 101) << "the next run has its own limit";
  EXPECT_TRUE(keyfeed::Record().empty());
  EXPECT_EQ(DataSource("grdOrders"), "");

  // The window made anew is found by the next run.
  env().ShowPropertiesWindow();
  RunWizard(kOrders);
  EXPECT_EQ(Tick(), 2);
  EXPECT_EQ(DataSource("grdOrders"), "datOrders");
  EXPECT_EQ(keyfeed::Record().front().window, Item(4096));
}

// BINDGRIDS arms a timer only while there are records, in place of the one
// it armed before. A descriptor freed while its binding waits takes its
// timer with it.
TEST_F(GridBinding, TheTimerOfTheDescriptorThatArmedIt) {
  RunWizard("form frmNoGrid\nbindgrids");
  EXPECT_EQ(Win16TimerCount(), 0u);

  RunWizard(std::string(kCustomers) + "bindgrids\n");
  EXPECT_EQ(Win16TimerCount(), 1u) << "the second BINDGRIDS took the first's place";
  EXPECT_EQ(Tick(), 2);
  EXPECT_EQ(keyfeed::Keys().size(), 4u);

  keyfeed::Forget();
  RunWizard(kOrders);
  add_in_->Disconnect();
  EXPECT_EQ(Win16TimerCount(), 0u);
  Win16AdvanceClock(500);
  EXPECT_TRUE(keyfeed::Record().empty());
}

// Of two connections in one task the generator drives the second's
// descriptor, while the task's map entry is the first's; the binding runs
// with the descriptor that recorded the grids.
TEST_F(GridBinding, TwoConnectionsInOneTask) {
  vbide::AddIn *second = env().LoadAddIn("FORMLINK", &CLSID_CVBOBJ);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->Connect(), S_OK);
  ASSERT_NE(formsmith::RegisteredClient(env().task()), descriptor_);
  RunWizard(kCustomers);
  EXPECT_EQ(Tick(), 2);
  EXPECT_EQ(DataSource("grdCustomers"), "datCustomers");
}

}  // namespace
