// Controls of the form generator for tests and qorva-host: every call its
// clients made, what is registered, a switch that refuses registrations, and
// the job DOFORWARDENGINEERING runs. Clients never include this.
//
// A job is a script of one step a line; blank lines and lines that begin
// with # are skipped, words are separated by blanks, and a word may be a
// text in double quotes (a doubled quote inside stands for one). Each step
// calls the registered descriptor's members:
//
//   form NAME                  GENERATEFORM, then ADDFORMPROPERTY "Name"
//   control CLASS NAME         GENERATECTRL into the form, then
//                              ADDCTRLPROPERTY "Name"
//   control CLASS NAME in C    the same into the control C, found first
//                              with CTRLNAMETOHANDLE
//   PROPERTY = VALUE           ADDCTRLPROPERTY on the control made last,
//                              or ADDFORMPROPERTY right after a form; the
//                              value a quoted text (VT_BSTR, carrying the
//                              job's own zero-terminated text, not an
//                              automation string), True or False (VT_BOOL)
//                              or a whole number (VT_I2, VT_I4 beyond 16 bits)
//   code                       INSERTCODE on the form with the lines up to
//                              the line "end code", each ended by "\n"
//   bind GRID SOURCE           ADDGRIDBINDINGINFO
//   bindgrids                  BINDGRIDS with the form's window
//
// Every step but bind needs a form made before it. The job stops at the
// first member that answers other than 0; what the members handed out is
// released when it ends.
#pragma once
#include <formsmith.h>

#include <string>
#include <string_view>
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
// The job every DOFORWARDENGINEERING runs from now on; false, with
// "line N: reason" in *error, when the script does not read (the job set
// before stays).
FORMSMITH_API bool SetJob(std::string_view script, std::string *error);
// The members the last job called, one line each: "MEMBER arguments ->
// status".
FORMSMITH_API const std::vector<std::string> &JobLog();
// Forgets the calls, the registrations and the job and clears the switch.
FORMSMITH_API void Reset();

}  // namespace formsmith
