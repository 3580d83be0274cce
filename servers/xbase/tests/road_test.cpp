// The table-export road of qorva-host for each xBase dialect: a fresh
// export, a repeated one answered Yes To All, No and Cancel; and the text
// dialect through TEXTSERV.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "server_fixture.h"

using servertest::ReadFile;
using servertest::TempDir;

namespace {

std::string ReadText(const std::string &path) {
  auto bytes = ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

struct Ran {
  int status;
  std::string out;
};

Ran Host(const std::string &args) {
  Ran r{-1, ""};
  FILE *p = popen((std::string(QORVA_HOST) + " export " + args + " 2>&1").c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

size_t Count(const std::string &text, const std::string &part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class Road : public ::testing::TestWithParam<const char *> {};

INSTANTIATE_TEST_SUITE_P(All, Road, ::testing::Values("foxpro", "dbase4", "clipper", "dbase3"),
                         [](const auto &info) { return std::string(info.param); });

TEST_P(Road, ExportsReadsBackAndAsksBeforeReplacing) {
  TempDir dir;
  const std::string out = dir.File("out");
  const std::string base = std::string("--dialect ") + GetParam() + " --out " + out;

  Ran fresh = Host(base);
  ASSERT_EQ(fresh.status, 0) << fresh.out;
  for (const char *line : {"ENTITY: 3 rows written", "ATTRIBUTE: 6 rows written", "RELATIONSHIP: 2 rows written",
                           "ENTITY: 5 columns", "  1 | E | CUSTOMER | - | A person or firm that buys from us.",
                           "  2 | 2 | 3 | contains | 1:N | Y | - | An order is made of its lines.", "(6 rows)"})
    EXPECT_NE(fresh.out.find(line), std::string::npos) << line << "\n" << fresh.out;
  EXPECT_EQ(Count(fresh.out, "asked:"), 0u);
  auto entity = ReadFile(out + "/ENTITY.DBF");

  // Yes To All on the first question replaces every file.
  Ran again = Host(base);
  EXPECT_EQ(again.status, 0) << again.out;
  EXPECT_EQ(Count(again.out, "asked:"), 1u) << again.out;
  EXPECT_NE(again.out.find("asked: Replace existing " + out + "/ENTITY.DBF ? -> Yes To All"), std::string::npos);

  // No keeps each table's files; the old rows are read back.
  std::filesystem::last_write_time(out + "/ENTITY.DBF", std::filesystem::file_time_type{});
  Ran no = Host(base + " --answer no");
  EXPECT_EQ(no.status, 0) << no.out;
  EXPECT_EQ(Count(no.out, "existing file kept"), 3u) << no.out;
  EXPECT_EQ(std::filesystem::last_write_time(out + "/ENTITY.DBF"), std::filesystem::file_time_type{});
  EXPECT_NE(no.out.find("(3 rows)"), std::string::npos);

  Ran cancel = Host(base + " --answer cancel");
  EXPECT_EQ(cancel.status, 1) << cancel.out;
  EXPECT_NE(cancel.out.find("ENTITY: not created"), std::string::npos) << cancel.out;
  EXPECT_EQ(ReadFile(out + "/ENTITY.DBF").size(), entity.size());
}

TEST(RoadText, WritesEachTableHeadedByItsScript) {
  TempDir dir;
  const std::string out = dir.File("text");
  Ran text = Host("--dialect text --out " + out);
  ASSERT_EQ(text.status, 0) << text.out;
  for (const char *table : {"QORVA_ENTITY", "QORVA_EAU", "QORVA_RELATIONSHIP"}) {
    std::string file = ReadText(out + "/" + table + ".TXT");
    EXPECT_EQ(file.rfind(std::string("/*\nCREATE TABLE ") + table + "\n", 0), 0u) << table;
  }
  EXPECT_NE(ReadText(out + "/QORVA_ENTITY.TXT").find("1,\"E\",\"CUSTOMER\",\"19960301\",\"A person or firm"),
            std::string::npos);
}

TEST(RoadArguments, UnknownDialectsAndBadFlags) {
  EXPECT_EQ(Host("--dialect paradox --out /tmp/unused").status, 2);
  EXPECT_EQ(Host("--dialect foxpro").status, 2);
  EXPECT_EQ(Host("--dialect foxpro --out /tmp/unused --answer maybe").status, 2);
}

}  // namespace
