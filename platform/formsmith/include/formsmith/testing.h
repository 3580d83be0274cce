// Controls of the form generator for tests and qorva-host: every call its
// clients made, what is registered, and a switch that refuses
// registrations. Clients never include this.
#pragma once
#include <formsmith.h>

#include <vector>

namespace formsmith {

enum class Entry { kRegisterClient, kUnregisterClient, kDoForwardEngineering };

struct Call {
  Entry entry;
  HTASK task;         // the descriptor's, the one given, or the calling task
  CCLNTDESC *client;  // the descriptor given, or the one registered for the task
  HWND window;        // DOFORWARDENGINEERING's
  INT16 client_kind;  // DOFORWARDENGINEERING's
  INT16 result;
};

FORMSMITH_API const std::vector<Call> &Calls();
// The descriptor registered for the task; null when there is none.
FORMSMITH_API CCLNTDESC *RegisteredClient(HTASK task);
// While set, REGISTERCLIENT refuses every descriptor (and records that).
FORMSMITH_API void RefuseRegistrations(bool refuse);
// Forgets the calls and the registrations and clears the switch.
FORMSMITH_API void Reset();

}  // namespace formsmith
