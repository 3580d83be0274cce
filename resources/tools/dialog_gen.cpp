// appres-dialogs MANIFEST LIBRARY SCRIPT OUT
//
// Writes OUT, a header of one macro per laid-out template of LIBRARY in the
// dialog manifest: DIALOG_<id> stands for the template's whole header
// ("16070 DIALOG 0, 0, 330, 140 STYLE ... CLASS ... CAPTION ... FONT ..."),
// so a script defines a template by that macro followed by its controls and
// the header can only be the manifest's. Then checks the library's scripts
// (SCRIPT and the scripts it includes): each macro starts at most one
// template, none names a template of the other library, one without a size
// or one the manifest lacks, and once any template of the library is
// defined, every one the manifest gives a size is. Faults are reported as file:line: error: ...
// with status 1, and OUT is not left behind.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dialog_manifest.h"

namespace {

namespace fs = std::filesystem;
using dialog_manifest::Template;

constexpr char kPrefix[] = "DIALOG_";

std::string Quoted(const std::string &s) {
  std::string q = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

std::string Header(const Template &t) {
  char box[64];
  std::snprintf(box, sizeof box, " DIALOG 0, 0, %u, %u STYLE 0x%08X", t.cx, t.cy, t.style);
  std::string h = t.name + box;
  if (!t.class_name.empty()) h += " CLASS " + Quoted(t.class_name);
  h += " CAPTION " + Quoted(t.caption);
  if (!t.face.empty()) h += " FONT " + std::to_string(t.points) + ", " + Quoted(t.face);
  return h;
}

struct Use {
  std::string file;
  int line;
};

// The text of a script line without its comments; `in_comment` carries an
// open /* */ comment from line to line. Strings are skipped whole, so a //
// inside a control text is no comment.
std::string WithoutComments(const std::string &line, bool &in_comment) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (in_comment) {
      if (line.compare(i, 2, "*/") == 0) {
        in_comment = false;
        ++i;
      }
    } else if (line.compare(i, 2, "/*") == 0) {
      in_comment = true;
      ++i;
    } else if (line.compare(i, 2, "//") == 0) {
      break;
    } else if (line[i] == '"') {
      size_t end = i + 1;
      while (end < line.size() && line[end] != '"') end += line[end] == '\\' ? 2 : 1;
      out += line.substr(i, end + 1 - i);
      i = end;
    } else {
      out += line[i];
    }
  }
  return out;
}

class Scanner {
 public:
  // Records each macro that starts a statement, and follows the quoted
  // includes that name a script beside the including one (headers
  // contribute no templates).
  bool Scan(const fs::path &file) {
    if (!seen_.insert(fs::weakly_canonical(file).string()).second) return true;
    std::ifstream in(file);
    if (!in) {
      std::fprintf(stderr, "%s: error: cannot open the script\n", file.string().c_str());
      return false;
    }
    std::string raw;
    bool in_comment = false;
    for (int line = 1; std::getline(in, raw); ++line) {
      std::string text = WithoutComments(raw, in_comment);
      size_t start = text.find_first_not_of(" \t\r");
      if (start == std::string::npos) continue;
      text = text.substr(start);
      if (text.rfind("#include", 0) == 0) {
        size_t open = text.find('"'), close = text.rfind('"');
        if (open == std::string::npos || close == open) continue;  // <...>: a header
        fs::path included = file.parent_path() / text.substr(open + 1, close - open - 1);
        std::string ext = included.extension().string();
        if (ext != ".h" && fs::exists(included) && !Scan(included)) return false;
        continue;
      }
      if (text.rfind(kPrefix, 0) != 0) continue;
      const size_t start_of_name = sizeof kPrefix - 1;
      size_t end = text.find_first_of(" \t\r", start_of_name);
      std::string name = text.substr(start_of_name, end == std::string::npos ? end : end - start_of_name);
      uses_[name].push_back({file.string(), line});
    }
    return true;
  }
  const std::map<std::string, std::vector<Use>> &uses() const { return uses_; }

 private:
  std::set<std::string> seen_;
  std::map<std::string, std::vector<Use>> uses_;
};

int Fault(const Use &at, const std::string &what) {
  std::fprintf(stderr, "%s:%d: error: %s\n", at.file.c_str(), at.line, what.c_str());
  return 1;
}

int Check(const std::vector<Template> &manifest, const std::string &library, const Scanner &scanner) {
  std::map<std::string, const Template *> by_name;
  for (const Template &t : manifest) by_name[t.name] = &t;
  int defined = 0, faults = 0;
  for (const auto &[name, uses] : scanner.uses()) {
    auto it = by_name.find(name);
    const Use &at = uses.front();
    if (it == by_name.end()) {
      faults += Fault(at, "DIALOG_" + name + ": the manifest has no template " + name);
    } else if (it->second->library != library) {
      faults += Fault(at, "template " + name + " belongs to " + it->second->library + ", not " + library);
    } else if (!it->second->laid_out()) {
      faults += Fault(
          at, "template " + name + " has no size in the manifest (line " + std::to_string(it->second->line) + ")");
    } else if (uses.size() > 1) {
      faults += Fault(
          uses[1], "template " + name + " is defined twice (first at " + at.file + ":" + std::to_string(at.line) + ")");
    } else {
      ++defined;
    }
  }
  if (defined > 0 && faults == 0) {
    std::string missing;
    for (const Template &t : manifest)
      if (t.library == library && t.laid_out() && !scanner.uses().count(t.name)) missing += " " + t.name;
    if (!missing.empty()) {
      std::fprintf(stderr, "error: %s's scripts define no template for:%s\n", library.c_str(), missing.c_str());
      ++faults;
    }
  }
  return faults;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: appres-dialogs MANIFEST LIBRARY SCRIPT OUT\n");
    return 2;
  }
  const std::string manifest_path = argv[1], library = argv[2], out_path = argv[4];
  std::vector<Template> manifest;
  std::string error;
  if (!dialog_manifest::Read(manifest_path, manifest, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  Scanner scanner;
  std::error_code ec;
  fs::remove(out_path, ec);
  if (!scanner.Scan(argv[3]) || Check(manifest, library, scanner) != 0) return 1;
  std::string out = "/* The headers of " + library + "'s dialog templates, written by appres-dialogs from " +
                    fs::path(manifest_path).filename().string() +
                    ".\n * A script starts a template with its macro, then gives its controls. */\n";
  for (const Template &t : manifest)
    if (t.library == library && t.laid_out())
      out += "#define " + std::string(kPrefix) + t.name + " " + Header(t) + "\n";
  std::ofstream file(out_path, std::ios::binary);
  file << out;
  if (!file.flush()) {
    std::fprintf(stderr, "%s: error: cannot write the header\n", out_path.c_str());
    fs::remove(out_path, ec);
    return 1;
  }
  return 0;
}
