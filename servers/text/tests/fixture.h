// Test fixture for TEXTSERV: the module loaded by name with its exports bound
// by name, a stand-in resource module holding the server's strings, a
// scripted user that answers message boxes, and a scratch directory.
#pragma once
#include <gtest/gtest.h>
#include <qorva/textserv.h>
#include <win16/testing.h>

#include <deque>
#include <string>
#include <vector>

struct TextServ {
  HINSTANCE module = 0;
  decltype(&ASCII_SERVERINIT) init = nullptr;
  decltype(&ASCII_SERVERCLEANUP) cleanup = nullptr;
  decltype(&ASCII_SERVEROPENDATABASE) open_database = nullptr;
  decltype(&ASCII_SERVERCLOSEDATABASE) close_database = nullptr;
  decltype(&ASCII_SERVERCLOSETABLE) close_table = nullptr;
  decltype(&ASCII_SERVERCREATETABLE) create_table = nullptr;
  decltype(&ASCII_SERVERSETNUMCOLUMN) set_num = nullptr;
  decltype(&ASCII_SERVERSETSTRCOLUMN) set_str = nullptr;
  decltype(&ASCII_SERVERSETLONGCOLUMN) set_long = nullptr;
  decltype(&ASCII_SERVERSENDROW) send_row = nullptr;
  decltype(&ASCII_SERVERAPPENDEXPORTINIT) append_script = nullptr;
  decltype(&ASCII_SERVERSETSTRREPLACECOLUMN) set_replace = nullptr;
  decltype(&ASCII_SERVERVERSION) version = nullptr;
  decltype(&ASCII_SERVERSETNUMCURRCOL) set_counter = nullptr;
  decltype(&ASCII_SET_RC_HANDLE) set_rc = nullptr;

  bool Load();  // LoadLibrary("TEXTSERV") and every export bound by name
  void Free();
};

// One message box as the user saw it.
struct Box {
  std::string text;
  std::string caption;  // "(none)" when the box had no caption
  UINT style;
};

// Answers message boxes from a queue (IDOK when it is empty) and keeps what
// it was shown.
struct ScriptedUser {
  std::deque<INT16> answers;
  std::vector<Box> boxes;
  static INT16 MessageBox(void *ctx, HWND owner, LPCSTR text, LPCSTR caption, UINT style);
};

class TextServTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string Path(const std::string &name) const { return dir_ + "/" + name; }
  std::string Contents(const std::string &name) const;
  void Put(const std::string &name, const std::string &bytes) const;
  // Opens a block without scripts and creates the table file `name`.
  HGLOBAL OpenTable(const std::string &name, LONG count, INT16 no_scripts = 1);
  // Closes the table and the block; expects both to succeed.
  void CloseAll(HGLOBAL db);

  static HINSTANCE ResourceModule();  // holds strings 2999, 3000 and 3001

  TextServ ts_;
  std::string dir_;
  ScriptedUser user_;

 private:
  Win16User previous_user_{};
  DWORD globals_before_ = 0;
  DWORD files_before_ = 0;
};
