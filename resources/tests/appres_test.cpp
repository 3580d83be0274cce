/*
 * Loads the APPRES library, which brings APPRES2 in with it, and checks its string, dialog, menu,
 * picture and common-dialog exports against known texts, layouts and handles. All tests but one
 * use a fixture that loads the library first; those on the fallback rules then point the two
 * stored instances at small catalogues whose contents show which library answered. Tests that open
 * modal dialogs install a scripted user beforehand, since such a call does not return until
 * something ends the dialog. The script records the caption and presses a button, and a shared
 * dialog procedure turns the resulting command into the dialog's result and logs what it was sent.
 */
#include <gtest/gtest.h>
#include <qorva/appres.h>
#include <win16.h>
#include <win16/bytes.h>
#include <win16/module.h>
#include <win16/testing.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Answers an empty string when the variable is unset, because a std::string must not be built from
// a null pointer. The result is a copy, so it stays valid after setenv replaces the variable.
std::string LibDir() {
  const char *path = std::getenv("QORVA_MODULE_PATH");
  return path ? path : "";
}

class AppRes : public ::testing::Test {
 protected:
  void SetUp() override {
    appres = LoadLibrary("APPRES");
    // In Win16 a handle below 32 is an error code, not a module. A failed ASSERT here also keeps
    // the test body from running.
    ASSERT_GE(appres, 32);
    // APPRES2 is not loaded by name: it must already be present because APPRES needs it.
    // GetModuleHandle takes no reference, so TearDown frees APPRES alone.
    appres2 = GetModuleHandle("APPRES2");
    ASSERT_NE(appres2, 0);
  }
  void TearDown() override { FreeLibrary(appres); }

  // Points the two libraries' stored instances at the fixture catalogues.
  void UseFixtures() {
    fix1 = LoadLibrary("RESFIX1");
    fix2 = LoadLibrary("RESFIX2");
    ASSERT_GE(fix1, 32);
    ASSERT_GE(fix2, 32);
    // From here the exports look in fix1 first and then in fix2, while appres stays loaded and is
    // still the handle that TearDown frees. The setter answers the value it has just stored.
    QORVARC_SET_HINSTANCE(fix1);
    EXPECT_EQ(QORVARC2_SET_HINSTANCE(fix2), fix2);
  }

  HINSTANCE appres = 0, appres2 = 0, fix1 = 0, fix2 = 0;
};

// ---- A scripted user ----
struct Script {
  std::vector<std::string> captions;  // caption of every dialog handed over
  INT16 press = 0;                    // button to press, 0 to press none
  bool enter = false;                 // press Enter instead
};

// Called with each dialog handed over while a UserScope is alive; ctx is that scope's Script. The
// caption is taken before anything is pressed, since the press may end the dialog. Enter takes
// precedence when both enter and press are set.
void ScriptedDialog(void *ctx, HWND dialog) {
  auto *s = static_cast<Script *>(ctx);
  char caption[256] = "";
  GetWindowText(dialog, caption, sizeof caption);
  s->captions.push_back(caption);
  if (s->enter) {
    Win16InjectKey(WM_KEYDOWN, VK_RETURN, 0x001C0001, HC_ACTION);
  } else if (s->press) {
    // Win16 packs a command this way: the control id in wParam, the control's window and the
    // notification code in the low and high words of lParam.
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(s->press), MAKELPARAM(GetDlgItem(dialog, s->press), BN_CLICKED));
  }
}

// Installs a Script as the user for the life of the object and puts the former user back
// afterwards, also when an ASSERT leaves the test early. The Script is held by pointer, so it must
// be declared before the scope; changes made to it later take effect at the next dialog.
class UserScope {
 public:
  explicit UserScope(Script *s) {
    Win16User u{};
    u.dialog = ScriptedDialog;
    u.ctx = s;
    previous_ = Win16SetUser(&u);
  }
  ~UserScope() { Win16SetUser(&previous_); }

 private:
  Win16User previous_;
};

struct ProcLog {
  int calls = 0;
  // Starts at -1 so that an init message that never came differs from one that carried 0.
  LPARAM init = -1;
};
// Global because a dialog procedure has no context argument. Tests that expect a 0 in it reset it
// first.
ProcLog proc_log;

// Ends the dialog on a command and uses the control's id as the result, so pressing IDOK makes the
// dialog call return IDOK.
BOOL CALLBACK EndingProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  ++proc_log.calls;
  if (msg == WM_INITDIALOG) {
    proc_log.init = lp;
    return TRUE;
  }
  if (msg == WM_COMMAND) {
    EndDialog(dlg, static_cast<INT16>(wp));
    return TRUE;
  }
  return FALSE;
}

// ---- Strings ----

TEST_F(AppRes, SharedAndPvcsStringsHaveTheirExactTexts) {
  struct Case {
    UINT id;
    const char *text;
  } cases[] = {
      {2999, "Wrong # of columns"},
      {3000, "Replace existing %s ?"},
      {3003, "Parser Table Size Exceeds 64K!"},
      {3004, "Qorva Internal Error"},
      {2051, "Unspecified internal processing error."},
      {2067, "A date specification was was invalid."},
      {2129, "Process cancelled by user; ^C was entered during operation."},
      {2160, "%d Unknown PVCS error!"},
  };
  for (const Case &c : cases) {
    char buffer[400];
    // The count leaves out the terminating zero: 18 for the first text. Marks such as %s come back
    // unexpanded, since loading does no formatting.
    EXPECT_EQ(QORVARC_LOADSTRING(0, c.id, buffer, sizeof buffer), static_cast<INT16>(std::strlen(c.text))) << c.id;
    EXPECT_STREQ(buffer, c.text) << c.id;
    // The servers load the same strings straight from the instance.
    EXPECT_EQ(LoadString(appres, c.id, buffer, sizeof buffer), static_cast<INT16>(std::strlen(c.text)));
  }
}

TEST_F(AppRes, LoadStringMissesAndSmallBuffers) {
  char buffer[16];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(QORVARC_LOADSTRING(0, 2999, buffer, 0), 0);
  EXPECT_EQ(buffer[0], 'x');  // size 0 writes nothing
  // Six bytes hold five characters and the zero, so the text is cut to its first word.
  EXPECT_EQ(QORVARC_LOADSTRING(0, 2999, buffer, 6), 5);
  EXPECT_STREQ(buffer, "Wrong");
  for (UINT missing : {79u, 2050u, 2058u, 2104u, 4551u}) {
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(QORVARC_LOADSTRING(0, missing, buffer, sizeof buffer), 0) << missing;
    EXPECT_STREQ(buffer, "") << missing;
  }
}

TEST_F(AppRes, PvcsErrorStringAlwaysAnswersOne) {
  char buffer[400];
  // The string id is 2050 plus the code: 16 loads string 2066. Codes 0 and 8 give 2050 and 2058,
  // two of the ids found missing above. A miss still answers 1, so a caller can tell it only by
  // the empty text.
  EXPECT_EQ(QORVARC_PVCSERRORSTRING(16, buffer), 1);
  EXPECT_STREQ(buffer, "Out of memory.");
  for (INT16 code : {0, 8, 21, 80, -1}) {
    std::strcpy(buffer, "stale");
    EXPECT_EQ(QORVARC_PVCSERRORSTRING(code, buffer), 1) << code;
    EXPECT_STREQ(buffer, "") << code;
  }
}

// ---- The instance values ----

TEST_F(AppRes, EachLibraryKeepsItsOwnInstance) {
  EXPECT_EQ(QORVARC_GET_HINSTANCE(), appres);
  EXPECT_EQ(QORVARC2_GET_HINSTANCE(), appres2);
  EXPECT_EQ(QORVARC_VERSION(), 224);
  EXPECT_EQ(QORVARC2_VERSION(), 224);
  // The value is stored as given, although 1234 is not a handle this test loaded. The real handle
  // goes back at the end, so 1234 does not stay behind as the place to look.
  EXPECT_EQ(QORVARC_SET_HINSTANCE(1234), 1234);
  EXPECT_EQ(QORVARC_GET_HINSTANCE(), 1234);
  EXPECT_EQ(QORVARC_SET_HINSTANCE(appres), appres);
}

// A plain TEST, because the AppRes fixture would load both libraries beforehand. APPRES is copied
// alone into a directory that becomes the module path, so its need for APPRES2 cannot be met and
// the load must fail without leaving a module registered.
TEST(AppResLoad, RefusedWithoutTheSecondLibrary) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("appres_alone_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string module_path = LibDir();
  fs::copy_file(fs::path(module_path) / "libAPPRES.so", dir / "libAPPRES.so", fs::copy_options::overwrite_existing);
  setenv("QORVA_MODULE_PATH", dir.c_str(), 1);
  // EXPECT rather than ASSERT, so that the module path is restored and the directory removed even
  // when a check fails.
  EXPECT_LT(LoadLibrary("APPRES"), 32);
  EXPECT_EQ(GetModuleHandle("APPRES"), 0);
  setenv("QORVA_MODULE_PATH", module_path.c_str(), 1);
  fs::remove_all(dir);
}

// ---- Dialog 16370 ----

// Reads the fields of a 16-bit dialog template.
struct Item {
  INT16 x, y, cx, cy;
  WORD id;
  DWORD style;
  int class_code;  // 0x80.. for the predefined classes
  std::string text;
  int icon_id = -1;
};
struct Template {
  DWORD style;
  INT16 x, y, cx, cy;
  std::string menu, klass, caption;
  std::vector<Item> items;
};

// Walks the packed template once, front to back. Each field is read at the current position, so
// the order of the reads is the format itself, and one skipped field shifts all that follow. size
// must be the exact resource size, since the walk is expected to end there.
Template ParseTemplate(const BYTE *p, DWORD size) {
  const BYTE *end = p + size;
  auto word = [&] {
    EXPECT_LE(p + 2, end);
    WORD w = win16::GetU16(p);
    p += 2;
    return w;
  };
  auto dword = [&] {
    // Read in its own statement, because the order in which one expression would evaluate two
    // word() calls is unspecified.
    DWORD lo = word();
    return lo | static_cast<DWORD>(word()) << 16;
  };
  auto str = [&] {
    std::string s;
    while (p < end && *p) s += static_cast<char>(*p++);
    ++p;
    return s;
  };
  Template t{};
  t.style = dword();
  int count = *p++;
  t.x = static_cast<INT16>(word());
  t.y = static_cast<INT16>(word());
  t.cx = static_cast<INT16>(word());
  t.cy = static_cast<INT16>(word());
  t.menu = str();
  t.klass = str();
  t.caption = str();
  // The point size and face name are present only with this style bit and must be stepped over to
  // reach the items.
  if (t.style & DS_SETFONT) {
    word();
    str();
  }
  for (int i = 0; i < count; ++i) {
    Item it{};
    it.x = static_cast<INT16>(word());
    it.y = static_cast<INT16>(word());
    it.cx = static_cast<INT16>(word());
    it.cy = static_cast<INT16>(word());
    it.id = word();
    it.style = dword();
    // A byte with the high bit set is a predefined class and stands in place of the class name
    // string.
    if (*p & 0x80) it.class_code = *p++;
    else it.text = str(), it.class_code = 0;
    // 0xFF announces a resource number in place of the text, as for the icon, whose number is
    // 32514.
    if (*p == 0xFF) {
      ++p;
      it.icon_id = word();
    } else {
      it.text = str();
    }
    // The length of the item's creation data; the walk does not read such data, so it must be 0.
    EXPECT_EQ(*p++, 0) << "creation data";
    t.items.push_back(it);
  }
  EXPECT_EQ(p, end);
  return t;
}

TEST_F(AppRes, ConfirmOverwriteTemplateHasItsExactLayout) {
  HRSRC r = FindResource(appres, MAKEINTRESOURCE(16370), RT_DIALOG);
  ASSERT_NE(r, 0);
  HGLOBAL loaded = LoadResource(appres, r);
  Template t = ParseTemplate(static_cast<const BYTE *>(LockResource(loaded)), SizeofResource(appres, r));
  UnlockResource(loaded);
  FreeResource(loaded);
  EXPECT_EQ(t.style, 0x80C80000u);
  EXPECT_EQ(t.caption, "Confirm File Overwrite");
  EXPECT_EQ(t.klass, "");
  EXPECT_EQ(t.menu, "");
  EXPECT_EQ((std::vector<INT16>{t.x, t.y, t.cx, t.cy}), (std::vector<INT16>{0, 0, 224, 61}));
  struct Want {
    WORD id;
    int class_code;
    DWORD style;
    const char *text;
    INT16 x, y, cx, cy;
  } want[] = {
      {16373, 0x82, 0x50000003, nullptr, 9, 9, 18, 20},
      {16372, 0x82, 0x50020000, "Text", 33, 12, 20, 8},
      {6, 0x80, 0x50010001, "&Yes", 26, 43, 40, 12},
      {16371, 0x80, 0x50010000, "Yes To &All", 73, 43, 40, 12},
      {7, 0x80, 0x50010000, "&No", 120, 43, 40, 12},
      {2, 0x80, 0x50010000, "Cancel", 167, 43, 40, 12},
  };
  ASSERT_EQ(t.items.size(), std::size(want));
  // Items are compared by position, so want also fixes their order, which is the tab order.
  for (size_t i = 0; i < t.items.size(); ++i) {
    const Item &it = t.items[i];
    const Want &w = want[i];
    EXPECT_EQ(it.id, w.id);
    EXPECT_EQ(it.class_code, w.class_code) << w.id;
    EXPECT_EQ(it.style, w.style) << w.id;
    if (w.text) EXPECT_EQ(it.text, w.text);
    else EXPECT_EQ(it.icon_id, 32514);
    EXPECT_EQ((std::vector<INT16>{it.x, it.y, it.cx, it.cy}), (std::vector<INT16>{w.x, w.y, w.cx, w.cy})) << w.id;
  }
}

TEST_F(AppRes, ConfirmOverwriteRunsAndEnterAnswersYes) {
  Script script;
  script.enter = true;
  UserScope scope(&script);
  INT16 result = DialogBoxParam(appres, MAKEINTRESOURCE(16370), 0, EndingProc, 0);
  // Enter reaches the default button, Yes, whose style 0x50010001 differs from the other buttons'
  // in its last bit. Its command carries id 6, and EndingProc returns that as IDYES.
  EXPECT_EQ(result, IDYES);
  ASSERT_EQ(script.captions.size(), 1u);
  EXPECT_EQ(script.captions[0], "Confirm File Overwrite");
}

// ---- Fallback rules, on the fixture catalogues ----

TEST_F(AppRes, DialogHeldByBothComesFromTheFirst) {
  UseFixtures();
  Script script;
  script.press = IDOK;
  UserScope scope(&script);
  DWORD blocks = Win16GlobalCount();
  proc_log = {};
  EXPECT_EQ(QORVARC_DIALOGBOX(appres, MAKEINTRESOURCE(100), 0, EndingProc), IDOK);
  EXPECT_EQ(proc_log.init, 0);  // the plain runner passes 0
  EXPECT_EQ(Win16GlobalCount(), blocks) << "the template is freed once the dialog has ended";
  ASSERT_EQ(script.captions.size(), 1u);
  EXPECT_EQ(script.captions[0], "First");
}

LRESULT CALLBACK FixtureClassProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefDlgProc(w, m, wp, lp); }

TEST_F(AppRes, DialogHeldOnlyBySecondRunsUnderTheCallersInstance) {
  UseFixtures();
  // The caller registers the class the template names under its own instance.
  static const QorvaResource none[] = {{0, nullptr, 0, nullptr, nullptr, 0, 0}};
  static const QorvaModuleInfo host = {QORVA_MODULE_MAGIC, QORVA_MODULE_ABI, "FIXHOST", nullptr, 0, nullptr, 0,
                                       none, 0, nullptr, nullptr, 0};
  HINSTANCE caller = Win16RegisterStaticModule(&host);
  WNDCLASS wc{};
  wc.lpfnWndProc = FixtureClassProc;
  // A private dialog class must reserve window bytes for the dialog manager, and its procedure
  // passes messages on to DefDlgProc.
  wc.cbWndExtra = 32;
  wc.hInstance = caller;
  wc.lpszClassName = "FixtureDialog";
  ASSERT_NE(RegisterClass(&wc), 0);
  Script script;
  script.press = IDOK;
  UserScope scope(&script);
  // The window class is looked up under the instance passed in. The same template fails under
  // appres in ModelessRunnerReleasesItsTemplate, where the class is not registered.
  EXPECT_EQ(QORVARC_DIALOGBOXPARAM(caller, MAKEINTRESOURCE(200), 0, EndingProc, 77), IDOK);
  EXPECT_EQ(proc_log.init, 77);
  ASSERT_EQ(script.captions.size(), 1u);
  EXPECT_EQ(script.captions[0], "Only in the second");
}

TEST_F(AppRes, TemplateInNeitherLibraryFailsWithoutCallingAnything) {
  UseFixtures();
  Script script;
  script.press = IDOK;
  UserScope scope(&script);
  DWORD blocks = Win16GlobalCount();
  proc_log = {};
  // A missing template gives -1 from the modal runner and 0, no window, from the modeless one.
  EXPECT_EQ(QORVARC_DIALOGBOX(appres, MAKEINTRESOURCE(999), 0, EndingProc), -1);
  EXPECT_EQ(QORVARC_CREATEDIALOG(appres, MAKEINTRESOURCE(999), 0, EndingProc), 0);
  EXPECT_EQ(proc_log.calls, 0);
  EXPECT_TRUE(script.captions.empty());
  EXPECT_EQ(Win16GlobalCount(), blocks);
}

TEST_F(AppRes, ModelessRunnerReleasesItsTemplate) {
  UseFixtures();
  DWORD blocks = Win16GlobalCount();
  proc_log = {};
  HWND dialog = QORVARC_CREATEDIALOGPARAM(appres, MAKEINTRESOURCE(100), 0, EndingProc, 5);
  ASSERT_NE(dialog, 0);
  EXPECT_EQ(proc_log.init, 5);
  // The template block goes as soon as the window exists, not when the window is destroyed.
  EXPECT_EQ(Win16GlobalCount(), blocks);
  char caption[64];
  GetWindowText(dialog, caption, sizeof caption);
  EXPECT_STREQ(caption, "First");
  DestroyWindow(dialog);
  EXPECT_EQ(QORVARC_CREATEDIALOG(appres, MAKEINTRESOURCE(200), 0, EndingProc), 0)
      << "the fixture's class is not registered under this instance";
}

TEST_F(AppRes, DataBlockHeldOnlyBySecond) {
  UseFixtures();
  HRSRC r = QORVARC_FINDRESOURCE(0, MAKEINTRESOURCE(300), RT_RCDATA);
  EXPECT_EQ(r, FindResource(fix2, MAKEINTRESOURCE(300), RT_RCDATA));
  EXPECT_NE(r, 0);
  EXPECT_EQ(QORVARC_WHICHRESOURCE(MAKEINTRESOURCE(300), RT_RCDATA), fix2);
  EXPECT_EQ(QORVARC_WHICHRESOURCE(MAKEINTRESOURCE(100), RT_DIALOG), fix1);
  EXPECT_EQ(QORVARC_WHICHRESOURCE(MAKEINTRESOURCE(301), RT_RCDATA), 0);
  HGLOBAL block = QORVARC_FINDANDLOADRESOURCE(0, MAKEINTRESOURCE(300), RT_RCDATA);
  ASSERT_NE(block, 0);
  EXPECT_EQ(std::memcmp(LockResource(block), "block\x01\x00", 7), 0);
  UnlockResource(block);
  FreeResource(block);
  EXPECT_EQ(QORVARC_FINDANDLOADRESOURCE(0, MAKEINTRESOURCE(301), RT_RCDATA), 0);
  EXPECT_EQ(QORVARC_FINDRESOURCE(0, MAKEINTRESOURCE(301), RT_RCDATA), 0);
}

TEST_F(AppRes, PictureMenuAndAcceleratorLoadersFallBack) {
  UseFixtures();
  // Tells which module a picture was loaded from, or 0 when there is no source to report.
  auto source = [](HANDLE picture) {
    HINSTANCE module = 0;
    LPCSTR name = nullptr;
    return Win16PictureSource(picture, &module, &name) ? module : HINSTANCE(0);
  };
  struct Case {
    LPCSTR name;
    HINSTANCE from;
    const char *menu_text;
  } cases[] = {{"BOTH", fix1, "First"}, {"SECOND", fix2, "Second"}, {"NEITHER", 0, nullptr}};
  // Each kind has its own names, so a loader that asked for another kind
  // finds nothing.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto name = [&](const char *kind) { return std::string(c.name) + kind; };
    EXPECT_EQ(source(QORVARC_LOADICON(0, name("ICON").c_str())), c.from);
    EXPECT_EQ(source(QORVARC_LOADCURSOR(0, name("CUR").c_str())), c.from);
    HBITMAP bitmap = QORVARC_LOADBITMAP(0, name("BMP").c_str());
    EXPECT_EQ(source(bitmap), c.from);
    if (bitmap) DeleteObject(bitmap);
    // The handle is compared with one loaded directly from the expected module, which relies on
    // both loads giving the same handle.
    EXPECT_EQ(QORVARC_LOADACCELERATORS(0, name("KEYS").c_str()),
              c.from ? LoadAccelerators(c.from, name("KEYS").c_str()) : 0);
    HMENU menu = QORVARC_LOADMENU(0, name("MENU").c_str());
    EXPECT_EQ(menu != 0, c.menu_text != nullptr);
    if (!menu) continue;
    char text[32] = "";
    GetMenuString(menu, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, c.menu_text);
    DestroyMenu(menu);
  }
}

TEST_F(AppRes, StringFallbackIncludesEmptyStrings) {
  UseFixtures();
  char buffer[64];
  EXPECT_EQ(QORVARC_LOADSTRING(0, 5, buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "five");
  EXPECT_EQ(QORVARC_LOADSTRING(0, 6, buffer, sizeof buffer), 17);  // empty in the first
  EXPECT_STREQ(buffer, "six in the second");
  EXPECT_EQ(QORVARC_LOADSTRING(0, 7, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  // The PVCS lookup goes through the same fallback, at the 16-bit sum.
  char pvcs[400];
  // -2044 plus 2050 is 6, the string that is empty in the first catalogue.
  EXPECT_EQ(QORVARC_PVCSERRORSTRING(static_cast<INT16>(6 - 2050), pvcs), 1);
  EXPECT_STREQ(pvcs, "six in the second");
}

TEST_F(AppRes, SaveFileRunsWithTheInstanceOfTheLibraryHoldingTheTemplate) {
  UseFixtures();
  Script script;
  script.press = IDCANCEL;
  UserScope scope(&script);
  char file[260] = "";
  // The template name is looked up in the first library whatever the flags.
  struct Case {
    LPCSTR name;
    DWORD flags;
    HINSTANCE instance;
  };
  const Case cases[] = {
      {MAKEINTRESOURCE(400), OFN_ENABLETEMPLATE, fix2}, {nullptr, 0, fix2}, {MAKEINTRESOURCE(100), 0, fix1}};
  for (const Case &c : cases) {
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    // A value that no case expects, so a match below shows that the wrapper replaced it. Template
    // 100 is found in the first library and gives fix1; 400 and a null name are not, and give
    // fix2.
    ofn.hInstance = 4321;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.Flags = c.flags;
    ofn.lpTemplateName = c.name;
    EXPECT_FALSE(QORVARC_GETSAVEFILENAME(&ofn));
    EXPECT_EQ(ofn.hInstance, c.instance);
  }
  ASSERT_EQ(script.captions.size(), 3u);
  EXPECT_EQ(script.captions[0], "Save Model As");
}

TEST_F(AppRes, ColourAndFontWrappersOverwriteTheInstance) {
  UseFixtures();
  Script script;
  script.press = IDOK;
  UserScope scope(&script);
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.hInstance = 99;
  COLORREF custom[16] = {};
  cc.lpCustColors = custom;
  EXPECT_TRUE(QORVARC_CHOOSECOLOR(&cc));  // the dialog's own answer
  EXPECT_EQ(cc.hInstance, fix2);
  LOGFONT lf{};
  CHOOSEFONT cf{};
  cf.lStructSize = sizeof cf;
  cf.lpLogFont = &lf;
  cf.hInstance = 99;
  cf.lpTemplateName = MAKEINTRESOURCE(100);  // a dialog of the first catalogue
  EXPECT_TRUE(QORVARC_CHOOSEFONT(&cf));
  EXPECT_EQ(cf.hInstance, fix1);
  script.press = IDCANCEL;
  EXPECT_FALSE(QORVARC_CHOOSEFONT(&cf));
}

// ---- About ----

TEST_F(AppRes, BuildAboutTakesOffTheBuildLinesOnce) {
  proc_log = {};
  HWND about = QORVARC_CREATEDIALOG(appres, MAKEINTRESOURCE(330), 0, EndingProc);
  ASSERT_NE(about, 0);
  EXPECT_EQ(proc_log.init, 0);  // the plain modeless runner passes 0
  ASSERT_NE(GetDlgItem(about, 335), 0);
  EXPECT_TRUE(QORVARC_BUILD_ABOUT(about, 0));
  EXPECT_EQ(GetDlgItem(about, 335), 0);
  EXPECT_EQ(GetDlgItem(about, 336), 0);
  EXPECT_NE(GetDlgItem(about, 331), 0);
  EXPECT_FALSE(QORVARC_BUILD_ABOUT(about, 0));  // harmless the second time
  DestroyWindow(about);
  EXPECT_EQ(QORVARC_DRAW_BUILD_ABOUT(0), 0);
}

TEST_F(AppRes, BuildAboutAnswersForTheSecondLineOnly) {
  HWND dialog = CreateWindow("STATIC", "", WS_POPUP, 0, 0, 100, 100, 0, 0, 0, nullptr);
  HWND first = CreateWindow("STATIC", "", WS_CHILD, 0, 0, 10, 10, dialog, 335, 0, nullptr);
  ASSERT_NE(first, 0);
  EXPECT_FALSE(QORVARC_BUILD_ABOUT(dialog, 0));
  EXPECT_FALSE(IsWindow(first));
  HWND second = CreateWindow("STATIC", "", WS_CHILD, 0, 0, 10, 10, dialog, 336, 0, nullptr);
  ASSERT_NE(second, 0);
  EXPECT_TRUE(QORVARC_BUILD_ABOUT(dialog, 0));
  EXPECT_FALSE(IsWindow(second));
  DestroyWindow(dialog);
}

}  // namespace
