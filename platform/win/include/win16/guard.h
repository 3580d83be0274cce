// The one rule at a module's C boundary: nothing thrown inside a module ever
// leaves one of its exports. Every export runs its body through Guarded, which
// turns whatever escapes (std::bad_alloc above all) into that export's own
// failure result, the value its callers already check for. C++ only.
//
//   INT16 WINAPI FOXPRO_SERVERSENDROW(HGLOBAL db) {
//     return win16::Guarded(SERVER_FAILURE, [&] { return SendRow(db); });
//   }
#pragma once
#include <utility>

namespace win16 {

template <class R, class Body>
R Guarded(R failure, Body &&body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return failure;
  }
}

// For exports that return nothing: what was thrown ends the call.
template <class Body>
void Guarded(Body &&body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (...) {
  }
}

}  // namespace win16
