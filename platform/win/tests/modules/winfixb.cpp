#include <win16.h>

extern "C" FARPROC qorva_import_FIXA_ADD;

extern "C" INT16 WINAPI FIXB_CALLS_A(INT16 a) {
  auto add = reinterpret_cast<INT16 (*)(INT16, INT16)>(qorva_import_FIXA_ADD);
  return add(a, 100);
}
