// Common dialogs: save-file and open-file, colour and font. Each runs a
// modal dialog from the layer's standard template or from the custom
// template the flags ask for, calls the hook first when one is enabled, and
// fills the structure from the dialog's controls on OK.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <win16/dlgs.h>

#include "state.h"

namespace win16 {
namespace {

// Each chooser checks the caller's structure, gathers its flag bits into a Setup and passes it to
// Run, which picks a template and runs the dialog modally with the structure's address as context.
// CommonProc then routes the messages: an Init function copies the structure into the controls,
// and an Accept function copies the controls back and ends the dialog. Failures leave a code in
// one shared error value, which Run clears at its start and CommDlgExtendedError reads afterwards.
// A plain cancel returns FALSE with that value still zero.
DWORD &LastError() { return State().commdlg_error; }

// Runs a common dialog; running out of memory fails it with its own error.
template <class F>
BOOL Common(F &&run) {
  BOOL ok = FALSE;
  // The callable returns true whenever the run completes, so a cancelled dialog's FALSE is not
  // taken for a memory failure; the dialog's own answer travels out through ok.
  if (!Guarded(false, [&] {
        ok = run();
        return true;
      }))
    LastError() = CDERR_MEMALLOCFAILURE;
  return ok;
}

constexpr DWORD kStandard = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

template <class T>
T *Context(HWND dlg) {
  // The cast is unchecked: T must be the structure type this dialog was started with. A window
  // without dialog state gives null.
  DialogState *st = DialogOf(dlg);
  return st ? reinterpret_cast<T *>(st->context) : nullptr;
}

// What each common dialog tells the shared runner.
struct Setup {
  HWND owner;
  DWORD flags;
  // These bits differ between the structures, so each dialog passes its own next to its flags.
  DWORD enable_hook, enable_template, enable_template_handle;
  // A module to find the template in, or, with enable_template_handle, the global memory block
  // that holds the template itself.
  HANDLE instance;
  LPCSTR template_name;
  bool has_hook;
};

// The hook sees every message first; one that answers non-zero has handled
// it. WM_INITDIALOG goes to the hook after the dialog's own set-up, and the
// hook's answer decides the focus.
template <class T>
UINT CallHook(HWND dlg, UINT msg, WPARAM wp, LPARAM lp, const T *s, DWORD enable) {
  if (!s || !(s->Flags & enable) || !s->lpfnHook) return 0;
  CallScope scope;
  return s->lpfnHook(dlg, msg, wp, lp);
}

// The procedure of each common dialog: its set-up, the hook, and OK and
// Cancel; accept reads the controls into the structure and ends the dialog.
template <class T, DWORD kEnableHook, void (*Init)(HWND, const T *), void (*Accept)(HWND, T *)>
BOOL CALLBACK CommonProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  T *s = Context<T>(dlg);
  if (msg == WM_INITDIALOG) {
    if (!s) return TRUE;
    Init(dlg, s);
    // The flag is tested here first because CallHook answers 0 when there is no hook, and 0 from
    // WM_INITDIALOG would suppress the default focus.
    return !(s->Flags & kEnableHook) || CallHook(dlg, msg, wp, lp, s, kEnableHook);
  }
  // A hook that answers non-zero to the OK command keeps Accept from running, so the structure
  // stays as it was.
  if (CallHook(dlg, msg, wp, lp, s, kEnableHook)) return TRUE;
  if (msg != WM_COMMAND || !s) return FALSE;
  // Accept may return without ending the dialog, as AcceptFile does for an empty name; the command
  // still counts as handled.
  if (wp == IDOK) Accept(dlg, s);
  else if (wp == IDCANCEL) EndDialog(dlg, FALSE);
  else return FALSE;
  return TRUE;
}

BOOL Run(const Setup &k, DLGPROC proc, LPARAM structure, const std::vector<BYTE> &standard) {
  LastError() = 0;
  // A hook flag without a function fails before any window exists. The comma expression stores the
  // error and yields FALSE.
  if ((k.flags & k.enable_hook) && !k.has_hook) return LastError() = CDERR_NOHOOK, FALSE;
  INT16 r;
  // Tested before the named template, so the handle wins when both flags are set. The dialog gets
  // instance 0 because k.instance is a memory handle here, not a module.
  if (k.flags & k.enable_template_handle) {
    auto *bytes = static_cast<const BYTE *>(GlobalLock(k.instance));
    if (!bytes) return LastError() = CDERR_LOCKRESFAILURE, FALSE;
    Rollback unlock([&] { GlobalUnlock(k.instance); });  // however the run ends
    r = RunModalDialog(0, bytes, GlobalSize(k.instance), k.owner, proc, structure, structure);
  } else if (k.flags & k.enable_template) {
    if (!k.template_name) return LastError() = CDERR_NOTEMPLATE, FALSE;
    NamedTemplate t(k.instance, k.template_name);
    if (!t.found()) return LastError() = CDERR_FINDRESFAILURE, FALSE;
    if (!t.bytes()) return LastError() = CDERR_LOADRESFAILURE, FALSE;
    r = RunModalDialog(k.instance, t.bytes(), t.size(), k.owner, proc, structure, structure);
  } else {
    r = RunModalDialog(0, standard.data(), standard.size(), k.owner, proc, structure, structure);
  }
  if (r == -1) return LastError() = CDERR_DIALOGFAILURE, FALSE;
  // Only an end value of exactly TRUE reports success; a hook that ends the dialog with another
  // value makes the call return FALSE.
  return r == TRUE;
}

std::string ItemText(HWND dlg, INT16 id) {
  HWND ctl = GetDlgItem(dlg, id);
  // One byte more than the length leaves room for the terminating null, and the resize below drops
  // it again. A negative length is treated as an empty text.
  std::string s(static_cast<size_t>(std::max<INT16>(GetWindowTextLength(ctl), 0)) + 1, '\0');
  s.resize(static_cast<size_t>(GetWindowText(ctl, s.data(), static_cast<INT16>(s.size()))));
  return s;
}

void CopyOut(const std::string &s, LPSTR out, DWORD size) {
  if (!out || size == 0) return;
  // Cuts the text to fit with its null: a size of 13 takes at most 12 characters. The zero check
  // above keeps size - 1 from wrapping round.
  size_t n = std::min<size_t>(s.size(), size - 1);
  std::memcpy(out, s.data(), n);
  out[n] = 0;
}

// ---- Save-file and open-file ----

std::vector<BYTE> FileTemplate(const char *caption) {
  TemplateWriter t(kStandard, 0, 0, 275, 134, caption);
  // Item order is tab order, and a label's & key moves the focus to the next control that can take
  // it, so a label must stay ahead of its field.
  t.Item(6, 6, 76, 9, stc3, kChild, 0x82, "File &Name:");
  t.Item(6, 16, 90, 12, edt1, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0x81, "");
  t.Item(6, 32, 90, 68, lst1, kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_SORT | LBS_NOTIFY, 0x83, "");
  t.Item(110, 6, 92, 9, 0xFFFF, kChild, 0x82, "&Directories:");
  t.Item(110, 18, 92, 9, stc1, kChild, 0x82, "");
  t.Item(110, 32, 92, 68, lst2, kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_SORT | LBS_NOTIFY, 0x83, "");
  t.Item(6, 104, 90, 9, stc2, kChild, 0x82, "List Files of &Type:");
  // There is no CBS_SORT here because the rows must keep the filter's order: nFilterIndex is
  // worked out from the row number.
  t.Item(6, 114, 90, 36, cmb1, kChild | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, 0x85, "");
  t.Item(208, 6, 56, 14, IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0x80, "OK");
  t.Item(208, 24, 56, 14, IDCANCEL, kChild | WS_TABSTOP, 0x80, "Cancel");
  t.Item(208, 46, 56, 14, psh15, kChild | WS_TABSTOP, 0x80, "&Help");
  t.Item(208, 68, 50, 12, chx1, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0x80, "&Read Only");
  return t.Bytes();
}

void InitFile(HWND dlg, const OPENFILENAME *ofn) {
  if (ofn->lpstrTitle) SetWindowText(dlg, ofn->lpstrTitle);
  if (ofn->lpstrFile) SetDlgItemText(dlg, edt1, ofn->lpstrFile);
  SetDlgItemText(dlg, stc1, ofn->lpstrInitialDir ? ofn->lpstrInitialDir : ".");
  // A custom template may leave this list out, and then the filter is not read.
  if (HWND types = GetDlgItem(dlg, cmb1)) {
    // The filter is pairs of texts, a description and its patterns, ended by
    // an empty description.
    for (const char *p = ofn->lpstrFilter; p && *p;) {
      // For "Text", "*.txt", "All", "*.*" and a closing empty text, this adds "Text" and "All";
      // the two steps below pass over each description and its patterns.
      SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p));
      p += std::strlen(p) + 1;
      // A description without patterns ends the list; another step would go past the closing null.
      if (!*p) break;
      p += std::strlen(p) + 1;
    }
    // nFilterIndex counts from one and rows from zero, so 2 selects row 1. Both 0 and 1 select the
    // first row.
    SendMessage(types, CB_SETCURSEL, static_cast<WPARAM>(ofn->nFilterIndex ? ofn->nFilterIndex - 1 : 0), 0);
  }
  CheckDlgButton(dlg, chx1, (ofn->Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
  if (!(ofn->Flags & OFN_SHOWHELP)) ShowWindow(GetDlgItem(dlg, psh15), SW_HIDE);
  // A hidden box still exists and keeps its check, so AcceptFile carries OFN_READONLY through
  // unchanged.
  if (ofn->Flags & OFN_HIDEREADONLY) ShowWindow(GetDlgItem(dlg, chx1), SW_HIDE);
}

// OK: the name typed, with the default extension when it has none; the
// dialog stays open while there is no name.
void AcceptFile(HWND dlg, OPENFILENAME *ofn) {
  // A custom template without the name field falls back on the name the caller supplied.
  std::string name = GetDlgItem(dlg, edt1) ? ItemText(dlg, edt1) : (ofn->lpstrFile ? ofn->lpstrFile : "");
  if (name.empty()) return;
  // In "C:\DOC\LETTER.TXT" the last separator is at 6, so file is 7, dot is 13 and the extension
  // offset becomes 14. The search for the dot starts at file so that dots in directory names do
  // not count.
  size_t file = name.find_last_of("/\\:");
  file = file == std::string::npos ? 0 : file + 1;
  size_t dot = name.find('.', file);
  if (dot == std::string::npos && ofn->lpstrDefExt && *ofn->lpstrDefExt) {
    // The dot goes in at the old end of the name, so its index is taken before the name grows.
    dot = name.size();
    name += '.';
    // At most three characters are added: a default of "html" appends ".htm".
    name.append(ofn->lpstrDefExt, std::min<size_t>(std::strlen(ofn->lpstrDefExt), 3));
  }
  // The null needs room too, so a name of 12 characters needs nMaxFile of at least 13. On failure
  // the dialog closes before any field is written.
  if (!ofn->lpstrFile || name.size() + 1 > ofn->nMaxFile) {
    LastError() = FNERR_BUFFERTOOSMALL;
    EndDialog(dlg, FALSE);
    return;
  }
  CopyOut(name, ofn->lpstrFile, ofn->nMaxFile);
  ofn->nFileOffset = static_cast<UINT>(file);
  // Without a dot the offset points at the closing null, so the extension reads as empty.
  ofn->nFileExtension = static_cast<UINT>(dot == std::string::npos ? name.size() : dot + 1);
  // Unlike the full name, the title is cut to its buffer without an error, and skipped when there
  // is no buffer.
  CopyOut(name.substr(file), ofn->lpstrFileTitle, ofn->nMaxFileTitle);
  if (HWND types = GetDlgItem(dlg, cmb1)) {
    LRESULT sel = SendMessage(types, CB_GETCURSEL, 0, 0);
    // With no row selected the message answers a negative value and nFilterIndex keeps what it
    // had.
    if (sel >= 0) ofn->nFilterIndex = static_cast<DWORD>(sel + 1);
  }
  if (GetDlgItem(dlg, chx1)) {
    if (IsDlgButtonChecked(dlg, chx1)) ofn->Flags |= OFN_READONLY;
    else ofn->Flags &= ~static_cast<DWORD>(OFN_READONLY);
  }
  EndDialog(dlg, TRUE);
}

BOOL FileDialog(LPOPENFILENAME ofn, const char *caption) {
  // The size is checked before the other fields are read, since it shows that the caller uses the
  // same layout.
  if (!ofn || ofn->lStructSize != sizeof(OPENFILENAME)) return LastError() = CDERR_STRUCTSIZE, FALSE;
  Setup k{ofn->hwndOwner,           ofn->Flags,        OFN_ENABLEHOOK, OFN_ENABLETEMPLATE, OFN_ENABLETEMPLATEHANDLE,
         ofn->hInstance,           ofn->lpTemplateName, ofn->lpfnHook != nullptr};
  // Init and Accept are template arguments, so each dialog gets a plain function that can serve as
  // a DLGPROC.
  return Run(k, CommonProc<OPENFILENAME, OFN_ENABLEHOOK, InitFile, AcceptFile>, reinterpret_cast<LPARAM>(ofn),
             FileTemplate(caption));
}

// ---- Colour ----

std::vector<BYTE> ColorTemplate() {
  TemplateWriter t(kStandard, 0, 0, 150, 80, "Color");
  const char *labels[] = {"&Red:", "&Green:", "Bl&ue:"};
  for (int i = 0; i < 3; ++i) {
    auto y = static_cast<INT16>(8 + 16 * i);
    t.Item(6, y + 2, 30, 9, 0xFFFF, kChild, 0x82, labels[i]);
    // The ids run red, green, blue; InitColor and AcceptColor use the same index to pick the byte
    // of the colour.
    t.Item(40, y, 30, 12, static_cast<WORD>(COLOR_RED + i), kChild | WS_BORDER | WS_TABSTOP, 0x81, "");
  }
  t.Item(88, 8, 56, 14, IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0x80, "OK");
  t.Item(88, 26, 56, 14, IDCANCEL, kChild | WS_TABSTOP, 0x80, "Cancel");
  return t.Bytes();
}

void InitColor(HWND dlg, const CHOOSECOLOR *cc) {
  COLORREF c = (cc->Flags & CC_RGBINIT) ? cc->rgbResult : 0;
  // Red is the lowest byte: 0x00804020 shows 32, 64 and 128.
  for (int i = 0; i < 3; ++i) SetDlgItemInt(dlg, static_cast<INT16>(COLOR_RED + i), (c >> (8 * i)) & 0xFF, FALSE);
}

// Each of red, green and blue that reads as a number replaces its part.
void AcceptColor(HWND dlg, CHOOSECOLOR *cc) {
  // Starting from the caller's colour, even without CC_RGBINIT, lets a field that does not read as
  // a number keep its old byte.
  COLORREF c = cc->rgbResult;
  for (int i = 0; i < 3; ++i) {
    BOOL ok = FALSE;
    UINT v = GetDlgItemInt(dlg, static_cast<INT16>(COLOR_RED + i), &ok, FALSE);
    // Values above 255 are capped before shifting, so a green of 300 becomes 255 in bits 8 to 15
    // and cannot spill into blue.
    if (ok) c = (c & ~(0xFFu << (8 * i))) | (std::min<UINT>(v, 255) << (8 * i));
  }
  cc->rgbResult = c;
  EndDialog(dlg, TRUE);
}

// ---- Font ----

const char *const kFaces[] = {"Courier", "Helv", "MS Sans Serif", "System", "Tms Rmn"};
// The order is a code: index bit 0 is italic and bit 1 is bold. InitFont and AcceptFont both
// depend on it.
const char *const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

std::vector<BYTE> FontTemplate() {
  TemplateWriter t(kStandard, 0, 0, 264, 120, "Font");
  DWORD combo = kChild | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN;
  t.Item(6, 3, 40, 9, stc1, kChild, 0x82, "&Font:");
  t.Item(6, 13, 94, 54, cmb1, combo | CBS_SORT, 0x85, "");
  t.Item(108, 3, 44, 9, stc2, kChild, 0x82, "Font St&yle:");
  t.Item(108, 13, 64, 54, cmb2, combo, 0x85, "");
  t.Item(179, 3, 30, 9, stc3, kChild, 0x82, "&Size:");
  // Left unsorted, because text order would put 10 before 8.
  t.Item(179, 13, 32, 54, cmb3, combo, 0x85, "");
  t.Item(218, 6, 40, 14, IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0x80, "OK");
  t.Item(218, 23, 40, 14, IDCANCEL, kChild | WS_TABSTOP, 0x80, "Cancel");
  t.Item(10, 82, 49, 10, chx1, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0x80, "Stri&keout");
  t.Item(10, 94, 51, 10, chx2, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0x80, "&Underline");
  return t.Bytes();
}

// Pixels at 96 to the inch become points at 72 to the inch, with 48 added to round to nearest. The
// sign is dropped: -16 gives 1200 / 96, which is 12.
INT16 PointsOf(INT16 height) { return static_cast<INT16>((std::abs(height) * 72 + 48) / 96); }

void InitFont(HWND dlg, const CHOOSEFONT *cf) {
  for (const char *f : kFaces) SendDlgItemMessage(dlg, cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f));
  for (const char *s : kStyles) SendDlgItemMessage(dlg, cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  for (int size : kSizes) {
    char text[4];
    std::snprintf(text, sizeof text, "%d", size);
    SendDlgItemMessage(dlg, cmb3, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  if (!(cf->Flags & CF_EFFECTS)) {
    ShowWindow(GetDlgItem(dlg, chx1), SW_HIDE);
    ShowWindow(GetDlgItem(dlg, chx2), SW_HIDE);
  }
  // Without this flag the LOGFONT's contents are not read, as the caller has not said that they
  // are filled in.
  if (!(cf->Flags & CF_INITTOLOGFONTSTRUCT)) return;
  const LOGFONT &lf = *cf->lpLogFont;
  SetDlgItemText(dlg, cmb1, lf.lfFaceName);
  // Weight 700 or more counts as bold, so 700 with italic picks index 3, "Bold Italic".
  SetDlgItemText(dlg, cmb2, kStyles[(lf.lfWeight >= 700 ? 2 : 0) + (lf.lfItalic ? 1 : 0)]);
  if (lf.lfHeight) SetDlgItemInt(dlg, cmb3, static_cast<UINT>(PointsOf(lf.lfHeight)), FALSE);
  CheckDlgButton(dlg, chx1, lf.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dlg, chx2, lf.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
}

void AcceptFont(HWND dlg, CHOOSEFONT *cf) {
  // FontDialog has already refused a null lpLogFont.
  LOGFONT &lf = *cf->lpLogFont;
  if (GetDlgItem(dlg, cmb1)) {
    std::string face = ItemText(dlg, cmb1);
    if (!face.empty()) CopyOut(face, lf.lfFaceName, LF_FACESIZE);
  }
  if (GetDlgItem(dlg, cmb2)) {
    std::string style = ItemText(dlg, cmb2);
    // Text that matches none of the styles leaves weight and italic as they were.
    for (int i = 0; i < 4; ++i)
      if (CompareNoCase(style.c_str(), kStyles[i]) == 0) {
        lf.lfWeight = i >= 2 ? 700 : 400;
        lf.lfItalic = i % 2;
      }
  }
  BOOL ok = FALSE;
  UINT points = GetDlgItemInt(dlg, cmb3, &ok, FALSE);
  // The upper bound keeps points * 10 inside 16 bits: 999 gives 9990. An unreadable or zero size
  // changes nothing.
  if (ok && points > 0 && points < 1000) {
    cf->iPointSize = static_cast<INT16>(points * 10);
    // The reverse of PointsOf: 12 points give 1188 / 72, so -16. A negative height asks for
    // character height rather than cell height.
    lf.lfHeight = Clamp16(-((static_cast<long>(points) * 96 + 36) / 72));
    // Zero lets the font mapper choose a width to suit the new height.
    lf.lfWidth = 0;
  }
  if (GetDlgItem(dlg, chx1)) lf.lfStrikeOut = IsDlgButtonChecked(dlg, chx1) ? 1 : 0;
  if (GetDlgItem(dlg, chx2)) lf.lfUnderline = IsDlgButtonChecked(dlg, chx2) ? 1 : 0;
  EndDialog(dlg, TRUE);
}

}  // namespace
}  // namespace win16

using namespace win16;

extern "C" {

BOOL WINAPI GetSaveFileName(LPOPENFILENAME ofn) {
  return Common([&] { return FileDialog(ofn, "Save As"); });
}

BOOL WINAPI GetOpenFileName(LPOPENFILENAME ofn) {
  return Common([&] { return FileDialog(ofn, "Open"); });
}

namespace {

BOOL ColorDialog(LPCHOOSECOLOR cc) {
  if (!cc || cc->lStructSize != sizeof(CHOOSECOLOR)) return LastError() = CDERR_STRUCTSIZE, FALSE;
  Setup k{cc->hwndOwner, cc->Flags,          CC_ENABLEHOOK,         CC_ENABLETEMPLATE, CC_ENABLETEMPLATEHANDLE,
         cc->hInstance, cc->lpTemplateName, cc->lpfnHook != nullptr};
  return Run(k, CommonProc<CHOOSECOLOR, CC_ENABLEHOOK, InitColor, AcceptColor>, reinterpret_cast<LPARAM>(cc),
             ColorTemplate());
}

BOOL FontDialog(LPCHOOSEFONT cf) {
  if (!cf || cf->lStructSize != sizeof(CHOOSEFONT)) return LastError() = CDERR_STRUCTSIZE, FALSE;
  // Needed even without CF_INITTOLOGFONTSTRUCT, because AcceptFont writes its result there.
  if (!cf->lpLogFont) return LastError() = CDERR_INITIALIZATION, FALSE;
  Setup k{cf->hwndOwner, cf->Flags,          CF_ENABLEHOOK,         CF_ENABLETEMPLATE, CF_ENABLETEMPLATEHANDLE,
         cf->hInstance, cf->lpTemplateName, cf->lpfnHook != nullptr};
  return Run(k, CommonProc<CHOOSEFONT, CF_ENABLEHOOK, InitFont, AcceptFont>, reinterpret_cast<LPARAM>(cf),
             FontTemplate());
}

}  // namespace

BOOL WINAPI ChooseColor(LPCHOOSECOLOR cc) {
  return Common([&] { return ColorDialog(cc); });
}

BOOL WINAPI ChooseFont(LPCHOOSEFONT cf) {
  return Common([&] { return FontDialog(cf); });
}

// Reading does not clear the value; it stays until another common dialog runs or fails.
DWORD WINAPI CommDlgExtendedError(void) { return LastError(); }

}  // extern "C"
