// FORMLINK's module-wide state, one copy shared by every task that loads the
// library.
#pragma once
#include <win16.h>

#include <unordered_map>

class CVB4CLNTDESC;

// The instance the Windows layer gave this library at its load.
extern HINSTANCE module_instance;

// 1 until the application object has started and again once it has ended;
// DLLCANUNLOADNOW answers from it alone.
extern WORD can_unload;

// The client descriptor registered for each task, keyed by the task handle.
// The connection fills and empties it; the descriptors are not its own.
extern std::unordered_map<HTASK, CVB4CLNTDESC *> ClientDescriptorMap;
