// Reading the generated script resources in tests.
#pragma once
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::string ReadFileBytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The texts of a run of zero-terminated texts, up to the empty one.
inline std::vector<std::string> SplitScripts(const std::string &run) {
  std::vector<std::string> texts;
  size_t at = 0;
  while (at < run.size() && run[at] != '\0') {
    size_t end = run.find('\0', at);
    if (end == std::string::npos) break;
    texts.push_back(run.substr(at, end - at));
    at = end + 1;
  }
  return texts;
}

inline std::vector<std::string> AllScripts() {
  std::vector<std::string> all = SplitScripts(ReadFileBytes(TEXTSERV_SCRIPTS_FIRST_FILE));
  for (std::string &s : SplitScripts(ReadFileBytes(TEXTSERV_SCRIPTS_SECOND_FILE))) all.push_back(std::move(s));
  return all;
}
