// qorva-host formwizard: the sample job run through FORMLINK in the
// simulated environment, a job that stops, and what the command refuses.
#include "run_host.h"

namespace {

using hosttest::ExpectBadArgument;
using hosttest::Ran;
using hosttest::RunHost;
using hosttest::ScratchDir;

// Runs job scripts through the formwizard command and compares its log, its complaint on standard
// error and its status. One test follows a job that reaches its end, the other a job that halts at
// a step, one that cannot be parsed and one that is absent. The log gives each step with its
// result, 0 when it went well, then the timer, the keys typed and the finished form.
const std::string kSample = std::string(QORVA_SOURCE_DIR) + "/platform/formsmith/samples/customers.job";

bool Shows(const Ran &ran, const std::string &part) { return ran.out.find(part) != std::string::npos; }

TEST(FormWizard, TheSampleJobBindsItsGrid) {
  Ran ran = RunHost({"formwizard", kSample});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_TRUE(ran.out.starts_with("job\n  GENERATEFORM -> 0\n  ADDFORMPROPERTY Name \"frmCustomers\" -> 0\n"))
      << ran.out;
  // The first piece is one unbroken stretch, so it also fixes the order from the last step through
  // the typed keys to the toolbox. The others may stand anywhere in the log.
  for (const char *part : {
           "  BINDGRIDS -> 0\n"
           "timer: 2 steps of 50 ms\n"
           "keys typed\n"
           "  \"g\" into the object box\n"
           "  \"{up}{down}\" into the property list\n"
           "  \"datCustomers\" into the value box\n"
           "  \"g\" into the object box\n"
           "toolbox\n"
           "  DBGRID16.OCX ",
           "form frmCustomers, the active window\n",
           "  Caption = \"Customers\"\n",
           "  control Data datCustomers\n",
           "    RecordSource = \"Customers\"\n",
           "  control DBGrid grdCustomers\n",
           "    DataSource = \"datCustomers\"\n",
           "    Font.Bold = True\n",
           "  code\n"
           "    Private Sub Form_Load()\n"
           "        datCustomers.Refresh\n"
           "    End Sub\n",
       })
    EXPECT_TRUE(Shows(ran, part)) << part << "\n" << ran.out;
}

TEST(FormWizard, AJobThatStopsOrDoesNotRead) {
  ScratchDir dir;
  const std::string stops = dir.File("stops.job"), unread = dir.File("unread.job");
  // The stream is a temporary that closes at the end of the statement, so the whole script is on
  // disk before the child process opens it.
  std::ofstream(stops) << "form frmA\ncontrol Spinner spnA\nbindgrids\n";
  std::ofstream(unread) << "form frmA\nCaption = Customers\n";
  Ran ran = RunHost({"formwizard", stops});
  EXPECT_EQ(ran.status, 1);
  // The timer line follows the failed step directly with 0 steps, which shows that bindgrids was
  // not carried out.
  EXPECT_TRUE(Shows(ran, "  GENERATECTRL Spinner -> 8\ntimer: 0 steps of 50 ms\n")) << ran.out;
  EXPECT_NE(ran.err.find("the job stopped at GENERATECTRL Spinner -> 8\n"), std::string::npos) << ran.err;

  ran = RunHost({"formwizard", unread});
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.out, "");
  EXPECT_NE(ran.err.find("line 2: a value is a quoted text, True, False or a whole number"), std::string::npos)
      << ran.err;
  ran = RunHost({"formwizard", dir.File("none.job")});
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.err.find("none.job cannot be read"), std::string::npos) << ran.err;

  ExpectBadArgument({"formwizard"}, "one job script");
  ExpectBadArgument({"formwizard", stops, unread}, "one job script");
}

}  // namespace
