// qorva-modtool FILE.def --module NAME [--map OUT.map] [--record OUT.cpp [--resources]]
//               [--ordinals OUT.h] [--imports OUT.h [--import-header HEADER]...]
//
// Reads a module-definition file once and writes what the build derives from
// it: the linker version script (--map), the module record source (--record;
// --resources when the module embeds a resource directory), the ordinals
// header (--ordinals) and the typed imports header (--imports, which includes
// each --import-header to learn the imported prototypes). A file is rewritten
// only when its text changes, so nothing downstream rebuilds for nothing.
// A malformed file is reported as FILE:LINE: message, with status 1.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>
#include <utility>

#include "modtool.h"

namespace {

int Usage() {
  std::cerr << "usage: qorva-modtool FILE.def --module NAME [--map OUT.map] [--record OUT.cpp [--resources]]\n"
               "                     [--ordinals OUT.h] [--imports OUT.h [--import-header HEADER]...]\n";
  return 2;
}

bool ReadFile(const std::string &path, std::string &text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = std::move(s).str();
  return !in.bad();
}

// Leaves a file that already holds `text` untouched; otherwise writes beside
// it and renames, so a failed run leaves no half file.
bool WriteIfChanged(const std::string &path, const std::string &text) {
  std::string old;
  if (ReadFile(path, old) && old == text) return true;
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out || !(out << text) || !out.flush()) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

std::string BaseName(const std::string &path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

int main(int argc, char **argv) {
  std::string def_path, module, map, record, ordinals, imports;
  std::vector<std::string> import_headers;
  bool resources = false;
  const std::pair<std::string_view, std::string *> valued[] = {{"--module", &module},
                                                               {"--map", &map},
                                                               {"--record", &record},
                                                               {"--ordinals", &ordinals},
                                                               {"--imports", &imports}};
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    std::string *into = nullptr;
    for (const auto &[flag, target] : valued)
      if (a == flag) into = target;
    if (a == "--import-header") into = &import_headers.emplace_back();
    if (into) {
      if (++i == argc) return Usage();
      *into = argv[i];
    } else if (a == "--resources") {
      resources = true;
    } else if (!a.starts_with("--") && def_path.empty()) {
      def_path = a;
    } else {
      return Usage();
    }
  }
  if (def_path.empty() || module.empty()) return Usage();

  std::string text;
  if (!ReadFile(def_path, text)) {
    std::cerr << def_path << ": cannot read the file\n";
    return 1;
  }
  modtool::ModuleDef def;
  try {
    def = modtool::ParseDef(text, def_path, module);
  } catch (const modtool::DefError &e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  std::string source = BaseName(def_path);
  struct Output {
    const std::string &path;
    std::string text;
  };
  const Output outputs[] = {
      {map, modtool::VersionScript(def)},
      {record, modtool::ModuleRecord(def, source, resources)},
      {ordinals, modtool::OrdinalsHeader(def, source)},
      {imports, modtool::ImportsHeader(def, source, import_headers)},
  };
  for (const Output &o : outputs) {
    if (!o.path.empty() && !WriteIfChanged(o.path, o.text)) {
      std::cerr << o.path << ": cannot write the file\n";
      return 1;
    }
  }
  return 0;
}
