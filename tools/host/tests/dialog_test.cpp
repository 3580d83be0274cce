// qorva-host dialog, running the templates through APPRES's runner: the
// dialog and its controls printed with class, id, text, rectangle and style;
// templates by number and by name; a child template inside a frame; a
// template neither library holds; and the arguments it refuses.
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "run_host.h"

namespace {

using hosttest::ExpectBadArgument;
using hosttest::Ran;
using hosttest::RunHost;

std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

size_t CountLines(const std::string &text, const std::vector<std::string> &parts) {
  std::vector<std::string> lines = Lines(text);
  return std::count_if(lines.begin(), lines.end(), [&](const std::string &line) {
    return std::all_of(parts.begin(), parts.end(),
                       [&](const std::string &p) { return line.find(p) != std::string::npos; });
  });
}

TEST(Dialog, PrintsTheDialogAndEachControl) {
  Ran ran = RunHost({"dialog", "16070"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  std::vector<std::string> lines = Lines(ran.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_NE(lines[1].find("QorvaDialog"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("\"Referential Integrity Default Editor\""), std::string::npos) << lines[1];
  EXPECT_EQ(lines.size(), 2u + 42u) << "a heading, the dialog and its 42 controls";
  EXPECT_EQ(CountLines(ran.out, {"ComboBox", "50210042"}), 24u);
  // Class, id, text, then the rectangle in the dialog's client area (the
  // system font's dialog units are 2 pixels each way) and the style.
  EXPECT_EQ(CountLines(ran.out, {"Button", " 16096 ", "\"Re&bind\"", "222, 238, 322, 266", "50010000"}), 1u) << ran.out;
}

TEST(Dialog, RunsTemplatesByNumberAndByName) {
  const struct {
    const char *id;
    std::vector<std::string> shown;
  } cases[] = {
      {"1700", {"QorvaEditCtrl20", " 1007 ", "\"Definition\"", "50000000"}},
      {"16370", {"Button", " 16371 ", "\"Yes To &All\""}},
      {"PRINTDLGBOX", {"Static", "\"Now printing:\""}},
      {"diag_sel_imp_dlg", {"\"Import Dictionary\""}},
      {"16450", {"Static", " 16534 ", "50000003"}},  // held by APPRES2 alone
  };
  for (const auto &c : cases) {
    Ran ran = RunHost({"dialog", c.id});
    EXPECT_EQ(ran.status, 0) << c.id << "\n" << ran.err;
    EXPECT_EQ(CountLines(ran.out, c.shown), 1u) << c.id << "\n" << ran.out;
  }
}

// A template that is a child window runs inside the host's frame (600 by
// 440 pixels at 0,0): the dialog is a child, on the screen within the frame
// and below its caption, and its controls are there.
TEST(Dialog, RunsAChildTemplateInsideAFrame) {
  const struct {
    const char *id;
    std::vector<std::string> control;
  } cases[] = {
      {"20201", {"ComboBox", " 1139 "}},
      {"18560", {"ListBox", " 401 "}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.id);
    Ran ran = RunHost({"dialog", c.id});
    ASSERT_EQ(ran.status, 0) << ran.err;
    std::vector<std::string> lines = Lines(ran.out);
    ASSERT_GE(lines.size(), 3u);
    ASSERT_EQ(lines[1].rfind("#32770 ", 0), 0u) << lines[1];
    int left = 0, top = 0, right = 0, bottom = 0;
    unsigned style = 0;
    ASSERT_EQ(
        std::sscanf(lines[1].c_str() + lines[1].rfind('"') + 1, "%d,%d,%d,%d %x", &left, &top, &right, &bottom, &style),
        5)
        << lines[1];
    EXPECT_TRUE(style & 0x40000000u) << "a child window";
    EXPECT_GT(left, 0);
    EXPECT_GT(top, 0);
    EXPECT_LE(right, 600);
    EXPECT_LE(bottom, 440);
    EXPECT_EQ(CountLines(ran.out, c.control), 1u) << ran.out;
  }
}

TEST(Dialog, ATemplateNeitherLibraryHoldsGivesStatus1) {
  Ran ran = RunHost({"dialog", "999"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(ran.err, "neither APPRES nor APPRES2 holds dialog 999\n");
}

TEST(DialogArguments, EachBadOneIsNamed) {
  ExpectBadArgument({"dialog"}, "ID is missing");
  ExpectBadArgument({"dialog", "0"}, "'0'");
  ExpectBadArgument({"dialog", "65536"}, "'65536'");
  ExpectBadArgument({"dialog", "12x"}, "'12x'");
  ExpectBadArgument({"dialog", ""}, "''");
  ExpectBadArgument({"dialog", "16070", "330"}, "'330'");
}

}  // namespace
