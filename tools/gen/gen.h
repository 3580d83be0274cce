// What the build-time generators share: reading their committed sources,
// writing outputs only when they change (so the build does not redo what
// depends on them), reading numbers and words, and one way of ending: a
// usage error with status 2, a fault in a source with status 1 and a line
// naming it. C++ only; a generator includes this and the byte layer
// (win16/bytes.h) for the binary fields it writes.
#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace gen {

namespace fs = std::filesystem;

// A fault in a generator's sources; Main prints it.
struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};
[[noreturn]] inline void Fail(const std::string &what) { throw Error(what); }
// Prefixes a fault with where it was found ("file:line: ").
[[noreturn]] inline void FailAt(const fs::path &file, int line, const std::string &what) {
  Fail(file.string() + ":" + std::to_string(line) + ": " + what);
}

inline std::string ReadFile(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) Fail("cannot read " + p.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The file's lines without their line ends (LF or CR LF).
inline std::vector<std::string> ReadLines(const fs::path &p) {
  std::vector<std::string> out;
  std::istringstream in(ReadFile(p));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// Writes the bytes unless the file already holds exactly them.
template <class Bytes>
void WriteIfChanged(const fs::path &p, const Bytes &bytes) {
  std::string text(reinterpret_cast<const char *>(bytes.data()), bytes.size());
  std::error_code ec;
  if (fs::exists(p, ec) && fs::file_size(p, ec) == text.size() && ReadFile(p) == text) return;
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) Fail("cannot write " + p.string());
}

// A whole decimal (or 0x hexadecimal) number no greater than max.
inline unsigned long Number(const std::string &s, unsigned long max = 0xFFFFFFFFul) {
  size_t used = 0;
  unsigned long v = 0;
  try {
    v = std::stoul(s, &used, 0);
  } catch (const std::exception &) {
    used = 0;
  }
  if (s.empty() || used != s.size() || s[0] == '-' || s[0] == '+') Fail("not a number: " + s);
  if (v > max) Fail("out of range: " + s);
  return v;
}

// Splits a line into words at spaces and tabs; a word in double quotes keeps
// its spaces and its quotes.
inline std::vector<std::string> Words(const std::string &line) {
  std::vector<std::string> out;
  for (size_t i = 0; i < line.size();) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
    } else if (line[i] == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) Fail("unterminated quote: " + line);
      out.push_back(line.substr(i, end - i + 1));
      i = end + 1;
    } else {
      size_t end = line.find_first_of(" \t", i);
      if (end == std::string::npos) end = line.size();
      out.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return out;
}

// Runs a generator: `body` gets the arguments after the program name when
// there are exactly `count` of them; otherwise the usage line goes to
// standard error with status 2. A fault ends it with "name: fault", status 1.
template <class Body>
int Main(const char *name, const char *usage, int argc, char **argv, int count, Body &&body) {
  if (argc != count + 1) {
    std::fprintf(stderr, "usage: %s %s\n", name, usage);
    return 2;
  }
  try {
    body(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s: %s\n", name, e.what());
    return 1;
  }
  return 0;
}

}  // namespace gen
