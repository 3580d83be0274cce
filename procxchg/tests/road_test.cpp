// The qorva-host road, driving PTTOQZ loaded by module name.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "ptx_model.h"
#include "pttoqz_road.h"

namespace {

using namespace ptxtest;

struct Captured {
  int status;
  std::string out;
};

Captured RunRoad(const std::vector<std::string> &args) {
  char *buffer = nullptr;
  size_t size = 0;
  std::FILE *out = open_memstream(&buffer, &size);
  int status = pttoqz_road::Run(args, out);
  std::fclose(out);
  Captured c{status, std::string(buffer, size)};
  std::free(buffer);
  return c;
}

Model Small() {
  Model m;
  m.activities = {{"Plan"}, {"Ship", {}, 0}};
  m.arrows = {{"order"}, {"goods"}};
  m.entities = {{"Cust", {}, 100}, {"Item", "new \"one\"", PTX_ID_NEW | 1, 7}};
  m.attributes = {{"who", "name", {}, 100, 1000}, {{}, "qty", "t", PTX_ID_NEW | 1, PTX_ID_NEW | 2, 7, 8, 1}};
  m.act_atts = {{0, 0, 0, 0x02, 'I'}};
  m.act_ents = {{0, 0, 0, 0x03, 'I'}, {1, 1, 1, 0x04, 'O'}};
  m.arrow_assocs = {{1, 0, 0}, {0, 0, -1}};  // only the first is not expressed otherwise
  return m;
}

class Road : public ::testing::Test {
 protected:
  void TearDown() override { RemoveTree(dir); }
  std::string dir = MakeScratchDir();
  RecordingUser user;
};

TEST_F(Road, PrintsTheDocumentInEachKeyOrderAndWritesItBack) {
  const std::string in = dir + "/small.ptx", out = dir + "/back.ptx";
  WriteFile(in, Small().Serialize());
  Captured c = RunRoad({in, "--write", out});
  EXPECT_EQ(c.status, 0);
  EXPECT_TRUE(user.boxes.empty());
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
  Doc doc = Hold(READ_PTX(0, in.c_str()));
  ASSERT_TRUE(doc);
  EXPECT_EQ(ReadFile(out), Normalized(Small(), doc.get()).Serialize());
}

TEST_F(Road, FailuresGiveAStatus) {
  EXPECT_EQ(RunRoad({}).status, 2);
  EXPECT_EQ(RunRoad({"a.ptx", "b.ptx"}).status, 2);
  EXPECT_EQ(RunRoad({"a.ptx", "--write"}).status, 2);
  EXPECT_EQ(RunRoad({dir + "/missing.ptx"}).status, 1);
  EXPECT_EQ(user.boxes.size(), 1u);
  WriteFile(dir + "/small.ptx", Small().Serialize());
  Captured c = RunRoad({dir + "/small.ptx", "--write", dir + "/no-extension"});
  EXPECT_EQ(c.status, 1);
  EXPECT_EQ(user.boxes.size(), 2u);
  EXPECT_EQ(user.boxes.back().text, "WARNING -- MODEL NOT SAVED\n\nCould not open file.");
}

}  // namespace
