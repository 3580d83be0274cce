// The commands of qorva-host. Each command is one file in this folder that
// registers itself with host::Register; main() finds it by name and the help
// lists its usage line.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace host {

using Args = std::vector<std::string>;  // the words after the command's name

struct Command {
  const char *name;
  const char *synopsis;  // its arguments, as its usage line shows them
  const char *summary;   // what it does, in a few words
  // The exit status: 0 done, 1 failed (the reason shown), 2 bad arguments.
  int (*run)(const Args &args);
};

// Every registered command, by name.
const std::vector<Command> &Commands();

// At namespace scope in a command's file:
//   const host::Register kRegistered({"name", "ARGUMENTS", "what it does", Run});
struct Register {
  explicit Register(const Command &command);
};

// Names a bad argument of the command in one line on standard error, with
// the command's usage; returns 2, the exit status for bad arguments.
int BadArgument(const char *command, const std::string &problem);

// A text in double quotes as the commands print texts: quotes and
// backslashes escaped, tab and line ends as \t, \r and \n, any other byte
// outside printable ASCII as \xNN.
std::string Quote(std::string_view text);

}  // namespace host
