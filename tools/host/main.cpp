// qorva-host: loads the libraries by module name through the Windows layer,
// as the modelling host does, and drives them.
//   qorva-host --help | help      the usage, on standard output, status 0
//   qorva-host COMMAND ...        runs the command
// With no command the usage goes to standard error; an unknown command or a
// bad argument is named in one line on standard error. Both give status 2.
#include <algorithm>
#include <cstdio>

#include "host.h"

namespace host {
namespace {

std::vector<Command> &Registry() {
  static std::vector<Command> commands;
  return commands;
}

void PrintUsage(std::FILE *to) {
  std::fprintf(to, "usage: qorva-host COMMAND [ARGUMENT ...]\n");
  for (const Command &c : Commands()) std::fprintf(to, "  qorva-host %s %s   %s\n", c.name, c.synopsis, c.summary);
  std::fprintf(to, "  qorva-host --help   print this usage\n");
}

}  // namespace

const std::vector<Command> &Commands() { return Registry(); }

Register::Register(const Command &command) {
  std::vector<Command> &commands = Registry();
  auto at = std::find_if(commands.begin(), commands.end(),
                         [&](const Command &c) { return std::string(c.name) > command.name; });
  commands.insert(at, command);
}

int BadArgument(const char *command, const std::string &problem) {
  const char *synopsis = "";
  for (const Command &c : Commands())
    if (std::string(c.name) == command) synopsis = c.synopsis;
  std::fprintf(stderr, "qorva-host %s: %s (usage: qorva-host %s %s)\n", command, problem.c_str(), command, synopsis);
  return 2;
}

std::string Quote(std::string_view text) {
  std::string s = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      s += '\\';
      s += static_cast<char>(c);
    } else if (c == '\t' || c == '\r' || c == '\n') {
      s += c == '\t' ? "\\t" : c == '\r' ? "\\r" : "\\n";
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      s += hex;
    } else {
      s += static_cast<char>(c);
    }
  }
  return s + "\"";
}

}  // namespace host

int main(int argc, char **argv) {
  using host::Commands;
  if (argc < 2) {
    host::PrintUsage(stderr);
    return 2;
  }
  const std::string name = argv[1];
  const host::Args args(argv + 2, argv + argc);
  if (name == "--help" || name == "help") {
    if (!args.empty()) {
      std::fprintf(stderr, "qorva-host %s: unexpected argument '%s'\n", name.c_str(), args[0].c_str());
      return 2;
    }
    host::PrintUsage(stdout);
    return 0;
  }
  for (const host::Command &c : Commands())
    if (name == c.name) return c.run(args);
  std::fprintf(stderr, "qorva-host: unknown command '%s' (qorva-host --help lists them)\n", name.c_str());
  return 2;
}
