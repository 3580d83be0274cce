// Dialogs: the 16-bit dialog template, dialog creation under the creating
// instance, modal runs handed to the installed user, the default dialog
// procedure, keyboard handling and the dialog item helpers.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "state.h"

namespace win16 {
namespace {

// The class codes are consecutive and names follows their order, so the offset from the button
// code is the array index. A new class needs its place in both.
const char *PredefinedClass(BYTE code) {
  static const char *const names[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
  return code >= res::kButtonClass && code <= res::kComboBoxClass ? names[code - res::kButtonClass] : nullptr;
}

// Reads a template of size bytes; its items must name known classes.
bool Parse(const BYTE *bytes, size_t size, res::DialogTemplate &t) {
  if (!bytes || !res::Decode(bytes, size, t)) return false;
  // A class code of 0 means the item names its class by string. Checking the others here
  // guarantees that the lookup during creation does not yield null.
  for (const res::DialogItem &item : t.items)
    if (item.class_code && !PredefinedClass(item.class_code)) return false;
  return true;
}

// The result is either an ordinal packed into a pointer, which must not be read through, or a
// pointer into text, valid only as long as text lives unchanged.
LPCSTR TextOf(const res::NameOrOrdinal &text) {
  return text.is_ordinal ? MAKEINTRESOURCE(text.ordinal) : text.name.c_str();
}

// The running modal dialogs in the order they started, so the innermost one is last.
std::vector<HWND> &Modal() { return State().modal_dialogs; }

// Dialog units to pixels: x * advance / 4, y * height / 8 of the base units.
RECT ToPixels(long left, long top, long right, long bottom) {
  DWORD units = GetDialogBaseUnits();
  long ax = LOWORD(units), ay = HIWORD(units);
  // Multiplying before dividing keeps the precision: with an advance of 7, 5 units give 35 / 4 =
  // 8, where dividing first would give 5. The arithmetic is done in long and only the results are
  // clamped to 16 bits.
  return {Clamp16(left * ax / 4), Clamp16(top * ay / 8), Clamp16(right * ax / 4), Clamp16(bottom * ay / 8)};
}

// Goes by what the control answers and not by its class, so any control that reports an edit-style
// selection is covered.
void SelectAllIfEdit(HWND ctl) {
  if (SendMessage(ctl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(ctl, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

void FocusControl(HWND ctl) {
  SetFocus(ctl);
  // A focus change can run handlers that move the focus elsewhere, so the text is selected only if
  // the control really got it.
  if (GetFocus() == ctl) SelectAllIfEdit(ctl);
}

// The direct child of the dialog that holds w.
HWND ControlOf(HWND dlg, HWND w) {
  Window *d = Win(dlg), *c = Win(w);
  while (c && c->parent && c->parent != d) c = c->parent;
  return (c && c->parent == d) ? c->handle : 0;
}

// A disabled control blocks its command, whether it came from Enter, Esc or closing. An id without
// a control is still sent, with a control handle of 0, so Esc works in a dialog that has no Cancel
// button.
void Command(HWND dlg, INT16 id) {
  HWND ctl = GetDlgItem(dlg, id);
  if (ctl && !IsWindowEnabled(ctl)) return;
  SendMessage(dlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(ctl, BN_CLICKED));
}

// An id set by DM_SETDEFID wins; otherwise the first child button styled as default counts. A
// result of 0 lacks the DC_HASDEFID mark in its high word, which is how callers recognise that
// there is no default.
LRESULT DefaultId(HWND dlg, DialogState &st) {
  if (st.default_id) return MAKELONG(st.default_id, DC_HASDEFID);
  Window *d = Win(dlg);
  for (Window *c : d->children)
    if (IsClass(c, "Button") && (c->style & 0x0F) == BS_DEFPUSHBUTTON) return MAKELONG(c->id, DC_HASDEFID);
  return 0;
}

void InitDialog(HWND dlg, LPARAM init) {
  HWND first = GetNextDlgTabItem(dlg, 0, FALSE);
  // A nonzero answer from the dialog procedure asks for the default focus; zero leaves the focus
  // as the procedure set it. The procedure may also have destroyed the dialog.
  if (SendMessage(dlg, WM_INITDIALOG, first, init) && IsWindow(dlg)) {
    // Looked up again because WM_INITDIALOG may have hidden, disabled or removed the control found
    // before.
    first = GetNextDlgTabItem(dlg, 0, FALSE);
    if (first) FocusControl(first);
  }
}

}  // namespace

DialogState *DialogOf(HWND h) {
  Window *w = Win(h);
  return w ? w->dialog.get() : nullptr;
}

// Builds the dialog and its controls but neither shows it nor sends WM_INITDIALOG; callers do that
// next, through InitDialog. A result of 0 means failure, and the rollbacks then undo whatever had
// been created.
HWND CreateDialogFromBytes(HINSTANCE instance, const BYTE *bytes, size_t size, HWND owner, DLGPROC proc,
                           LPARAM init, std::shared_ptr<DialogState> *state_out, bool *visible) {
  res::DialogTemplate t;
  if (!Parse(bytes, size, t)) return 0;
  if (owner && !IsWindow(owner)) return 0;
  auto st = std::make_shared<DialogState>();
  HMENU menu = 0;
  // Ordinal 0 or an empty name means the template has no menu. A menu that is named but cannot be
  // loaded fails the whole creation.
  if (t.menu.is_ordinal ? t.menu.ordinal != 0 : !t.menu.name.empty()) {
    menu = LoadMenu(instance, TextOf(t.menu));
    if (!menu) return 0;
  }
  Rollback drop_menu([&] { DestroyMenu(menu); });  // unless the dialog takes it
  DWORD ex = (t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
  RECT client = ToPixels(t.x, t.y, t.x + t.cx, t.y + t.cy);
  // The template gives the client area, so the frame is added around a rectangle at the origin,
  // which is then moved into place. A 100 by 50 client at (20, 30) with a frame of 4 on each side
  // runs from -4 to 104 across, and from 16 to 124 after the move.
  RECT r{0, 0, Clamp16(client.right - client.left), Clamp16(client.bottom - client.top)};
  AdjustWindowRectEx(&r, t.style, menu != 0, ex);
  POINT at{client.left, client.top};
  // The position is relative to the owner's client area, except for child dialogs and those with
  // DS_ABSALIGN.
  if (owner && !(t.style & WS_CHILD) && !(t.style & DS_ABSALIGN)) ClientToScreen(owner, &at);
  OffsetRect(&r, at.x, at.y);
  bool takes_menu = !(t.style & WS_CHILD);  // a child window has no menu
  // WS_VISIBLE is held back so that the dialog does not appear before its controls exist; the
  // caller learns of it through visible.
  HWND dlg = CreateWindowInternal(ex, t.class_name.empty() ? "#32770" : t.class_name.c_str(), t.caption.c_str(),
                                  t.style & ~WS_VISIBLE, r.left, r.top, Clamp16(r.right - r.left),
                                  Clamp16(r.bottom - r.top), owner, takes_menu ? menu : 0, instance,
                                  reinterpret_cast<LPVOID>(init), st);
  if (!dlg) return 0;
  if (takes_menu) drop_menu.Keep();
  // From here on each early return takes down the dialog along with the controls made so far.
  Rollback destroy([&] { DestroyWindow(dlg); });
  st->proc = proc;  // the dialog procedure sees no creation messages
  if (t.style & res::kDialogSetFont) {
    LOGFONT lf{};
    // Converts points to pixels at 96 per inch, with 36 added to round to nearest: 8 points give
    // (768 + 36) / 72 = 11. The minus sign asks for the character height rather than the cell
    // height.
    lf.lfHeight = Clamp16(-((t.point_size * 96 + 36) / 72));
    // The structure starts zeroed and the copy stops one short of the field, so a long face name
    // is cut but still terminated.
    std::strncpy(lf.lfFaceName, t.face.c_str(), LF_FACESIZE - 1);
    st->font = CreateFontIndirect(&lf);
    if (!st->font) return 0;
    st->owns_font = true;
    Win(dlg)->font = st->font;  // WM_GETFONT answers it whatever the procedure does
    SendMessage(dlg, WM_SETFONT, st->font, FALSE);
  }
  for (res::DialogItem &it : t.items) {
    RECT c = ToPixels(it.x, it.y, it.x + it.cx, it.y + it.cy);
    const char *cls = it.class_code ? PredefinedClass(it.class_code) : it.class_name.c_str();
    std::vector<BYTE> &data = it.creation_data;
    // The control gets a pointer to its creation data inside the decoded template, which is gone
    // when this function returns, so a control has to copy what it wants to keep.
    HWND ctl = CreateWindowInternal(0, cls, TextOf(it.text), it.style | WS_CHILD, c.left, c.top,
                                    Clamp16(c.right - c.left), Clamp16(c.bottom - c.top), dlg, it.id, instance,
                                    data.empty() ? nullptr : data.data(), nullptr);
    // Creating a control can run application code that destroys the dialog, so both are checked
    // each time. One control that fails makes the whole creation fail.
    if (!ctl || !IsWindow(dlg)) return 0;
    if (st->font) SendMessage(ctl, WM_SETFONT, st->font, FALSE);
  }
  if (!IsWindow(dlg)) return 0;
  destroy.Keep();
  if (state_out) *state_out = st;
  if (visible) *visible = t.style & WS_VISIBLE;
  return dlg;
}

// The dialog's own message loop while it is up: before the user's turn and
// after it, what is posted is delivered (keys through the dialog's keyboard
// handling) and timers that are due run. Time passes only on the virtual
// clock, which the user may advance during its turn.
namespace {
void RunPending() { Win16AdvanceClock(0); }
}  // namespace

// Runs in fixed stages: create, initialise, disable the owner, show, deliver pending messages,
// give the user a turn, deliver again, then clean up. It returns -1 if the dialog could not be
// created, otherwise the result recorded in its state.
INT16 RunModalDialog(HINSTANCE instance, const BYTE *bytes, size_t size, HWND owner, DLGPROC proc, LPARAM init,
                     LPARAM context) {
  if (owner && !IsWindow(owner)) return -1;
  // An owner that is itself a child is replaced by its top-level window, so that the whole window
  // is disabled and not just a part of it.
  HWND top = owner ? TopLevelOf(Win(owner))->handle : 0;
  Modal().reserve(Modal().size() + 1);  // so that the running dialog is always listed
  std::shared_ptr<DialogState> st;
  HWND dlg = CreateDialogFromBytes(instance, bytes, size, top, proc, init, &st, nullptr);
  if (!dlg) return -1;
  st->context = context;
  Modal().push_back(dlg);
  // Each stage can run application code that ends or destroys the dialog, so this is asked afresh
  // before the next one.
  auto running = [&] { return IsWindow(dlg) && !st->ended; };
  InitDialog(dlg, init);
  // Remembers whether this run did the disabling. An owner that was already disabled, for instance
  // by an outer dialog, must not be enabled at the end.
  bool disabled = top && IsWindowEnabled(top);
  if (disabled) EnableWindow(top, FALSE);
  if (running()) ShowWindow(dlg, SW_SHOW);
  if (running()) RunPending();
  if (running()) {
    Win16User user = User();
    CallScope scope;
    Guarded([&] { user.dialog(user.ctx, dlg); });  // what the user throws ends its turn
  }
  if (running()) RunPending();
  // A dialog the user left running ends as Esc would end it, or by force.
  if (running()) Command(dlg, IDCANCEL);
  // Covers a dialog that was destroyed without EndDialog as well as one whose procedure did not
  // end it on the cancel command.
  if (!st->ended) {
    st->ended = true;
    st->result = IDCANCEL;
  }
  // The owner is enabled before the dialog goes, because a disabled window could not take over the
  // activation and another one might get it.
  if (disabled && IsWindow(top)) EnableWindow(top, TRUE);
  if (IsWindow(dlg)) DestroyWindow(dlg);
  Modal().erase(std::remove(Modal().begin(), Modal().end(), dlg), Modal().end());
  if (IsWindow(top)) SetActiveWindow(top);
  // The shared pointer keeps the state readable although the window is already destroyed.
  return st->result;
}

// A key for a window inside a running modal dialog goes through that
// dialog's keyboard handling, as the dialog's own message loop would do;
// any other message is dispatched.
void DeliverMessage(MSG &m) {
  const auto &modal = Modal();
  // Goes from the innermost dialog outwards and returns right after the first match, since
  // handling the message may start or end a dialog and so invalidate the iterator.
  for (auto it = modal.rbegin(); it != modal.rend(); ++it)
    if (*it == m.hwnd || IsChild(*it, m.hwnd)) {
      IsDialogMessage(*it, &m);
      return;
    }
  DispatchMessage(&m);
}

// Leaves bytes_ null on failure, while found_ separates a template that does not exist from one
// that exists but could not be loaded.
NamedTemplate::NamedTemplate(HINSTANCE instance, LPCSTR name) {
  HRSRC r = name ? FindResource(instance, name, RT_DIALOG) : 0;
  if (!r) return;
  found_ = true;
  loaded_ = LoadResource(instance, r);
  if (!loaded_) return;
  bytes_ = static_cast<const BYTE *>(LockResource(loaded_));
  size_ = SizeofResource(instance, r);
}

// Undoes the constructor in reverse, and only as far as it got: the unlock is skipped when locking
// gave no pointer.
NamedTemplate::~NamedTemplate() {
  if (!loaded_) return;
  if (bytes_) UnlockResource(loaded_);
  FreeResource(loaded_);
}

// ---- TemplateWriter ----

TemplateWriter::TemplateWriter(DWORD style, INT16 x, INT16 y, INT16 cx, INT16 cy, const char *caption) {
  t_.style = style;
  t_.x = x, t_.y = y, t_.cx = cx, t_.cy = cy;
  t_.caption = caption;
}

void TemplateWriter::Item(INT16 x, INT16 y, INT16 cx, INT16 cy, WORD id, DWORD style, BYTE cls, const char *text,
                          const char *class_name) {
  res::DialogItem &item = t_.items.emplace_back();
  item.x = x, item.y = y, item.cx = cx, item.cy = cy;
  item.id = id;
  item.style = style;
  item.class_code = cls;
  // The class name is read only when cls is 0, so it may be null for a predefined class but must
  // be a valid string otherwise. The text is stored as a name here, not as an ordinal.
  if (!cls) item.class_name = class_name;
  item.text.name = text;
}

std::vector<BYTE> TemplateWriter::Bytes() const {
  std::vector<BYTE> out;
  res::Encode(t_, out);
  return out;
}

}  // namespace win16

using namespace win16;

namespace {

// Callers hand CreateDialogIndirect the template bytes alone; when they lie
// in a global block the block bounds them, else they are taken as valid.
size_t BoundOf(LPCVOID bytes) {
  constexpr size_t kUnbounded = 0xFFFF;
  // Finds the global block that contains the pointer, which need not be the start of the block.
  HGLOBAL h = static_cast<HGLOBAL>(GlobalHandle(bytes));
  if (!h) return kUnbounded;
  const BYTE *base = static_cast<const BYTE *>(GlobalLock(h));
  GlobalUnlock(h);
  // Only the part from the pointer onwards counts: 200 bytes into a block of 1000 leaves 800. The
  // lock above serves just to learn the base address.
  return GlobalSize(h) - static_cast<size_t>(static_cast<const BYTE *>(bytes) - base);
}

HWND Modeless(HINSTANCE instance, const BYTE *bytes, size_t size, HWND parent, DLGPROC proc, LPARAM init) {
  bool visible = false;
  HWND dlg = CreateDialogFromBytes(instance, bytes, size, parent, proc, init, nullptr, &visible);
  if (!dlg) return 0;
  InitDialog(dlg, init);
  if (visible && IsWindow(dlg)) ShowWindow(dlg, SW_SHOW);
  // WM_INITDIALOG or showing the window may have destroyed the dialog, in which case the caller
  // gets 0 and not a dead handle.
  return IsWindow(dlg) ? dlg : 0;
}

}  // namespace

extern "C" {

INT16 WINAPI DialogBox(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc) {
  return DialogBoxParam(instance, template_name, parent, proc, 0);
}

INT16 WINAPI DialogBoxParam(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc, LPARAM init) {
  return Guarded<INT16>(-1, [&]() -> INT16 {
    // The template object lives until the modal run is over, so the resource stays locked for all
    // of that time.
    NamedTemplate t(instance, template_name);
    if (!t.bytes()) return -1;
    return RunModalDialog(instance, t.bytes(), t.size(), parent, proc, init, 0);
  });
}

INT16 WINAPI DialogBoxIndirect(HINSTANCE instance, HGLOBAL dialog_template, HWND parent, DLGPROC proc) {
  return DialogBoxIndirectParam(instance, dialog_template, parent, proc, 0);
}

INT16 WINAPI DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL dialog_template, HWND parent, DLGPROC proc,
                                    LPARAM init) {
  return Guarded<INT16>(-1, [&]() -> INT16 {
    auto *bytes = static_cast<const BYTE *>(GlobalLock(dialog_template));
    if (!bytes) return -1;
    Rollback unlock([&] { GlobalUnlock(dialog_template); });  // however the run ends
    return RunModalDialog(instance, bytes, GlobalSize(dialog_template), parent, proc, init, 0);
  });
}

HWND WINAPI CreateDialog(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc) {
  return CreateDialogParam(instance, template_name, parent, proc, 0);
}

HWND WINAPI CreateDialogParam(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc, LPARAM init) {
  return Guarded<HWND>(0, [&]() -> HWND {
    NamedTemplate t(instance, template_name);
    if (!t.bytes()) return 0;
    return Modeless(instance, t.bytes(), t.size(), parent, proc, init);
  });
}

HWND WINAPI CreateDialogIndirect(HINSTANCE instance, LPCVOID dialog_template, HWND parent, DLGPROC proc) {
  return CreateDialogIndirectParam(instance, dialog_template, parent, proc, 0);
}

HWND WINAPI CreateDialogIndirectParam(HINSTANCE instance, LPCVOID dialog_template, HWND parent, DLGPROC proc,
                                      LPARAM init) {
  return Guarded<HWND>(0, [&]() -> HWND {
    if (!dialog_template) return 0;
    return Modeless(instance, static_cast<const BYTE *>(dialog_template), BoundOf(dialog_template), parent, proc, init);
  });
}

// Only records the outcome. The window is still there on return, and RunModalDialog destroys it
// once it sees the mark, so a dialog procedure can go on using its controls after this call.
void WINAPI EndDialog(HWND dlg, INT16 result) {
  DialogState *st = DialogOf(dlg);
  if (!st) return;
  st->ended = true;
  st->result = result;
}

namespace {
// The dialog procedure sees each message first, and the defaults below apply only if it returns
// FALSE. During creation no procedure is set yet, so those messages go straight to the defaults.
LRESULT DefDlgProcBody(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  Window *w = Win(dlg);
  if (!w) return 0;
  // This copy keeps the state alive if the procedure destroys the dialog while handling the
  // message.
  std::shared_ptr<DialogState> st = w->dialog;
  if (!st) return DefWindowProc(dlg, msg, wp, lp);
  if (st->proc) {
    BOOL handled;
    {
      CallScope scope;
      handled = st->proc(dlg, msg, wp, lp);
    }
    // Here the procedure's own return value is the answer, because InitDialog uses it to decide
    // about the focus.
    if (msg == WM_INITDIALOG) return handled;
    // For the other messages the return value only says that the message was handled; the actual
    // result is what the procedure stored under DWL_MSGRESULT.
    if (handled) return GetWindowLong(dlg, DWL_MSGRESULT);
    if (!IsWindow(dlg)) return 0;
  }
  switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_CLOSE: Command(dlg, IDCANCEL); return 0;
    case DM_GETDEFID: return DefaultId(dlg, *st);
    case DM_SETDEFID: {
      // Must be read before default_id is overwritten, or it would name the new default and the
      // old button would keep its heavy border.
      LRESULT old = DefaultId(dlg, *st);
      HWND before = HIWORD(old) == DC_HASDEFID ? GetDlgItem(dlg, static_cast<INT16>(LOWORD(old))) : 0;
      HWND after = GetDlgItem(dlg, static_cast<INT16>(wp));
      st->default_id = wp;
      // Only controls that report themselves as push buttons are restyled, so an id belonging to
      // another kind of control does not disturb it. The old button is left alone when it is also
      // the new one.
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
}  // namespace

LRESULT WINAPI DefDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  return Guarded<LRESULT>(0, [&] { return DefDlgProcBody(dlg, msg, wp, lp); });
}

HWND WINAPI GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous) {
  Window *d = Win(dlg);
  if (!d || d->children.empty()) return 0;
  const std::vector<Window *> &kids = d->children;
  auto stop = [](const Window *c) {
    return (c->style & WS_TABSTOP) && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED);
  };
  size_t n = kids.size();
  Window *from = ctl ? Win(ControlOf(dlg, ctl)) : nullptr;
  // The value n stands for no starting control, in which case the search covers the children from
  // the first, or from the last when going back.
  size_t at = from ? static_cast<size_t>(std::find(kids.begin(), kids.end(), from) - kids.begin()) : n;
  for (size_t k = 1; k <= n; ++k) {
    // With four children and a start at 1, the order is 2, 3, 0, 1 going forward and 0, 3, 2, 1
    // going back. The start comes last, so it is returned when it is the only stop.
    size_t i = at == n ? (previous ? n - k : k - 1) : (previous ? (at + n - k) % n : (at + k) % n);
    if (stop(kids[i])) return kids[i]->handle;
  }
  return 0;
}

// TRUE means the message belonged to the dialog and has been dealt with, including dispatching
// where that was due, so the caller must not dispatch it again.
BOOL WINAPI IsDialogMessage(HWND dlg, LPMSG msg) {
  Window *d = Win(dlg);
  if (!d || !msg || !IsDescendant(d, Win(msg->hwnd))) return FALSE;
  UINT m = msg->message;
  WPARAM key = msg->wParam;
  if (m == WM_KEYDOWN && (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE)) {
    // The control with the key is asked first, since it may want Tab or all keys for itself, as a
    // multi-line edit can.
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
      // Enter presses the button that has the focus; failing that the default button, and with no
      // default it sends IDOK.
      INT16 id = HIWORD(def) == DC_HASDEFID ? static_cast<INT16>(LOWORD(def)) : IDOK;
      if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) id = GetDlgCtrlID(ctl);
      Command(dlg, id);
    }
    return TRUE;
  }
  // These characters accompany the keys handled above. They are swallowed unless the control asked
  // for them, otherwise a Tab that moved the focus could also arrive as typed text.
  if (m == WM_CHAR && (key == '\t' || key == '\r' || key == 0x1B)) {
    LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(msg));
    if ((code & DLGC_WANTALLKEYS) || (key == '\t' && (code & DLGC_WANTTAB))) DispatchMessage(msg);
    return TRUE;
  }
  DispatchMessage(msg);
  return TRUE;
}

// Looks at direct children only and returns the first match if an id occurs twice. The cast makes
// an id of -1 match a stored 65535.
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

// A result of 0 can mean either that there is no such control or that the control answered 0.
LRESULT WINAPI SendDlgItemMessage(HWND dlg, INT16 id, UINT msg, WPARAM wp, LPARAM lp) {
  HWND ctl = GetDlgItem(dlg, id);
  return ctl ? SendMessage(ctl, msg, wp, lp) : 0;
}

void WINAPI SetDlgItemText(HWND dlg, INT16 id, LPCSTR text) { SetWindowText(GetDlgItem(dlg, id), text); }

INT16 WINAPI GetDlgItemText(HWND dlg, INT16 id, LPSTR buffer, INT16 size) {
  // Ensures a terminated, empty string even if the control does not exist.
  if (buffer && size > 0) buffer[0] = 0;
  return GetWindowText(GetDlgItem(dlg, id), buffer, size);
}

void WINAPI SetDlgItemInt(HWND dlg, INT16 id, UINT value, BOOL is_signed) {
  // The longest 16-bit value, -32768, takes six characters and a terminator. With is_signed, 65535
  // is written as -1.
  char text[8];
  std::snprintf(text, sizeof text, is_signed ? "%d" : "%u",
                is_signed ? static_cast<int>(static_cast<INT16>(value)) : static_cast<int>(value));
  SetDlgItemText(dlg, id, text);
}

// Leading spaces, a minus sign when signed, then decimal digits to the end.
UINT WINAPI GetDlgItemInt(HWND dlg, INT16 id, BOOL *translated, BOOL is_signed) {
  return Guarded<UINT>(0, [&]() -> UINT {
    if (translated) *translated = FALSE;
    HWND ctl = GetDlgItem(dlg, id);
    if (!ctl) return 0;
    std::string text(static_cast<size_t>(std::max<INT16>(GetWindowTextLength(ctl), 0)) + 1, '\0');
    // Trimmed to the number of characters really copied, which removes the terminator and any
    // unused rest.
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
      // Checked after each digit, so v is at most 65535 before the next multiplication and a long
      // run of digits cannot overflow it.
      if (v > 65535) return 0;
    }
    if (negative) v = -v;
    // The signed range is narrower: "40000" is accepted unsigned but refused signed, while
    // "-32768" just passes.
    if (is_signed && (v < -32768 || v > 32767)) return 0;
    // Set only on full success, which lets the caller tell a real 0 from a failed conversion.
    if (translated) *translated = TRUE;
    return static_cast<UINT>(v);
  });
}

void WINAPI CheckDlgButton(HWND dlg, INT16 id, UINT check) { SendDlgItemMessage(dlg, id, BM_SETCHECK, check, 0); }

UINT WINAPI IsDlgButtonChecked(HWND dlg, INT16 id) {
  return static_cast<UINT>(SendDlgItemMessage(dlg, id, BM_GETCHECK, 0, 0));
}

// Uses the same conversion as dialog creation, so a mapped rectangle lines up with the controls
// laid out from a template. The rectangle stays as it was if dlg is not a window.
void WINAPI MapDialogRect(HWND dlg, LPRECT rect) {
  if (!IsWindow(dlg) || !rect) return;
  *rect = ToPixels(rect->left, rect->top, rect->right, rect->bottom);
}

void WINAPI SetDialogBkColor(COLORREF, COLORREF) {}

}  // extern "C"
