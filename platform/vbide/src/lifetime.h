// How the environment's objects end: the last Release destroys an object as
// its kind, and an object the environment stops showing loses the
// environment's own reference.
#pragma once
#include "vbide/environment.h"

#include <memory>

namespace vbide {

struct Lifetime {
  static void Destroy(Object *object);
  static void Drop(Object *object);
};

// An object the environment has made and holds, dropped unless released.
template <class T>
using Made = std::unique_ptr<T, void (*)(Object *)>;
template <class T>
Made<T> Hold(T *object) {
  return Made<T>(object, Lifetime::Drop);
}

}  // namespace vbide
