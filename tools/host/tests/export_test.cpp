// qorva-host export for each xBase dialect: a fresh export, a repeated one
// answered Yes To All, No and Cancel; the text dialect through TEXTSERV; and
// the arguments it refuses.
#include <filesystem>
#include <string>

#include "run_host.h"

namespace {

using hosttest::ExpectBadArgument;
using hosttest::Ran;
using hosttest::ReadFile;
using hosttest::RunHost;
using hosttest::ScratchDir;

Ran RunExport(const std::string &dialect, const std::string &out, const std::string &answer = "") {
  std::vector<std::string> args = {"export", "--dialect", dialect, "--out", out};
  if (!answer.empty()) args.insert(args.end(), {"--answer", answer});
  return RunHost(args);
}

size_t Count(const std::string &text, const std::string &part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class Export : public ::testing::TestWithParam<const char *> {};

INSTANTIATE_TEST_SUITE_P(All, Export, ::testing::Values("foxpro", "dbase4", "clipper", "dbase3"),
                         [](const auto &info) { return std::string(info.param); });

TEST_P(Export, ExportsReadsBackAndAsksBeforeReplacing) {
  ScratchDir dir;
  const std::string out = dir.File("out");

  Ran fresh = RunExport(GetParam(), out);
  ASSERT_EQ(fresh.status, 0) << fresh.out << fresh.err;
  for (const char *line : {"ENTITY: 3 rows written", "ATTRIBUTE: 6 rows written", "RELATIONSHIP: 2 rows written",
                           "ENTITY: 5 columns", "  1 | E | CUSTOMER | - | A person or firm that buys from us.",
                           "  2 | 2 | 3 | contains | 1:N | Y | - | An order is made of its lines.", "(6 rows)"})
    EXPECT_NE(fresh.out.find(line), std::string::npos) << line << "\n" << fresh.out;
  EXPECT_EQ(Count(fresh.out, "asked:"), 0u);
  const std::string entity = ReadFile(out + "/ENTITY.DBF");

  // Yes To All on the first question replaces every file.
  Ran again = RunExport(GetParam(), out);
  EXPECT_EQ(again.status, 0) << again.out << again.err;
  EXPECT_EQ(Count(again.out, "asked:"), 1u) << again.out;
  EXPECT_NE(again.out.find("asked: Replace existing " + out + "/ENTITY.DBF ? -> Yes To All"), std::string::npos);

  // No keeps each table's files; the old rows are read back.
  std::filesystem::last_write_time(out + "/ENTITY.DBF", std::filesystem::file_time_type{});
  Ran no = RunExport(GetParam(), out, "no");
  EXPECT_EQ(no.status, 0) << no.out << no.err;
  EXPECT_EQ(Count(no.out, "existing file kept"), 3u) << no.out;
  EXPECT_EQ(std::filesystem::last_write_time(out + "/ENTITY.DBF"), std::filesystem::file_time_type{});
  EXPECT_NE(no.out.find("(3 rows)"), std::string::npos);

  Ran cancel = RunExport(GetParam(), out, "cancel");
  EXPECT_EQ(cancel.status, 1) << cancel.out << cancel.err;
  EXPECT_NE(cancel.out.find("ENTITY: not created"), std::string::npos) << cancel.out;
  EXPECT_EQ(ReadFile(out + "/ENTITY.DBF").size(), entity.size());
}

TEST(ExportText, WritesEachTableHeadedByItsScript) {
  ScratchDir dir;
  const std::string out = dir.File("text");
  Ran text = RunExport("text", out);
  ASSERT_EQ(text.status, 0) << text.out << text.err;
  for (const char *table : {"QORVA_ENTITY", "QORVA_EAU", "QORVA_RELATIONSHIP"}) {
    std::string file = ReadFile(out + "/" + table + ".TXT");
    EXPECT_EQ(file.rfind(std::string("/*\nCREATE TABLE ") + table + "\n", 0), 0u) << table;
    EXPECT_NE(text.out.find(file), std::string::npos) << table;  // and prints it
  }
  EXPECT_NE(ReadFile(out + "/QORVA_ENTITY.TXT").find("1,\"E\",\"CUSTOMER\",\"19960301\",\"A person or firm"),
            std::string::npos);
}

TEST(ExportArguments, EachBadOneIsNamed) {
  const struct {
    std::vector<std::string> args;
    const char *named;
  } cases[] = {
      {{"--dialect", "paradox", "--out", "/tmp/unused"}, "'paradox'"},
      {{"--dialect", "foxpro"}, "--out"},
      {{"--out", "/tmp/unused"}, "--dialect"},
      {{"--dialect", "foxpro", "--out", "/tmp/unused", "--answer", "maybe"}, "'maybe'"},
      {{"--dialect", "text", "--out", "/tmp/unused", "--answer", "maybe"}, "'maybe'"},
      {{"--dialect", "foxpro", "--out"}, "--out needs a value"},
      {{"--dialect", "foxpro", "--out", "/tmp/unused", "--colour", "red"}, "'--colour'"},
      {{"foxpro"}, "'foxpro'"},
  };
  for (const auto &c : cases) {
    std::vector<std::string> args = {"export"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ExpectBadArgument(args, c.named);
  }
}

}  // namespace
