// APPRES2's common-dialog templates run through APPRES's wrappers: named in
// the structure, they are found in APPRES2 and run under its instance with
// their own controls present, and the dialogs' code reads its standard ids
// from them; the font dialogs need the host's editor class to be global.
#include <qorva/appres.h>
#include <win16/testing.h>

#include <cstring>

#include "dialog_templates.h"

namespace {

enum Answer { kFile, kColour, kFont };

// What the user sees and does: the controls each template adds are looked
// up, the standard fields filled in and OK pressed.
struct Visit {
  Answer answer = kFile;
  std::vector<uint16_t> own;  // looked up
  std::vector<uint16_t> missing;
  std::string caption, editor_class;
  int seen = 0;
};

void FillAndPressOk(void *ctx, HWND dialog) {
  auto *v = static_cast<Visit *>(ctx);
  ++v->seen;
  char text[64] = "";
  GetWindowText(dialog, text, sizeof text);
  v->caption = text;
  for (uint16_t id : v->own)
    if (!GetDlgItem(dialog, id)) v->missing.push_back(id);
  if (HWND editor = GetDlgItem(dialog, 1008)) {
    GetClassName(editor, text, sizeof text);
    v->editor_class = text;
  }
  switch (v->answer) {
    case kFile:
      SetDlgItemText(dialog, 1152, "MODEL.QZX");
      break;
    case kColour:
      SetDlgItemInt(dialog, 726, 10, FALSE);
      SetDlgItemInt(dialog, 727, 20, FALSE);
      SetDlgItemInt(dialog, 728, 30, FALSE);
      break;
    case kFont:
      SetDlgItemText(dialog, 1136, "Helv");
      SetDlgItemText(dialog, 1138, "12");
      break;
  }
  Win16ClickButton(dialog, IDOK);
}

class CommonDialogs : public dialog_test::WithAppres {
 protected:
  void SetUp() override {
    WithAppres::SetUp();
    dialog_test::TheHost();  // the host's classes, the editor's global
    Win16User user{};
    user.dialog = FillAndPressOk;
    user.ctx = &visit;
    previous_ = Win16SetUser(&user);
  }
  void TearDown() override {
    Win16SetUser(&previous_);
    WithAppres::TearDown();
  }
  // Runs template `id` through the wrapper for `answer`'s dialog, the user
  // looking for the controls `own`; true when the dialog ended with OK and
  // gave back what the user entered.
  bool RunThroughTheWrapper(uint16_t id, Answer answer, const std::vector<uint16_t> &own = {}) {
    visit = Visit{};
    visit.answer = answer;
    visit.own = own;
    const HINSTANCE appres2 = Module("APPRES2");
    switch (visit.answer) {
      case kFile: {
        char file[260] = "";
        OPENFILENAME ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.hInstance = 4321;
        ofn.lpstrFilter = "Models (*.QZX)\0*.QZX\0";
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.Flags = OFN_ENABLETEMPLATE;
        ofn.lpTemplateName = MAKEINTRESOURCE(id);
        bool ok = QORVARC_GETSAVEFILENAME(&ofn);
        EXPECT_EQ(ofn.hInstance, appres2);
        return ok && std::strcmp(file, "MODEL.QZX") == 0;
      }
      case kColour: {
        COLORREF custom[16] = {};
        CHOOSECOLOR cc{};
        cc.lStructSize = sizeof cc;
        cc.lpCustColors = custom;
        cc.Flags = CC_ENABLETEMPLATE;
        cc.lpTemplateName = MAKEINTRESOURCE(id);
        bool ok = QORVARC_CHOOSECOLOR(&cc);
        EXPECT_EQ(cc.hInstance, appres2);
        return ok && cc.rgbResult == RGB(10, 20, 30);
      }
      case kFont: {
        LOGFONT lf{};
        CHOOSEFONT cf{};
        cf.lStructSize = sizeof cf;
        cf.lpLogFont = &lf;
        cf.Flags = CF_ENABLETEMPLATE | CF_SCREENFONTS | CF_EFFECTS;
        cf.lpTemplateName = MAKEINTRESOURCE(id);
        bool ok = QORVARC_CHOOSEFONT(&cf);
        EXPECT_EQ(cf.hInstance, appres2);
        return ok && std::strcmp(lf.lfFaceName, "Helv") == 0 && cf.iPointSize == 120;
      }
    }
    return false;
  }
  Visit visit{};

 private:
  Win16User previous_{};
};

TEST_F(CommonDialogs, RunUnderTheSecondLibraryWithTheirOwnControls) {
  const struct {
    uint16_t id;
    Answer answer;
    const char *caption;
    std::vector<uint16_t> own;
  } cases[] = {
      {4003, kFile, "Open", {4004}},
      {4010, kFile, "Open", {4012, 4013, 4014, 861}},
      {4028, kFont, "Font", {4069, 1008, 4035, 4039}},
      {4029, kFont, "Font", {4069, 1008, 4035, 4070, 4066, 4067, 4068}},
      {4100, kColour, "Color", {4039, 4040, 4041, 4043, 4045, 713}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_EQ(FindResource(appres, MAKEINTRESOURCE(c.id), RT_DIALOG), 0) << "APPRES would answer first";
    EXPECT_TRUE(RunThroughTheWrapper(c.id, c.answer, c.own));
    EXPECT_EQ(visit.seen, 1);
    EXPECT_EQ(visit.caption, c.caption);
    EXPECT_TRUE(visit.missing.empty()) << "control " << visit.missing.front() << " is missing";
    EXPECT_EQ(visit.editor_class, c.answer == kFont ? "QorvaEditCtrl20" : "");
  }
}

// The common dialog creates the template's controls under APPRES2's
// instance, where a class the host registered for itself alone is not found.
TEST_F(CommonDialogs, FontTemplatesNeedTheEditorAsAGlobalClass) {
  dialog_test::Host &host = dialog_test::TheHost();
  host.Unregister("QorvaEditCtrl20");
  host.Register("QorvaEditCtrl20", false);
  for (uint16_t id : {4028, 4029}) {
    EXPECT_FALSE(RunThroughTheWrapper(id, kFont)) << id;
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_DIALOGFAILURE)) << id;
    EXPECT_EQ(visit.seen, 0) << id;
  }
  EXPECT_TRUE(RunThroughTheWrapper(4003, kFile)) << "a template without the editor runs as before";
  host.Unregister("QorvaEditCtrl20");
  host.Register("QorvaEditCtrl20");
}

}  // namespace
