// qorva-host parse, driving SQLGRAM loaded by module name: each statement of
// a script printed as it is accepted, a syntax or lexical error shown with
// its line, column and token (status 1), and the arguments it refuses.
#include "run_host.h"

namespace {

using hosttest::ExpectBadArgument;
using hosttest::Ran;
using hosttest::RunHost;
using hosttest::ScratchDir;

// Feeds scripts to the parse command and checks the two streams apart: accepted statements on
// standard output, the error that stops the reading on standard error. Longer scripts come from
// the samples directory, whose path ends in a slash so that names can be appended, and short
// broken ones are written to a scratch file by Write. Status 1 means that the input failed, status
// 2 that the arguments were refused.
const std::string kSamples = std::string(QORVA_SOURCE_DIR) + "/sqlgrammar/samples/";

// Binary mode keeps the bytes as given, and the temporary stream closes before the function
// returns, so a child started next sees the full text.
void Write(const std::string &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

TEST(Parse, PrintsEachStatementAsItIsAccepted) {
  Ran sql = RunHost({"parse", "oracle", kSamples + "oracle/shared.sql"});
  EXPECT_EQ(sql.status, 0) << sql.err;
  EXPECT_EQ(sql.err, "");
  // A statement spread over several lines is printed on one, headed by the line and column where
  // it starts and the kind of statement.
  EXPECT_TRUE(
      sql.out.starts_with("1:1 ora_command: REM The statements every dialect shares, as an Oracle script "
                          "writes them.\n2:1 ora_command: REM A \"/\" line ends a statement as well as \";\".\n"
                          "4:1 create_table: CREATE TABLE scott.dept ( deptno NUMBER(2) NOT NULL, "))
      << sql.out;
  EXPECT_NE(sql.out.find("\n25:1 create_index: CREATE INDEX emp_name ON emp (ename)\n"), std::string::npos);
  EXPECT_TRUE(sql.out.ends_with("\n49:1 drop: DROP TABLE emp\n")) << sql.out;
  // One line for each statement, so a statement lost or split changes the count.
  EXPECT_EQ(std::count(sql.out.begin(), sql.out.end(), '\n'), 17) << sql.out;

  // The model-description language, named by its keyword table.
  Ran model = RunHost({"parse", "12031", kSamples + "model/targets.mdl"});
  EXPECT_EQ(model.status, 0) << model.err;
  EXPECT_TRUE(model.out.starts_with("2:1 environment: ENVIRONMENT DB2 ENDENVIRONMENT\n")) << model.out;
  EXPECT_TRUE(model.out.ends_with("\n17:1 environment: ENVIRONMENT ACCESS AUTHOR \"Desk database\" ENDENVIRONMENT\n"))
      << model.out;
}

TEST(Parse, ShowsWhereAnErrorStopsItWithStatus1) {
  const std::string broken = kSamples + "oracle/broken/grant_without_on.sql";
  Ran syntax = RunHost({"parse", "oracle", broken});
  EXPECT_EQ(syntax.status, 1);
  // What was accepted before the error stays printed; only the failing statement is missing.
  EXPECT_EQ(syntax.out, "2:1 comment_on: COMMENT ON TABLE t IS 'fine'\n");
  EXPECT_EQ(syntax.err, broken + ":3:14: syntax error at TO\n");

  ScratchDir dir;
  struct Case {
    const char *dialect, *text, *error;
  } cases[] = {
      {"db2", "CREATE TABLE t (a INTEGER,\n  b 'x)", ":2:5: lexical error: a quoted text is not closed\n"},
      {"db2", "DROP TABLE t;\nDROP VIEW", ":2:10: syntax error at the end of the input\n"},
      {"model", "ENTITY e KEY a b", ":1:16: syntax error at b (IDENTIFIER)\n"},
  };
  for (const Case &c : cases) {
    // The same file serves every case, as opening it for writing empties it first.
    const std::string file = dir.File("script");
    Write(file, c.text);
    Ran ran = RunHost({"parse", c.dialect, file});
    EXPECT_EQ(ran.status, 1) << c.text;
    EXPECT_EQ(ran.err, file + c.error);
  }
  Ran missing = RunHost({"parse", "db2", dir.File("none.sql")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "cannot read " + dir.File("none.sql") + "\n");
}

TEST(ParseArguments, EachBadOneIsNamed) {
  // Status 2 is expected although x.sql need not exist, so the arguments must be judged before a
  // file is opened; an unreadable file would give status 1.
  ExpectBadArgument({"parse"}, "DIALECT is missing");
  ExpectBadArgument({"parse", "db2"}, "FILE is missing");
  ExpectBadArgument({"parse", "postgres", "x.sql"}, "'postgres' is no dialect (db2, sqlserver, ");
  ExpectBadArgument({"parse", "12008", "x.sql"}, "'12008'");
  ExpectBadArgument({"parse", "db2", "x.sql", "y.sql"}, "'y.sql'");
}

}  // namespace
