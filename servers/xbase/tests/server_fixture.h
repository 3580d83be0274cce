// Shared pieces of the xBase server tests: the four servers loaded by name
// with their exports bound, a scratch directory, and a scripted user that
// records message boxes and answers dialog 16370.
#pragma once
#include <gtest/gtest.h>
#include <qorva/xbaseserv.h>
#include <stdlib.h>
#include <win16/testing.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace servertest {

struct ServerCase {
  const char *module;
  const char *prefix;
  const char *name;  // for test names
  const char *memo_ext;
  uint8_t memo_version;  // header byte of a table with memo columns
  const char *index_ext;
  INT16 dlg_proc_ordinal;
  INT16 center_ordinal;
};

inline void PrintTo(const ServerCase &c, std::ostream *os) { *os << c.module; }

inline const std::vector<ServerCase> &Servers() {
  static const std::vector<ServerCase> all = {
      {"FOXSERV", "FOXPRO_", "FoxPro", ".FPT", 0xF5, ".CDX", FOXSERV_ORDINAL_OVERWRITDLGWNDPROC,
       FOXSERV_ORDINAL_QORVADLGCENTER},
      {"DB4SERV", "DBASE4_", "DBase4", ".DBT", 0x8B, ".MDX", DB4SERV_ORDINAL_OVERWRITDLGWNDPROC,
       DB4SERV_ORDINAL_QORVADLGCENTER},
      {"CLIPSERV", "CLIPPER_", "Clipper", ".DBT", 0x83, ".NTX", CLIPSERV_ORDINAL_OVERWRITDLGWNDPROC,
       CLIPSERV_ORDINAL_QORVADLGCENTER},
      {"DB3SERV", "DBASE3_", "DBase3", ".DBT", 0x83, ".NDX", DB3SERV_ORDINAL_OVERWRITDLGWNDPROC,
       DB3SERV_ORDINAL_QORVADLGCENTER},
  };
  return all;
}

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/xbaseserv-test-XXXXXX";
    char *p = mkdtemp(tmpl);
    path_ = p != nullptr ? p : "/tmp";
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;
  // The directory as a database string: ending with '/'.
  std::string Prefix() const { return path_ + "/"; }
  std::string File(const std::string &name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::vector<uint8_t> ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline bool WriteFile(const std::string &path, const std::vector<uint8_t> &bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

struct Box {
  std::string text;
  std::string caption;  // "(none)" for a box without caption
  UINT style;
  bool operator==(const Box &) const = default;
};
inline void PrintTo(const Box &b, std::ostream *os) { *os << '"' << b.text << "\" [" << b.caption << "] " << b.style; }

// What the user does in dialog 16370.
enum class Answer { Yes, YesToAll, No, Cancel, Esc, Enter, Close, Leave };

// Records every message box and answers it with its default button; answers
// each dialog with the next queued answer (Yes when none is left) and records
// the question it showed and the dialog's geometry.
class RecordingUser {
 public:
  struct Seen {
    std::string question;
    DWORD style;
    RECT window;  // screen coordinates
    std::vector<RECT> controls;  // icon, text, Yes, Yes To All, No, Cancel; client coordinates
  };

  RecordingUser() {
    Win16User u{};
    u.message_box = [](void *ctx, HWND, LPCSTR text, LPCSTR caption, UINT style) -> INT16 {
      static_cast<RecordingUser *>(ctx)->boxes.push_back({text ? text : "", caption ? caption : "(none)", style});
      return Win16DefaultButton(style);
    };
    u.dialog = [](void *ctx, HWND dlg) { static_cast<RecordingUser *>(ctx)->OnDialog(dlg); };
    u.fatal_exit = [](void *ctx, LPCSTR text) { static_cast<RecordingUser *>(ctx)->fatal.push_back(text); };
    u.ctx = this;
    previous_ = Win16SetUser(&u);
  }
  ~RecordingUser() { Win16SetUser(&previous_); }
  RecordingUser(const RecordingUser &) = delete;
  RecordingUser &operator=(const RecordingUser &) = delete;

  std::vector<Box> boxes;
  std::vector<Seen> dialogs;
  std::vector<std::string> fatal;
  std::deque<Answer> answers;
  bool answering = false;  // inside a dialog, between its WM_INITDIALOG and the user's answer

 private:
  void OnDialog(HWND dlg) {
    Seen seen{};
    char text[8192] = "";
    GetDlgItemText(dlg, IDC_OVERWRITE_TEXT, text, sizeof text);
    seen.question = text;
    seen.style = static_cast<DWORD>(GetWindowLong(dlg, GWL_STYLE));
    GetWindowRect(dlg, &seen.window);
    for (INT16 id : {IDC_OVERWRITE_ICON, IDC_OVERWRITE_TEXT, IDYES, IDC_YESTOALL, IDNO, IDCANCEL}) {
      RECT r{};
      HWND c = GetDlgItem(dlg, id);
      GetWindowRect(c, &r);
      POINT a{r.left, r.top}, b{r.right, r.bottom};
      ScreenToClient(dlg, &a);
      ScreenToClient(dlg, &b);
      seen.controls.push_back({a.x, a.y, b.x, b.y});
    }
    dialogs.push_back(seen);
    Answer a = Answer::Yes;
    if (!answers.empty()) {
      a = answers.front();
      answers.pop_front();
    }
    answering = true;
    switch (a) {
      case Answer::Yes: Win16ClickButton(dlg, IDYES); break;
      case Answer::YesToAll: Win16ClickButton(dlg, IDC_YESTOALL); break;
      case Answer::No: Win16ClickButton(dlg, IDNO); break;
      case Answer::Cancel: Win16ClickButton(dlg, IDCANCEL); break;
      case Answer::Esc: Win16InjectKey(WM_KEYDOWN, VK_ESCAPE, 1, HC_ACTION); break;
      case Answer::Enter: Win16InjectKey(WM_KEYDOWN, VK_RETURN, 1, HC_ACTION); break;
      case Answer::Close: SendMessage(dlg, WM_SYSCOMMAND, SC_CLOSE, 0); break;
      case Answer::Leave: break;
    }
    answering = false;
  }
  Win16User previous_;
};

inline SERVER_COLUMN_DESC Column(WORD kind, WORD width, WORD decimals, const char *name) {
  SERVER_COLUMN_DESC c{};
  c.kind = kind;
  c.width = width;
  c.decimals = decimals;
  std::strncpy(c.name, name, sizeof c.name - 1);
  return c;
}

// One server loaded by name, initialised, given APPRES as its Resource module
// instance and a database block on a scratch directory.
class Server : public ::testing::TestWithParam<ServerCase> {
 protected:
  void SetUp() override {
    module = LoadLibrary(GetParam().module);
    ASSERT_GE(module, 32) << GetParam().module;
    ASSERT_TRUE(XbaseServBind(module, GetParam().prefix, &p));
    appres = LoadLibrary("APPRES");
    ASSERT_GE(appres, 32);
    ASSERT_EQ(p.init(0, 0), SERVER_SUCCESS);
    p.setRcHandle(appres);
    ASSERT_EQ(p.openDatabase(&db, dir.Prefix().c_str(), nullptr, nullptr, nullptr), SERVER_SUCCESS);
  }
  void TearDown() override {
    if (db != 0) p.closeDatabase(db);
    if (module >= 32) {
      p.cleanup();
      FreeLibrary(module);
    }
    if (appres >= 32) FreeLibrary(appres);
  }

  INT16 Create(const char *table, const std::vector<SERVER_COLUMN_DESC> &cols) {
    return p.createTable(db, table, cols.data(), static_cast<LONG>(cols.size()));
  }
  // A text column read back, or "<fail>".
  std::string Str(LONG column) {
    std::vector<char> buf(70000);
    if (p.getStrColumn(db, column, buf.data(), 0) != SERVER_SUCCESS) return "<fail>";
    return buf.data();
  }
  std::string Path(const std::string &file) const { return dir.File(file); }

  TempDir dir;
  RecordingUser user;
  HINSTANCE module = 0, appres = 0;
  XBASESERV_PROCS p{};
  HGLOBAL db = 0;
};

}  // namespace servertest
