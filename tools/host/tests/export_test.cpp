// qorva-host export for each xBase dialect: a fresh export of every table of
// the xBase set, read back; a repeated one answered Yes To All, No and
// Cancel; the long-name set through TEXTSERV; and the arguments it refuses.
#include <filesystem>
#include <string>

#include "run_host.h"
#include "sample_model.h"

namespace {

using hosttest::ExpectBadArgument;
using hosttest::Ran;
using hosttest::ReadFile;
using hosttest::RunHost;
using hosttest::ScratchDir;

// Runs the export command as a child process and checks what it prints, the files it leaves and
// its status. The exporting tests go through RunExport, which passes --answer only when one is
// given, so an empty answer leaves the command to its default. The parameterised test makes four
// exports into one directory and their order matters, as each later one meets the files left
// before it. Expected tables and row counts come from the sample model through Tables, while a few
// literal lines pin the exact format.
Ran RunExport(const std::string &dialect, const std::string &out, const std::string &answer = "") {
  std::vector<std::string> args = {"export", "--dialect", dialect, "--out", out};
  if (!answer.empty()) args.insert(args.end(), {"--answer", answer});
  return RunHost(args);
}

// The search resumes one character after the start of each match, so overlapping occurrences count
// too: "aa" is found twice in "aaa".
size_t Count(const std::string &text, const std::string &part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class Export : public ::testing::TestWithParam<const char *> {};

// The dialect itself becomes the suffix of the test's name. GoogleTest takes only letters, digits
// and underscores there, which a new dialect's name must respect.
INSTANTIATE_TEST_SUITE_P(All, Export, ::testing::Values("foxpro", "dbase4", "clipper", "dbase3"),
                         [](const auto &info) { return std::string(info.param); });

// The model's tables of one set: the xBase set or the long-name set.
std::vector<const host::ModelTable *> Tables(bool xbase_set) {
  std::vector<const host::ModelTable *> tables;
  // A table with both definitions is returned for either set, and one with neither for none.
  for (const host::ModelTable &t : host::SampleModel())
    if (xbase_set ? t.xbase_definition != 0 : t.long_definition != nullptr) tables.push_back(&t);
  return tables;
}

TEST_P(Export, ExportsReadsBackAndAsksBeforeReplacing) {
  ScratchDir dir;
  const std::string out = dir.File("out");
  const std::vector<const host::ModelTable *> tables = Tables(true);

  // The directory out does not exist yet, so the command has to make it. A failure ends the test
  // here, because the later runs need these files.
  Ran fresh = RunExport(GetParam(), out);
  ASSERT_EQ(fresh.status, 0) << fresh.out << fresh.err;
  for (const host::ModelTable *t : tables) {
    const std::string rows = std::to_string(t->rows.size());
    // The leading newline pins the start of a line, so a table whose name is the tail of another's
    // cannot match inside the longer one.
    EXPECT_NE(fresh.out.find("\n" + std::string(t->name) + ": " + rows + " rows written\n"), std::string::npos)
        << t->name;
    // The column count is taken from the first row, so each xBase table of the model needs at
    // least one row.
    EXPECT_NE(fresh.out.find("\n" + std::string(t->name) + ": " + std::to_string(t->rows[0].size()) + " columns\n"),
              std::string::npos)
        << t->name;
  }
  // The second line shows that quotes and a backslash come back from the files unchanged, the
  // third that an empty last column prints as nothing after its bar.
  for (const char *line : {"  QZVTXTVAL  memo       10.0", "  14 | 1 | Order entry, \"draft\" for review \\ comment.",
                           "  1 | E | 1 | 0 | CUSTOMER | 0 | 1 | "})
    EXPECT_NE(fresh.out.find(line), std::string::npos) << line << "\n" << fresh.out;
  EXPECT_EQ(Count(fresh.out, "asked:"), 0u);
  const std::string entity = ReadFile(out + "/QORVA_ENTITY.DBF");

  // Yes To All on the first question replaces every file.
  Ran again = RunExport(GetParam(), out);
  EXPECT_EQ(again.status, 0) << again.out << again.err;
  // One question for the whole run: the answer given for DOMAIN, the first table asked about,
  // covers the rest.
  EXPECT_EQ(Count(again.out, "asked:"), 1u) << again.out;
  EXPECT_NE(again.out.find("asked: Replace existing " + out + "/DOMAIN.DBF ? -> Yes To All"), std::string::npos);

  // No keeps each table's files; the old rows are read back.
  std::filesystem::last_write_time(out + "/QORVA_ENTITY.DBF", std::filesystem::file_time_type{});
  Ran no = RunExport(GetParam(), out, "no");
  EXPECT_EQ(no.status, 0) << no.out << no.err;
  // Unlike Yes To All, No settles one table only, so the message must come once for each table.
  EXPECT_EQ(Count(no.out, "existing file kept"), tables.size()) << no.out;
  // The time was set to the file clock's epoch before the run. A rewrite would have moved it even
  // if the bytes came out the same.
  EXPECT_EQ(std::filesystem::last_write_time(out + "/QORVA_ENTITY.DBF"), std::filesystem::file_time_type{});
  EXPECT_NE(no.out.find("(14 rows)"), std::string::npos);

  Ran cancel = RunExport(GetParam(), out, "cancel");
  EXPECT_EQ(cancel.status, 1) << cancel.out << cancel.err;
  EXPECT_NE(cancel.out.find("DOMAIN: not created"), std::string::npos) << cancel.out;
  // Only the length is compared, which a new date in the DBF header would not change.
  EXPECT_EQ(ReadFile(out + "/QORVA_ENTITY.DBF").size(), entity.size());
}

TEST(ExportText, WritesEveryTableOfTheLongNameSetAndPrintsIt) {
  ScratchDir dir;
  const std::string out = dir.File("text");
  Ran text = RunExport("text", out);
  ASSERT_EQ(text.status, 0) << text.out << text.err;
  for (const host::ModelTable *t : Tables(false)) {
    std::string file = ReadFile(out + "/" + t->name + ".TXT");
    // An empty text is found in any output, so without this check a missing file would pass the
    // next one.
    EXPECT_FALSE(file.empty()) << t->name;
    EXPECT_NE(text.out.find(file), std::string::npos) << t->name;  // and prints it
  }
  // Texts are quoted and numbers are bare, and an empty text is written as a pair of quotes.
  EXPECT_NE(ReadFile(out + "/QORVA_ENTITY.TXT").find("\n1,\"E\",1,0,\"CUSTOMER\",0,1,\"\"\n"), std::string::npos);
}

TEST(ExportArguments, EachBadOneIsNamed) {
  // Each case holds the words after "export" and the piece the message must contain: the offending
  // value in quotes, or the option that is missing.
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
