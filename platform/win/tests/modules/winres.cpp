#include <win16.h>

extern "C" INT16 WINAPI WINRES_VERSION(void) { return 1; }
