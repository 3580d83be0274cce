// Shared pieces of the OLE layer: the task allocator's blocks, objects built
// in them, and the answer of unused slots. Internal to libole2.
#pragma once
#include <ole2.h>
#include <win16/guard.h>

#include <new>
#include <utility>

namespace ole2 {

// A block of the task allocator; null when memory is short.
void *TaskBlock(ULONG bytes) noexcept;
// Frees a block of the task allocator; anything else is left alone.
void FreeTaskBlock(void *block) noexcept;

// A T constructed in a task block; null when memory is short or the
// constructor throws, with the block freed again.
template <class T, class... Args>
T *TaskNew(Args &&...args) noexcept {
  void *block = TaskBlock(sizeof(T));
  if (!block) return nullptr;
  try {
    return new (block) T(std::forward<Args>(args)...);
  } catch (...) {
    FreeTaskBlock(block);
    return nullptr;
  }
}

template <class T>
void TaskDelete(T *object) noexcept {
  if (!object) return;
  object->~T();
  FreeTaskBlock(object);
}

// What every OleUnusedSlot of the layer's tables answers.
HRESULT STDMETHODCALLTYPE UnusedSlot(void *self);

// QueryInterface of an object whose one interface is IUnknown: *out becomes
// self for IID_IUnknown (nothing is counted), else null.
HRESULT QueryUnknownOnly(void *self, REFIID iid, void **out);

// The IUnknown slots of an object of the layer whose one interface is
// IUnknown, whose references T counts in its field refs, and which lives in
// a task block (TaskNew).
template <class T>
struct CountedUnknown {
  static HRESULT STDMETHODCALLTYPE QueryInterface(void *self, REFIID iid, void **out) {
    return win16::Guarded(E_NOINTERFACE, [&] {
      HRESULT status = QueryUnknownOnly(self, iid, out);
      if (status == S_OK) ++static_cast<T *>(self)->refs;
      return status;
    });
  }
  static ULONG STDMETHODCALLTYPE AddRef(void *self) {
    return win16::Guarded(ULONG{0}, [&] { return ++static_cast<T *>(self)->refs; });
  }
  static ULONG STDMETHODCALLTYPE Release(void *self) {
    return win16::Guarded(ULONG{0}, [&] {
      T *object = static_cast<T *>(self);
      if (--object->refs) return object->refs;
      TaskDelete(object);
      return ULONG{0};
    });
  }
};

}  // namespace ole2
