// APPRES: the first resource library. Each loader asks Windows with this
// library's stored instance and, when that yields nothing, hands the call to
// APPRES2, whose ordinals are bound when this library is loaded.
#include <qorva/appres.h>
#include <win16/guard.h>

#include "APPRES_imports.h"

namespace {

HINSTANCE module_instance = 0;

// Results of a call that fails as the Windows call it mirrors fails.
constexpr HANDLE kNoHandle = 0;
constexpr INT16 kNoCharacters = 0;
constexpr INT16 kNoDialog = -1;  // DialogBoxIndirectParam's failure
constexpr BOOL kCancelled = FALSE;
constexpr INT16 kLoadAccepted = 1;
constexpr INT16 kLoadRefused = 0;
constexpr INT16 kExitDone = 1;
constexpr INT16 kPvcsResult = 1;    // whether or not a text was found
constexpr INT16 kNothingDrawn = 0;  // the About drawing entry does nothing

// The template of a dialog runner, loaded from APPRES if it holds the name,
// else from APPRES2 (null when neither does), and locked; unlocked and freed
// when the runner is done with it, however the run ends.
class DialogTemplate {
 public:
  explicit DialogTemplate(LPCSTR name) : handle_(QORVARC_FINDANDLOADRESOURCE(module_instance, name, RT_DIALOG)) {}
  DialogTemplate(const DialogTemplate &) = delete;
  DialogTemplate &operator=(const DialogTemplate &) = delete;
  ~DialogTemplate() {
    if (!handle_) return;
    win16::Guarded([this] {  // a release that itself runs out of memory must not throw from here
      UnlockResource(handle_);
      FreeResource(handle_);
    });
  }
  HGLOBAL handle() const { return handle_; }
  LPCVOID Lock() const { return LockResource(handle_); }

 private:
  HGLOBAL handle_;
};

// The common-dialog wrappers look the custom template up in APPRES as a
// dialog, whatever the flags say; a null name is not found here.
bool HoldsDialog(LPCSTR name) { return name != nullptr && FindResource(module_instance, name, RT_DIALOG) != 0; }

}  // namespace

extern "C" {

INT16 WINAPI LibMain(HINSTANCE instance, WORD, WORD heap_size, LPSTR) {
  return win16::Guarded(kLoadRefused, [&] {
    module_instance = instance;
    if (heap_size != 0) UnlockData(0);
    return kLoadAccepted;
  });
}

INT16 WINAPI WEP(INT16) { return kExitDone; }

HICON WINAPI QORVARC_LOADICON(HINSTANCE, LPCSTR name) {
  return win16::Guarded(kNoHandle, [&] {
    if (HICON h = LoadIcon(module_instance, name)) return h;
    return qorva_import::QORVARC2_LOADICON(module_instance, name);
  });
}

HBITMAP WINAPI QORVARC_LOADBITMAP(HINSTANCE, LPCSTR name) {
  return win16::Guarded(kNoHandle, [&] {
    if (HBITMAP h = LoadBitmap(module_instance, name)) return h;
    return qorva_import::QORVARC2_LOADBITMAP(module_instance, name);
  });
}

HMENU WINAPI QORVARC_LOADMENU(HINSTANCE, LPCSTR name) {
  return win16::Guarded(kNoHandle, [&] {
    if (HMENU h = LoadMenu(module_instance, name)) return h;
    return qorva_import::QORVARC2_LOADMENU(module_instance, name);
  });
}

INT16 WINAPI QORVARC_LOADSTRING(HINSTANCE, UINT id, LPSTR buffer, INT16 size) {
  return win16::Guarded(kNoCharacters, [&] {
    if (INT16 n = LoadString(module_instance, id, buffer, size)) return n;
    return qorva_import::QORVARC2_LOADSTRING(module_instance, id, buffer, size);
  });
}

HACCEL WINAPI QORVARC_LOADACCELERATORS(HINSTANCE, LPCSTR name) {
  return win16::Guarded(kNoHandle, [&] {
    if (HACCEL h = LoadAccelerators(module_instance, name)) return h;
    return qorva_import::QORVARC2_LOADACCELERATORS(module_instance, name);
  });
}

HGLOBAL WINAPI QORVARC_FINDANDLOADRESOURCE(HINSTANCE, LPCSTR name, LPCSTR type) {
  return win16::Guarded(kNoHandle, [&] {
    // A resource APPRES holds is answered from APPRES even when it cannot be
    // loaded; APPRES2 is asked only when APPRES lacks it.
    if (HRSRC r = FindResource(module_instance, name, type)) return LoadResource(module_instance, r);
    if (HRSRC r = qorva_import::QORVARC2_FINDRESOURCE(module_instance, name, type))
      return qorva_import::QORVARC2_LOADRESOURCE(module_instance, r);
    return kNoHandle;
  });
}

HRSRC WINAPI QORVARC_FINDRESOURCE(HINSTANCE, LPCSTR name, LPCSTR type) {
  return win16::Guarded(kNoHandle, [&] {
    if (HRSRC r = FindResource(module_instance, name, type)) return r;
    return qorva_import::QORVARC2_FINDRESOURCE(module_instance, name, type);
  });
}

INT16 WINAPI QORVARC_DIALOGBOX(HINSTANCE caller, LPCSTR template_name, HWND parent, DLGPROC proc) {
  return QORVARC_DIALOGBOXPARAM(caller, template_name, parent, proc, 0);
}

INT16 WINAPI QORVARC_DIALOGBOXPARAM(HINSTANCE caller, LPCSTR template_name, HWND parent, DLGPROC proc,
                                    LPARAM init) {
  return win16::Guarded(kNoDialog, [&] {
    DialogTemplate tmpl(template_name);
    if (!tmpl.handle()) return kNoDialog;  // as DialogBoxIndirectParam fails
    tmpl.Lock();
    return DialogBoxIndirectParam(caller, tmpl.handle(), parent, proc, init);
  });
}

HINSTANCE WINAPI QORVARC_SET_HINSTANCE(HINSTANCE instance) { return module_instance = instance; }

HWND WINAPI QORVARC_CREATEDIALOG(HINSTANCE caller, LPCSTR template_name, HWND parent, DLGPROC proc) {
  return QORVARC_CREATEDIALOGPARAM(caller, template_name, parent, proc, 0);
}

INT16 WINAPI QORVARC_VERSION(void) { return QORVARC_LIBRARY_VERSION; }

HINSTANCE WINAPI QORVARC_GET_HINSTANCE(void) { return module_instance; }

HWND WINAPI QORVARC_CREATEDIALOGPARAM(HINSTANCE caller, LPCSTR template_name, HWND parent, DLGPROC proc,
                                      LPARAM init) {
  return win16::Guarded(kNoHandle, [&] {
    // The dialog no longer needs its template once it exists.
    DialogTemplate tmpl(template_name);
    if (!tmpl.handle()) return kNoHandle;  // as CreateDialogIndirectParam fails
    return CreateDialogIndirectParam(caller, tmpl.Lock(), parent, proc, init);
  });
}

INT16 WINAPI QORVARC_PVCSERRORSTRING(INT16 code, LPSTR buffer) {
  QORVARC_LOADSTRING(module_instance, static_cast<UINT>(static_cast<WORD>(code + IDS_PVCS_ERROR_BASE)), buffer, 400);
  return kPvcsResult;
}

BOOL WINAPI QORVARC_GETSAVEFILENAME(LPOPENFILENAME ofn) {
  return win16::Guarded(kCancelled, [&] {
    if (!HoldsDialog(ofn->lpTemplateName)) return qorva_import::QORVARC2_GETSAVEFILENAME(ofn);
    ofn->hInstance = module_instance;
    return GetSaveFileName(ofn);
  });
}

BOOL WINAPI QORVARC_CHOOSECOLOR(LPCHOOSECOLOR cc) {
  return win16::Guarded(kCancelled, [&] {
    if (!HoldsDialog(cc->lpTemplateName)) return qorva_import::QORVARC2_CHOOSECOLOR(cc);
    cc->hInstance = module_instance;
    return ChooseColor(cc);
  });
}

BOOL WINAPI QORVARC_CHOOSEFONT(LPCHOOSEFONT cf) {
  return win16::Guarded(kCancelled, [&] {
    if (!HoldsDialog(cf->lpTemplateName)) return qorva_import::QORVARC2_CHOOSEFONT(cf);
    cf->hInstance = module_instance;
    return ChooseFont(cf);
  });
}

HCURSOR WINAPI QORVARC_LOADCURSOR(HINSTANCE, LPCSTR name) {
  return win16::Guarded(kNoHandle, [&] {
    if (HCURSOR h = LoadCursor(module_instance, name)) return h;
    return qorva_import::QORVARC2_LOADCURSOR(module_instance, name);
  });
}

BOOL WINAPI QORVARC_BUILD_ABOUT(HWND dialog, WORD) {
  return win16::Guarded(BOOL{FALSE}, [&] {
    BOOL result = FALSE;
    if (HWND line = GetDlgItem(dialog, IDC_ABOUT_BUILD1)) DestroyWindow(line);
    if (HWND line = GetDlgItem(dialog, IDC_ABOUT_BUILD2)) result = DestroyWindow(line);
    return result;
  });
}

INT16 WINAPI QORVARC_DRAW_BUILD_ABOUT(WORD) { return kNothingDrawn; }

HINSTANCE WINAPI QORVARC_WHICHRESOURCE(LPCSTR name, LPCSTR type) {
  return win16::Guarded(kNoHandle, [&] {
    if (FindResource(module_instance, name, type)) return module_instance;
    if (qorva_import::QORVARC2_FINDRESOURCE(module_instance, name, type)) return qorva_import::QORVARC2_GET_HINSTANCE();
    return kNoHandle;
  });
}

}  // extern "C"
