// What the environment's files share: running on its task, reading text
// arguments, and names compared as the environment compares them.
#pragma once
#include <ole2.h>
#include <win16.h>
#include <win16/testing.h>

#include <string>
#include <string_view>

namespace vbide {

// The window class of a form.
inline constexpr char kFormClass[] = "ThunderForm";

// The environment's task is the current task for as long as this lives.
class OnTask {
 public:
  explicit OnTask(HTASK task) : previous_(GetCurrentTask()) { Win16SetCurrentTask(task); }
  ~OnTask() { Win16SetCurrentTask(previous_); }
  OnTask(const OnTask &) = delete;
  OnTask &operator=(const OnTask &) = delete;

 private:
  HTASK previous_;
};

// The text of a string argument; false for a pointer that is no automation
// string. A null string is the empty text.
inline bool AutomationText(BSTR s, std::string *text) {
  if (s && *s && SysStringLen(s) == 0) return false;
  *text = s ? s : "";
  return true;
}

// Names of forms, controls and toolbox files: letter case does not count.
inline bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

}  // namespace vbide
