// The development environment's objects as FORMLINK reaches them: each
// operation by its position in the object's table, counted from 0 (0 to 2
// IUnknown, 3 to 6 IDispatch), called with the object first. An operation
// returns a status, and only 0 is success; a VARIANT travels by value, an out
// value through a pointer to a cell of its width. An object handed out
// through an out cell (or in a VARIANT) carries a reference for the receiver,
// as COM has it; FORMLINK releases those it fetches for its own use.
#pragma once
#include <ole2.h>

#include <cstring>
#include <utility>

namespace ide {

// An entry of an object's table as the table stores it; it is called only
// through its exact type.
using Slot = void (*)();

template <int Position, class... Args>
struct Operation {
  static constexpr int kPosition = Position;
  using Function = HRESULT(STDMETHODCALLTYPE *)(void *object, Args...);

  static HRESULT Call(IDispatch *object, Args... args) {
    const Slot *table;
    std::memcpy(&table, object, sizeof table);
    Slot entry;
    std::memcpy(&entry, table + Position, sizeof entry);
    return reinterpret_cast<Function>(entry)(object, args...);
  }
  // The table entry for an implementation of the operation.
  static Slot Entry(Function f) { return reinterpret_cast<Slot>(f); }
};

// One reference to an environment object, given up when the holder ends.
class Held {
 public:
  Held() = default;
  explicit Held(IDispatch *adopted) : p_(adopted) {}
  ~Held() { reset(); }
  Held(Held &&o) noexcept : p_(o.release()) {}
  Held &operator=(Held &&o) noexcept {
    if (this != &o) reset(o.release());
    return *this;
  }
  // A further reference to an object the caller lends.
  static Held Share(IDispatch *p) {
    if (p) p->lpVtbl->AddRef(p);
    return Held(p);
  }

  IDispatch *get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // The cell an operation writes an object into; what is held is given up
  // first, and whatever the operation stores is held.
  IDispatch **out() {
    reset();
    return &p_;
  }
  IDispatch *release() { return std::exchange(p_, nullptr); }
  void reset(IDispatch *adopted = nullptr) {
    if (IDispatch *old = std::exchange(p_, adopted)) old->lpVtbl->Release(old);
  }

 private:
  IDispatch *p_ = nullptr;
};

// A new automation string of a text for one call, freed when the call ends.
class ScopedString {
 public:
  explicit ScopedString(const char *text) : s_(SysAllocString(text)), ok_(!text || s_) {}
  ~ScopedString() { SysFreeString(s_); }
  ScopedString(const ScopedString &) = delete;
  ScopedString &operator=(const ScopedString &) = delete;
  BSTR get() const { return s_; }
  // False when memory was short (a null text makes a null string).
  bool ok() const { return ok_; }

 private:
  BSTR s_;
  bool ok_;
};

// A VARIANT of the call that makes it, cleared when the call ends.
class ScopedVariant {
 public:
  ScopedVariant() { VariantInit(&v_); }
  ~ScopedVariant() { VariantClear(&v_); }
  ScopedVariant(const ScopedVariant &) = delete;
  ScopedVariant &operator=(const ScopedVariant &) = delete;
  VARIANT &get() { return v_; }

  // Holds a new string of the text; false when memory is short (a null text
  // makes a null string).
  bool SetString(const char *text) {
    BSTR s = SysAllocString(text);
    if (text && !s) return false;
    VariantClear(&v_);
    v_.vt = VT_BSTR;
    v_.bstrVal = s;
    return true;
  }

 private:
  VARIANT v_;
};

// The application. Positions 7, 11 and 13 give objects the add-in only
// keeps.
template <int Position>
using GetApplicationObject = Operation<Position, IDispatch **>;
using GetOpenProject = Operation<14, IDispatch **>;  // null: no project open
using GetExtensionMenu = Operation<16, IDispatch **>;
// A menu.
using GetMenuItems = Operation<7, IDispatch **>;
using GetMenuFlag = Operation<12, INT16 *>;
using SetMenuFlag = Operation<13, INT16>;
// A menu-item collection.
using GetItem = Operation<7, LONG, IDispatch **>;       // key
using AddMenuLine = Operation<12, BSTR, IDispatch **>;  // caption
using AddMenu = Operation<13, BSTR, IDispatch **>;      // caption
// The item's interface; the out value -1, like a failure, means the item was
// not removed.
using RemoveItem = Operation<14, IDispatch *, LONG *>;
// A menu line.
using SetLineFlag = Operation<14, INT16>;
using SetLineValue = Operation<16, LONG>;
using SetLineText = Operation<18, BSTR>;
// The click sink's IDispatch, whose "AfterClick" the environment calls on
// each pick; the cookie names the connection.
using ConnectEvent = Operation<19, IDispatch *, LONG *>;
using DisconnectEvent = Operation<20, LONG>;
// A project.
using AddToolboxLibrary = Operation<14, BSTR, INT16, INT16, VARIANT>;  // type library, 1, 0, file name
using CreateForm = Operation<17, IDispatch **>;
// A form.
using GetFormControls = Operation<10, IDispatch **>;
using GetFormProperties = Operation<11, IDispatch **>;
// A controls collection.
using FindControl = Operation<7, VARIANT, VARIANT, IDispatch **>;  // key, index
using GetParentForm = Operation<9, IDispatch **>;
using AddControl = Operation<11, BSTR, VARIANT, IDispatch **>;  // class name, container
// A control.
using GetControlProperties = Operation<12, IDispatch **>;
// A properties collection.
using GetProperty = Operation<7, VARIANT, IDispatch **>;  // name or index
// A property.
using GetValue = Operation<7, VARIANT *>;
using SetValue = Operation<8, VARIANT>;
// A code object: a zero-terminated text, which an automation string is too.
using InsertText = Operation<13, LPCSTR>;

}  // namespace ide
