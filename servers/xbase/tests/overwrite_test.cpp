// The overwrite question of the four servers, answered through the Windows
// layer's user: the answers for data and memo files, Yes To All, a server
// without a Resource module instance, the dialog's layout around the question
// and the window-centring export.
#include "server_fixture.h"
#include <win16/bytes.h>

using namespace servertest;

namespace {

class Overwrite : public Server {
 protected:
  // Writes table T (with or without a memo column) holding one row `text`,
  // replacing any old files without asking.
  void WriteOld(bool memo, const char *text) {
    p.setOverwrite(0, 1);
    ASSERT_EQ(Create("T", Columns(memo)), SERVER_SUCCESS);
    WriteRow(memo, text);
    p.closeTable(db);
    p.setOverwrite(0, 0);
  }
  void WriteRow(bool memo, const char *text) {
    p.setStrColumn(db, text);
    if (memo) p.setStrColumn(db, text);
    ASSERT_EQ(p.sendRow(db), SERVER_SUCCESS);
  }
  static std::vector<SERVER_COLUMN_DESC> Columns(bool memo) {
    std::vector<SERVER_COLUMN_DESC> cols = {Column(SERVER_KIND_CHARACTER, 8, 0, "name")};
    if (memo) cols.push_back(Column(SERVER_KIND_MEMO, 10, 0, "note"));
    return cols;
  }
  std::string Data() const { return Path("T.DBF"); }
  std::string Memo() const { return Path(std::string("T") + GetParam().memo_ext); }
  std::string Ask(const std::string &file) const { return "Replace existing " + file + " ?"; }
};

INSTANTIATE_TEST_SUITE_P(All, Overwrite, ::testing::ValuesIn(Servers()),
                         [](const auto &info) { return std::string(info.param.name); });

enum Asked { kNone, kData, kMemo, kBoth };

TEST_P(Overwrite, AnswersForDataAndMemoFiles) {
  struct Case {
    const char *what;
    bool memo;  // the table has a memo column
    bool data_there, memo_there;
    std::vector<Answer> answers;
    INT16 result;
    Asked asked;
    bool data_replaced, memo_replaced;
    bool memo_write_error;  // "Unable to Write to File" for the kept memo file
  };
  const Case cases[] = {
      {"no files", true, false, false, {}, SERVER_SUCCESS, kNone, true, true, false},
      {"yes", false, true, false, {Answer::Yes}, SERVER_SUCCESS, kData, true, false, false},
      {"no", false, true, false, {Answer::No}, SERVER_SUCCESS, kData, false, false, false},
      {"cancel", false, true, false, {Answer::Cancel}, SERVER_FAILURE, kData, false, false, false},
      {"esc", false, true, false, {Answer::Esc}, SERVER_FAILURE, kData, false, false, false},
      {"close box", false, true, false, {Answer::Close}, SERVER_FAILURE, kData, false, false, false},
      {"dialog left open", false, true, false, {Answer::Leave}, SERVER_FAILURE, kData, false, false, false},
      {"yes, yes", true, true, true, {Answer::Yes, Answer::Yes}, SERVER_SUCCESS, kBoth, true, true, false},
      {"yes to all", true, true, true, {Answer::YesToAll}, SERVER_SUCCESS, kData, true, true, false},
      {"no with a memo file", true, true, true, {Answer::No}, SERVER_SUCCESS, kData, false, false, false},
      {"yes, no", true, true, true, {Answer::Yes, Answer::No}, SERVER_FAILURE, kBoth, true, false, true},
      {"yes, cancel", true, true, true, {Answer::Yes, Answer::Cancel}, SERVER_FAILURE, kBoth, true, false, false},
      {"memo file alone", true, false, true, {Answer::Yes}, SERVER_SUCCESS, kMemo, true, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(Data());
    std::filesystem::remove(Memo());
    if (c.data_there || c.memo_there) {
      WriteOld(c.data_there ? c.memo : true, "old");
      if (!c.data_there) std::filesystem::remove(Data());
      if (!c.memo_there) std::filesystem::remove(Memo());
    }
    auto old_data = ReadFile(Data()), old_memo = ReadFile(Memo());
    user.boxes.clear();
    user.dialogs.clear();
    user.answers.assign(c.answers.begin(), c.answers.end());

    INT16 result = Create("T", Columns(c.memo));
    EXPECT_EQ(result, c.result);
    std::vector<std::string> questions;
    for (const auto &d : user.dialogs) questions.push_back(d.question);
    std::vector<std::string> want;
    if (c.asked == kData || c.asked == kBoth) want.push_back(Ask(Data()));
    if (c.asked == kMemo || c.asked == kBoth) want.push_back(Ask(Memo()));
    EXPECT_EQ(questions, want);
    std::vector<Box> boxes;
    if (c.memo_write_error) boxes.push_back({"Unable to Write to File " + Memo() + " ", SERVER_MESSAGE_CAPTION, MB_ICONHAND});
    EXPECT_EQ(user.boxes, boxes);
    if (result == SERVER_SUCCESS) WriteRow(c.memo, "new");
    p.closeTable(db);
    EXPECT_EQ(ReadFile(Data()) != old_data, c.data_replaced);
    if (c.memo) {
      EXPECT_EQ(ReadFile(Memo()) != old_memo, c.memo_replaced);
    }
    // A declined table keeps its old row.
    if (c.data_there && !c.data_replaced) {
      ASSERT_EQ(p.openTable(db, "T", nullptr, nullptr), SERVER_SUCCESS);
      ASSERT_EQ(p.fetchRow(db), SERVER_SUCCESS);
      EXPECT_EQ(Str(0), "old");
      p.closeTable(db);
    }
    p.setOverwrite(0, 0);
  }
}

TEST_P(Overwrite, YesToAllHoldsUntilTheServerIsReleased) {
  for (const char *t : {"A", "B", "C"}) {
    ASSERT_EQ(Create(t, {}), SERVER_SUCCESS);
    p.closeTable(db);
  }
  user.answers = {Answer::YesToAll};
  ASSERT_EQ(Create("A", {}), SERVER_SUCCESS);
  p.closeTable(db);
  ASSERT_EQ(Create("B", {}), SERVER_SUCCESS);
  p.closeTable(db);
  EXPECT_EQ(user.dialogs.size(), 1u);
  // Started again with the flag off: asked again. (That the release itself
  // clears the setting, before any new start, is checked on the internals.)
  p.cleanup();
  p.init(0, 0);
  user.answers = {Answer::Yes};
  ASSERT_EQ(Create("C", {}), SERVER_SUCCESS);
  p.closeTable(db);
  EXPECT_EQ(user.dialogs.size(), 2u);
  // The host's setting replaces without asking.
  EXPECT_EQ(p.setOverwrite(0, 1), 1);
  ASSERT_EQ(Create("C", {}), SERVER_SUCCESS);
  p.closeTable(db);
  p.cleanup();
  p.init(0, 1);
  ASSERT_EQ(Create("C", {}), SERVER_SUCCESS);
  p.closeTable(db);
  EXPECT_EQ(user.dialogs.size(), 2u);
}

TEST_P(Overwrite, WithoutAResourceModuleTheFileIsKept) {
  WriteOld(false, "old");
  auto old = ReadFile(Data());
  EXPECT_EQ(p.setRcHandle(0), 0);
  EXPECT_EQ(Create("T", Columns(false)), SERVER_SUCCESS);
  WriteRow(false, "new");
  p.closeTable(db);
  EXPECT_TRUE(user.dialogs.empty());
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(ReadFile(Data()), old);
}

// Each server carries APPRES's template with a modal frame, shown only when
// the host hands the server its own module.
TEST_P(Overwrite, OwnDialogCopyHasAModalFrame) {
  auto template_bytes = [](HINSTANCE instance) {
    HRSRC r = FindResource(instance, MAKEINTRESOURCE(IDD_CONFIRM_OVERWRITE), RT_DIALOG);
    HGLOBAL loaded = LoadResource(instance, r);
    auto *bytes = static_cast<const BYTE *>(LockResource(loaded));
    std::vector<BYTE> out(bytes, bytes + SizeofResource(instance, r));
    UnlockResource(loaded);
    FreeResource(loaded);
    return out;
  };
  auto own = template_bytes(module), shared = template_bytes(appres);
  ASSERT_EQ(own.size(), shared.size());
  ASSERT_GT(own.size(), 4u);
  auto style = [](const std::vector<BYTE> &b) { return win16::GetU32(b.data()); };
  EXPECT_EQ(style(own), 0x80C80080u);
  EXPECT_EQ(style(shared), 0x80C80000u);
  EXPECT_TRUE(std::equal(own.begin() + 4, own.end(), shared.begin() + 4));

  WriteOld(false, "old");
  p.setRcHandle(module);
  ASSERT_EQ(Create("T", {}), SERVER_SUCCESS);
  ASSERT_EQ(user.dialogs.size(), 1u);
  EXPECT_EQ(user.dialogs[0].style & DS_MODALFRAME, static_cast<DWORD>(DS_MODALFRAME));
}

// The dialog procedure lays the dialog out around any question: the icon at
// 15, the text right of it at its measured size, the buttons in one row
// centred under both, the dialog sized to fit and centred on the screen.
TEST_P(Overwrite, DialogIsLaidOutAroundTheQuestion) {
  const DWORD units = GetDialogBaseUnits();
  const long bx = LOWORD(units), by = HIWORD(units);
  auto px = [bx](long du) { return du * bx / 4; };
  auto py = [by](long du) { return du * by / 8; };
  const long frame = GetSystemMetrics(SM_CXDLGFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
  const long advance = bx, line_height = by;  // the system font
  struct Case {
    const char *what;
    std::string question;
    long widest, lines;  // in characters and lines
  };
  const Case cases[] = {
      {"short: the button row is wider", "Hi", 2, 1},
      {"long: the text is wider", std::string(70, 'w'), 70, 1},
      {"several lines, the last one empty", "first\nthe longest line here\n", 21, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    user.dialogs.clear();
    user.answers = {Answer::No};
    EXPECT_EQ(DialogBoxParam(appres, MAKEINTRESOURCE(IDD_CONFIRM_OVERWRITE), 0, p.overwriteDlgProc,
                             reinterpret_cast<LPARAM>(c.question.c_str())),
              IDNO);
    ASSERT_EQ(user.dialogs.size(), 1u);
    const auto &seen = user.dialogs[0];
    EXPECT_EQ(seen.question, c.question);
    // An icon control takes the size of its icon.
    const long icon_w = GetSystemMetrics(SM_CXICON), icon_top = py(9), icon_bottom = icon_top + GetSystemMetrics(SM_CYICON);
    const long text_top = py(12);
    const long b = px(40), bh = py(12);
    const long x = icon_w + 30, w = c.widest * advance, h = c.lines * line_height;
    const long row = 4 * b + 21, content = std::max(row, x + w);
    const long top = std::max(text_top + h, icon_bottom) + 15, first = (content - row) / 2 + 15;
    auto edges = [](const RECT &r) { return std::vector<long>{r.left, r.top, r.right, r.bottom}; };
    EXPECT_EQ(edges(seen.controls[0]), (std::vector<long>{15, icon_top, 15 + icon_w, icon_bottom}));
    EXPECT_EQ(edges(seen.controls[1]), (std::vector<long>{x, text_top, x + w, text_top + h}));
    for (int i = 0; i < 4; ++i) {
      long left = first + i * (b + 7);
      EXPECT_EQ(edges(seen.controls[2 + i]), (std::vector<long>{left, top, left + b, top + bh})) << i;
    }
    const long outer_w = 2 * (frame + 15) + content, outer_h = 2 * frame + caption + top + bh + 15;
    const long left = (GetSystemMetrics(SM_CXSCREEN) - outer_w) / 2, upper = (GetSystemMetrics(SM_CYSCREEN) - outer_h) / 2;
    EXPECT_EQ(edges(seen.window), (std::vector<long>{left, upper, left + outer_w, upper + outer_h}));
  }
}

// Commands the dialog procedure got while the user was answering.
struct CommandSpy {
  static inline DLGPROC target = nullptr;
  static inline const RecordingUser *user = nullptr;
  static inline std::vector<WPARAM> seen;
  static BOOL CALLBACK Proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND && user->answering) seen.push_back(wp);
    return target(dlg, msg, wp, lp);
  }
};

TEST_P(Overwrite, DialogProcedureEndsWithTheButtonsAnswer) {
  const struct {
    Answer answer;
    WPARAM command;
    INT16 result;
  } cases[] = {{Answer::Yes, IDYES, IDYES},       {Answer::YesToAll, IDC_YESTOALL, IDYESTOALL},
               {Answer::No, IDNO, IDNO},          {Answer::Cancel, IDCANCEL, IDCANCEL},
               {Answer::Esc, IDCANCEL, IDCANCEL}, {Answer::Close, IDCANCEL, IDCANCEL},
               // The focus starts on Yes, the default button.
               {Answer::Enter, IDYES, IDYES}};
  CommandSpy::target = p.overwriteDlgProc;
  CommandSpy::user = &user;
  for (const auto &c : cases) {
    CommandSpy::seen.clear();
    user.answers = {c.answer};
    EXPECT_EQ(DialogBoxParam(appres, MAKEINTRESOURCE(IDD_CONFIRM_OVERWRITE), 0, CommandSpy::Proc,
                             reinterpret_cast<LPARAM>("question")),
              c.result);
    EXPECT_EQ(CommandSpy::seen, std::vector<WPARAM>{c.command});
  }
  EXPECT_EQ(p.overwriteDlgProc(0, WM_COMMAND, 1234, 0), FALSE);
  EXPECT_EQ(p.overwriteDlgProc(0, WM_PAINT, 0, 0), FALSE);
}

TEST_P(Overwrite, CentreMovesAWindowToTheMiddleOfTheScreen) {
  HWND wnd = CreateWindow("STATIC", "", WS_POPUP, 3, 4, 200, 100, 0, 0, 0, nullptr);
  ASSERT_NE(wnd, 0);
  EXPECT_NE(p.dlgCenter(wnd), 0);
  RECT r{};
  GetWindowRect(wnd, &r);
  EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{220, 190, 420, 290}));
  DestroyWindow(wnd);
  EXPECT_EQ(p.dlgCenter(wnd), 0);
  // The same export by its ordinal.
  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCE(GetParam().center_ordinal)),
            reinterpret_cast<FARPROC>(p.dlgCenter));
  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCE(GetParam().dlg_proc_ordinal)),
            reinterpret_cast<FARPROC>(p.overwriteDlgProc));
}

}  // namespace
