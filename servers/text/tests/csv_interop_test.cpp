// Texts written through the replace-text call read back with Python's csv
// module give the texts that were sent.
#include <cstdio>
#include <sstream>

#include "fixture.h"

namespace {

std::string Hex(const std::string &s) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out.empty() ? "-" : out;
}

std::string RunCommand(const std::string &command) {
  std::string out;
  if (FILE *p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    if (pclose(p) != 0) out += "\n(reader failed)";
  }
  return out;
}

using CsvInterop = TextServTest;

TEST_F(CsvInterop, ReplaceTextReadsBackAsSent) {
  const std::vector<std::vector<std::string>> rows = {
      {"plain", "with, comma", "say \"hi\""},
      {"back\\slash", "\\", "\"", "\\\""},
      {"line\nfeed", "cr\r\nlf", "tab\there", "  spaces  "},
      {"", "\xE9t\xE9 caf\xE9", "\xE9\"quote after a high byte\""},
      {"a\"b\\c\"d", "trailing\\", ",", "\"\""},
  };
  HGLOBAL db = OpenTable("t.csv", 0);
  for (const auto &row : rows) {
    for (const std::string &text : row) EXPECT_EQ(ts_.set_replace(db, text.c_str(), 1, nullptr, nullptr), 0);
    EXPECT_EQ(ts_.send_row(db), 0);
  }
  CloseAll(db);

  std::ostringstream expected;
  for (const auto &row : rows) {
    for (size_t i = 0; i < row.size(); ++i) expected << (i ? " " : "") << Hex(row[i]);
    expected << "\n";
  }
  EXPECT_EQ(RunCommand("/usr/bin/python3 " TEXTSERV_READ_CSV " " + Path("t.csv")), expected.str());
}

}  // namespace
