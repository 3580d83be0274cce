// APPRES2: the second resource library. Every loader answers from this
// library alone, using the stored instance in place of the caller's.
#include <qorva/appres.h>

namespace {
HINSTANCE self = 0;
}

extern "C" {

INT16 WINAPI LibMain(HINSTANCE instance, WORD, WORD heap_size, LPSTR) {
  self = instance;
  if (heap_size != 0) UnlockData(0);
  return 1;
}

INT16 WINAPI WEP(INT16) { return 1; }

HICON WINAPI QORVARC2_LOADICON(HINSTANCE, LPCSTR name) { return LoadIcon(self, name); }
HBITMAP WINAPI QORVARC2_LOADBITMAP(HINSTANCE, LPCSTR name) { return LoadBitmap(self, name); }
HMENU WINAPI QORVARC2_LOADMENU(HINSTANCE, LPCSTR name) { return LoadMenu(self, name); }
INT16 WINAPI QORVARC2_LOADSTRING(HINSTANCE, UINT id, LPSTR buffer, INT16 size) {
  return LoadString(self, id, buffer, size);
}
HACCEL WINAPI QORVARC2_LOADACCELERATORS(HINSTANCE, LPCSTR name) { return LoadAccelerators(self, name); }
HGLOBAL WINAPI QORVARC2_LOADRESOURCE(HINSTANCE, HRSRC resource) { return LoadResource(self, resource); }
HRSRC WINAPI QORVARC2_FINDRESOURCE(HINSTANCE, LPCSTR name, LPCSTR type) { return FindResource(self, name, type); }
HINSTANCE WINAPI QORVARC2_SET_HINSTANCE(HINSTANCE instance) { return self = instance; }
INT16 WINAPI QORVARC2_VERSION(void) { return QORVARC_LIBRARY_VERSION; }
HINSTANCE WINAPI QORVARC2_GET_HINSTANCE(void) { return self; }

BOOL WINAPI QORVARC2_GETSAVEFILENAME(LPOPENFILENAME ofn) {
  ofn->hInstance = self;
  return GetSaveFileName(ofn);
}

BOOL WINAPI QORVARC2_CHOOSECOLOR(LPCHOOSECOLOR cc) {
  cc->hInstance = self;
  return ChooseColor(cc);
}

BOOL WINAPI QORVARC2_CHOOSEFONT(LPCHOOSEFONT cf) {
  cf->hInstance = self;
  return ChooseFont(cf);
}

HCURSOR WINAPI QORVARC2_LOADCURSOR(HINSTANCE, LPCSTR name) { return LoadCursor(self, name); }

}  // extern "C"
