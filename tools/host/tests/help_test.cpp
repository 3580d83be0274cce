// qorva-host's own conventions: --help and help print the usage to standard
// output; no command prints it to standard error; an unknown command is
// named in one line. Bad arguments of each command are tested with it.
#include "run_host.h"

namespace {

using hosttest::ExpectBadArgument;
using hosttest::Ran;
using hosttest::RunHost;

TEST(Help, GoesToStandardOutputWithEachCommandsUsageLine) {
  for (const char *word : {"--help", "help"}) {
    Ran help = RunHost({word});
    EXPECT_EQ(help.status, 0) << word;
    EXPECT_EQ(help.err, "") << word;
    EXPECT_TRUE(help.out.starts_with("usage: qorva-host COMMAND")) << help.out;
    for (const char *usage : {"\n  qorva-host export --dialect text|foxpro|dbase4|clipper|dbase3 --out DIR [--answer "
                              "yes|yesall|no|cancel] ",
                              "\n  qorva-host list [MODULE ...] ", "\n  qorva-host ptx FILE [--write OUT] ",
                              "\n  qorva-host template ID ", "\n  qorva-host --help "})
      EXPECT_NE(help.out.find(usage), std::string::npos) << usage << "\n" << help.out;
  }
}

TEST(Help, NoCommandGivesTheUsageOnStandardErrorWithStatus2) {
  Ran none = RunHost({});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, RunHost({"--help"}).out);
}

TEST(Help, UnknownCommandsAndArgumentsOfHelpAreNamed) {
  ExpectBadArgument({"frob"}, "unknown command 'frob'");
  ExpectBadArgument({"--frob"}, "unknown command '--frob'");
  ExpectBadArgument({"help", "export"}, "'export'");
  ExpectBadArgument({"--help", "-v"}, "'-v'");
}

}  // namespace
