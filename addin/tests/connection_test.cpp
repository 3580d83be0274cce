// FORMLINK as the development environment uses it: loaded by name, its
// add-in object connected and disconnected by method name, its menu line
// picked.
#include <alloc_fault.h>
#include <qorva/formlink.h>
#include <win16/bind.h>

#include <algorithm>
#include <cerrno>

#include "environment_fixture.h"

namespace {

using vbide::Kind;
using vbide::SlotFault;
using Boxes = std::vector<BoxRecorder::Box>;

constexpr char kRemoveMenuFailed[] = "The attempt to remove Qorva Menu has failed";
constexpr char kAddMenuStatus[] = "MenuItems AddMenu Status";
constexpr char kConnectingFailed[] = "Connecting Event to Form Wizard... MenuLine item has failed;\nRemoving MenuLine";
constexpr char kRemoveLineFailed[] = "The attempt to remove Form Wizard... MenuLine item has failed";
constexpr char kAddMenuLineStatus[] = "MenuItems AddMenuLine Status";
constexpr char kNoFactory[] =
    "The attempt to obtain a ClickTest Class Factory object for the Form Wizard... MenuLine item has failed";
constexpr char kNoSink[] = "The attempt to create a ClickTest object for the Form Wizard... MenuLine item has failed";
constexpr char kConnectEventStatus[] = "MenuLine ConnectEvent Status";

class Connection : public EnvironmentTest {
 protected:
  vbide::AddIn &LoadAddIn() {
    vbide::AddIn *add_in = env().LoadAddIn("FORMLINK", &CLSID_CVBOBJ);
    EXPECT_NE(add_in, nullptr) << (env().log().empty() ? "" : env().log().back());
    if (!add_in) throw std::runtime_error("no add-in");
    return *add_in;
  }
  vbide::MenuLine *FormWizard() { return env().FindLine({"Qorva", "Form Wizard..."}); }

  // The environment's log entries of one object.
  std::vector<std::string> LogOf(const std::string &object) const {
    std::vector<std::string> entries;
    for (const std::string &e : env_->log())
      if (e.rfind(object + ": ", 0) == 0) entries.push_back(e.substr(object.size() + 2));
    return entries;
  }
  size_t ForwardEngineeringRuns() const {
    return std::count_if(formsmith::Calls().begin(), formsmith::Calls().end(),
                         [](const formsmith::Call &c) { return c.entry == formsmith::Entry::kDoForwardEngineering; });
  }
};

TEST_F(Connection, AsTheEnvironmentUsesIt) {
  vbide::AddIn &add_in = LoadAddIn();
  ASSERT_EQ(add_in.Connect(), S_OK);

  EXPECT_EQ(AddInsMenu(), "Qorva 1 [Form Wizard... 0*]");
  vbide::MenuLine *line = FormWizard();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->value(), 0);
  EXPECT_EQ(line->text(), "");
  // Both line flags go through position 14, the second first; a line with
  // no text makes no call.
  EXPECT_EQ(LogOf("Form Wizard..."),
            (std::vector<std::string>{"ConnectEvent", "SetLineFlag 1", "SetLineFlag 0", "SetLineValue 0"}));
  EXPECT_EQ(LogOf("Qorva"), (std::vector<std::string>{"GetMenuFlag", "GetMenuItems", "SetMenuFlag 1"}));
  for (const std::string &e : env().log()) EXPECT_EQ(e.find(": position"), std::string::npos) << e;

  EXPECT_EQ(GeneratorCalls(), (std::vector<std::string>{"register 1"}));
  CCLNTDESC *descriptor = formsmith::RegisteredClient(env().task());
  ASSERT_NE(descriptor, nullptr);
  EXPECT_EQ(descriptor->GETTASK(), env().task());
  EXPECT_EQ(descriptor->client_kind, 4);
  EXPECT_EQ(descriptor->client_version_major, 1);
  EXPECT_EQ(descriptor->client_version_minor, 1);

  // Without a project a pick does nothing.
  EXPECT_EQ(env().Pick(*line), 1);
  EXPECT_EQ(ForwardEngineeringRuns(), 0u);

  env().OpenProject();
  HWND active = CreateWindow("Static", "Form1", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
  SetActiveWindow(active);
  EXPECT_EQ(env().Pick(*line), 1);
  ASSERT_EQ(GeneratorCalls(), (std::vector<std::string>{"register 1", "forward engineering 4"}));
  const formsmith::Call &run = formsmith::Calls().back();
  EXPECT_EQ(run.window, active);
  EXPECT_EQ(run.task, env().task());
  EXPECT_EQ(run.client, descriptor);
  DestroyWindow(active);

  ASSERT_EQ(add_in.Disconnect(), S_OK);
  EXPECT_EQ(AddInsMenu(), "");
  EXPECT_EQ(formsmith::RegisteredClient(env().task()), nullptr);
  EXPECT_EQ(GeneratorCalls(), (std::vector<std::string>{"register 1", "forward engineering 4", "unregister"}));
  EXPECT_TRUE(boxes_.Boxes().empty());

  // The task's map entry went with the connection: a new one works with its
  // own descriptor.
  ASSERT_EQ(add_in.Connect(), S_OK);
  ASSERT_NE(FormWizard(), nullptr);
  EXPECT_EQ(env().Pick(*FormWizard()), 1);
  EXPECT_EQ(ForwardEngineeringRuns(), 2u);
  EXPECT_EQ(formsmith::Calls().back().client, formsmith::RegisteredClient(env().task()));
}

// Each step of the connection that fails, with what stays and the boxes it
// shows; then two disconnections, after which nothing is left.
TEST_F(Connection, EachFailingStep) {
  struct Case {
    const char *what;
    std::vector<SlotFault> faults;
    bool registered;   // the descriptor is registered and its line works
    const char *menu;  // what the "Add-Ins" menu shows then
    Boxes boxes;
  } cases[] = {
      {"application 11", {{Kind::kApplication, 11}}, false, "", {}},
      {"application 7", {{Kind::kApplication, 7}}, false, "", {}},
      {"application 13", {{Kind::kApplication, 13}}, false, "", {}},
      {"application 16, the extension menu", {{Kind::kApplication, 16}}, false, "", {}},
      {"application 14, the open project", {{Kind::kApplication, 14}}, false, "", {}},
      {"menu 12, the extension menu's flag", {{Kind::kMenu, 12}}, false, "", {}},
      {"menu 7, the extension menu's items", {{Kind::kMenu, 7}}, false, "", {}},
      {"MenuItems 13, the sub-menu", {{Kind::kMenuItems, 13}}, true, "", {}},
      {"menu 12 of the sub-menu", {{Kind::kMenu, 12, E_FAIL, 1}}, true, "", {}},
      {"menu 7 of the sub-menu", {{Kind::kMenu, 7, E_FAIL, 1}}, true, "", {}},
      {"menu 12 of the sub-menu, which cannot be removed",
       {{Kind::kMenu, 12, E_FAIL, 1}, {Kind::kMenuItems, 14}},
       true,
       "Qorva 0 []",
       {{kRemoveMenuFailed, kAddMenuStatus}}},
      {"menu 12 of the sub-menu, whose removal gives -1",
       {{Kind::kMenu, 12, E_FAIL, 1}, {Kind::kMenuItems, 14, S_OK}},
       true,
       "Qorva 0 []",
       {{kRemoveMenuFailed, kAddMenuStatus}}},
      {"menu 13, the sub-menu's flag", {{Kind::kMenu, 13}}, true, "Qorva 0 [Form Wizard... 0*]", {}},
      {"MenuItems 12, the line", {{Kind::kMenuItems, 12}}, true, "Qorva 1 []", {}},
      {"MenuLine 19, the sink's connection",
       {{Kind::kMenuLine, 19}},
       true,
       "Qorva 1 []",
       {{kConnectingFailed, kAddMenuLineStatus}}},
      {"MenuLine 19, and the line cannot be removed",
       {{Kind::kMenuLine, 19}, {Kind::kMenuItems, 14}},
       true,
       "Qorva 1 [Form Wizard... 1]",
       {{kConnectingFailed, kAddMenuLineStatus}, {kRemoveLineFailed, kAddMenuLineStatus}}},
      {"MenuLine 14, the line's flags", {{Kind::kMenuLine, 14}}, true, "Qorva 1 [Form Wizard... 1*]", {}},
      {"MenuLine 16, the line's value", {{Kind::kMenuLine, 16}}, true, "Qorva 1 [Form Wizard... 0*]", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    env().OpenProject();
    vbide::AddIn &add_in = LoadAddIn();
    for (const SlotFault &f : c.faults) env().Fail(f);
    boxes_.Clear();
    formsmith::Reset();
    ASSERT_EQ(add_in.Connect(), S_OK);
    EXPECT_EQ(AddInsMenu(), c.menu);
    EXPECT_EQ(boxes_.Boxes(), c.boxes);
    EXPECT_EQ(GeneratorCalls(), c.registered ? std::vector<std::string>{"register 1"} : std::vector<std::string>{});
    // A refusing application leaves the extension menu unasked.
    if (c.faults[0].kind == Kind::kApplication) {
      EXPECT_TRUE(LogOf("Add-Ins").empty());
    }

    env().ClearFaults();
    EXPECT_EQ(add_in.Disconnect(), S_OK);
    EXPECT_EQ(add_in.Disconnect(), S_OK);
    EXPECT_EQ(formsmith::RegisteredClient(env().task()), nullptr);
    // The map entry went too: a new connection of the task works.
    vbide::AddIn &next = LoadAddIn();
    ASSERT_EQ(next.Connect(), S_OK);
    vbide::MenuLine *line = FormWizard();
    ASSERT_NE(line, nullptr);
    size_t runs = ForwardEngineeringRuns();
    EXPECT_EQ(env().Pick(*line), 1);
    EXPECT_EQ(ForwardEngineeringRuns(), runs + 1);
    env().UnloadAddIn(&next);
    env().UnloadAddIn(&add_in);
    ExpectStartingReferences();
    // A fresh environment for the next case.
    env_.reset();
    EXPECT_EQ(Ole2TaskBlockCount(), 0u);
    env_.emplace();
  }
}

// The failures inside the add-in itself: no click sink without its type
// library, no factory or no sink when memory runs out; and refusals of the
// form generator.
TEST_F(Connection, NoClickSink) {
  vbide::AddIn &add_in = LoadAddIn();
  char path[WIN16_MAX_PATH];
  GetModuleFileName(add_in.module(), path, sizeof path);
  std::string dir(path);
  std::string library = dir.substr(0, dir.rfind('/') + 1) + FORMLINK_TYPELIB_FILE;
  Win16InjectFileFault(WIN16_FAULT_OPEN, library.c_str(), 0, ENOENT);
  ASSERT_EQ(add_in.Connect(), S_OK);
  Win16ClearFileFaults();
  EXPECT_EQ(AddInsMenu(), "Qorva 1 []");
  EXPECT_EQ(boxes_.Boxes(), (Boxes{{kNoSink, kConnectEventStatus}, {kConnectingFailed, kAddMenuLineStatus}}));
  add_in.Disconnect();
  EXPECT_EQ(AddInsMenu(), "");
}

TEST_F(Connection, ARefusedRegistrationLeavesNoMenu) {
  formsmith::RefuseRegistrations(true);
  vbide::AddIn &add_in = LoadAddIn();
  ASSERT_EQ(add_in.Connect(), S_OK);
  EXPECT_EQ(GeneratorCalls(), (std::vector<std::string>{"register 0"}));
  EXPECT_EQ(AddInsMenu(), "");
  EXPECT_TRUE(LogOf("Add-Ins items").empty());
  add_in.Disconnect();
  add_in.Disconnect();
  EXPECT_EQ(GeneratorCalls(), (std::vector<std::string>{"register 0"})) << "nothing to unregister";

  // No map entry was made: once registrations are taken, the task's next
  // connection is the one its line works with.
  formsmith::RefuseRegistrations(false);
  env().OpenProject();
  ASSERT_EQ(add_in.Connect(), S_OK);
  EXPECT_EQ(env().Pick(*FormWizard()), 1);
  EXPECT_EQ(formsmith::Calls().back().client, formsmith::RegisteredClient(env().task()));
  EXPECT_EQ(ForwardEngineeringRuns(), 1u);
}

TEST_F(Connection, ShortOfMemoryAtEveryStep) {
  env().OpenProject();
  std::vector<Boxes> seen;
  for (long n = 0;; ++n) {
    vbide::AddIn &add_in = LoadAddIn();
    boxes_.Clear();
    qorva::test::FailAllocationsAfter(n);
    add_in.Connect();
    qorva::test::StopFailingAllocations();
    bool hit = qorva::test::AllocationFailed();
    seen.push_back(boxes_.Boxes());
    add_in.Disconnect();
    add_in.Disconnect();
    env().UnloadAddIn(&add_in);
    ExpectStartingReferences();
    ASSERT_EQ(Ole2TaskBlockCount(), 0u) << "after " << n << " allocations";
    ASSERT_EQ(formsmith::RegisteredClient(env().task()), nullptr);
    env().ClearLog();
    if (!hit) {
      EXPECT_TRUE(boxes_.Boxes().empty());
      break;
    }
  }
  auto shown = [&](const char *text) {
    return std::any_of(seen.begin(), seen.end(), [&](const Boxes &b) { return !b.empty() && b[0].first == text; });
  };
  EXPECT_TRUE(shown(kNoFactory));
  EXPECT_TRUE(shown(kNoSink));
}

TEST_F(Connection, DisconnectingWhatWasNeverConnected) {
  vbide::AddIn &add_in = LoadAddIn();
  EXPECT_EQ(add_in.Disconnect(), S_OK);
  EXPECT_TRUE(env().log().empty());
  EXPECT_TRUE(formsmith::Calls().empty());
  ASSERT_EQ(add_in.Connect(), S_OK);
  add_in.Disconnect();
  env().ClearLog();
  add_in.Disconnect();
  EXPECT_TRUE(env().log().empty());
  EXPECT_EQ(GeneratorCalls(), (std::vector<std::string>{"register 1", "unregister"}));
}

// A line whose sink the environment will not let go: the add-in gives up its
// own reference, and the sink ends with the line once the menu is removed.
TEST_F(Connection, ASinkThatCannotBeDisconnected) {
  vbide::AddIn &add_in = LoadAddIn();
  ASSERT_EQ(add_in.Connect(), S_OK);
  env().Fail({Kind::kMenuLine, 20});
  add_in.Disconnect();
  EXPECT_EQ(AddInsMenu(), "");
  env().UnloadAddIn(&add_in);
  EXPECT_EQ(Ole2TaskBlockCount(), 0u);
}

// The map keeps a task's first descriptor: a second connection in the task
// registers its own but picks work through the first, and once the first
// connection ends a pick in the task finds no descriptor and does nothing.
TEST_F(Connection, TwoConnectionsInOneTask) {
  env().OpenProject();
  vbide::AddIn &first = LoadAddIn();
  vbide::AddIn &second = LoadAddIn();
  ASSERT_EQ(first.Connect(), S_OK);
  CCLNTDESC *first_descriptor = formsmith::RegisteredClient(env().task());
  ASSERT_EQ(second.Connect(), S_OK);
  EXPECT_NE(formsmith::RegisteredClient(env().task()), first_descriptor);
  EXPECT_EQ(AddInsMenu(), "Qorva 1 [Form Wizard... 0*], Qorva 1 [Form Wizard... 0*]");
  auto *second_menu = static_cast<vbide::Menu *>(env().extension_menu().items().entries()[1]);
  vbide::MenuLine *second_line = second_menu->items().FindLine("Form Wizard...");

  EXPECT_EQ(env().Pick(*second_line), 1);
  EXPECT_EQ(ForwardEngineeringRuns(), 1u);
  first.Disconnect();
  EXPECT_EQ(AddInsMenu(), "Qorva 1 [Form Wizard... 0*]");
  EXPECT_EQ(env().Pick(*second_line), 1);
  EXPECT_EQ(ForwardEngineeringRuns(), 1u);
  second.Disconnect();
  EXPECT_EQ(AddInsMenu(), "");
}

// Two environments in two tasks share the library, and each task's picks
// reach its own descriptor.
TEST_F(Connection, TwoTasks) {
  vbide::Environment other(Win16CreateTask());
  vbide::AddIn *there = other.LoadAddIn("FORMLINK", &CLSID_CVBOBJ);
  ASSERT_NE(there, nullptr);
  vbide::AddIn &here = LoadAddIn();
  ASSERT_EQ(here.Connect(), S_OK);
  ASSERT_EQ(there->Connect(), S_OK);
  other.OpenProject();
  env().OpenProject();

  here.Disconnect();
  EXPECT_EQ(formsmith::RegisteredClient(env().task()), nullptr);
  EXPECT_NE(formsmith::RegisteredClient(other.task()), nullptr);
  EXPECT_EQ(other.Pick(*other.FindLine({"Qorva", "Form Wizard..."})), 1);
  ASSERT_EQ(ForwardEngineeringRuns(), 1u);
  EXPECT_EQ(formsmith::Calls().back().task, other.task());
  there->Disconnect();
}

}  // namespace
