// APPRES2: the second resource library. Every loader answers from this
// library alone, using the stored instance in place of the caller's.
#include <qorva/appres.h>
#include <win16/guard.h>

namespace {

HINSTANCE module_instance = 0;

// Results of a call that fails as the Windows call it mirrors fails.
constexpr HANDLE kNoHandle = 0;
constexpr INT16 kNoCharacters = 0;
constexpr BOOL kCancelled = FALSE;
constexpr INT16 kLoadAccepted = 1;
constexpr INT16 kLoadRefused = 0;
constexpr INT16 kExitDone = 1;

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

HICON WINAPI QORVARC2_LOADICON(HINSTANCE, LPCSTR name) {
  return win16::Guarded(kNoHandle, [&] { return LoadIcon(module_instance, name); });
}
HBITMAP WINAPI QORVARC2_LOADBITMAP(HINSTANCE, LPCSTR name) {
  return win16::Guarded(kNoHandle, [&] { return LoadBitmap(module_instance, name); });
}
HMENU WINAPI QORVARC2_LOADMENU(HINSTANCE, LPCSTR name) {
  return win16::Guarded(kNoHandle, [&] { return LoadMenu(module_instance, name); });
}
INT16 WINAPI QORVARC2_LOADSTRING(HINSTANCE, UINT id, LPSTR buffer, INT16 size) {
  return win16::Guarded(kNoCharacters, [&] { return LoadString(module_instance, id, buffer, size); });
}
HACCEL WINAPI QORVARC2_LOADACCELERATORS(HINSTANCE, LPCSTR name) {
  return win16::Guarded(kNoHandle, [&] { return LoadAccelerators(module_instance, name); });
}
HGLOBAL WINAPI QORVARC2_LOADRESOURCE(HINSTANCE, HRSRC resource) {
  return win16::Guarded(kNoHandle, [&] { return LoadResource(module_instance, resource); });
}
HRSRC WINAPI QORVARC2_FINDRESOURCE(HINSTANCE, LPCSTR name, LPCSTR type) {
  return win16::Guarded(kNoHandle, [&] { return FindResource(module_instance, name, type); });
}
HINSTANCE WINAPI QORVARC2_SET_HINSTANCE(HINSTANCE instance) { return module_instance = instance; }
INT16 WINAPI QORVARC2_VERSION(void) { return QORVARC_LIBRARY_VERSION; }
HINSTANCE WINAPI QORVARC2_GET_HINSTANCE(void) { return module_instance; }

BOOL WINAPI QORVARC2_GETSAVEFILENAME(LPOPENFILENAME ofn) {
  return win16::Guarded(kCancelled, [&] {
    ofn->hInstance = module_instance;
    return GetSaveFileName(ofn);
  });
}

BOOL WINAPI QORVARC2_CHOOSECOLOR(LPCHOOSECOLOR cc) {
  return win16::Guarded(kCancelled, [&] {
    cc->hInstance = module_instance;
    return ChooseColor(cc);
  });
}

BOOL WINAPI QORVARC2_CHOOSEFONT(LPCHOOSEFONT cf) {
  return win16::Guarded(kCancelled, [&] {
    cf->hInstance = module_instance;
    return ChooseFont(cf);
  });
}

HCURSOR WINAPI QORVARC2_LOADCURSOR(HINSTANCE, LPCSTR name) {
  return win16::Guarded(kNoHandle, [&] { return LoadCursor(module_instance, name); });
}

}  // extern "C"
