// Binding a module's exports with their types, for hosts, tests and
// benchmarks that load modules by name. C++ only.
#pragma once
#include <win16/kernel.h>

namespace win16 {

// The export of that name as F; null when the module has none.
template <class F>
F Export(HMODULE module, const char *name) {
  return reinterpret_cast<F>(GetProcAddress(module, name));
}
// The export at that ordinal as F; null when the module has none.
template <class F>
F Export(HMODULE module, WORD ordinal) {
  return reinterpret_cast<F>(GetProcAddress(module, MAKEINTRESOURCE(ordinal)));
}
// Binds slot to the export of that name; false when the module has none.
template <class F>
bool Bind(HMODULE module, const char *name, F &slot) {
  slot = Export<F>(module, name);
  return slot != nullptr;
}

// A module loaded by name for as long as the object lives. LoadLibrary's
// error code (below WIN16_LOAD_FIRST_MODULE) is kept in error() and the
// handle is 0.
class Library {
 public:
  Library() = default;
  explicit Library(const char *module_name) {
    HINSTANCE h = LoadLibrary(module_name);
    if (h < WIN16_LOAD_FIRST_MODULE)
      error_ = h;
    else
      handle_ = h;
  }
  Library(const Library &) = delete;
  Library &operator=(const Library &) = delete;
  Library(Library &&o) noexcept : handle_(o.handle_), error_(o.error_), missing_(o.missing_) { o.handle_ = 0; }
  Library &operator=(Library &&o) noexcept {
    if (this != &o) {
      Free();
      handle_ = o.handle_;
      error_ = o.error_;
      missing_ = o.missing_;
      o.handle_ = 0;
    }
    return *this;
  }
  ~Library() { Free(); }

  explicit operator bool() const { return handle_ != 0; }
  HINSTANCE handle() const { return handle_; }
  HINSTANCE error() const { return error_; }
  void Free() {
    if (handle_) FreeLibrary(handle_);
    handle_ = 0;
  }

  template <class F>
  F Export(const char *name) const {
    return win16::Export<F>(handle_, name);
  }
  template <class F>
  F Export(WORD ordinal) const {
    return win16::Export<F>(handle_, ordinal);
  }
  // Binds slot to the export of that name; false when the module has none,
  // and then missing() names it if it is the first such name.
  template <class F>
  bool Bind(const char *name, F &slot) {
    if (win16::Bind(handle_, name, slot)) return true;
    if (!missing_) missing_ = name;
    return false;
  }
  // The first name that Bind did not find; null while each was found.
  const char *missing() const { return missing_; }

 private:
  HINSTANCE handle_ = 0;
  HINSTANCE error_ = 0;
  const char *missing_ = nullptr;
};

}  // namespace win16
