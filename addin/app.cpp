// FORMLINK's application object and module-wide state, its load and exit
// entries, and DLLCANUNLOADNOW.
#include <qorva/formlink.h>
#include <win16.h>
#include <win16/guard.h>

#include "module_state.h"

namespace {

// The application object: started when the library is loaded, ended when it
// is unloaded. Of the class library's application it keeps only what is seen
// from outside, the can-unload word; no class-library dialog or message box
// exists here to use an application name or dialog colours.
class CAddInApp {
 public:
  BOOL InitInstance() {
    OutputDebugString("FORMLINK.DLL initializing\n");
    can_unload = 0;
    return TRUE;
  }
  // The class library's own result for a library, which runs no message loop.
  INT16 ExitInstance() {
    can_unload = 1;
    return 0;
  }
};

}  // namespace

HINSTANCE module_instance = 0;
WORD can_unload = 1;

// Constructed in this order when the library is loaded and destroyed in the
// reverse order when it goes: the application object, then the map (whose
// descriptors are not freed with it).
std::unordered_map<HTASK, CVB4CLNTDESC *> ClientDescriptorMap;
namespace {
CAddInApp add_in_app;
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
