// qorva-host keywords, driving SQLGRAM loaded by module name: a table of each
// grammar printed word by word with its tokens and end record, an id that is
// no resource, and the arguments it refuses.
#include "run_host.h"

namespace {

using hosttest::ExpectBadArgument;
using hosttest::Ran;
using hosttest::RunHost;

TEST(Keywords, PrintsEachWordWithItsTokenAndTheEndRecord) {
  Ran sql = RunHost({"keywords", "12002"});
  EXPECT_EQ(sql.status, 0) << sql.err;
  EXPECT_TRUE(sql.out.starts_with("keyword table 12002, ")) << sql.out;
  EXPECT_EQ(std::count(sql.out.begin(), sql.out.end(), '\n'), 1 + 49 + 1) << sql.out;
  EXPECT_NE(sql.out.find("\nADD "), std::string::npos);
  EXPECT_NE(sql.out.find("\nchild_to_parent "), std::string::npos);
  EXPECT_NE(sql.out.find("\nASC               674\n"), std::string::npos);
  EXPECT_TRUE(sql.out.ends_with("\n(any other word)  673\n")) << sql.out;

  Ran model = RunHost({"keywords", "12031"});
  EXPECT_EQ(model.status, 0) << model.err;
  EXPECT_NE(model.out.find("\nENDENTITY         303\nENDE              303\n"), std::string::npos);
  EXPECT_NE(model.out.find("\nDESC              272\n"), std::string::npos);
  EXPECT_TRUE(model.out.ends_with("\nUNENFORCED        334\n(any other word)  301\n")) << model.out;
}

TEST(Keywords, AnIdThatIsNoResourceGivesStatus1) {
  Ran ran = RunHost({"keywords", "12008"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(ran.err, "SQLGRAM has no resource 12008\n");
}

TEST(KeywordsArguments, EachBadOneIsNamed) {
  ExpectBadArgument({"keywords"}, "ID is missing");
  ExpectBadArgument({"keywords", "x"}, "'x'");
  ExpectBadArgument({"keywords", "65536"}, "'65536'");
  ExpectBadArgument({"keywords", "12002", "12003"}, "'12003'");
}

}  // namespace
