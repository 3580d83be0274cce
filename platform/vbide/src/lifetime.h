// How the environment's objects end: the last Release destroys an object as
// its kind, and an object the environment stops showing loses the
// environment's own reference.
#pragma once
#include "vbide/environment.h"

namespace vbide {

struct Lifetime {
  static void Destroy(Object *object);
  static void Drop(Object *object);
};

}  // namespace vbide
