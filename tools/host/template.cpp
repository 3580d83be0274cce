// qorva-host template ID: prints one TEMPLIB resource decoded.
#include <cstdio>
#include <vector>

#include "host.h"
#include "templib_road.h"

namespace {

int Run(const host::Args &args) {
  std::vector<const char *> argv;
  for (const std::string &a : args) argv.push_back(a.c_str());
  return TemplibRoad(static_cast<int>(argv.size()), argv.data(), stdout, stderr);
}

host::Register reg("template", "ID   print one template, help, scope or map resource decoded", Run);

}  // namespace
