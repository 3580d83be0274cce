// qorva-host template, driving TEMPLIB loaded by module name: one resource
// of each kind printed decoded, an identifier outside the catalogue, and the
// arguments it refuses.
#include "run_host.h"

namespace {

using hosttest::ExpectBadArgument;
using hosttest::Ran;
using hosttest::RunHost;

// Asks the template command for resources by number and looks for telling pieces of each decoded
// print, one case for each layout. A number that can be an id but has no resource gives status 1,
// while text that is no 16-bit number is refused with status 2.
TEST(Template, PrintsOneResourceDecoded) {
  const struct {
    const char *id;
    std::vector<const char *> shown;
  } cases[] = {
      {"301", {"resource 301, 528 bytes\n", "PARENT UPDATE RESTRICT", "code: 10000"}},
      {"21652", {"code: 0"}},
      {"337", {"47 ForEachAtt"}},
      {"2000", {"46 10"}},
      {"3000", {"bit 16"}},
      {"4000", {"13 0x4F DECIMAL"}},
      {"21950", {"names 21955"}},
  };
  for (const auto &c : cases) {
    Ran ran = RunHost({"template", c.id});
    EXPECT_EQ(ran.status, 0) << c.id << "\n" << ran.err;
    for (const char *text : c.shown) EXPECT_NE(ran.out.find(text), std::string::npos) << c.id << ": " << text;
  }
}

TEST(Template, AnIdOutsideTheCatalogueGivesStatus1) {
  // Well formed and in range, so the failure comes from the lookup and not from the argument
  // check.
  Ran ran = RunHost({"template", "334"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(ran.err, "TEMPLIB has no resource 334\n");
}

TEST(TemplateArguments, EachBadOneIsNamed) {
  ExpectBadArgument({"template"}, "ID is missing");
  ExpectBadArgument({"template", "x"}, "'x'");
  // Digits followed by anything else are refused whole, not read as 301.
  ExpectBadArgument({"template", "301x"}, "'301x'");
  ExpectBadArgument({"template", ""}, "''");
  ExpectBadArgument({"template", "65536"}, "'65536'");
  ExpectBadArgument({"template", "301", "302"}, "'302'");
}

}  // namespace
