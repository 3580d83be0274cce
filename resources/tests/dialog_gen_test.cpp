// appres-dialogs on small manifests and scripts in a scratch directory: the
// header it writes, and each fault of the scripts it refuses.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

const char kManifest[] =
    "# two libraries\n"
    "APPRES  | 100 | First \"one\" | QorvaDialog | 80C800C0 | MS Sans Serif 8 | 120x60 | OK 1 | \n"
    "APPRES  | NAMED | | - | 80C80080 | system | 90x40 | | \n"
    "APPRES  | 300 | Later | - | 80C80080 | system | - | | \n"
    "APPRES2 | 200 | Other | - | 80C80080 | system | 80x30 | | \n";

// Each test gets a scratch directory of its own: it writes main.rc, calls Run, then checks the
// exit status, err and out.h.
class Generator : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X's in place.
    char tmpl[] = "/tmp/appres-dialogs-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    Write("manifest.txt", kManifest);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Replaces an existing file. The temporary stream closes at the end of its statement, so the
  // text is on disk before the generator starts.
  void Write(const std::string &name, const std::string &text) {
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  // A missing file reads as an empty string.
  std::string Read(const std::string &name) {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Runs the generator for APPRES on main.rc; returns its exit status.
  int Run(const std::string &manifest = "manifest.txt") {
    std::string command = std::string(APPRES_DIALOGS) + " " + (dir / manifest).string() + " APPRES " +
                          (dir / "main.rc").string() + " " + (dir / "out.h").string() + " 2> " + (dir / "err").string();
    int status = std::system(command.c_str());
    err = Read("err");
    // An abnormal end gives -1, which matches neither the 0 nor the 1 the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path dir;
  std::string err;
};

const char kBody[] = "\nBEGIN\nEND\n";

TEST_F(Generator, WritesOneHeaderMacroPerLaidOutTemplateOfTheLibrary) {
  Write("main.rc",
        "#include <qorva/appres_ids.h>\n#include \"out.h\"\n#include \"dialogs/a.rc\"\n"
        "// DIALOG_200 in a comment is no definition\n/* DIALOG_200\n DIALOG_200 */\n"
        "DIALOG_NAMED" +
            std::string(kBody));
  // The // stands inside a quoted string, where it starts no comment.
  Write("dialogs/a.rc", "DIALOG_100\nBEGIN\n  LTEXT \"http://x\", -1, 0, 0, 10, 8\nEND\n");
  ASSERT_EQ(Run(), 0) << err;
  std::string header = Read("out.h");
  // The size 120x60 becomes "0, 0, 120, 60", and the caption's quotes come out escaped.
  EXPECT_NE(header.find("#define DIALOG_100 100 DIALOG 0, 0, 120, 60 STYLE 0x80C800C0 CLASS \"QorvaDialog\" "
                        "CAPTION \"First \\\"one\\\"\" FONT 8, \"MS Sans Serif\"\n"),
            std::string::npos)
      << header;
  // Class "-" and font "system" write no CLASS or FONT, while an empty caption is still written.
  EXPECT_NE(header.find("#define DIALOG_NAMED NAMED DIALOG 0, 0, 90, 40 STYLE 0x80C80080 CAPTION \"\"\n"),
            std::string::npos)
      << header;
  EXPECT_EQ(header.find("DIALOG_300"), std::string::npos) << "a template without a size has no header yet";
  EXPECT_EQ(header.find("DIALOG_200"), std::string::npos) << "the other library's";
}

// Scripts that define nothing pass; once they define one template, a missing one is refused, as
// the DIALOG_100 case below shows.
TEST_F(Generator, ALibraryWithoutTemplatesGetsItsHeadersAlone) {
  Write("main.rc", "// nothing yet\n");
  ASSERT_EQ(Run(), 0) << err;
  EXPECT_NE(Read("out.h").find("#define DIALOG_100 "), std::string::npos);
}

TEST_F(Generator, RefusesEachFaultOfTheScriptsAndLeavesNoHeader) {
  // The first four scripts define both 100 and NAMED, so no missing template adds a second fault.
  const struct {
    std::string script;
    const char *named;
  } cases[] = {
      {"DIALOG_100" + std::string(kBody) + "DIALOG_100" + kBody + "DIALOG_NAMED" + kBody,
       "main.rc:4: error: template 100 is defined twice"},
      {"DIALOG_100" + std::string(kBody) + "DIALOG_NAMED" + kBody + "DIALOG_200" + kBody,
       "template 200 belongs to APPRES2, not APPRES"},
      {"DIALOG_100" + std::string(kBody) + "DIALOG_NAMED" + kBody + "  DIALOG_999" + kBody,
       "the manifest has no template 999"},
      {"DIALOG_100" + std::string(kBody) + "DIALOG_NAMED" + kBody + "DIALOG_300" + kBody,
       "template 300 has no size in the manifest (line 4)"},
      {"DIALOG_100" + std::string(kBody), "APPRES's scripts define no template for: NAMED"},
      {"#include \"missing/part.rc\"\nDIALOG_100" + std::string(kBody), "define no template for: NAMED"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.named);
    Write("main.rc", c.script);
    // A header left from before shows that a refused run removes it, not just that it writes none.
    Write("out.h", "stale");
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(err.find(c.named), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "out.h"));
  }
  Write("bad.txt", "APPRES | 100 | | Dialog | 80C80080 | system | - | | \n");
  // An empty script has no faults, so the refusal must come from the manifest.
  Write("main.rc", "");
  EXPECT_EQ(Run("bad.txt"), 1);
  EXPECT_NE(err.find("bad.txt: line 1: class 'Dialog'"), std::string::npos) << err;
}

}  // namespace
