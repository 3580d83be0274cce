// The commands of qorva-host. Each road drives modules loaded by name.
#pragma once
#include <string>
#include <vector>

namespace host {

using Args = std::vector<std::string>;

struct Command {
  const char *name;
  const char *usage;
  int (*run)(const Args &args);
};

// The registered commands, in the order help lists them.
std::vector<Command> &Commands();

struct Register {
  Register(const char *name, const char *usage, int (*run)(const Args &)) { Commands().push_back({name, usage, run}); }
};

}  // namespace host
