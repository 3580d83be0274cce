// FORMLINK's application object and module-wide state, its load and exit
// entries, and DLLCANUNLOADNOW.
#include <qorva/formlink.h>
#include <win16.h>
#include <win16/guard.h>

#include "module_state.h"

namespace {

// The class library's application object for a library: started when the
// library is loaded, ended when it is unloaded.
class CAddInApp {
 public:
  explicit CAddInApp(const char *app_name) : app_name_(app_name) {}
  CAddInApp(const CAddInApp &) = delete;
  CAddInApp &operator=(const CAddInApp &) = delete;

  BOOL InitInstance() {
    OutputDebugString("FORMLINK.DLL initializing\n");
    SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
    can_unload = 0;
    return TRUE;
  }
  // The base class's result: a library runs no message loop, so it is 0.
  INT16 ExitInstance() {
    can_unload = 1;
    return 0;
  }

 private:
  // The colours of the dialogs the class library makes for this library.
  void SetDialogBkColor(COLORREF background, COLORREF text) {
    dialog_background_ = background;
    dialog_text_ = text;
  }

  const char *app_name_;
  COLORREF dialog_background_ = RGB(255, 255, 255);
  COLORREF dialog_text_ = RGB(0, 0, 0);
};

}  // namespace

HINSTANCE module_instance = 0;
WORD can_unload = 1;

// Constructed in this order when the library is loaded and destroyed in the
// reverse order when it goes: the application object, then the map (whose
// descriptors are not freed with it).
std::unordered_map<HTASK, CVB4CLNTDESC *> ClientDescriptorMap;
namespace {
CAddInApp add_in_app("formlink.dll");
}  // namespace

extern "C" {

INT16 WINAPI LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
  return win16::Guarded(INT16{0}, [&] {
    module_instance = instance;
    return static_cast<INT16>(add_in_app.InitInstance());
  });
}

INT16 WINAPI WEP(INT16) {
  return win16::Guarded(INT16{1}, [] {
    add_in_app.ExitInstance();
    return INT16{1};
  });
}

HRESULT WINAPI DLLCANUNLOADNOW(void) {
  return win16::Guarded(S_FALSE, [] { return can_unload ? S_OK : S_FALSE; });
}

}  // extern "C"
