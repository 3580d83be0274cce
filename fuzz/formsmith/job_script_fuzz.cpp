// Reads the input as a job script. An accepted script gives steps on lines
// of the script, in order, each with what its kind needs; a refused one
// names a line of the script.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "job.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string_view script(reinterpret_cast<const char *>(data), size);
  std::vector<formsmith::JobStep> steps;
  std::string error;
  int lines = 1;
  for (char c : script) lines += c == '\n';
  if (!formsmith::ReadJob(script, &steps, &error)) {
    if (error.rfind("line ", 0) != 0 || std::atoi(error.c_str() + 5) < 1 || std::atoi(error.c_str() + 5) > lines)
      std::abort();
    return 0;
  }
  int last = 0;
  for (const formsmith::JobStep &s : steps) {
    if (s.line <= last || s.line > lines) std::abort();
    last = s.line;
    bool named = s.kind == formsmith::JobStep::kCode || s.kind == formsmith::JobStep::kBindGrids || !s.first.empty();
    if (!named) std::abort();
  }
  return 0;
}
