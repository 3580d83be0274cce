// The standard buttons, statics and edits, and the scripted
// user's button clicks and typing.
#include <algorithm>
#include <cstring>

#include "window_internal.h"

namespace win16 {
namespace {

// These window procedures keep each control's state in a ControlState subclass fetched with
// StateOf, and run under Guarded with 0 as the fallback result. Buttons turn a press and release
// into Click, which updates the check before telling the parent. Edits send typing, deletion and
// replacement through ReplaceSelection, whose answer decides whether EN_CHANGE goes out. Calls
// such as SetFocus can run other code that destroys the window, so some steps look the handle up
// again. The scripted clicks and typing send the same messages as real input.
struct ButtonState : ControlState {
  WORD check = 0;
  // A release clicks only while this is set; losing the focus clears it and so cancels the press.
  bool pushed = false;
  bool focused = false;
};

struct StaticState : ControlState {
  HICON icon = 0;
};

struct EditState : ControlState {
  // Offsets into the window text. They can lie beyond it after the text changes, so they are
  // clamped before use.
  TextSelection sel;
  UINT limit = 30000;
};

// The low four bits hold one value, not separate flags, so types are compared with ==.
DWORD ButtonType(const Window *w) { return w->style & 0x0F; }

bool Checkable(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_3STATE ||
         type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}

// Unchecks the other automatic radio buttons of the group that holds w.
void UncheckGroup(Window *w) {
  // The group runs from the nearest sibling with WS_GROUP, at or before w, up to the next one that
  // has it. The caller makes sure that w has a parent.
  auto &sib = w->parent->children;
  auto at = std::find(sib.begin(), sib.end(), w);
  auto first = at;
  while (first != sib.begin() && !((*first)->style & WS_GROUP)) --first;
  // Handles are collected before any message is sent, since a handler could change the list of
  // children and invalidate the iterators.
  std::vector<HWND> group;
  for (auto it = first; it != sib.end(); ++it) {
    if (it != first && ((*it)->style & WS_GROUP)) break;
    if (*it != w && IsClass(*it, "Button") && ButtonType(*it) == BS_AUTORADIOBUTTON) group.push_back((*it)->handle);
  }
  for (HWND h : group) SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
}

void Click(HWND h) {
  Window *w = Win(h);
  if (!w) return;
  ButtonState &b = StateOf<ButtonState>(w);
  // Only the automatic types change their own check; for the others the parent is told and
  // decides.
  switch (ButtonType(w)) {
    case BS_AUTOCHECKBOX: b.check = b.check ? 0 : 1; break;
    // Steps through 0, 1, 2 and back to 0.
    case BS_AUTO3STATE: b.check = static_cast<WORD>((b.check + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
      b.check = BST_CHECKED;
      if (w->parent) UncheckGroup(w);
      break;
    default: break;
  }
  // Comes last and uses the handle, because the parent may destroy the button in response.
  NotifyParent(h, BN_CLICKED);
}

bool InClient(HWND h, LPARAM lp) {
  RECT c;
  GetClientRect(h, &c);
  // The coordinates are signed: with the mouse captured, a release left of the button can arrive
  // as 0xFFFB, which is -5.
  POINT pt{static_cast<INT16>(LOWORD(lp)), static_cast<INT16>(HIWORD(lp))};
  // An empty client area counts as hit, so a button without size can still be clicked.
  return IsRectEmpty(&c) || PtInRect(&c, pt);
}

HICON LoadStaticIcon(HINSTANCE instance, LPCSTR name) {
  HICON icon = LoadIcon(instance, name);
  // The module's own icon comes first; numeric names from 32512 up, where the system icons start,
  // are then tried with instance 0.
  if (!icon && IS_INTRESOURCE(name) && reinterpret_cast<uintptr_t>(name) >= 32512) icon = LoadIcon(0, name);
  return icon;
}

}  // namespace

// ---- Text editing shared by edits and the edit field of combo boxes ----

void TextSelection::Clamp(size_t length) {
  start = static_cast<WORD>(std::min<size_t>(start, length));
  end = static_cast<WORD>(std::min<size_t>(end, length));
  // With length 5, a start of 9 and an end of 2 become 5 and 2, then swap to 2 and 5.
  if (start > end) std::swap(start, end);
}

void TextSelection::Set(LPARAM lp, size_t length) {
  WORD s = LOWORD(lp), e = HIWORD(lp);
  // 0xFFFF stands for the end of the text, so a start of 0 with an end of 0xFFFF selects
  // everything.
  start = s == 0xFFFF ? static_cast<WORD>(std::min<size_t>(length, 0xFFFE)) : s;
  end = e == 0xFFFF ? static_cast<WORD>(std::min<size_t>(length, 0xFFFE)) : e;
  Clamp(length);
}

bool ReplaceSelection(std::string &text, TextSelection &sel, UINT limit, const std::string &with) {
  sel.Clamp(text.size());
  size_t keep = text.size() - (sel.end - sel.start);
  // With 8 characters, 3 of them selected, and a limit of 10, 5 are kept and 5 more fit. A text
  // already at its limit gets no room instead of wrapping below zero.
  size_t room = keep >= limit ? 0 : limit - keep;
  std::string ins = with.substr(0, std::min(room, with.size()));
  // False means that nothing changed. When nothing fits but there is a selection, the selection is
  // still removed.
  if (ins.empty() && sel.start == sel.end) return false;
  text.replace(sel.start, sel.end - sel.start, ins);
  sel.start = sel.end = static_cast<WORD>(std::min<size_t>(sel.start + ins.size(), 0xFFFE));
  return true;
}

bool TypeChar(std::string &text, TextSelection &sel, UINT limit, int ch, DWORD edit_style) {
  sel.Clamp(text.size());
  if (ch == '\b') {
    // Backspace without a selection takes in the character before the caret and then deletes it;
    // at the start of the text nothing happens.
    if (sel.start == sel.end && sel.start > 0) --sel.start;
    return ReplaceSelection(text, sel, limit, "");
  }
  bool multi = edit_style & ES_MULTILINE;
  if (ch == '\r' && multi) return ReplaceSelection(text, sel, limit, "\r\n");
  // Control characters are refused, except a tab in a multi-line edit. The cast keeps a negative
  // ch from passing as one of them.
  if (static_cast<unsigned char>(ch) < 0x20 && !(ch == '\t' && multi)) return false;
  if ((edit_style & ES_UPPERCASE) && ch >= 'a' && ch <= 'z') ch -= 32;
  if ((edit_style & ES_LOWERCASE) && ch >= 'A' && ch <= 'Z') ch += 32;
  return ReplaceSelection(text, sel, limit, std::string(1, static_cast<char>(ch)));
}

namespace {
LRESULT ButtonProcBody(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Window *w = Win(h);
  if (!w) return 0;
  ButtonState &b = StateOf<ButtonState>(w);
  DWORD type = ButtonType(w);
  switch (msg) {
    case WM_GETDLGCODE:
      if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      return DLGC_BUTTON;
    case BM_GETCHECK: return Checkable(type) ? b.check : 0;
    case BM_SETCHECK:
      // Three-state types cap the value at 2; the other checkable types turn any non-zero value
      // into 1.
      if (Checkable(type)) b.check = (type == BS_3STATE || type == BS_AUTO3STATE) ? std::min<WORD>(wp, 2) : wp != 0;
      return 0;
    // The parts are added as bits, so a checked button with the focus answers 1 | 8, which is 9.
    case BM_GETSTATE: return b.check | (b.pushed ? 0x04 : 0) | (b.focused ? 0x08 : 0);
    case BM_SETSTATE: b.pushed = wp != 0; return 0;
    // Only the low word is replaced; the general window styles in the high word stay.
    case BM_SETSTYLE: w->style = (w->style & 0xFFFF0000u) | wp; return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (type == BS_GROUPBOX) return 0;
      b.pushed = true;
      SetFocus(h);
      // The focus change sends messages that may have destroyed the button.
      if (Win(h)) SetCapture(h);
      return 0;
    case WM_LBUTTONUP:
      if (!b.pushed) return 0;
      b.pushed = false;
      if (GetCapture() == h) ReleaseCapture();
      // A release outside the button ends the press without a click.
      if (InClient(h, lp)) Click(h);
      return 0;
    case WM_KEYDOWN:
      if (wp == VK_SPACE && type != BS_GROUPBOX) b.pushed = true;
      return 0;
    case WM_KEYUP:
      if (wp == VK_SPACE && b.pushed) {
        b.pushed = false;
        Click(h);
      }
      return 0;
    case WM_SETFOCUS: b.focused = true; return 0;
    case WM_KILLFOCUS:
      b.focused = false;
      b.pushed = false;
      return 0;
    default: return DefWindowProc(h, msg, wp, lp);
  }
}
}  // namespace

LRESULT CALLBACK ButtonProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  return Guarded<LRESULT>(0, [&] { return ButtonProcBody(h, msg, wp, lp); });
}

namespace {
LRESULT StaticProcBody(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Window *w = Win(h);
  if (!w) return 0;
  switch (msg) {
    case WM_CREATE: {
      auto *cs = reinterpret_cast<const CREATESTRUCT *>(lp);
      // For an icon control the window name is the icon's resource name.
      if ((w->style & 0x0F) != SS_ICON || !cs || !cs->lpszName) return 0;
      HICON icon = LoadStaticIcon(cs->hInstance, cs->lpszName);
      // The window is looked up again after the load, before its state is touched.
      if (!(w = Win(h)) || !icon) return 0;
      StateOf<StaticState>(w).icon = icon;
      // An icon control takes the size of its icon.
      SetWindowPos(h, 0, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case STM_SETICON: {
      StaticState &s = StateOf<StaticState>(w);
      HICON old = s.icon;
      s.icon = wp;
      return old;
    }
    case STM_GETICON: return StateOf<StaticState>(w).icon;
    case WM_GETDLGCODE: return DLGC_STATIC;
    default: return DefWindowProc(h, msg, wp, lp);
  }
}
}  // namespace

LRESULT CALLBACK StaticProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  return Guarded<LRESULT>(0, [&] { return StaticProcBody(h, msg, wp, lp); });
}

namespace {
LRESULT EditProcBody(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Window *w = Win(h);
  if (!w) return 0;
  EditState &e = StateOf<EditState>(w);
  bool multi = w->style & ES_MULTILINE;
  auto changed = [h] { NotifyParent(h, EN_CHANGE); };
  switch (msg) {
    case WM_SETTEXT:
      DefWindowProc(h, msg, wp, lp);
      // The old offsets belong to the old text, so the caret returns to the start.
      e.sel = {};
      return TRUE;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
      // Without ES_WANTRETURN the dialog keeps the Enter key for its default button.
      if (multi && (w->style & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case EM_GETSEL: e.sel.Clamp(w->text.size()); return MAKELONG(e.sel.start, e.sel.end);
    case EM_SETSEL: e.sel.Set(lp, w->text.size()); return 0;
    case EM_REPLACESEL: {
      // A null text counts as empty, which deletes the selection.
      std::string with = lp ? reinterpret_cast<LPCSTR>(lp) : "";
      if (ReplaceSelection(w->text, e.sel, e.limit, with)) changed();
      return 0;
    }
    case EM_LIMITTEXT: e.limit = wp ? wp : 0xFFFF; return 0;
    case EM_GETLINECOUNT:
      // Lines are counted by their newlines, so an empty text still has one.
      return multi ? static_cast<LRESULT>(std::count(w->text.begin(), w->text.end(), '\n')) + 1 : 1;
    case EM_SETREADONLY:
      w->style = wp ? (w->style | ES_READONLY) : (w->style & ~ES_READONLY);
      return TRUE;
    case WM_CHAR:
      if (!(w->style & ES_READONLY) && TypeChar(w->text, e.sel, e.limit, wp, w->style)) changed();
      return 0;
    case WM_KEYDOWN: {
      e.sel.Clamp(w->text.size());
      WORD len = static_cast<WORD>(std::min<size_t>(w->text.size(), 0xFFFE));
      switch (wp) {
        case VK_DELETE:
          if (w->style & ES_READONLY) return 0;
          // Delete without a selection takes in the character after the caret, and does nothing at
          // the end.
          if (e.sel.start == e.sel.end && e.sel.end < len) ++e.sel.end;
          if (ReplaceSelection(w->text, e.sel, e.limit, "")) changed();
          return 0;
        case VK_HOME: e.sel = {}; return 0;
        case VK_END: e.sel = {len, len}; return 0;
        case VK_LEFT: e.sel.start = e.sel.end = e.sel.start > 0 ? e.sel.start - 1 : 0; return 0;
        case VK_RIGHT: e.sel.start = e.sel.end = std::min<WORD>(e.sel.end + 1, len); return 0;
        default: return 0;
      }
    }
    case WM_SETFOCUS: NotifyParent(h, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: NotifyParent(h, EN_KILLFOCUS); return 0;
    default: return DefWindowProc(h, msg, wp, lp);
  }
}
}  // namespace

LRESULT CALLBACK EditProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  return Guarded<LRESULT>(0, [&] { return EditProcBody(h, msg, wp, lp); });
}

}  // namespace win16

using namespace win16;

extern "C" {

BOOL WINAPI Win16ClickButton(HWND dlg, INT16 id) {
  HWND b = GetDlgItem(dlg, id);
  if (!b || !IsWindowEnabled(b)) return FALSE;
  RECT c;
  GetClientRect(b, &c);
  // The centre lies inside the client area, so the release passes InClient.
  LPARAM at = MAKELPARAM(c.right / 2, c.bottom / 2);
  SendMessage(b, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessage(b, WM_LBUTTONUP, 0, at);
  return TRUE;
}

BOOL WINAPI Win16TypeText(HWND wnd, LPCSTR text) {
  if (!IsWindow(wnd) || !text) return FALSE;
  // The BYTE cast sends characters above 0x7F as 128 to 255 rather than as sign-extended values.
  for (const char *p = text; *p; ++p) SendMessage(wnd, WM_CHAR, static_cast<BYTE>(*p), 1);
  return TRUE;
}

}  // extern "C"
