// qorva-host rc: one resource of each kind printed decoded through APPRES's
// loader exports (APPRES's and APPRES2's data blocks as their records), a
// data block of another module through the Windows loaders, a resource no module holds, and the arguments it refuses.
#include "run_host.h"

namespace {

using hosttest::ExpectBadArgument;
using hosttest::Ran;
using hosttest::RunHost;

// Asks the rc command for resources and checks the decoded print, then the lookups that fail and
// the arguments that are refused. The first test covers each kind of resource with pieces of the
// expected text, so layouts are pinned only where a piece shows them. The outcome is told by the
// status: 0 for a resource shown, 1 for one that cannot be found or loaded, 2 for bad arguments.
TEST(Rc, PrintsEachKindDecoded) {
  // The type may be given in small letters, as "menu" shows. RCDATA 14464 is asked of APPRES but
  // reported in APPRES2, so the lookup goes on to the second module. The RESFIX2 block has no
  // known layout and is split by offset: five bytes of text at 0000, then one 16-bit word at 0005,
  // which makes its 7 bytes.
  const struct {
    std::vector<std::string> args;
    std::vector<const char *> shown;
  } cases[] = {
      {{"APPRES", "MENU", "QORVAQZX"},
       {"MENU QORVAQZX in APPRES, ", "bytes\n  \"&File\" pop-up\n    \"&New\" 49811\n",
        "    \"Cu&t\\tCtrl+X\" 49824 grayed\n", "      separator\n      \"Validation &Rule\" 49869\n",
        "\n  \"&Help\" pop-up\n"}},
      {{"APPRES", "menu", "qorva_menu_edit_sub_font_menu"},
       {"  \"\" pop-up\n    \"&Subtype Font...\" 49918\n    \"Subtype &Fill Color...\" 49924\n"}},
      {{"APPRES", "ACCELERATORS", "QORVAQZX"},
       {"ACCELERATORS QORVAQZX in APPRES, 65 bytes\n   1 Alt+Backspace        49820 virtual key\n",
        "\n  13 Ctrl+Keypad*           171 virtual key\n"}},
      {{"APPRES", "STRING", "2999"}, {"STRING 2999 in APPRES: 18 characters\n  \"Wrong # of columns\"\n"}},
      {{"APPRES", "CURSOR", "MOVE"}, {"  1 image\n    image 14: 32 by 32, 1 bit, hot spot 3,7, "}},
      {{"APPRES", "ICON", "SELECT"},
       {"  3 images\n    image 33: 32 by 32, 4 bits, 16 colours, ", "    image 35: 64 by 64, 1 bit, 2 colours, "}},
      {{"APPRES", "BITMAP", "4278"}, {"  loaded: 9 by 9, 1 bit a pixel\n  stored: 9 by 9, 1 bit, uncompressed\n"}},
      {{"APPRES", "DIALOG", "16370"},
       {"  \"Confirm File Overwrite\", style 0x80C80000, 0,0 224 by 61, 6 controls\n",
        "    16373 STATIC     #32514, style 0x50000003, 9,9 18 by 20\n"}},
      {{"APPRES", "RCDATA", "16730"},
       {"RCDATA 16730 in APPRES, 112 bytes\n  report preset \"STDENT3\", title \"<Std Entity Report STDENT3>\", 7 "
        "option records, then the word 1\n",
        "       5010      3       1     1     1\n       5070  65535       0     1     1\n"}},
      {{"APPRES", "RCDATA", "14464"},
       {"RCDATA 14464 in APPRES2, 64 bytes\n  model-export table definition, 3 columns\n",
        "    QZVTXTVAL                            text   memo       10.0\n"}},
      {{"APPRES", "RCDATA", "Export1_Ascii_Trigger_Template"},
       {"    TRIGGER_TMPLT_CODE                   text   memo      255.0\n"}},
      {{"APPRES2", "RCDATA", "15190"}, {"  34 template kinds\n    10000  \"PARENT UPDATE RESTRICT\"\n"}},
      {{"APPRES", "RCDATA", "16010"}, {"  6 texts\n    \"CHILD DELETE\"\n"}},
      {{"APPRES2", "RCDATA", "12026"},
       {"  xBase script\n\n\n    USE ATT_PHYS\n",
        "\n    /* Closing active database and associated index files */\n    USE\n"}},
      {{"RESFIX2", "RCDATA", "300"},
       {"RCDATA 300 in RESFIX2, 7 bytes\n  0000  text  \"block\"\n  0005  words 0x0001\n"}},
  };
  for (const auto &c : cases) {
    // Names the resource in any failure below. It reads three arguments, so each case must have
    // all three.
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args[2]);
    std::vector<std::string> args = {"rc"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Ran ran = RunHost(args);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    // Each piece is searched from the start of the output, so their order is not checked.
    for (const char *text : c.shown) EXPECT_NE(ran.out.find(text), std::string::npos) << text << "\n" << ran.out;
  }
}

TEST(Rc, WhatCannotBeShownGivesStatus1) {
  // Here the arguments include the command word itself. MOVE is a cursor that APPRES has, yet
  // asking APPRES2 for it fails: the lookup does not go back from the second module to the first.
  // A module that cannot be loaded gets a message of its own.
  const struct {
    std::vector<std::string> args;
    const char *said;
  } cases[] = {
      {{"rc", "APPRES", "MENU", "NOSUCH"}, "APPRES has no MENU NOSUCH\n"},
      {{"rc", "APPRES", "STRING", "79"}, "APPRES has no STRING 79\n"},
      {{"rc", "APPRES2", "CURSOR", "MOVE"}, "APPRES2 has no CURSOR MOVE\n"},
      {{"rc", "NOSUCH", "MENU", "QORVAQZX"}, "NOSUCH could not be loaded (error 2)\n"},
  };
  for (const auto &c : cases) {
    Ran ran = RunHost(c.args);
    EXPECT_EQ(ran.status, 1) << c.said;
    // Nothing may be printed before the resource is found, not even a heading.
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err, c.said);
  }
}

TEST(RcArguments, EachBadOneIsNamed) {
  ExpectBadArgument({"rc", "APPRES", "MENU"}, "MODULE, TYPE and ID are needed");
  ExpectBadArgument({"rc", "APPRES", "MENU", "QORVAQZX", "more"}, "'more'");
  // A string is asked for by number, so a name is a bad argument here, though menus and other
  // kinds accept one.
  ExpectBadArgument({"rc", "APPRES", "STRING", "WORDS"}, "'WORDS'");
  // One more than a 16-bit id can hold; it is refused as an argument and not looked up.
  ExpectBadArgument({"rc", "APPRES", "STRING", "65536"}, "'65536'");
  ExpectBadArgument({"rc", "APPRES", "MENU", ""}, "''");
}

}  // namespace
