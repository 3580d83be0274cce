// The layer's one record of state: made when the library loads, replaced
// by Win16ResetLayer, and left in place at exit, so that what a task still
// holds when it ends stays reachable. Also the handle kinds of other
// platform libraries.
#include "state.h"

#include <dlfcn.h>

#include <cstring>

#include <win16/handles.h>

namespace win16 {
namespace {

Layer *layer = new Layer;

struct Task {};
Task task_object;

}  // namespace

Layer &State() { return *layer; }
HandleTable &Handles() { return layer->handles; }
void *TaskObject() { return &task_object; }

Layer::Layer() : user(DefaultUser()), classes(SystemClasses()), stock(handles) {
  current_task = handles.Add(Kind::Task, TaskObject());
  auto *d = new Window;
  for (auto &c : classes)
    if (c->name == "#32769") d->cls = c.get();
  ++d->cls->windows;
  d->style = WS_VISIBLE | WS_CLIPCHILDREN;
  d->proc = DefWindowProc;
  d->task = current_task;
  d->handle = handles.Add(Kind::Window, d);
  desktop = d;
}

Layer::~Layer() {
  handles.ForEach([](HANDLE, Kind kind, void *object) {
    switch (kind) {
      case Kind::Global: delete static_cast<Block *>(object); break;
      case Kind::Window: delete static_cast<Window *>(object); break;
      case Kind::DC: delete static_cast<DC *>(object); break;
      case Kind::Font:
        if (!static_cast<Font *>(object)->stock) delete static_cast<Font *>(object);
        break;
      default: break;  // held in this record, or another library's
    }
  });
  while (Window *w = graveyard) {
    graveyard = w->next_buried;
    delete w;
  }
}

HANDLE AddOwned(Kind kind, void *object, void (*destroy)(void *)) {
  HANDLE h = Handles().Add(kind, object);
  if (!h) return 0;
  Rollback remove([&] { Handles().Remove(h); });
  auto it = State().owned.emplace(h, std::unique_ptr<void, void (*)(void *)>(nullptr, destroy)).first;
  it->second.reset(object);  // taken only now, when nothing can fail any more
  remove.Keep();
  return h;
}

void ReleaseOwned(HANDLE h) {
  Handles().Remove(h);
  State().owned.erase(h);
}

}  // namespace win16

using namespace win16;

extern "C" {

BOOL WINAPI Win16ResetLayer(void) {
  return Guarded<BOOL>(FALSE, [] {
    if (State().call_depth > 0) return FALSE;  // a procedure is running on the present state
    auto fresh = std::make_unique<Layer>();
    Layer *old = layer;
    fresh->kinds.swap(old->kinds);
    layer = fresh.release();
    for (auto &m : old->modules)
      if (m->dl) dlclose(m->dl);
    delete old;
    return TRUE;
  });
}

DWORD WINAPI Win16HandleCount(void) { return static_cast<DWORD>(Handles().Live()); }

WORD WINAPI Win16RegisterHandleKind(LPCSTR name) {
  return Guarded<WORD>(0, [&]() -> WORD {
    if (!name || !*name) return 0;
    auto &kinds = State().kinds;
    for (size_t i = 0; i < kinds.size(); ++i)
      if (kinds[i] == name) return static_cast<WORD>(kFirstRegistered + i);
    if (kFirstRegistered + kinds.size() > 0xFFFF) return 0;
    kinds.emplace_back(name);
    return static_cast<WORD>(kFirstRegistered + kinds.size() - 1);
  });
}

namespace {
bool Registered(WORD kind) {
  return kind >= kFirstRegistered && static_cast<size_t>(kind - kFirstRegistered) < State().kinds.size();
}
}  // namespace

HANDLE WINAPI Win16AddHandle(WORD kind, LPVOID object) {
  if (!Registered(kind) || !object) return 0;
  return Handles().Add(static_cast<Kind>(kind), object);
}

LPVOID WINAPI Win16HandleObject(HANDLE handle, WORD kind) {
  if (!Registered(kind)) return nullptr;
  return Handles().Get(handle, static_cast<Kind>(kind));
}

BOOL WINAPI Win16RemoveHandle(HANDLE handle, WORD kind) {
  if (!Win16HandleObject(handle, kind)) return FALSE;
  Handles().Remove(handle);
  return TRUE;
}

}  // extern "C"
