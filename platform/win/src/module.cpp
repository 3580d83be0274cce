// Modules: LoadLibrary finds lib<MODULE>.so on the module path, binds its
// imports by ordinal, gives it an instance handle and runs its load entry;
// GetProcAddress binds exports by name or ordinal through the module's
// ordinal table; FreeLibrary runs WEP at the last release.
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "state.h"

namespace win16 {
namespace {

std::vector<std::unique_ptr<Module>> &Modules() { return State().modules; }

// The module name of a file name or path: last component, extension cut,
// upper case.
std::string ModuleName(const char *name) {
  std::string s(name);
  auto slash = s.find_last_of('/');
  if (slash != std::string::npos) s = s.substr(slash + 1);
  auto dot = s.find_last_of('.');
  if (dot != std::string::npos) s = s.substr(0, dot);
  if (s.rfind("lib", 0) == 0 && std::strchr(name, '/')) s = s.substr(3);
  return Upper(s.c_str());
}

Module *ByName(const std::string &upper) {
  for (auto &m : Modules())
    if (m->name == upper) return m.get();
  return nullptr;
}

std::vector<std::string> SearchPath() {
  std::vector<std::string> dirs;
  if (const char *p = std::getenv("QORVA_MODULE_PATH")) {
    std::string all(p);
    size_t start = 0;
    while (start <= all.size()) {
      size_t end = all.find(':', start);
      if (end == std::string::npos) end = all.size();
      if (end > start) dirs.push_back(all.substr(start, end - start));
      start = end + 1;
    }
  }
  if (dirs.empty()) {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&GetModuleHandle), &info) && info.dli_fname) {
      std::string self(info.dli_fname);
      auto slash = self.find_last_of('/');
      dirs.push_back(slash == std::string::npos ? "." : self.substr(0, slash));
    }
  }
  return dirs;
}

// Binds every import of a freshly opened module by ordinal; its list of
// imports has room for them all. 0, or LoadLibrary's error: an import that
// ran out of memory, else one that failed.
HINSTANCE BindImports(Module *m) {
  for (DWORD i = 0; i < m->info->import_count; ++i) {
    QorvaImport &imp = m->info->imports[i];
    if (!imp.module) continue;
    HINSTANCE dep = LoadLibrary(imp.module);
    if (dep < WIN16_LOAD_FIRST_MODULE) return dep == WIN16_LOAD_OUT_OF_MEMORY ? dep : WIN16_LOAD_REFUSED;
    m->imports.push_back(dep);
    FARPROC f = GetProcAddress(dep, MAKEINTRESOURCE(imp.ordinal));
    if (!f) return WIN16_LOAD_REFUSED;
    *imp.slot = f;
  }
  return 0;
}

// Takes a module out of the process: its exit procedure when it had been
// started, its handle, its library, and the modules it imports. Needs no
// memory.
void Release(Module *m, bool started) {
  if (started && m->info && m->info->wep) m->info->wep(WEP_FREE_DLL);
  std::vector<HINSTANCE> deps = std::move(m->imports);
  Handles().Remove(m->instance);
  void *dl = m->dl;
  auto &all = Modules();
  for (auto it = all.begin(); it != all.end(); ++it)
    if (it->get() == m) {
      all.erase(it);
      break;
    }
  if (dl) dlclose(dl);
  for (auto it = deps.rbegin(); it != deps.rend(); ++it) FreeLibrary(*it);
}

// Gives the module its instance handle; 0 when no handle is left.
HINSTANCE Register(std::unique_ptr<Module> m) {
  auto &all = Modules();
  all.reserve(all.size() + 1);
  m->imports.reserve(m->info->import_count);
  HINSTANCE h = Handles().Add(Kind::Module, m.get());
  if (!h) return 0;
  m->instance = h;
  m->usage = 1;
  all.push_back(std::move(m));
  return h;
}

}  // namespace

Module *ModuleOf(HINSTANCE instance) { return Handles().As<Module>(instance, Kind::Module); }

const QorvaResource *ModuleResources(HINSTANCE instance, DWORD *count) {
  Module *m = ModuleOf(instance);
  if (!m || !m->info) {
    *count = 0;
    return nullptr;
  }
  *count = m->info->resource_count;
  return m->info->resources;
}

}  // namespace win16

using namespace win16;

extern "C" {

HINSTANCE WINAPI LoadLibrary(LPCSTR module_name) {
  return Guarded<HINSTANCE>(WIN16_LOAD_OUT_OF_MEMORY, [&]() -> HINSTANCE {
    if (!module_name || !*module_name) return WIN16_LOAD_FILE_NOT_FOUND;
    std::string name = ModuleName(module_name);
    if (Module *m = ByName(name)) {
      ++m->usage;
      return m->instance;
    }
    std::string base(module_name);
    auto slash = base.find_last_of('/');
    std::vector<std::string> candidates;
    if (slash != std::string::npos) {
      candidates.push_back(base);
    } else {
      std::string stem = base;
      auto dot = stem.find_last_of('.');
      if (dot != std::string::npos) stem = stem.substr(0, dot);
      for (const std::string &dir : SearchPath()) {
        candidates.push_back(dir + "/lib" + stem + ".so");
        if (stem != name) candidates.push_back(dir + "/lib" + name + ".so");
      }
    }
    void *dl = nullptr;
    const std::string *file = nullptr;
    for (const std::string &c : candidates) {
      dl = dlopen(c.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (dl) {
        file = &c;
        break;
      }
    }
    if (!dl) return WIN16_LOAD_FILE_NOT_FOUND;
    Rollback close([&] { dlclose(dl); });
    auto *info = static_cast<const QorvaModuleInfo *>(dlsym(dl, "qorva_module_info"));
    if (!info || info->magic != QORVA_MODULE_MAGIC || info->abi != QORVA_MODULE_ABI ||
        !SortedDirectory(info->resources, info->resource_count))
      return WIN16_LOAD_NOT_A_MODULE;
    auto m = std::make_unique<Module>();
    m->name = Upper(info->module_name);
    m->dl = dl;
    m->info = info;
    if (char real[4096]; realpath(file->c_str(), real)) m->file_name = real;
    else m->file_name = *file;
    HINSTANCE h = Register(std::move(m));
    if (!h) return WIN16_LOAD_OUT_OF_MEMORY;
    close.Keep();  // the module's release closes it from here on
    Module *loaded = ModuleOf(h);
    Rollback release([&] { Release(loaded, false); });
    if (HINSTANCE error = BindImports(loaded)) return error;
    if (info->lib_main) {
      char command_line[1] = {0};
      if (!info->lib_main(h, h, info->heap_size, command_line)) return WIN16_LOAD_REFUSED;
    }
    release.Keep();
    return h;
  });
}

void WINAPI FreeLibrary(HINSTANCE instance) {
  Module *m = ModuleOf(instance);
  if (!m || !m->dl) return;
  if (--m->usage > 0) return;
  Release(m, true);
}

HMODULE WINAPI GetModuleHandle(LPCSTR module_name) {
  return Guarded<HMODULE>(0, [&]() -> HMODULE {
    if (!module_name) return 0;
    Module *m = ByName(ModuleName(module_name));
    return m ? m->instance : 0;
  });
}

INT16 WINAPI GetModuleFileName(HINSTANCE instance, LPSTR buffer, INT16 size) {
  Module *m = ModuleOf(instance);
  if (!m || !buffer || size <= 0) return 0;
  size_t n = std::min<size_t>(m->file_name.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, m->file_name.data(), n);
  buffer[n] = 0;
  return static_cast<INT16>(n);
}

INT16 WINAPI GetModuleUsage(HINSTANCE instance) {
  Module *m = ModuleOf(instance);
  return m ? static_cast<INT16>(m->usage) : 0;
}

FARPROC WINAPI GetProcAddress(HMODULE instance, LPCSTR name) {
  Module *m = ModuleOf(instance);
  if (!m || !m->dl || !name) return nullptr;
  const char *export_name = nullptr;
  for (DWORD i = 0; i < m->info->ordinal_count; ++i) {
    const QorvaOrdinal &o = m->info->ordinals[i];
    if (IS_INTRESOURCE(name) ? o.ordinal == static_cast<WORD>(reinterpret_cast<uintptr_t>(name))
                             : CompareNoCase(o.name, name) == 0) {
      export_name = o.name;
      break;
    }
  }
  if (!export_name) return nullptr;
  return reinterpret_cast<FARPROC>(dlsym(m->dl, export_name));
}

FARPROC WINAPI MakeProcInstance(FARPROC proc, HINSTANCE) { return proc; }
void WINAPI FreeProcInstance(FARPROC) {}

// A token is the procedure's handle; tokens live as long as the state.
DWORD WINAPI Win16ProcToken(FARPROC proc) {
  return Guarded<DWORD>(0, [&]() -> DWORD {
    if (!proc) return 0;
    auto &tokens = State().proc_tokens;
    auto [it, added] = tokens.emplace(proc, 0);
    if (added) {
      it->second = Handles().Add(Kind::Proc, const_cast<FARPROC *>(&it->first));
      if (!it->second) {
        tokens.erase(it);
        return 0;
      }
    }
    return it->second;
  });
}

FARPROC WINAPI Win16TokenProc(DWORD token) {
  if (token > 0xFFFF) return nullptr;
  auto *proc = Handles().As<const FARPROC>(static_cast<HANDLE>(token), Kind::Proc);
  return proc ? *proc : nullptr;
}

HINSTANCE WINAPI Win16InstanceOfModule(const QorvaModuleInfo *info) {
  for (auto &m : Modules())
    if (m->info == info) return m->instance;
  return 0;
}

const QorvaModuleInfo *WINAPI Win16GetModuleInfo(HINSTANCE instance) {
  Module *m = ModuleOf(instance);
  return m ? m->info : nullptr;
}

HINSTANCE WINAPI Win16RegisterStaticModule(const QorvaModuleInfo *info) {
  return Guarded<HINSTANCE>(0, [&]() -> HINSTANCE {
    if (!info || !SortedDirectory(info->resources, info->resource_count)) return 0;
    if (HINSTANCE h = Win16InstanceOfModule(info)) return h;
    auto m = std::make_unique<Module>();
    m->name = Upper(info->module_name);
    m->info = info;
    return Register(std::move(m));
  });
}

}  // extern "C"
