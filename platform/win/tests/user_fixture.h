// Helpers of the window, dialog and hook tests: a scripted user, a message
// log, static modules with resource tables, and a writer of 16-bit dialog
// templates that follows the published layout field by field.
#pragma once
#include <win16.h>
#include <win16/bytes.h>
#include <win16/module.h>
#include <win16/testing.h>

#include <functional>
#include <string>
#include <vector>

namespace user_test {

// Installs a user whose dialog step runs the given function.
class ScriptedUser {
 public:
  explicit ScriptedUser(std::function<void(HWND)> on_dialog) : on_dialog_(std::move(on_dialog)) {
    Win16User u{};
    u.dialog = [](void *ctx, HWND dlg) {
      auto *self = static_cast<ScriptedUser *>(ctx);
      ++self->dialogs;
      if (self->on_dialog_) self->on_dialog_(dlg);
    };
    u.ctx = this;
    previous_ = Win16SetUser(&u);
  }
  ~ScriptedUser() { Win16SetUser(&previous_); }
  ScriptedUser(const ScriptedUser &) = delete;
  ScriptedUser &operator=(const ScriptedUser &) = delete;
  int dialogs = 0;

 private:
  std::function<void(HWND)> on_dialog_;
  Win16User previous_;
};

struct Logged {
  HWND wnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};

inline std::vector<Logged> &Log() {
  static std::vector<Logged> log;
  return log;
}

// Messages of one kind from the log, as the windows that got them.
inline std::vector<HWND> WindowsThatGot(UINT msg) {
  std::vector<HWND> out;
  for (const Logged &l : Log())
    if (l.msg == msg) out.push_back(l.wnd);
  return out;
}

inline LRESULT CALLBACK LoggingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  Log().push_back({w, m, wp, lp});
  return DefWindowProc(w, m, wp, lp);
}

// Registers the logging class "Logged" for every instance, once.
inline void RegisterLoggingClass() {
  WNDCLASS wc{};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = LoggingProc;
  wc.lpszClassName = "Logged";
  wc.cbWndExtra = 8;
  RegisterClass(&wc);
}

// A module linked into the test program, with its own resource table.
class StaticModule {
 public:
  StaticModule(const char *name, const QorvaResource *resources = nullptr, DWORD count = 0) {
    info_.magic = QORVA_MODULE_MAGIC;
    info_.abi = QORVA_MODULE_ABI;
    info_.module_name = name;
    info_.resources = resources;
    info_.resource_count = count;
    instance = Win16RegisterStaticModule(&info_);
  }
  HINSTANCE instance = 0;

 private:
  QorvaModuleInfo info_{};
};

// The 16-bit dialog template: header (style DWORD, item count BYTE, x y cx
// cy WORDs, menu, class and caption strings, point size and face name with
// DS_SETFONT), then per item x y cx cy id WORDs, style DWORD, class (0x80 to
// 0x85 or a string), text (a string, or 0xFF and a WORD id), and the count
// BYTE of the creation data that follows.
class DialogBytes {
 public:
  DialogBytes(DWORD style, INT16 x, INT16 y, INT16 cx, INT16 cy, const char *caption, const char *cls = "",
              WORD points = 0, const char *face = nullptr) {
    Dword(style);
    bytes.push_back(0);
    Word(x), Word(y), Word(cx), Word(cy);
    bytes.push_back(0);  // no menu
    Str(cls);
    Str(caption);
    if (style & DS_SETFONT) {
      Word(points);
      Str(face);
    }
  }
  DialogBytes &Item(INT16 x, INT16 y, INT16 cx, INT16 cy, WORD id, DWORD style, BYTE cls, const char *text) {
    Head(x, y, cx, cy, id, style);
    bytes.push_back(cls);
    Str(text);
    bytes.push_back(0);
    return *this;
  }
  DialogBytes &NamedItem(INT16 x, INT16 y, INT16 cx, INT16 cy, WORD id, DWORD style, const char *cls,
                         const char *text) {
    Head(x, y, cx, cy, id, style);
    Str(cls);
    Str(text);
    bytes.push_back(0);
    return *this;
  }
  DialogBytes &IconItem(INT16 x, INT16 y, INT16 cx, INT16 cy, WORD id, DWORD style, WORD icon) {
    Head(x, y, cx, cy, id, style);
    bytes.push_back(0x82);
    bytes.push_back(0xFF);
    Word(icon);
    bytes.push_back(0);
    return *this;
  }
  // Names menu id in place of no menu (0xFF and the WORD id).
  DialogBytes &WithMenu(WORD id) {
    std::vector<BYTE> field;
    win16::ByteWriter(field).U8(0xFF);
    win16::ByteWriter(field).U16(id);
    bytes.erase(bytes.begin() + 13);
    bytes.insert(bytes.begin() + 13, field.begin(), field.end());
    return *this;
  }
  // A global block holding the template, for DialogBoxIndirect.
  HGLOBAL Global() const {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), static_cast<BYTE *>(GlobalLock(h)));
    GlobalUnlock(h);
    return h;
  }
  std::vector<BYTE> bytes;

 private:
  void Head(INT16 x, INT16 y, INT16 cx, INT16 cy, WORD id, DWORD style) {
    ++bytes[4];
    Word(x), Word(y), Word(cx), Word(cy), Word(id);
    Dword(style);
  }
  void Word(WORD w) { win16::ByteWriter(bytes).U16(w); }
  void Dword(DWORD d) { win16::ByteWriter(bytes).U32(d); }
  void Str(const char *s) { win16::ByteWriter(bytes).CString(s ? s : ""); }
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

inline std::vector<int> Edges(const RECT &r) { return {r.left, r.top, r.right, r.bottom}; }
inline std::vector<int> Xy(const POINT &p) { return {p.x, p.y}; }

}  // namespace user_test
