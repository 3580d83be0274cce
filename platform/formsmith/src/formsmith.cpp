// The form generator's registrations and entries. Registrations are kept by
// task; DOFORWARDENGINEERING runs the job with the task's descriptor.
#include <formsmith/testing.h>
#include <win16/guard.h>

#include <map>

#include "job.h"

namespace formsmith {
namespace {

struct State {
  std::map<HTASK, CCLNTDESC *> clients;
  std::vector<Call> calls;
  bool refuse = false;
  std::vector<JobStep> job;
  std::vector<std::string> job_log;
};

State &S() {
  static State state;
  return state;
}

// Records the call before it acts, so that a call that runs out of memory
// acts not at all; the result is filled in once it is known.
Call &Record(Call call) {
  S().calls.push_back(call);
  return S().calls.back();
}

}  // namespace

const std::vector<Call> &Calls() { return S().calls; }

CCLNTDESC *RegisteredClient(HTASK task) {
  auto at = S().clients.find(task);
  return at == S().clients.end() ? nullptr : at->second;
}

void RefuseRegistrations(bool refuse) { S().refuse = refuse; }

bool SetJob(std::string_view script, std::string *error) { return ReadJob(script, &S().job, error); }

const std::vector<std::string> &JobLog() { return S().job_log; }

void Reset() { S() = State(); }

}  // namespace formsmith

using namespace formsmith;

CCLNTDESC::CCLNTDESC() = default;
CCLNTDESC::~CCLNTDESC() = default;

extern "C" {

INT16 WINAPI REGISTERCLIENT(CCLNTDESC *client) {
  return win16::Guarded(INT16{0}, [&] {
    Call &call = Record({Entry::kRegisterClient, client ? client->GETTASK() : HTASK{0}, client, 0, 0, 0});
    if (!client || S().refuse) return INT16{0};
    S().clients[client->GETTASK()] = client;
    return call.result = 1;
  });
}

INT16 WINAPI UNREGISTERCLIENT(HTASK task) {
  return win16::Guarded(INT16{1}, [&] {
    Record({Entry::kUnregisterClient, task, RegisteredClient(task), 0, 0, 1});
    S().clients.erase(task);
    return INT16{1};
  });
}

INT16 WINAPI DOFORWARDENGINEERING(HWND window, INT16 client_kind) {
  return win16::Guarded(INT16{0}, [&] {
    HTASK task = GetCurrentTask();
    CCLNTDESC *client = RegisteredClient(task);
    Record({Entry::kDoForwardEngineering, task, client, window, client_kind, static_cast<INT16>(client ? 1 : 0)});
    if (!client) return INT16{0};
    S().job_log.clear();
    RunJob(*client, S().job, &S().job_log);
    return INT16{1};
  });
}

}  // extern "C"
