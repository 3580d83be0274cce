// qorva-rc: compiles a resource script into the 16-bit binary resource
// formats and emits them as a C++ source that defines a module's sorted
// resource directory.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qrc {

struct Location {
  std::shared_ptr<const std::string> file;
  int line = 0;
  std::string Describe() const;  // "file:line"
};

// Every failure of the compiler: the message already carries file:line.
class Error : public std::runtime_error {
 public:
  Error(const Location &where, const std::string &message);
  explicit Error(const std::string &message);
};

// A resource type or name: an integer id, or a string stored upper case.
struct Key {
  bool is_id = true;
  uint16_t id = 0;
  std::string name;

  static Key Id(uint16_t id) { return Key{true, id, {}}; }
  static Key Name(const std::string &name);  // upper-cases
  // Integer ids before strings, ids ascending, strings by strcmp.
  bool operator<(const Key &other) const;
  bool operator==(const Key &other) const;
  std::string Describe() const;
};

// Memory flags of the resource directory.
constexpr uint16_t kMoveable = 0x0010;
constexpr uint16_t kPure = 0x0020;
constexpr uint16_t kPreload = 0x0040;
constexpr uint16_t kDiscardable = 0x1000;

struct Resource {
  Key type;
  Key name;
  uint16_t flags = 0;
  std::vector<uint8_t> data;
  Location where;
};

// Reads a whole file; nullopt when it cannot be read.
using FileReader = std::function<std::optional<std::string>(const std::string &path)>;
std::optional<std::string> ReadFromDisk(const std::string &path);

struct Options {
  std::vector<std::string> include_dirs;
  // Searched after the include directories: where the Windows layer's
  // headers (<win16.h>) are, so scripts can include headers that use them.
  std::vector<std::string> system_dirs;
  FileReader read = ReadFromDisk;
};

struct Output {
  std::vector<Resource> resources;  // sorted by type, then name
  std::vector<std::string> files;   // every file read, the script first
};

// Throws Error on the first fault in the script or in a file it names.
Output Compile(const std::string &script_path, const Options &options);

// The C++ source defining <prefix>_resources and <prefix>_resource_count.
std::string EmitCpp(const Output &output, const std::string &prefix, const std::string &script_name);
// A make-style dependency file naming every file the output was built from.
std::string EmitDepfile(const Output &output, const std::string &target);

}  // namespace qrc
