// qorva-host: loads the libraries by module name through the Windows layer,
// as the modelling host does, and drives them.
#include <cstdio>
#include <cstring>

#include "host.h"

namespace host {
std::vector<Command> &Commands() {
  static std::vector<Command> c;
  return c;
}
}  // namespace host

int main(int argc, char **argv) {
  using host::Commands;
  std::string name = argc > 1 ? argv[1] : "list";
  host::Args args(argv + (argc > 1 ? 2 : 1), argv + argc);
  for (const host::Command &c : Commands())
    if (name == c.name) return c.run(args);
  std::fprintf(stderr, "usage: qorva-host COMMAND ...\n");
  for (const host::Command &c : Commands()) std::fprintf(stderr, "  qorva-host %s %s\n", c.name, c.usage);
  return name == "help" || name == "--help" ? 0 : 2;
}
