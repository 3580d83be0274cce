// TEMPLIB: hands out its data resources by identifier and reports its version.
// Decoding the resources is the caller's (include/qorva/templib.h).
#include <qorva/templib.h>
#include <win16.h>
#include <win16/guard.h>

namespace {

HINSTANCE module_instance = 0;

constexpr INT16 kLoadAccepted = 1;
constexpr INT16 kLoadRefused = 0;
constexpr HGLOBAL kNoResource = 0;

}  // namespace

extern "C" {

INT16 WINAPI LibMain(HINSTANCE instance, WORD /*data_segment*/, WORD heap_size, LPSTR /*command_line*/) {
  return win16::Guarded(kLoadRefused, [&] {
    module_instance = instance;
    if (heap_size != 0) UnlockData(0);
    return kLoadAccepted;
  });
}

// The instance argument is ignored: the templates always come from this library.
HGLOBAL WINAPI TEMPLIB_LOADTEMPLATE(HINSTANCE /*instance*/, WORD id) {
  return win16::Guarded(kNoResource, [&] {
    HRSRC found = FindResource(module_instance, MAKEINTRESOURCE(id), RT_RCDATA);
    return found ? LoadResource(module_instance, found) : kNoResource;
  });
}

INT16 WINAPI TEMPLIB_VERSION(void) { return TEMPLIB_VERSION_VALUE; }

}  // extern "C"
