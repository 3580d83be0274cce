// The module-definition reader and the qorva-modtool command.
#include "modtool.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using modtool::DefError;
using modtool::ParseDef;

TEST(ParseDef, ReadsEveryStatementItKnows) {
  const char *text =
      "; a comment line\r\n"
      "LIBRARY   TEST   ; the module\r\n"
      "DESCRIPTION 'Test module; with a semicolon'\n"
      "EXETYPE WINDOWS\n"
      "CODE MOVEABLE DISCARDABLE\n"
      "DATA MOVEABLE SINGLE\n"
      "HEAPSIZE 1024\n"
      "\n"
      "EXPORTS\n"
      "\t_FIRST\t@7\n"
      "    __SECOND @1   ; comment\n"
      "STACKSIZE 8192\n"
      "IMPORTS\n"
      "    ONE = OTHER.3\n"
      "    TWO=OTHER.65535\n";
  modtool::ModuleDef def = ParseDef(text, "test.def", "TEST");
  EXPECT_EQ(def.library, "TEST");
  EXPECT_EQ(def.heap_size, 1024);
  ASSERT_EQ(def.exports.size(), 2u);
  EXPECT_EQ(def.exports[0].name, "_FIRST");
  EXPECT_EQ(def.exports[0].ordinal, 7);
  EXPECT_EQ(def.exports[1].name, "__SECOND");
  EXPECT_EQ(def.exports[1].ordinal, 1);
  ASSERT_EQ(def.imports.size(), 2u);
  EXPECT_EQ(def.imports[0].local, "ONE");
  EXPECT_EQ(def.imports[0].module, "OTHER");
  EXPECT_EQ(def.imports[0].ordinal, 3);
  EXPECT_EQ(def.imports[1].local, "TWO");
  EXPECT_EQ(def.imports[1].ordinal, 65535);
}

TEST(ParseDef, RefusesAMalformedFileNamingItsLine) {
  struct Case {
    const char *text;
    const char *error;
  } cases[] = {
      {"", "bad.def:1: the file has no LIBRARY statement"},
      {"; only a comment\nEXPORTS\n", "bad.def:1: the file has no LIBRARY statement"},
      {"LIBRARY\n", "bad.def:1: LIBRARY needs the module name"},
      {"LIBRARY 9LIVES\n", "bad.def:1: '9LIVES' is not a module name"},
      {"LIBRARY TEST INITINSTANCE\n", "bad.def:1: unexpected 'INITINSTANCE' after the module name"},
      {"LIBRARY OTHER\n", "bad.def:1: LIBRARY names OTHER, but the module is TEST"},
      {"LIBRARY TEST\n\nLIBRARY TEST\n", "bad.def:3: a second LIBRARY statement (the first is on line 1)"},
      {"LIBRARY TEST\nF @1\n", "bad.def:2: 'F' is not a module-definition statement"},
      {"LIBRARY TEST\nexports\n", "bad.def:2: 'exports' is not a module-definition statement"},
      {"LIBRARY TEST\nSEGMENTS\n", "bad.def:2: 'SEGMENTS' is not a module-definition statement"},
      {"LIBRARY TEST\nEXPORTS F @1\n",
       "bad.def:2: EXPORTS stands alone on its line; list the entries on the lines below"},
      {"LIBRARY TEST\nHEAPSIZE\n", "bad.def:2: HEAPSIZE takes one number of bytes, 0 to 65535"},
      {"LIBRARY TEST\nHEAPSIZE 65536\n", "bad.def:2: HEAPSIZE takes one number of bytes, 0 to 65535"},
      {"LIBRARY TEST\nHEAPSIZE 0x400\n", "bad.def:2: HEAPSIZE takes one number of bytes, 0 to 65535"},
      {"LIBRARY TEST\nEXPORTS\n  F\n", "bad.def:3: export F has no ordinal (write F @n)"},
      {"LIBRARY TEST\nEXPORTS\n  F 1\n", "bad.def:3: the ordinal of F must read @n, n from 1 to 65535, not '1'"},
      {"LIBRARY TEST\nEXPORTS\n  F @0\n", "bad.def:3: the ordinal of F must read @n, n from 1 to 65535, not '@0'"},
      {"LIBRARY TEST\nEXPORTS\n  F @65536\n",
       "bad.def:3: the ordinal of F must read @n, n from 1 to 65535, not '@65536'"},
      {"LIBRARY TEST\nEXPORTS\n  F @-1\n", "bad.def:3: the ordinal of F must read @n, n from 1 to 65535, not '@-1'"},
      {"LIBRARY TEST\nEXPORTS\n  F @\n", "bad.def:3: the ordinal of F must read @n, n from 1 to 65535, not '@'"},
      {"LIBRARY TEST\nEXPORTS\n  F @1 NONAME\n", "bad.def:3: unexpected 'NONAME' after the ordinal of F"},
      {"LIBRARY TEST\nEXPORTS\n  F=G @1\n", "bad.def:3: 'F=G' is not an export name"},
      {"LIBRARY TEST\nEXPORTS\n  F @1\n  F @2\n", "bad.def:4: export F is listed twice (first on line 3)"},
      {"LIBRARY TEST\nEXPORTS\n  F @1\n  G @1\n", "bad.def:4: ordinal 1 of G is taken by F on line 3"},
      {"LIBRARY TEST\nIMPORTS\n  F OTHER.1\n",
       "bad.def:3: an import must read LOCAL = MODULE.ordinal, not 'F OTHER.1'"},
      {"LIBRARY TEST\nIMPORTS\n  F = OTHER\n",
       "bad.def:3: an import must read LOCAL = MODULE.ordinal, not 'F = OTHER'"},
      {"LIBRARY TEST\nIMPORTS\n  F = OTHER.G\n", "bad.def:3: the ordinal 'G' of import F is not 1 to 65535"},
      {"LIBRARY TEST\nIMPORTS\n  F = OTHER.0\n", "bad.def:3: the ordinal '0' of import F is not 1 to 65535"},
      {"LIBRARY TEST\nIMPORTS\n  F = OTHER.1\n  F = OTHER.2\n",
       "bad.def:4: import F is listed twice (first on line 3)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseDef(c.text, "bad.def", "TEST");
      ADD_FAILURE() << "accepted";
    } catch (const DefError &e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

class Command : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("modtool_test_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string &name) const { return (dir_ / name).string(); }

  void Write(const std::string &name, const std::string &text) const { std::ofstream(Path(name)) << text; }

  std::string Read(const std::string &name) const {
    std::ifstream in(Path(name));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // The tool's exit status; what it writes to standard error lands in "err".
  int Run(const std::string &args) const {
    int status = std::system((std::string(QORVA_MODTOOL) + " " + args + " 2>" + Path("err")).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
};

TEST_F(Command, AMalformedFileFailsWithItsLineAndWritesNothing) {
  Write("TEST.def", "LIBRARY TEST\nEXPORTS\n  F @1\n  G\n");
  EXPECT_EQ(Run(Path("TEST.def") + " --module TEST --map " + Path("TEST.map") + " --record " + Path("rec.cpp")), 1);
  EXPECT_EQ(Read("err"), Path("TEST.def") + ":4: export G has no ordinal (write G @n)\n");
  EXPECT_FALSE(fs::exists(Path("TEST.map")));
  EXPECT_FALSE(fs::exists(Path("rec.cpp")));
}

TEST_F(Command, LeavesAnOutputThatIsAlreadyCurrentUntouched) {
  Write("TEST.def", "LIBRARY TEST\nEXPORTS\n  F @1\n");
  std::string args = Path("TEST.def") + " --module TEST --map " + Path("TEST.map") + " --ordinals " + Path("o.h");
  ASSERT_EQ(Run(args), 0);
  EXPECT_EQ(Read("TEST.map"), "{\n  global:\n    qorva_module_info;\n    F;\n  local:\n    *;\n};\n");
  auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(Path("TEST.map"), old);
  ASSERT_EQ(Run(args), 0);
  EXPECT_EQ(fs::last_write_time(Path("TEST.map")), old);

  Write("TEST.def", "LIBRARY TEST\nEXPORTS\n  F @1\n  G @2\n");
  ASSERT_EQ(Run(args), 0);
  EXPECT_NE(fs::last_write_time(Path("TEST.map")), old);
  EXPECT_NE(Read("o.h").find("#define TEST_ORDINAL_G 2\n"), std::string::npos);
}

TEST_F(Command, NeedsTheFileAndTheModuleName) {
  Write("TEST.def", "LIBRARY TEST\n");
  EXPECT_EQ(Run(Path("TEST.def")), 2);
  EXPECT_EQ(Run("--module TEST"), 2);
  EXPECT_EQ(Run(Path("TEST.def") + " --module TEST --map"), 2);
  EXPECT_EQ(Run(Path("missing.def") + " --module TEST"), 1);
  EXPECT_EQ(Read("err"), Path("missing.def") + ": cannot read the file\n");
}

}  // namespace
