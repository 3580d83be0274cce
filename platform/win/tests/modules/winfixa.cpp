#include <win16.h>

namespace {
int loads = 0;
WORD heap = 0;
}

extern "C" {
INT16 WINAPI LibMain(HINSTANCE, WORD, WORD heap_size, LPSTR) {
  ++loads;
  heap = heap_size;
  return 1;
}
INT16 WINAPI WEP(INT16) { return 1; }
INT16 WINAPI FIXA_ADD(INT16 a, INT16 b) { return static_cast<INT16>(a + b); }
INT16 WINAPI FIXA_LOADS(void) { return static_cast<INT16>(loads * 10000 + heap); }
}
