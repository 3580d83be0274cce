// A module-definition file read once, and everything the build derives from
// it: the linker version script, the module record, the ordinals header and
// the typed import declarations.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace modtool {

struct Export {
  std::string name;
  uint16_t ordinal;
  int line;
};

// LOCAL = MODULE.ordinal: the slot named after LOCAL is bound to the other
// module's ordinal when this module is loaded.
struct Import {
  std::string local;
  std::string module;
  uint16_t ordinal;
  int line;
};

struct ModuleDef {
  std::string library;
  uint16_t heap_size = 0;
  std::vector<Export> exports;  // in file order
  std::vector<Import> imports;  // in file order
};

// A malformed file; what() reads "file:line: message".
class DefError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the text of a .def file; `file` names it in errors. The LIBRARY
// statement must name `module`.
ModuleDef ParseDef(std::string_view text, const std::string &file, const std::string &module);

// The version script: the exports and qorva_module_info global, all else local.
std::string VersionScript(const ModuleDef &def);

// The C++ source of the module's qorva_module_info record. `source` names the
// .def in the header comment; `has_resources` links the record to the
// directory the resource compiler writes.
std::string ModuleRecord(const ModuleDef &def, const std::string &source, bool has_resources);

// A C header with <MODULE>_ORDINAL_<EXPORT> for every export.
std::string OrdinalsHeader(const ModuleDef &def, const std::string &source);

// A C++ header that declares each import as a callable with the prototype of
// the export it binds, taken from the exporting module's public header
// (`includes`, written as #include <...>).
std::string ImportsHeader(const ModuleDef &def, const std::string &source, const std::vector<std::string> &includes);

}  // namespace modtool
