// qorva-rc <script.rc> -o <out.cpp> [-I <dir>]... [-d <depfile>] [--prefix <name>]
//
// Compiles a resource script and writes a C++ source defining
// <name>_resources and <name>_resource_count (name defaults to "qorva").
#include <cstdio>
#include <fstream>
#include <iostream>

#include "rc.h"

namespace {

int Usage() {
  std::cerr << "usage: qorva-rc <script.rc> -o <out.cpp> [-I <dir>]... [-d <depfile>] [--prefix <name>]\n";
  return 2;
}

// Writes beside the target first, so a failed run leaves no half file.
bool WriteFile(const std::string &path, const std::string &text) {
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    if (!out.flush()) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char **argv) {
  std::string input, output, depfile, prefix = "qorva";
  qrc::Options options;
  options.system_dirs.push_back(QORVA_RC_WIN16_INCLUDE);
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string &into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (a == "-o") {
      if (!value(output)) return Usage();
    } else if (a == "-d") {
      if (!value(depfile)) return Usage();
    } else if (a == "--prefix") {
      if (!value(prefix)) return Usage();
    } else if (a == "-I") {
      std::string dir;
      if (!value(dir)) return Usage();
      options.include_dirs.push_back(dir);
    } else if (a.rfind("-I", 0) == 0) {
      options.include_dirs.push_back(a.substr(2));
    } else if (!a.empty() && a[0] != '-' && input.empty()) {
      input = a;
    } else {
      return Usage();
    }
  }
  if (input.empty() || output.empty()) return Usage();
  try {
    qrc::Output out = qrc::Compile(input, options);
    if (!WriteFile(output, qrc::EmitCpp(out, prefix, input))) {
      std::cerr << "qorva-rc: cannot write '" << output << "'\n";
      return 1;
    }
    if (!depfile.empty() && !WriteFile(depfile, qrc::EmitDepfile(out, output))) {
      std::cerr << "qorva-rc: cannot write '" << depfile << "'\n";
      return 1;
    }
  } catch (const qrc::Error &e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
