#include "fixture.h"

#include <win16/bind.h>
#include <win16/module.h>

#include <filesystem>
#include <fstream>
#include <iterator>

// The strings of tests/strings.rc.
extern "C" const QorvaResource tsfix_resources[];
extern "C" const uint32_t tsfix_resource_count;

using win16::Bind;

INT16 ScriptedUser::MessageBox(void *ctx, HWND, LPCSTR text, LPCSTR caption, UINT style) {
  auto *u = static_cast<ScriptedUser *>(ctx);
  u->boxes.push_back({text ? text : "", caption ? caption : "(none)", style});
  if (u->answers.empty()) return IDOK;
  INT16 answer = u->answers.front();
  u->answers.pop_front();
  return answer;
}

bool TextServ::Load() {
  module = LoadLibrary("TEXTSERV");
  if (module < 32) return false;
  return Bind(module, "ASCII_SERVERINIT", init) && Bind(module, "ASCII_SERVERCLEANUP", cleanup) &&
         Bind(module, "ASCII_SERVEROPENDATABASE", open_database) &&
         Bind(module, "ASCII_SERVERCLOSEDATABASE", close_database) &&
         Bind(module, "ASCII_SERVERCLOSETABLE", close_table) && Bind(module, "ASCII_SERVERCREATETABLE", create_table) &&
         Bind(module, "ASCII_SERVERSETNUMCOLUMN", set_num) && Bind(module, "ASCII_SERVERSETSTRCOLUMN", set_str) &&
         Bind(module, "ASCII_SERVERSETLONGCOLUMN", set_long) && Bind(module, "ASCII_SERVERSENDROW", send_row) &&
         Bind(module, "ASCII_SERVERAPPENDEXPORTINIT", append_script) &&
         Bind(module, "ASCII_SERVERSETSTRREPLACECOLUMN", set_replace) &&
         Bind(module, "ASCII_SERVERVERSION", version) && Bind(module, "ASCII_SERVERSETNUMCURRCOL", set_counter) &&
         Bind(module, "ASCII_SET_RC_HANDLE", set_rc);
}

void TextServ::Free() {
  if (module >= 32) FreeLibrary(module);
  module = 0;
}

HINSTANCE TextServTest::ResourceModule() {
  static const QorvaModuleInfo info = {QORVA_MODULE_MAGIC, QORVA_MODULE_ABI, "TSFIXRES", nullptr, 0, nullptr, 0,
                                       tsfix_resources,    tsfix_resource_count, nullptr, nullptr, 0};
  static const HINSTANCE instance = Win16RegisterStaticModule(&info);
  return instance;
}

void TextServTest::SetUp() {
  char tmpl[] = "/tmp/textserv_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir_ = tmpl;
  HINSTANCE res = ResourceModule();
  ASSERT_GE(res, 32);
  globals_before_ = Win16GlobalCount();
  files_before_ = Win16OpenFileCount();
  ASSERT_TRUE(ts_.Load());
  Win16User user{ScriptedUser::MessageBox, nullptr, nullptr, &user_};
  previous_user_ = Win16SetUser(&user);
  EXPECT_EQ(ts_.init(0, 1), 0);
  EXPECT_EQ(ts_.set_rc(res), res);
}

void TextServTest::TearDown() {
  EXPECT_EQ(ts_.cleanup(), 0);
  ts_.Free();
  Win16SetUser(&previous_user_);
  Win16ClearFileFaults();
  EXPECT_EQ(Win16OpenFileCount(), files_before_);
  EXPECT_EQ(Win16GlobalCount(), globals_before_);
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
  std::filesystem::remove_all(dir_);
}

std::string TextServTest::Contents(const std::string &name) const {
  std::ifstream in(Path(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void TextServTest::Put(const std::string &name, const std::string &bytes) const {
  std::ofstream(Path(name), std::ios::binary) << bytes;
}

HGLOBAL TextServTest::OpenTable(const std::string &name, LONG count, INT16 no_scripts) {
  HGLOBAL db = ts_.open_database(nullptr, nullptr, 0, 0, no_scripts);
  EXPECT_NE(db, 0);
  EXPECT_EQ(ts_.create_table(db, Path(name).c_str(), nullptr, count), 0);
  return db;
}

void TextServTest::CloseAll(HGLOBAL db) {
  EXPECT_EQ(ts_.close_table(db), 0);
  EXPECT_EQ(ts_.close_database(db), 0);
}
