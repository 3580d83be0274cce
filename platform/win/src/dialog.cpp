// Dialogs: the 16-bit dialog template, dialog creation under the creating
// instance, modal runs handed to the installed user, the default dialog
// procedure, keyboard handling and the dialog item helpers.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "window_internal.h"

namespace win16 {
namespace {

struct ItemTemplate {
  INT16 x = 0, y = 0, cx = 0, cy = 0;
  WORD id = 0;
  DWORD style = 0;
  std::string cls;
  std::string text;
  bool text_is_id = false;
  WORD text_id = 0;
  std::vector<BYTE> extra;
};

struct DialogTemplate {
  DWORD style = 0;
  INT16 x = 0, y = 0, cx = 0, cy = 0;
  std::string menu;
  WORD menu_id = 0;
  std::string cls;
  std::string caption;
  WORD point_size = 0;
  std::string face;
  std::vector<ItemTemplate> items;
};

// Reads little-endian fields within the bytes it is given; any read past
// the end marks the whole template bad.
class Reader {
 public:
  Reader(const BYTE *p, size_t n) : p_(p), n_(n) {}
  bool ok() const { return ok_; }
  BYTE Peek() { return Need(1) ? p_[pos_] : 0; }
  BYTE Byte() { return Need(1) ? p_[pos_++] : 0; }
  WORD Word() {
    if (!Need(2)) return 0;
    WORD w = static_cast<WORD>(p_[pos_] | (p_[pos_ + 1] << 8));
    pos_ += 2;
    return w;
  }
  DWORD Dword() {
    DWORD lo = Word();
    return lo | (static_cast<DWORD>(Word()) << 16);
  }
  std::string Str() {
    if (!ok_) return {};
    const void *end = std::memchr(p_ + pos_, 0, n_ - pos_);
    if (!end) {
      ok_ = false;
      return {};
    }
    size_t len = static_cast<size_t>(static_cast<const BYTE *>(end) - (p_ + pos_));
    std::string s(reinterpret_cast<const char *>(p_ + pos_), len);
    pos_ += len + 1;
    return s;
  }
  std::vector<BYTE> Bytes(size_t count) {
    if (!Need(count)) return {};
    std::vector<BYTE> v(p_ + pos_, p_ + pos_ + count);
    pos_ += count;
    return v;
  }

 private:
  bool Need(size_t k) {
    if (ok_ && n_ - pos_ >= k) return true;
    ok_ = false;
    return false;
  }
  const BYTE *p_;
  size_t n_;
  size_t pos_ = 0;
  bool ok_ = true;
};

const char *PredefinedClass(BYTE code) {
  static const char *const names[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
  return code >= 0x80 && code <= 0x85 ? names[code - 0x80] : nullptr;
}

bool Parse(const BYTE *bytes, size_t size, DialogTemplate &t) {
  if (!bytes) return false;
  Reader r(bytes, size);
  t.style = r.Dword();
  BYTE count = r.Byte();
  t.x = static_cast<INT16>(r.Word());
  t.y = static_cast<INT16>(r.Word());
  t.cx = static_cast<INT16>(r.Word());
  t.cy = static_cast<INT16>(r.Word());
  if (r.Peek() == 0xFF) {
    r.Byte();
    t.menu_id = r.Word();
  } else {
    t.menu = r.Str();
  }
  t.cls = r.Str();
  t.caption = r.Str();
  if (t.style & DS_SETFONT) {
    t.point_size = r.Word();
    t.face = r.Str();
  }
  for (BYTE i = 0; i < count && r.ok(); ++i) {
    ItemTemplate it;
    it.x = static_cast<INT16>(r.Word());
    it.y = static_cast<INT16>(r.Word());
    it.cx = static_cast<INT16>(r.Word());
    it.cy = static_cast<INT16>(r.Word());
    it.id = r.Word();
    it.style = r.Dword();
    if (r.Peek() & 0x80) {
      const char *name = PredefinedClass(r.Byte());
      if (!name) return false;
      it.cls = name;
    } else {
      it.cls = r.Str();
    }
    if (r.Peek() == 0xFF) {
      r.Byte();
      it.text_is_id = true;
      it.text_id = r.Word();
    } else {
      it.text = r.Str();
    }
    it.extra = r.Bytes(r.Byte());
    t.items.push_back(std::move(it));
  }
  return r.ok();
}

std::vector<HWND> &Modal() {
  static std::vector<HWND> v;
  return v;
}

// Dialog units to pixels: x * advance / 4, y * height / 8 of the base units.
RECT ToPixels(long left, long top, long right, long bottom) {
  DWORD units = GetDialogBaseUnits();
  long ax = LOWORD(units), ay = HIWORD(units);
  return {Clamp16(left * ax / 4), Clamp16(top * ay / 8), Clamp16(right * ax / 4), Clamp16(bottom * ay / 8)};
}

void SelectAllIfEdit(HWND ctl) {
  if (SendMessage(ctl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(ctl, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

void FocusControl(HWND ctl) {
  SetFocus(ctl);
  if (GetFocus() == ctl) SelectAllIfEdit(ctl);
}

// The direct child of the dialog that holds w.
HWND ControlOf(HWND dlg, HWND w) {
  Window *d = Win(dlg), *c = Win(w);
  while (c && c->parent && c->parent != d) c = c->parent;
  return (c && c->parent == d) ? c->handle : 0;
}

void Command(HWND dlg, INT16 id) {
  HWND ctl = GetDlgItem(dlg, id);
  if (ctl && !IsWindowEnabled(ctl)) return;
  SendMessage(dlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(ctl, BN_CLICKED));
}

LRESULT DefaultId(HWND dlg, DialogState &st) {
  if (st.default_id) return MAKELONG(st.default_id, DC_HASDEFID);
  Window *d = Win(dlg);
  for (Window *c : d->children)
    if (IsClass(c, "Button") && (c->style & 0x0F) == BS_DEFPUSHBUTTON) return MAKELONG(c->id, DC_HASDEFID);
  return 0;
}

void InitDialog(HWND dlg, LPARAM init) {
  HWND first = GetNextDlgTabItem(dlg, 0, FALSE);
  if (SendMessage(dlg, WM_INITDIALOG, first, init) && IsWindow(dlg)) {
    first = GetNextDlgTabItem(dlg, 0, FALSE);
    if (first) FocusControl(first);
  }
}

}  // namespace

const std::vector<HWND> &ModalDialogs() { return Modal(); }

DialogState *DialogOf(HWND h) {
  Window *w = Win(h);
  return w ? w->dialog.get() : nullptr;
}

HWND CreateDialogFromBytes(HINSTANCE instance, const BYTE *bytes, size_t size, HWND owner, DLGPROC proc,
                           LPARAM init, std::shared_ptr<DialogState> *state_out, bool *visible) {
  DialogTemplate t;
  if (!Parse(bytes, size, t)) return 0;
  if (owner && !IsWindow(owner)) return 0;
  HMENU menu = 0;
  if (!t.menu.empty() || t.menu_id) {
    menu = LoadMenu(instance, t.menu_id ? MAKEINTRESOURCE(t.menu_id) : t.menu.c_str());
    if (!menu) return 0;
  }
  auto st = std::make_shared<DialogState>();
  DWORD ex = (t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
  RECT client = ToPixels(t.x, t.y, t.x + t.cx, t.y + t.cy);
  RECT r{0, 0, Clamp16(client.right - client.left), Clamp16(client.bottom - client.top)};
  AdjustWindowRectEx(&r, t.style, menu != 0, ex);
  POINT at{client.left, client.top};
  if (owner && !(t.style & WS_CHILD) && !(t.style & DS_ABSALIGN)) ClientToScreen(owner, &at);
  OffsetRect(&r, at.x, at.y);
  HWND dlg = CreateWindowInternal(ex, t.cls.empty() ? "#32770" : t.cls.c_str(), t.caption.c_str(),
                                  t.style & ~WS_VISIBLE, r.left, r.top, Clamp16(r.right - r.left),
                                  Clamp16(r.bottom - r.top), owner, (t.style & WS_CHILD) ? 0 : menu, instance,
                                  reinterpret_cast<LPVOID>(init), st);
  if (!dlg) {
    if (menu) DestroyMenu(menu);
    return 0;
  }
  st->proc = proc;  // the dialog procedure sees no creation messages
  if (t.style & DS_SETFONT) {
    LOGFONT lf{};
    lf.lfHeight = Clamp16(-((t.point_size * 96 + 36) / 72));
    std::strncpy(lf.lfFaceName, t.face.c_str(), LF_FACESIZE - 1);
    st->font = CreateFontIndirect(&lf);
    st->owns_font = st->font != 0;
    Win(dlg)->font = st->font;  // WM_GETFONT answers it whatever the procedure does
    SendMessage(dlg, WM_SETFONT, st->font, FALSE);
  }
  for (const ItemTemplate &it : t.items) {
    RECT c = ToPixels(it.x, it.y, it.x + it.cx, it.y + it.cy);
    LPCSTR text = it.text_is_id ? MAKEINTRESOURCE(it.text_id) : it.text.c_str();
    HWND ctl = CreateWindowInternal(0, it.cls.c_str(), text, it.style | WS_CHILD, c.left, c.top,
                                    Clamp16(c.right - c.left), Clamp16(c.bottom - c.top), dlg, it.id, instance,
                                    it.extra.empty() ? nullptr : const_cast<BYTE *>(it.extra.data()), nullptr);
    if (!ctl || !IsWindow(dlg)) {
      DestroyWindow(dlg);
      return 0;
    }
    if (st->font) SendMessage(ctl, WM_SETFONT, st->font, FALSE);
  }
  if (!IsWindow(dlg)) return 0;
  if (state_out) *state_out = st;
  if (visible) *visible = t.style & WS_VISIBLE;
  return dlg;
}

INT16 RunModalDialog(HINSTANCE instance, const BYTE *bytes, size_t size, HWND owner, DLGPROC proc, LPARAM init,
                     LPARAM context) {
  if (owner && !IsWindow(owner)) return -1;
  HWND top = owner ? TopLevelOf(Win(owner))->handle : 0;
  std::shared_ptr<DialogState> st;
  HWND dlg = CreateDialogFromBytes(instance, bytes, size, top, proc, init, &st, nullptr);
  if (!dlg) return -1;
  st->context = context;
  Modal().push_back(dlg);
  InitDialog(dlg, init);
  bool disabled = top && IsWindowEnabled(top);
  if (disabled) EnableWindow(top, FALSE);
  if (IsWindow(dlg) && !st->ended) ShowWindow(dlg, SW_SHOW);
  if (IsWindow(dlg) && !st->ended) {
    Win16User user = User();
    CallScope scope;
    user.dialog(user.ctx, dlg);
  }
  // A dialog the user left running ends as Esc would end it, or by force.
  if (IsWindow(dlg) && !st->ended) Command(dlg, IDCANCEL);
  if (!st->ended) {
    st->ended = true;
    st->result = IDCANCEL;
  }
  if (disabled && IsWindow(top)) EnableWindow(top, TRUE);
  if (IsWindow(dlg)) DestroyWindow(dlg);
  Modal().erase(std::remove(Modal().begin(), Modal().end(), dlg), Modal().end());
  if (IsWindow(top)) SetActiveWindow(top);
  return st->result;
}

NamedTemplate::NamedTemplate(HINSTANCE instance, LPCSTR name) {
  HRSRC r = name ? FindResource(instance, name, RT_DIALOG) : 0;
  if (!r) return;
  found_ = true;
  loaded_ = LoadResource(instance, r);
  if (!loaded_) return;
  bytes_ = static_cast<const BYTE *>(LockResource(loaded_));
  size_ = SizeofResource(instance, r);
}

NamedTemplate::~NamedTemplate() {
  if (!loaded_) return;
  if (bytes_) UnlockResource(loaded_);
  FreeResource(loaded_);
}

// ---- TemplateWriter ----

TemplateWriter::TemplateWriter(DWORD style, INT16 x, INT16 y, INT16 cx, INT16 cy, const char *caption) {
  Dword(style);
  bytes_.push_back(0);  // item count, counted by Item()
  Word(x), Word(y), Word(cx), Word(cy);
  bytes_.push_back(0);  // no menu
  bytes_.push_back(0);  // the standard dialog class
  Str(caption);
}

void TemplateWriter::Item(INT16 x, INT16 y, INT16 cx, INT16 cy, WORD id, DWORD style, BYTE cls, const char *text,
                          const char *class_name) {
  ++bytes_[4];
  Word(x), Word(y), Word(cx), Word(cy), Word(id);
  Dword(style);
  if (cls) bytes_.push_back(cls);
  else Str(class_name);
  Str(text);
  bytes_.push_back(0);  // no creation data
}

void TemplateWriter::Word(WORD w) {
  bytes_.push_back(static_cast<BYTE>(w));
  bytes_.push_back(static_cast<BYTE>(w >> 8));
}

void TemplateWriter::Dword(DWORD d) {
  Word(static_cast<WORD>(d));
  Word(static_cast<WORD>(d >> 16));
}

void TemplateWriter::Str(const char *s) {
  for (; s && *s; ++s) bytes_.push_back(static_cast<BYTE>(*s));
  bytes_.push_back(0);
}

}  // namespace win16

using namespace win16;

namespace {

// Callers hand CreateDialogIndirect the template bytes alone; when they lie
// in a global block the block bounds them, else they are taken as valid.
size_t BoundOf(LPCVOID bytes) {
  constexpr size_t kUnbounded = 0xFFFF;
  HGLOBAL h = static_cast<HGLOBAL>(GlobalHandle(bytes));
  if (!h) return kUnbounded;
  const BYTE *base = static_cast<const BYTE *>(GlobalLock(h));
  GlobalUnlock(h);
  return GlobalSize(h) - static_cast<size_t>(static_cast<const BYTE *>(bytes) - base);
}

HWND Modeless(HINSTANCE instance, const BYTE *bytes, size_t size, HWND parent, DLGPROC proc, LPARAM init) {
  bool visible = false;
  HWND dlg = CreateDialogFromBytes(instance, bytes, size, parent, proc, init, nullptr, &visible);
  if (!dlg) return 0;
  InitDialog(dlg, init);
  if (visible && IsWindow(dlg)) ShowWindow(dlg, SW_SHOW);
  return IsWindow(dlg) ? dlg : 0;
}

}  // namespace

extern "C" {

INT16 WINAPI DialogBox(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc) {
  return DialogBoxParam(instance, template_name, parent, proc, 0);
}

INT16 WINAPI DialogBoxParam(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc, LPARAM init) {
  NamedTemplate t(instance, template_name);
  if (!t.bytes()) return -1;
  return RunModalDialog(instance, t.bytes(), t.size(), parent, proc, init, 0);
}

INT16 WINAPI DialogBoxIndirect(HINSTANCE instance, HGLOBAL dialog_template, HWND parent, DLGPROC proc) {
  return DialogBoxIndirectParam(instance, dialog_template, parent, proc, 0);
}

INT16 WINAPI DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL dialog_template, HWND parent, DLGPROC proc,
                                    LPARAM init) {
  auto *bytes = static_cast<const BYTE *>(GlobalLock(dialog_template));
  if (!bytes) return -1;
  INT16 r = RunModalDialog(instance, bytes, GlobalSize(dialog_template), parent, proc, init, 0);
  GlobalUnlock(dialog_template);
  return r;
}

HWND WINAPI CreateDialog(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc) {
  return CreateDialogParam(instance, template_name, parent, proc, 0);
}

HWND WINAPI CreateDialogParam(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc, LPARAM init) {
  NamedTemplate t(instance, template_name);
  if (!t.bytes()) return 0;
  return Modeless(instance, t.bytes(), t.size(), parent, proc, init);
}

HWND WINAPI CreateDialogIndirect(HINSTANCE instance, LPCVOID dialog_template, HWND parent, DLGPROC proc) {
  return CreateDialogIndirectParam(instance, dialog_template, parent, proc, 0);
}

HWND WINAPI CreateDialogIndirectParam(HINSTANCE instance, LPCVOID dialog_template, HWND parent, DLGPROC proc,
                                      LPARAM init) {
  if (!dialog_template) return 0;
  return Modeless(instance, static_cast<const BYTE *>(dialog_template), BoundOf(dialog_template), parent, proc, init);
}

void WINAPI EndDialog(HWND dlg, INT16 result) {
  DialogState *st = DialogOf(dlg);
  if (!st) return;
  st->ended = true;
  st->result = result;
}

LRESULT WINAPI DefDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  Window *w = Win(dlg);
  if (!w) return 0;
  std::shared_ptr<DialogState> st = w->dialog;
  if (!st) return DefWindowProc(dlg, msg, wp, lp);
  if (st->proc) {
    BOOL handled;
    {
      CallScope scope;
      handled = st->proc(dlg, msg, wp, lp);
    }
    if (msg == WM_INITDIALOG) return handled;
    if (handled) return GetWindowLong(dlg, DWL_MSGRESULT);
    if (!IsWindow(dlg)) return 0;
  }
  switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_CLOSE: Command(dlg, IDCANCEL); return 0;
    case DM_GETDEFID: return DefaultId(dlg, *st);
    case DM_SETDEFID: {
      LRESULT old = DefaultId(dlg, *st);
      HWND before = HIWORD(old) == DC_HASDEFID ? GetDlgItem(dlg, static_cast<INT16>(LOWORD(old))) : 0;
      HWND after = GetDlgItem(dlg, static_cast<INT16>(wp));
      st->default_id = wp;
      if (before && before != after && (SendMessage(before, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
        SendMessage(before, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      if (after && (SendMessage(after, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
        SendMessage(after, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      return TRUE;
    }
    case WM_SETFOCUS:
      if (HWND first = GetNextDlgTabItem(dlg, 0, FALSE)) FocusControl(first);
      return 0;
    default: return DefWindowProc(dlg, msg, wp, lp);
  }
}

HWND WINAPI GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous) {
  Window *d = Win(dlg);
  if (!d || d->children.empty()) return 0;
  std::vector<HWND> kids;
  for (Window *c : d->children) kids.push_back(c->handle);
  auto stop = [](HWND h) {
    Window *c = Win(h);
    return c && (c->style & WS_TABSTOP) && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED);
  };
  size_t n = kids.size();
  HWND from = ctl ? ControlOf(dlg, ctl) : 0;
  size_t at = from ? static_cast<size_t>(std::find(kids.begin(), kids.end(), from) - kids.begin()) : n;
  for (size_t k = 1; k <= n; ++k) {
    size_t i = at == n ? (previous ? n - k : k - 1) : (previous ? (at + n - k) % n : (at + k) % n);
    if (stop(kids[i])) return kids[i];
  }
  return 0;
}

BOOL WINAPI IsDialogMessage(HWND dlg, LPMSG msg) {
  Window *d = Win(dlg);
  if (!d || !msg || !IsDescendant(d, Win(msg->hwnd))) return FALSE;
  UINT m = msg->message;
  WPARAM key = msg->wParam;
  if (m == WM_KEYDOWN && (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE)) {
    LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(msg));
    if (code & DLGC_WANTALLKEYS) {
      DispatchMessage(msg);
    } else if (key == VK_TAB) {
      if (code & DLGC_WANTTAB) DispatchMessage(msg);
      else if (HWND next = GetNextDlgTabItem(dlg, msg->hwnd, GetKeyState(VK_SHIFT) < 0)) FocusControl(next);
    } else if (key == VK_ESCAPE) {
      Command(dlg, IDCANCEL);
    } else {
      HWND ctl = ControlOf(dlg, msg->hwnd);
      LRESULT def = SendMessage(dlg, DM_GETDEFID, 0, 0);
      INT16 id = HIWORD(def) == DC_HASDEFID ? static_cast<INT16>(LOWORD(def)) : IDOK;
      if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) id = GetDlgCtrlID(ctl);
      Command(dlg, id);
    }
    return TRUE;
  }
  if (m == WM_CHAR && (key == '\t' || key == '\r' || key == 0x1B)) {
    LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(msg));
    if ((code & DLGC_WANTALLKEYS) || (key == '\t' && (code & DLGC_WANTTAB))) DispatchMessage(msg);
    return TRUE;
  }
  DispatchMessage(msg);
  return TRUE;
}

HWND WINAPI GetDlgItem(HWND dlg, INT16 id) {
  Window *d = Win(dlg);
  if (!d) return 0;
  for (Window *c : d->children)
    if (c->id == static_cast<WORD>(id)) return c->handle;
  return 0;
}

INT16 WINAPI GetDlgCtrlID(HWND wnd) {
  Window *w = Win(wnd);
  return (w && (w->style & WS_CHILD)) ? static_cast<INT16>(w->id) : 0;
}

LRESULT WINAPI SendDlgItemMessage(HWND dlg, INT16 id, UINT msg, WPARAM wp, LPARAM lp) {
  HWND ctl = GetDlgItem(dlg, id);
  return ctl ? SendMessage(ctl, msg, wp, lp) : 0;
}

void WINAPI SetDlgItemText(HWND dlg, INT16 id, LPCSTR text) { SetWindowText(GetDlgItem(dlg, id), text); }

INT16 WINAPI GetDlgItemText(HWND dlg, INT16 id, LPSTR buffer, INT16 size) {
  if (buffer && size > 0) buffer[0] = 0;
  return GetWindowText(GetDlgItem(dlg, id), buffer, size);
}

void WINAPI SetDlgItemInt(HWND dlg, INT16 id, UINT value, BOOL is_signed) {
  char text[8];
  std::snprintf(text, sizeof text, is_signed ? "%d" : "%u",
                is_signed ? static_cast<int>(static_cast<INT16>(value)) : static_cast<int>(value));
  SetDlgItemText(dlg, id, text);
}

// Leading spaces, a minus sign when signed, then decimal digits to the end.
UINT WINAPI GetDlgItemInt(HWND dlg, INT16 id, BOOL *translated, BOOL is_signed) {
  if (translated) *translated = FALSE;
  HWND ctl = GetDlgItem(dlg, id);
  if (!ctl) return 0;
  std::string text(static_cast<size_t>(std::max<INT16>(GetWindowTextLength(ctl), 0)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowText(ctl, text.data(), static_cast<INT16>(text.size()))));
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  bool negative = is_signed && text[i] == '-';
  if (negative) ++i;
  if (i >= text.size()) return 0;
  long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    v = v * 10 + (text[i] - '0');
    if (v > 65535) return 0;
  }
  if (negative) v = -v;
  if (is_signed && (v < -32768 || v > 32767)) return 0;
  if (translated) *translated = TRUE;
  return static_cast<UINT>(v);
}

void WINAPI CheckDlgButton(HWND dlg, INT16 id, UINT check) { SendDlgItemMessage(dlg, id, BM_SETCHECK, check, 0); }

UINT WINAPI IsDlgButtonChecked(HWND dlg, INT16 id) {
  return static_cast<UINT>(SendDlgItemMessage(dlg, id, BM_GETCHECK, 0, 0));
}

void WINAPI MapDialogRect(HWND dlg, LPRECT rect) {
  if (!IsWindow(dlg) || !rect) return;
  *rect = ToPixels(rect->left, rect->top, rect->right, rect->bottom);
}

void WINAPI SetDialogBkColor(COLORREF, COLORREF) {}

}  // extern "C"
