// The record KEYFEED keeps of its calls, for tests and qorva-host: every
// call of FEEDKEYS with its text, the window that had the focus, its number
// and its result. Read through the module's two further exports.
#pragma once
#include <keyfeed.h>
#include <win16/bind.h>

#include <string>
#include <vector>

WIN16_EXTERN_C_BEGIN
/* Call `index` of the record, oldest first: its key text (null past the
 * last), with the focus window, the number and the result written to the
 * cells that are not null. */
LPCSTR WINAPI TYPEDKEYS(DWORD index, HWND *window, INT16 *number, INT16 *result);
/* Empties the record. */
void WINAPI FORGETTYPEDKEYS(void);
WIN16_EXTERN_C_END

namespace keyfeed {

struct Typed {
  std::string keys;
  HWND window;
  INT16 number;
  INT16 result;
};

// The record of the loaded module (loaded for the call if it is not).
inline std::vector<Typed> Record() {
  std::vector<Typed> record;
  win16::Library module("KEYFEED");
  auto typed = module.Export<decltype(&TYPEDKEYS)>("TYPEDKEYS");
  Typed t;
  for (DWORD i = 0; typed; ++i) {
    LPCSTR keys = typed(i, &t.window, &t.number, &t.result);
    if (!keys) break;
    t.keys = keys;
    record.push_back(t);
  }
  return record;
}
// The key texts of the record alone.
inline std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (const Typed &t : Record()) keys.push_back(t.keys);
  return keys;
}
inline void Forget() {
  win16::Library module("KEYFEED");
  if (auto forget = module.Export<decltype(&FORGETTYPEDKEYS)>("FORGETTYPEDKEYS")) forget();
}

}  // namespace keyfeed
