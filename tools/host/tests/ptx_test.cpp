// qorva-host ptx, driving PTTOQZ loaded by module name: the document printed
// in each key order and written back, its failures and the arguments it
// refuses.
#include "ptx_model.h"
#include "run_host.h"

namespace {

using hosttest::ExpectBadArgument;
using hosttest::Ran;
using hosttest::RunHost;
using hosttest::ScratchDir;
using ptxtest::Model;

// Runs the ptx command on a small model serialised to a scratch file and compares the whole
// printed document, then the file written back. Small builds that model, in which arrows,
// activities, entities and attributes refer to each other by position in their lists or by id.
// Failures are seen as message boxes echoed on standard error, so an empty stream means that no
// box was shown.
Model Small() {
  Model m;
  // Ship's last value is the position of its parent, Plan, printed as "parent 0"; Plan has none
  // and prints -1.
  m.activities = {{"Plan"}, {"Ship", {}, 0}};
  m.arrows = {{"order"}, {"goods"}};
  // PTX_ID_NEW marks an entry as new, with its number in the lower bits: Item prints as "new 1",
  // while Cust goes by its existing id 100. Attributes name their entity by the same ids.
  m.entities = {{"Cust", {}, 100}, {"Item", "new \"one\"", PTX_ID_NEW | 1, 7}};
  m.attributes = {{"who", "name", {}, 100, 1000}, {{}, "qty", "t", PTX_ID_NEW | 1, PTX_ID_NEW | 2, 7, 8, 1}};
  m.act_atts = {{0, 0, 0, 0x02, 'I'}};
  // The first entry has the activity, arrow and entity of the activity-attribute association above
  // and gets no line of its own, so the five associations of the model print as three.
  m.act_ents = {{0, 0, 0, 0x03, 'I'}, {1, 1, 1, 0x04, 'O'}};
  m.arrow_assocs = {{1, 0, 0}, {0, 0, -1}};  // only the first is not expressed otherwise
  return m;
}

TEST(Ptx, PrintsTheDocumentInEachKeyOrderAndWritesItBack) {
  ScratchDir dir;
  const std::string in = dir.File("small.ptx"), out = dir.File("back.ptx");
  ptxtest::WriteFile(in, Small().Serialize());
  Ran c = RunHost({"ptx", in, "--write", out});
  EXPECT_EQ(c.status, 0);
  EXPECT_EQ(c.err, "");  // no box was shown
  // The three lists hold the same associations, sorted differently. Names decide, not positions:
  // "goods" comes before "order" though it was added second. The number after each kind is the
  // position in that kind's own list, as in "activity-entity 1". An absent activity sorts last.
  EXPECT_EQ(c.out, "PTX file " + in + "\n" + R"(activities
  0 "Plan" parent -1
  1 "Ship" parent 0
arrows
  0 "order"
  1 "goods"
entities
  existing id 100 "Cust"
  new 1 id 7 "Item" "new \"one\""
attributes
  existing entity 100 id 1000 role "who" base "name"
  new 1 entity 7 role - base "qty" third "t"
associations by activity, role, arrow, entity, attribute
  0 activity-attribute 0 activity "Plan" role "I" arrow "order" entity "Cust" attribute "who" / "name" code 32
  1 activity-entity 1 activity "Ship" role "O" arrow "goods" entity "Item" attribute - / - code 04
  2 arrow 0 activity { NO ACTIVITY } role - arrow "goods" entity "Cust" attribute "who" / "name" code 00
associations by arrow, entity, attribute
  0 arrow 0 activity { NO ACTIVITY } role - arrow "goods" entity "Cust" attribute "who" / "name" code 00
  1 activity-entity 1 activity "Ship" role "O" arrow "goods" entity "Item" attribute - / - code 04
  2 activity-attribute 0 activity "Plan" role "I" arrow "order" entity "Cust" attribute "who" / "name" code 32
associations by arrow, role, activity, entity, attribute
  0 arrow 0 activity { NO ACTIVITY } role - arrow "goods" entity "Cust" attribute "who" / "name" code 00
  1 activity-entity 1 activity "Ship" role "O" arrow "goods" entity "Item" attribute - / - code 04
  2 activity-attribute 0 activity "Plan" role "I" arrow "order" entity "Cust" attribute "who" / "name" code 32
written to )" + out + "\n");
  // The written file need not equal the input byte for byte. It is compared with the model
  // normalised against the document that READ_PTX makes of the same input in this process.
  ptxtest::Doc doc = ptxtest::Hold(READ_PTX(0, in.c_str()));
  ASSERT_TRUE(doc);
  EXPECT_EQ(ptxtest::ReadFile(out), ptxtest::Normalized(Small(), doc.get()).Serialize());
}

// The default user of the Windows layer shows each box on standard error as
// "[caption] text -> answer".
TEST(Ptx, FailuresShowOneBoxAndGiveStatus1) {
  ScratchDir dir;
  Ran missing = RunHost({"ptx", dir.File("missing.ptx")});
  EXPECT_EQ(missing.status, 1);
  // Comparing the whole stream proves that exactly one box appeared; the number after the arrow is
  // the answer it got.
  EXPECT_EQ(missing.err, "[Vendrel Pelta] Can't OPEN " + dir.File("missing.ptx") + "! -> 1\n");

  ptxtest::WriteFile(dir.File("small.ptx"), Small().Serialize());
  // The input is sound and the directory exists, so what differs from the successful run is an
  // output name without an extension.
  Ran unwritten = RunHost({"ptx", dir.File("small.ptx"), "--write", dir.File("no-extension")});
  EXPECT_EQ(unwritten.status, 1);
  EXPECT_EQ(unwritten.err, "[Vendrel Pelta] WARNING -- MODEL NOT SAVED\n\nCould not open file. -> 1\n");
}

TEST(PtxArguments, EachBadOneIsNamed) {
  // These files need not exist: the refusal has status 2, where a file that cannot be opened gives
  // 1.
  ExpectBadArgument({"ptx"}, "FILE is missing");
  ExpectBadArgument({"ptx", "a.ptx", "b.ptx"}, "'b.ptx'");
  ExpectBadArgument({"ptx", "a.ptx", "--write"}, "--write needs OUT");
  ExpectBadArgument({"ptx", "a.ptx", "--write", "b.ptx", "--write", "c.ptx"}, "--write given twice");
  ExpectBadArgument({"ptx", "--frob", "a.ptx"}, "'--frob'");
}

}  // namespace
