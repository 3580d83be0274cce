// qorva-host formwizard SCRIPT: a Form Wizard run as the development
// environment makes it. The simulated environment starts with an open
// project and its Properties window, loads FORMLINK by name and connects it;
// the user picks "Form Wizard...", and the form generator runs the job
// SCRIPT (formsmith/testing.h gives its steps) through FORMLINK's client
// descriptor. The clock then moves in 50-millisecond steps until no timer is
// left, so that the grids are bound, and the command prints the job's member
// calls, the keys typed, the toolbox and the project's forms with their
// properties, controls and code.
#include <formsmith/testing.h>
#include <keyfeed/testing.h>
#include <qorva/formlink.h>
#include <vbide/environment.h>
#include <win16/testing.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "host.h"

namespace {

constexpr DWORD kTimerStep = 50;
// Time enough for a binding run to give up waiting for the Properties window.
constexpr int kMostSteps = 200;

std::string Value(const vbide::PropertyState &p) { return p.type == VT_BSTR ? host::Quote(p.text) : p.text; }

void PrintProperties(const vbide::PropertyHolder &holder, const vbide::PropertyHolder *font, const char *indent) {
  for (const vbide::PropertyState &p : holder.Properties()) {
    if (p.type == VT_DISPATCH && font) {
      for (const vbide::PropertyState &f : font->Properties())
        std::printf("%s%s.%s = %s\n", indent, p.name.c_str(), f.name.c_str(), Value(f).c_str());
    } else {
      std::printf("%s%s = %s\n", indent, p.name.c_str(), Value(p).c_str());
    }
  }
}

const char *ControlName(const vbide::Environment &env, HWND wnd) {
  HWND window = env.properties_window();
  if (window && wnd == GetDlgItem(window, vbide::kObjectBox)) return "the object box";
  if (window && wnd == GetDlgItem(window, vbide::kPropertyList)) return "the property list";
  if (window && wnd == GetDlgItem(window, vbide::kValueBox)) return "the value box";
  return "another window";
}

void Print(const vbide::Environment &env, const vbide::Project &project, int steps) {
  std::printf("job\n");
  for (const std::string &step : formsmith::JobLog()) std::printf("  %s\n", step.c_str());
  std::printf("timer: %d steps of %u ms\n", steps, kTimerStep);
  std::printf("keys typed\n");
  for (const keyfeed::Typed &t : keyfeed::Record())
    std::printf("  %s into %s\n", host::Quote(t.keys).c_str(), ControlName(env, t.window));
  std::printf("toolbox\n");
  for (const vbide::ToolboxLibrary &l : project.toolbox())
    std::printf("  %s %s %d.%d\n", l.file.c_str(), l.type_library.c_str(), l.major, l.minor);
  for (const vbide::Form *form : project.forms()) {
    std::printf("form %s%s\n", form->name().c_str(), GetActiveWindow() == form->window() ? ", the active window" : "");
    PrintProperties(*form, nullptr, "  ");
    for (const vbide::Control *c : form->controls()) {
      std::printf("  control %s %s", c->class_name().c_str(), c->name().c_str());
      if (&c->container() != form) std::printf(" in %s", c->container().name().c_str());
      std::printf("\n");
      PrintProperties(*c, c->font(), "    ");
    }
    std::printf("  code\n");
    const std::string &code = form->code();
    for (size_t at = 0; at < code.size();) {
      size_t end = code.find('\n', at);
      if (end == std::string::npos) end = code.size();
      std::printf("    %s\n", code.substr(at, end - at).c_str());
      at = end + 1;
    }
  }
}

int FormWizard(const host::Args &args) {
  if (args.size() != 1) return host::BadArgument("formwizard", "it takes one job script");
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "qorva-host formwizard: %s cannot be read\n", args[0].c_str());
    return 1;
  }
  std::string script((std::istreambuf_iterator<char>(in)), {});
  std::string error;
  if (!formsmith::SetJob(script, &error)) {
    std::fprintf(stderr, "qorva-host formwizard: %s, %s\n", args[0].c_str(), error.c_str());
    return 1;
  }

  vbide::Environment env;
  vbide::Project &project = env.OpenProject();
  env.ShowPropertiesWindow();
  vbide::AddIn *add_in = env.LoadAddIn("FORMLINK", &CLSID_CVBOBJ);
  vbide::MenuLine *line = nullptr;
  if (add_in && add_in->Connect() == S_OK) line = env.FindLine({"Qorva", "Form Wizard..."});
  if (!line) {
    std::fprintf(stderr, "qorva-host formwizard: FORMLINK did not connect: %s\n",
                 env.log().empty() ? "no menu line" : env.log().back().c_str());
    return 1;
  }
  keyfeed::Forget();
  env.Pick(*line);
  int steps = 0;
  for (; Win16TimerCount() && steps < kMostSteps; ++steps) Win16AdvanceClock(kTimerStep);
  Print(env, project, steps);

  int status = 0;
  for (const std::string &step : formsmith::JobLog())
    if (!step.ends_with("-> 0")) {
      std::fprintf(stderr, "qorva-host formwizard: the job stopped at %s\n", step.c_str());
      status = 1;
    }
  if (Win16TimerCount()) {
    std::fprintf(stderr, "qorva-host formwizard: the grids were still not bound\n");
    status = 1;
  }
  env.UnloadAddIns();
  return status;
}

const host::Register kRegistered({"formwizard", "SCRIPT",
                                  "run a form-generation job through FORMLINK in the simulated environment",
                                  FormWizard});

}  // namespace
