// APPRES: the first resource library. Each loader asks Windows with this
// library's stored instance and, when that yields nothing, hands the call to
// APPRES2, whose ordinals are bound when this library is loaded.
#include <qorva/appres.h>

#include "APPRES_imports.h"

namespace {

HINSTANCE self = 0;

// The template of a dialog runner, loaded from APPRES if it holds the name,
// else from APPRES2; 0 when neither does.
HGLOBAL LoadDialogTemplate(LPCSTR name) { return QORVARC_FINDANDLOADRESOURCE(self, name, RT_DIALOG); }

// The common-dialog wrappers look the custom template up in APPRES as a
// dialog, whatever the flags say; a null name is not found here.
bool HoldsDialog(LPCSTR name) { return name != nullptr && FindResource(self, name, RT_DIALOG) != 0; }

}  // namespace

extern "C" {

INT16 WINAPI LibMain(HINSTANCE instance, WORD, WORD heap_size, LPSTR) {
  self = instance;
  if (heap_size != 0) UnlockData(0);
  return 1;
}

INT16 WINAPI WEP(INT16) { return 1; }

HICON WINAPI QORVARC_LOADICON(HINSTANCE, LPCSTR name) {
  if (HICON h = LoadIcon(self, name)) return h;
  return qorva_import::QORVARC2_LOADICON(self, name);
}

HBITMAP WINAPI QORVARC_LOADBITMAP(HINSTANCE, LPCSTR name) {
  if (HBITMAP h = LoadBitmap(self, name)) return h;
  return qorva_import::QORVARC2_LOADBITMAP(self, name);
}

HMENU WINAPI QORVARC_LOADMENU(HINSTANCE, LPCSTR name) {
  if (HMENU h = LoadMenu(self, name)) return h;
  return qorva_import::QORVARC2_LOADMENU(self, name);
}

INT16 WINAPI QORVARC_LOADSTRING(HINSTANCE, UINT id, LPSTR buffer, INT16 size) {
  if (INT16 n = LoadString(self, id, buffer, size)) return n;
  return qorva_import::QORVARC2_LOADSTRING(self, id, buffer, size);
}

HACCEL WINAPI QORVARC_LOADACCELERATORS(HINSTANCE, LPCSTR name) {
  if (HACCEL h = LoadAccelerators(self, name)) return h;
  return qorva_import::QORVARC2_LOADACCELERATORS(self, name);
}

HGLOBAL WINAPI QORVARC_FINDANDLOADRESOURCE(HINSTANCE, LPCSTR name, LPCSTR type) {
  // A resource APPRES holds is answered from APPRES even when it cannot be
  // loaded; APPRES2 is asked only when APPRES lacks it.
  if (HRSRC r = FindResource(self, name, type)) return LoadResource(self, r);
  if (HRSRC r = qorva_import::QORVARC2_FINDRESOURCE(self, name, type))
    return qorva_import::QORVARC2_LOADRESOURCE(self, r);
  return 0;
}

HRSRC WINAPI QORVARC_FINDRESOURCE(HINSTANCE, LPCSTR name, LPCSTR type) {
  if (HRSRC r = FindResource(self, name, type)) return r;
  return qorva_import::QORVARC2_FINDRESOURCE(self, name, type);
}

INT16 WINAPI QORVARC_DIALOGBOX(HINSTANCE caller, LPCSTR template_name, HWND parent, DLGPROC proc) {
  return QORVARC_DIALOGBOXPARAM(caller, template_name, parent, proc, 0);
}

INT16 WINAPI QORVARC_DIALOGBOXPARAM(HINSTANCE caller, LPCSTR template_name, HWND parent, DLGPROC proc,
                                    LPARAM init) {
  HGLOBAL tmpl = LoadDialogTemplate(template_name);
  if (!tmpl) return -1;  // as DialogBoxIndirectParam fails
  LockResource(tmpl);
  INT16 result = DialogBoxIndirectParam(caller, tmpl, parent, proc, init);
  UnlockResource(tmpl);
  FreeResource(tmpl);
  return result;
}

HINSTANCE WINAPI QORVARC_SET_HINSTANCE(HINSTANCE instance) { return self = instance; }

HWND WINAPI QORVARC_CREATEDIALOG(HINSTANCE caller, LPCSTR template_name, HWND parent, DLGPROC proc) {
  return QORVARC_CREATEDIALOGPARAM(caller, template_name, parent, proc, 0);
}

INT16 WINAPI QORVARC_VERSION(void) { return QORVARC_LIBRARY_VERSION; }

HINSTANCE WINAPI QORVARC_GET_HINSTANCE(void) { return self; }

HWND WINAPI QORVARC_CREATEDIALOGPARAM(HINSTANCE caller, LPCSTR template_name, HWND parent, DLGPROC proc,
                                      LPARAM init) {
  HGLOBAL tmpl = LoadDialogTemplate(template_name);
  if (!tmpl) return 0;  // as CreateDialogIndirectParam fails
  HWND dialog = CreateDialogIndirectParam(caller, LockResource(tmpl), parent, proc, init);
  // The dialog no longer needs its template once it exists.
  UnlockResource(tmpl);
  FreeResource(tmpl);
  return dialog;
}

INT16 WINAPI QORVARC_PVCSERRORSTRING(INT16 code, LPSTR buffer) {
  QORVARC_LOADSTRING(self, static_cast<UINT>(static_cast<WORD>(code + IDS_PVCS_ERROR_BASE)), buffer, 400);
  return 1;
}

BOOL WINAPI QORVARC_GETSAVEFILENAME(LPOPENFILENAME ofn) {
  if (!HoldsDialog(ofn->lpTemplateName)) return qorva_import::QORVARC2_GETSAVEFILENAME(ofn);
  ofn->hInstance = self;
  return GetSaveFileName(ofn);
}

BOOL WINAPI QORVARC_CHOOSECOLOR(LPCHOOSECOLOR cc) {
  if (!HoldsDialog(cc->lpTemplateName)) return qorva_import::QORVARC2_CHOOSECOLOR(cc);
  cc->hInstance = self;
  return ChooseColor(cc);
}

BOOL WINAPI QORVARC_CHOOSEFONT(LPCHOOSEFONT cf) {
  if (!HoldsDialog(cf->lpTemplateName)) return qorva_import::QORVARC2_CHOOSEFONT(cf);
  cf->hInstance = self;
  return ChooseFont(cf);
}

HCURSOR WINAPI QORVARC_LOADCURSOR(HINSTANCE, LPCSTR name) {
  if (HCURSOR h = LoadCursor(self, name)) return h;
  return qorva_import::QORVARC2_LOADCURSOR(self, name);
}

BOOL WINAPI QORVARC_BUILD_ABOUT(HWND dialog, WORD) {
  BOOL result = 0;
  if (HWND line = GetDlgItem(dialog, IDC_ABOUT_BUILD1)) DestroyWindow(line);
  if (HWND line = GetDlgItem(dialog, IDC_ABOUT_BUILD2)) result = DestroyWindow(line);
  return result;
}

INT16 WINAPI QORVARC_DRAW_BUILD_ABOUT(WORD) { return 0; }

HINSTANCE WINAPI QORVARC_WHICHRESOURCE(LPCSTR name, LPCSTR type) {
  if (FindResource(self, name, type)) return self;
  if (qorva_import::QORVARC2_FINDRESOURCE(self, name, type)) return qorva_import::QORVARC2_GET_HINSTANCE();
  return 0;
}

}  // extern "C"
