// TEMPLIB: hands out its data resources by identifier and reports its version.
// Decoding the resources is the caller's (include/qorva/templib.h).
#include <qorva/templib.h>
#include <win16.h>

namespace {
HINSTANCE own_instance = 0;
}  // namespace

extern "C" {

INT16 WINAPI LibMain(HINSTANCE instance, WORD /*data_segment*/, WORD heap_size, LPSTR /*command_line*/) {
  own_instance = instance;
  if (heap_size != 0) UnlockData(0);
  return 1;
}

// The instance argument is ignored: the templates always come from this library.
HGLOBAL WINAPI TEMPLIB_LOADTEMPLATE(HINSTANCE /*instance*/, WORD id) {
  HRSRC found = FindResource(own_instance, MAKEINTRESOURCE(id), RT_RCDATA);
  if (!found) return 0;
  return LoadResource(own_instance, found);
}

INT16 WINAPI TEMPLIB_VERSION(void) { return TEMPLIB_VERSION_VALUE; }

}  // extern "C"
