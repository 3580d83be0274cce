// Pieces shared by the table servers' tests that drive exports while
// allocations fail (with tests/support/alloc_fault.h): a user that needs no
// memory, a count of the process's open descriptors, and one step of a
// server's call sequence.
#pragma once
#include <dirent.h>
#include <win16/testing.h>

#include <cstddef>
#include <functional>

namespace servertest {

// Answers every box with its default button, keeping nothing, so that it
// asks for no memory of its own.
class QuietUser {
 public:
  QuietUser() {
    Win16User u{};
    u.message_box = [](void *, HWND, LPCSTR, LPCSTR, UINT style) -> INT16 { return Win16DefaultButton(style); };
    u.fatal_exit = [](void *, LPCSTR) {};
    previous_ = Win16SetUser(&u);
  }
  ~QuietUser() { Win16SetUser(&previous_); }
  QuietUser(const QuietUser &) = delete;
  QuietUser &operator=(const QuietUser &) = delete;

 private:
  Win16User previous_;
};

inline size_t OpenDescriptors() {
  size_t n = 0;
  if (DIR *d = opendir("/proc/self/fd")) {
    while (readdir(d) != nullptr) ++n;
    closedir(d);
  }
  return n;
}

// One export call of a sequence, on what the host holds (Held).
template <class Held>
struct Step {
  const char *name;
  std::function<LONG(Held &)> call;
  LONG result;              // as it ends with memory enough
  LONG failure;             // its failure result
  bool repeatable = false;  // a read that may be called again with the same result
};

}  // namespace servertest
