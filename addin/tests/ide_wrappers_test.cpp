// The wrapper tree over the simulated environment, and the calls by name.
#include "ide_wrappers.h"

#include <memory>

#include "environment_fixture.h"

namespace {

using vbide::Kind;
using Boxes = std::vector<BoxRecorder::Box>;

// Both callbacks add to this one counter by different amounts, so the total tells which of them
// ran: 100 after one pick means OtherClick ran once and Click not at all.
int clicks = 0;
INT16 CALLBACK Click(IUnknown *) {
  clicks += 1;
  return 0;
}
INT16 CALLBACK OtherClick(IUnknown *) {
  clicks += 100;
  return 0;
}

class Wrappers : public EnvironmentTest {
 protected:
  // The counter is a global and outlives a test, so it is zeroed here. The type library is
  // registered by its path before a test adds lines or creates a click sink.
  void SetUp() override {
    EnvironmentTest::SetUp();
    clicks = 0;
    ASSERT_EQ(Ole2RegisterTypeLib(&LIBID_LINKSRV4, FORMLINK_TYPELIB_MAJOR, FORMLINK_TYPELIB_MINOR,
                                  FORMLINK_TYPELIB_LOCALE, LINKSRV4_PATH),
              S_OK);
  }
  // The wrapper tree goes first, while the simulated environment still exists, because its
  // destruction disconnects the sinks from the environment's menu lines.
  void TearDown() override {
    application_.reset();
    Ole2ClearTypeLibRegistrations();
    EnvironmentTest::TearDown();
  }
  // The add-in menu's collection of an attached application wrapper.
  CVBIdeMenuItems &Attached() {
    // The member owns the tree and the returned reference points into it, so the reference is good
    // only until application_ is reset or replaced by another call.
    application_ = std::make_unique<CVBIdeApplication>();
    EXPECT_EQ(application_->Attach(env().application()), 1);
    // Attaching makes calls of its own. Clearing the log here lets a test read an empty log as
    // proof that its own step made no call.
    env().ClearLog();
    return *application_->GetMenu()->GetMenuItems();
  }

  std::unique_ptr<CVBIdeApplication> application_;
};

TEST_F(Wrappers, ATreeOfMenusAndLines) {
  CVBIdeMenuItems &root = Attached();
  EXPECT_EQ(root.AddMenu(nullptr, 1), nullptr);
  EXPECT_EQ(root.AddMenuLine(nullptr, Click, 0, 1, 0, nullptr), nullptr);
  EXPECT_TRUE(env().log().empty()) << "a null caption makes no call";

  CVBIdeMenu *tools = root.AddMenu("Tools", 1);
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(tools->GetFlag(), 1);
  // The flag is read when the menu is attached; a flag the environment
  // refuses leaves that.
  env().Fail({Kind::kMenu, 13});
  CVBIdeMenu *plain = root.AddMenu("Plain", 1);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetFlag(), 0);
  env().ClearFaults();
  // With the fault gone the same wrapper can still set the flag, and GetFlag then follows the
  // successful call.
  EXPECT_EQ(plain->SetFlag(1), 1);
  EXPECT_EQ(plain->GetFlag(), 1);
  EXPECT_EQ(root.GetChildCount(), 2);

  CVBIdeMenuItems &lines = *tools->GetMenuItems();
  CVBIdeMenuLine *one = lines.AddMenuLine("One", Click, 0, 1, 7, "first");
  ASSERT_NE(one, nullptr);
  ASSERT_NE(lines.AddMenuLine("Two", Click, 1, 0, 0, nullptr), nullptr);
  EXPECT_EQ(lines.GetChildCount(), 2);
  // Each menu shows its caption and flag, then its lines in brackets. The digit after a line is
  // the third argument of AddMenuLine, and the star marks a line with a connected sink.
  EXPECT_EQ(AddInsMenu(), "Tools 1 [One 0*, Two 1*], Plain 1 []");
  vbide::MenuLine *shown = env().FindLine({"Tools", "One"});
  EXPECT_EQ(shown->value(), 7);
  EXPECT_EQ(shown->text(), "first");
  env().ClearLog();
  // The log was emptied just before, so the 0 for a null text comes from the wrapper itself and
  // the line is not called.
  EXPECT_EQ(one->SetLineText(nullptr), 0);
  EXPECT_TRUE(env().log().empty());
  // The pick starts in the environment and reaches Click through the connected sink.
  EXPECT_EQ(env().Pick(*shown), 1);
  EXPECT_EQ(clicks, 1);

  // Destroying the tree disconnects and frees both sinks and leaves the
  // menus in place.
  application_.reset();
  EXPECT_EQ(AddInsMenu(), "Tools 1 [One 0, Two 1], Plain 1 []");
  EXPECT_EQ(Ole2TaskBlockCount(), 0u);
}

TEST_F(Wrappers, ALineWhoseSinkCannotBeConnected) {
  CVBIdeMenuItems &root = Attached();
  std::string caption(300, 'x');
  // The line is created first and its sink connected afterwards, so this fault strikes when the
  // line already exists. AddMenuLine then has to undo its work: no child is kept, the line leaves
  // the menu, and one message box reports it.
  env().Fail({Kind::kMenuLine, 19});
  EXPECT_EQ(root.AddMenuLine(caption.c_str(), Click, 0, 1, 0, nullptr), nullptr);
  EXPECT_EQ(root.GetChildCount(), 0);
  EXPECT_TRUE(root.Children().empty());
  EXPECT_EQ(AddInsMenu(), "") << "removed again";
  // The box text is cut to 255 characters. The opening words take 20, so 235 of the 300 x's remain
  // and the words after the caption are lost.
  std::string text = "Connecting Event to " + caption + " MenuLine item has failed;\nRemoving MenuLine";
  EXPECT_EQ(boxes_.Boxes(), (Boxes{{text.substr(0, 255), "MenuItems AddMenuLine Status"}}));
}

TEST_F(Wrappers, LookupsRemovalsAndRebinding) {
  CVBIdeMenuItems &root = Attached();
  CVBIdeMenu *tools = root.AddMenu("Tools", 1);
  CVBIdeMenu *help = root.AddMenu("Help", 1);
  CVBIdeMenuLine *run = root.AddMenuLine("Run", Click, 0, 1, 0, nullptr);
  ASSERT_TRUE(tools && help && run);
  // Keys count from 0 in the order of adding: Tools 0, Help 1, Run 2. Key 3 is one past the end
  // and gives null.
  EXPECT_EQ(root.FindByKey(0), tools);
  EXPECT_EQ(root.FindByKey(2), run);
  EXPECT_EQ(root.FindByKey(3), nullptr);
  EXPECT_EQ(root.FindByInterface(help->GetInterface()), help);
  EXPECT_EQ(root.FindByInterface(root.GetInterface()), nullptr);

  EXPECT_EQ(root.RemoveChild(nullptr), 0);
  EXPECT_EQ(tools->GetMenuItems()->RemoveChild(run), 0) << "another collection's child";
  env().Fail({Kind::kMenuItems, 14, S_OK});  // answers -1
  // The status is S_OK but the operation's own answer reports a failure, and that is enough to
  // keep the wrapper. The collection still has three children, in step with the menu.
  EXPECT_EQ(root.RemoveChild(help), 0);
  EXPECT_EQ(root.GetChildCount(), 3);
  env().ClearFaults();

  // The callback is swapped on a line that is already connected, with no need to add the line
  // again.
  EXPECT_EQ(run->SetClickCallback(OtherClick), 1);
  EXPECT_EQ(env().Pick(*env().FindLine({"Run"})), 1);
  EXPECT_EQ(clicks, 100);
  EXPECT_EQ(root.RemoveChild(run), 1);
  EXPECT_EQ(root.RemoveByInterface(help->GetInterface()), 1);
  EXPECT_EQ(root.GetChildCount(), 1);
  EXPECT_EQ(AddInsMenu(), "Tools 1 []");
  EXPECT_EQ(Ole2TaskBlockCount(), 0u) << "the removed line's sink is gone";

  // Rebound, the wrapper's calls go to another menu.
  CVBIdeApplication other;
  // A second wrapper tree over the same application works on the same menus, so View appears
  // beside Tools in the listing.
  ASSERT_EQ(other.Attach(env().application()), 1);
  CVBIdeMenu *view = other.GetMenu()->GetMenuItems()->AddMenu("View", 1);
  tools->Rebind(view->GetInterface());
  // Tools keeps flag 1 and no lines, while View takes both the new flag and the Zoom line, so the
  // menu's item collection follows the rebinding too.
  EXPECT_EQ(tools->SetFlag(0), 1);
  EXPECT_NE(tools->GetMenuItems()->AddMenuLine("Zoom", Click, 0, 1, 0, nullptr), nullptr);
  EXPECT_EQ(AddInsMenu(), "Tools 1 [], View 0 [Zoom 0*]");
}

TEST_F(Wrappers, AttachingAndTheOpenProject) {
  {
    // A failure while fetching the menu fails the whole Attach, and no partly built menu wrapper
    // can be reached afterwards.
    env().Fail({Kind::kMenu, 12});
    CVBIdeApplication application;
    EXPECT_EQ(application.Attach(env().application()), 0);
    EXPECT_EQ(application.GetMenu(), nullptr);
    env().ClearFaults();
  }
  CVBIdeApplication none;
  EXPECT_EQ(none.Attach(nullptr), 0);
  EXPECT_EQ(none.GetMenu(), nullptr);
  EXPECT_EQ(none.GetOpenProject(), nullptr);

  Attached();
  EXPECT_EQ(application_->GetOpenProject(), nullptr);
  vbide::Project &project = env().OpenProject();
  EXPECT_EQ(application_->GetOpenProject(), project.dispatch());
  env().CloseProject();
  EXPECT_EQ(application_->GetOpenProject(), nullptr) << "asked afresh";
  env().OpenProject();
  env().Fail({Kind::kApplication, 14});
  // A project is open at this point, so the null comes from the failed call and not from a closed
  // project.
  EXPECT_EQ(application_->GetOpenProject(), nullptr);
}

TEST_F(Wrappers, CallsByName) {
  void *factory = nullptr;
  ASSERT_EQ(DLLGETCLASSOBJECT(&CLSID_CVBCLICKTEST, &IID_IClassFactory, &factory), S_OK);
  auto *f = static_cast<IClassFactory *>(factory);
  void *made = nullptr;
  ASSERT_EQ(f->lpVtbl->CreateInstance(f, nullptr, &DIID_CVBCLICKTEST, &made), S_OK);
  // The created object does not depend on its factory, which can be released before the object is
  // used.
  f->lpVtbl->Release(f);
  ide::Held sink(static_cast<IDispatch *>(made));

  VARIANT result;
  VariantInit(&result);
  EXPECT_EQ(InvokeMethodByName("AfterClick", nullptr, 0, sink.get(), &result), 1);
  EXPECT_TRUE(boxes_.Boxes().empty());

  // The name is found but the call lacks its arguments, so two boxes appear: one naming the
  // status, one naming the method. A name that cannot be found gives one box.
  EXPECT_EQ(InvokeMethodByName("InitClickFunc", nullptr, 0, sink.get(), &result), 0);
  std::string long_name(120, 'm');
  EXPECT_EQ(InvokeMethodByName(long_name.c_str(), nullptr, 0, sink.get(), &result), 0);
  EXPECT_EQ(InvokeMethodByName("AfterClick", nullptr, 0, env().application(), &result), 0);
  // This message is cut to 99 characters: 30 of opening words, then 69 of the 120 m's.
  std::string no_id = "Failed to get dispatch id for " + long_name + " method";
  EXPECT_EQ(
      boxes_.Boxes(),
      (Boxes{{"The Invoke function has returned a DISP_E_BADPARAMCOUNT status code", "Invoke Call Error Message Box"},
             {"Failed to execute InitClickFunc method", "Debug Output Message Box"},
             {no_id.substr(0, 99), "Debug Output Message Box"},
             {"Failed to get dispatch id for AfterClick method", "Debug Output Message Box"}}));
}

// The severity bit and the low 20 bits decide the name, and bits 20 to 30 play no part. 0x8FF2000E
// reduces to 0x8002000E, and 0x7FF00000 reduces to 0, which is S_OK. Facility 3 in 0x80030003
// falls within the low 20 bits and so gives another name.
TEST(DispErrorName, NamesTheStatusBySeverityAndLowBits) {
  struct Case {
    HRESULT status;
    const char *name;
  } cases[] = {
      {DISP_E_MEMBERNOTFOUND, "DISP_E_MEMBERNOTFOUND"},
      {static_cast<HRESULT>(0x80030003), "other"},  // facility 3, same code
      {0x00020003, "other"},                        // no severity bit
      {static_cast<HRESULT>(0x8FF2000E), "DISP_E_BADPARAMCOUNT"},
      {DISP_E_UNKNOWNINTERFACE, "DISP_E_UNKNOWNINTERFACE"},
      {DISP_E_PARAMNOTOPTIONAL, "DISP_E_PARAMNOTOPTIONAL"},
      {DISP_E_UNKNOWNNAME, "other"},  // not one of the eleven
      {S_OK, "S_OK"},
      {0x7FF00000, "S_OK"},
      {S_FALSE, "other"},
      {E_FAIL, "other"},
  };
  for (const Case &c : cases) {
    char name[kDispErrorNameSize];
    DispErrorName(c.status, name);
    EXPECT_STREQ(name, c.name) << std::hex << c.status;
  }
}

}  // namespace
