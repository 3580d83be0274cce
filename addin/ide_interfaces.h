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
// A code object.
using InsertText = Operation<13, BSTR>;

}  // namespace ide
