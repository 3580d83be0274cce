// qorva-host list: each module named is loaded by name and its exports and
// resources listed; a module that cannot be loaded is said so.
#include "run_host.h"

namespace {

using hosttest::Ran;
using hosttest::RunHost;

TEST(List, ListsExportsWithOrdinalsAndResources) {
  Ran ran = RunHost({"list", "TEMPLIB", "NOSUCH"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_TRUE(ran.out.starts_with("TEMPLIB (")) << ran.out;
  for (const char *line : {"\n  exports:\n    @1   TEMPLIB_LOADTEMPLATE\n    @2   TEMPLIB_VERSION\n  resources: ",
                           "\n    RCDATA 301 (528 bytes)\n", "\nNOSUCH: not loaded (error 2)\n"})
    EXPECT_NE(ran.out.find(line), std::string::npos) << line << "\n" << ran.out;
  EXPECT_EQ(RunHost({"list", "NOSUCH"}).status, 1);  // none could be loaded
}

}  // namespace
