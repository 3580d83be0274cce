// FORMLINK's code built into a test program rather than loaded as a module:
// its one import is never bound there, and those tests never call it.
#include <win16.h>

extern "C" {
FARPROC qorva_import_FEEDKEYS = nullptr;
}
