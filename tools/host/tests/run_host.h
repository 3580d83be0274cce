// Running the built qorva-host in tests: its standard output and standard
// error captured apart, its exit status, and a scratch directory.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char **environ;

namespace hosttest {

inline std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh directory, removed with all it holds when the object goes.
class ScratchDir {
 public:
  ScratchDir() {
    char tmpl[] = "/tmp/qorva-host-test-XXXXXX";
    const char *made = mkdtemp(tmpl);
    EXPECT_NE(made, nullptr);
    path_ = made ? made : "/tmp";
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir &) = delete;
  ScratchDir &operator=(const ScratchDir &) = delete;
  const std::string &path() const { return path_; }
  std::string File(const std::string &name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

struct Ran {
  int status = -1;  // the exit status; -1 when it did not exit
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs qorva-host with these arguments; the environment (the module path
// above all) is passed on.
inline Ran RunHost(const std::vector<std::string> &args) {
  ScratchDir streams;
  const std::string out = streams.File("out"), err = streams.File("err");
  std::vector<std::string> words = {QORVA_HOST};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char *> argv;
  for (std::string &w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  Ran ran;
  pid_t pid = 0;
  int wait_status = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
      waitpid(pid, &wait_status, 0) == pid && WIFEXITED(wait_status))
    ran.status = WEXITSTATUS(wait_status);
  posix_spawn_file_actions_destroy(&actions);
  ran.out = ReadFile(out);
  ran.err = ReadFile(err);
  return ran;
}

// Expects the arguments to be refused as bad: status 2, nothing on standard
// output and one line on standard error that names `named`.
inline void ExpectBadArgument(const std::vector<std::string> &args, const std::string &named) {
  std::string shown;
  for (const std::string &a : args) shown += " " + a;
  SCOPED_TRACE("qorva-host" + shown);
  Ran ran = RunHost(args);
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
  EXPECT_TRUE(ran.err.ends_with('\n')) << ran.err;
  EXPECT_NE(ran.err.find(named), std::string::npos) << ran.err;
}

}  // namespace hosttest
