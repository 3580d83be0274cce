/*
 * Turns a method description known only at run time into a typed call through an object's function
 * table. CallMethod checks the dispatch arguments against the description, lines them up in
 * declaration order and picks the return type. CallWith then adds one argument type per recursion
 * until the list is complete, and CallExactly casts the table entry to that type, calls it and
 * stores the result. The later steps read the variants unchecked, relying on CallMethod's
 * comparison.
 */
#include "method_call.h"

#include <cstring>
#include <type_traits>
#include <utility>

namespace ole2 {
namespace {

// The C type each argument type travels as; VT_I2 and VT_BOOL share one.
template <class T>
T ValueOf(const VARIANT &v) {
  if constexpr (std::is_same_v<T, INT16>) {
    return v.vt == VT_BOOL ? v.boolVal : v.iVal;
  } else if constexpr (std::is_same_v<T, LONG>) {
    return v.lVal;
  } else if constexpr (std::is_same_v<T, BSTR>) {
    return v.bstrVal;
  } else {
    return v.pdispVal;
  }
}

// One entry of an object's table, read as the generic function pointer it is
// stored as; it is called only once cast back to its exact type.
using Slot = void (*)();

Slot SlotOf(void *instance, WORD slot) {
  // An object starts with the pointer to its table. Slot 3 is the fourth entry, since the index
  // counts pointers, not bytes.
  const Slot *table;
  std::memcpy(&table, instance, sizeof table);
  Slot entry;
  std::memcpy(&entry, table + slot, sizeof entry);
  return entry;
}

template <class R, class... A>
void CallExactly(Slot entry, void *instance, const VARIANT *const *args, VARTYPE result_type, VARIANT *result) {
  auto fn = reinterpret_cast<R (*)(void *, A...)>(entry);
  // Types and indexes expand in step: for A = LONG, BSTR the call is fn(instance, args[0]->lVal,
  // args[1]->bstrVal).
  auto call = [&]<size_t... I>(std::index_sequence<I...>) { return fn(instance, ValueOf<A>(*args[I])...); };
  if constexpr (std::is_void_v<R>) {
    call(std::index_sequence_for<A...>{});
  } else {
    R value = call(std::index_sequence_for<A...>{});
    // The method has already run; without a result variant only its value is dropped.
    if (!result) return;
    result->vt = result_type;
    if (result_type == VT_I4) {
      result->lVal = value;
    } else if (result_type == VT_BOOL) {
      result->boolVal = static_cast<VARIANT_BOOL>(value);
    } else {
      result->iVal = static_cast<INT16>(value);
    }
  }
}

// Builds the exact function type from the described types, one argument at a
// time, then calls through it.
template <class R, class... A>
void CallWith(const MethodDesc &m, Slot entry, void *instance, const VARIANT *const *args, VARIANT *result) {
  // The number of types bound so far is also the index of the next one. For VT_I4, VT_BSTR the
  // recursion goes from no types to LONG, then to LONG, BSTR, and calls at 2.
  constexpr size_t kBound = sizeof...(A);
  if (kBound == m.arguments.size()) return CallExactly<R, A...>(entry, instance, args, m.result, result);
  // This compile-time limit ends the template recursion; without it the compiler would instantiate
  // ever longer argument lists.
  if constexpr (kBound < kMaxArguments) {
    switch (m.arguments[kBound]) {
      case VT_I2:
      case VT_BOOL:
        return CallWith<R, A..., INT16>(m, entry, instance, args, result);
      case VT_I4:
        return CallWith<R, A..., LONG>(m, entry, instance, args, result);
      case VT_BSTR:
        return CallWith<R, A..., BSTR>(m, entry, instance, args, result);
      default:
        return CallWith<R, A..., IDispatch *>(m, entry, instance, args, result);
    }
  }
}

}  // namespace

HRESULT CallMethod(void *instance, WORD slot, const MethodDesc &method, const DISPPARAMS &params, VARIANT *result,
                   UINT *arg_error) {
  if (params.cNamedArgs != 0) return DISP_E_NONAMEDARGS;
  if (params.cArgs != method.arguments.size()) return DISP_E_BADPARAMCOUNT;
  if (params.cArgs > 0 && !params.rgvarg) return E_INVALIDARG;
  // Validate refuses methods with more than kMaxArguments arguments, which is what keeps the index
  // below within this array.
  const VARIANT *args[kMaxArguments] = {};
  for (UINT i = 0; i < params.cArgs; ++i) {
    // With two arguments, the method's first is rgvarg[1] and its second rgvarg[0].
    UINT at = static_cast<UINT>(params.cArgs - 1 - i);
    if (params.rgvarg[at].vt != method.arguments[i]) {
      if (arg_error) *arg_error = at;
      return DISP_E_TYPEMISMATCH;
    }
    args[i] = &params.rgvarg[at];
  }
  // Reached only once the arguments fit, so a refused call leaves result untouched. A method
  // without a result leaves it VT_EMPTY.
  if (result) VariantInit(result);
  Slot entry = SlotOf(instance, slot);
  switch (method.result) {
    case VT_EMPTY:
      CallWith<void>(method, entry, instance, args, result);
      break;
    case VT_I4:
      CallWith<LONG>(method, entry, instance, args, result);
      break;
    default:  // VT_I2, VT_BOOL
      CallWith<INT16>(method, entry, instance, args, result);
      break;
  }
  return S_OK;
}

}  // namespace ole2
