// The environment's objects and their interface tables: the IUnknown slots,
// the listed operations by position and, everywhere else, a slot that fails.
#include <win16/guard.h>

#include <algorithm>
#include <array>
#include <utility>

#include "lifetime.h"

namespace vbide {
namespace {

// The objects positions 7, 11 and 13 of the application give; they answer
// nothing but their IUnknown and IDispatch slots.
class ApplicationObject : public Object {
 public:
  ApplicationObject(Environment &env, int position)
      : Object(env, Kind::kApplicationObject, "Application object " + std::to_string(position)) {}
};

std::string Quoted(const std::string &text) { return "\"" + text + "\""; }

}  // namespace

struct Slots {
  using Slot = Object::Slot;
  using Table = std::array<Slot, kTableSize>;

  template <class F>
  static Slot Entry(F f) {
    return reinterpret_cast<Slot>(f);
  }
  static Object *Self(void *self) { return static_cast<Object *>(self); }

  // Runs one listed operation of a T: logs it, asks the faults and hands the
  // body the status of a fault that fired (or null). Nothing thrown leaves.
  template <class T, class Args, class Body>
  static HRESULT Run(void *self, int position, const char *operation, Args args, Body body) {
    return win16::Guarded(E_OUTOFMEMORY, [&]() -> HRESULT {
      T *object = static_cast<T *>(Self(self));
      Environment *env = object->env_;
      if (!env) return E_FAIL;
      std::optional<HRESULT> fault = env->Fired(object->kind_, position);
      env->Log(object->name_ + ": " + operation + args() + (fault ? " failed" : ""));
      return body(*object, *env, fault ? &*fault : nullptr);
    });
  }
  static auto None() {
    return [] { return std::string(); };
  }

  // Hands the object out with a reference for the receiver.
  static HRESULT Give(Object *object, IDispatch **out) {
    ++object->refs_;
    *out = object->dispatch();
    return S_OK;
  }

  // The text of an argument; false for a pointer that is no automation
  // string. A null string is the empty text.
  static bool TextOf(BSTR s, std::string *text) {
    if (s && *s && SysStringLen(s) == 0) return false;
    *text = s ? s : "";
    return true;
  }
  static std::string Shown(BSTR s) {
    std::string text;
    return TextOf(s, &text) ? " " + Quoted(text) : " (not an automation string)";
  }
  static std::string Named(Environment &env, IDispatch *object) {
    const void *p = object;
    for (Object *o : env.live_)
      if (static_cast<const void *>(o) == p) return " " + o->name_;
    return object ? " (a foreign object)" : " (null)";
  }

  // ---- What every object has ----
  template <size_t Position>
  static HRESULT STDMETHODCALLTYPE Unlisted(void *self) {
    return win16::Guarded(E_NOTIMPL, [&] {
      Object *object = Self(self);
      if (object->env_) object->env_->Log(object->name_ + ": position " + std::to_string(Position));
      return E_NOTIMPL;
    });
  }
  static HRESULT STDMETHODCALLTYPE GetIDsOfNames(void *self, REFIID, LPOLESTR *, UINT, LCID, DISPID *) {
    return Unlisted<5>(self);
  }
  static HRESULT STDMETHODCALLTYPE Invoke(void *self, DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *,
                                          UINT *) {
    return Unlisted<6>(self);
  }
  static HRESULT STDMETHODCALLTYPE QueryInterface(void *self, REFIID iid, void **out) {
    return win16::Guarded(E_NOINTERFACE, [&] {
      if (!out) return E_INVALIDARG;
      if (!IsEqualGUID(iid, &IID_IUnknown) && !IsEqualGUID(iid, &IID_IDispatch)) {
        *out = nullptr;
        return E_NOINTERFACE;
      }
      return Give(Self(self), reinterpret_cast<IDispatch **>(out));
    });
  }
  static ULONG STDMETHODCALLTYPE AddRef(void *self) {
    return win16::Guarded(ULONG{0}, [&] { return ++Self(self)->refs_; });
  }
  static ULONG STDMETHODCALLTYPE Release(void *self) {
    return win16::Guarded(ULONG{0}, [&] {
      Object *object = Self(self);
      if (--object->refs_) return object->refs_;
      Lifetime::Destroy(object);
      return ULONG{0};
    });
  }

  template <size_t... P>
  static Table UnlistedTable(std::index_sequence<P...>) {
    return {Entry(&Unlisted<P>)...};
  }
  static Table Make(std::initializer_list<std::pair<int, Slot>> listed) {
    Table table = UnlistedTable(std::make_index_sequence<kTableSize>{});
    table[0] = Entry(&QueryInterface);
    table[1] = Entry(&AddRef);
    table[2] = Entry(&Release);
    table[5] = Entry(&GetIDsOfNames);
    table[6] = Entry(&Invoke);
    for (const auto &[position, slot] : listed) table[position] = slot;
    return table;
  }

  // Stores the value in the object's field.
  template <class T, auto Field, int Position, const char *Operation, class V>
  static HRESULT STDMETHODCALLTYPE Set(void *self, V value) {
    auto args = [&] { return " " + std::to_string(value); };
    return Run<T>(self, Position, Operation, args, [&](T &object, Environment &, const HRESULT *fault) {
      if (fault) return *fault;
      object.*Field = value;
      return S_OK;
    });
  }
  static constexpr char kSetMenuFlag[] = "SetMenuFlag";
  static constexpr char kSetLineFlag[] = "SetLineFlag";
  static constexpr char kSetLineValue[] = "SetLineValue";

  // ---- The application ----
  template <int Position, int Index>
  static HRESULT STDMETHODCALLTYPE GetApplicationObject(void *self, IDispatch **out) {
    auto args = [] { return " " + std::to_string(Position); };
    return Run<Application>(self, Position, "object", args, [&](Application &app, Environment &, const HRESULT *fault) {
      *out = nullptr;
      return fault ? *fault : Give(app.objects_[Index], out);
    });
  }
  static HRESULT STDMETHODCALLTYPE GetOpenProject(void *self, IDispatch **out) {
    return Run<Application>(self, 14, "GetOpenProject", None(),
                            [&](Application &app, Environment &, const HRESULT *fault) {
                              *out = nullptr;
                              if (fault) return *fault;
                              return app.project_ ? Give(app.project_, out) : S_OK;
                            });
  }
  static HRESULT STDMETHODCALLTYPE GetExtensionMenu(void *self, IDispatch **out) {
    return Run<Application>(self, 16, "GetExtensionMenu", None(),
                            [&](Application &app, Environment &, const HRESULT *fault) {
                              *out = nullptr;
                              return fault ? *fault : Give(app.extension_menu_, out);
                            });
  }

  // ---- Menus ----
  static HRESULT STDMETHODCALLTYPE GetMenuItems(void *self, IDispatch **out) {
    return Run<Menu>(self, 7, "GetMenuItems", None(), [&](Menu &menu, Environment &, const HRESULT *fault) {
      *out = nullptr;
      return fault ? *fault : Give(menu.items_, out);
    });
  }
  static HRESULT STDMETHODCALLTYPE GetMenuFlag(void *self, INT16 *out) {
    return Run<Menu>(self, 12, "GetMenuFlag", None(), [&](Menu &menu, Environment &, const HRESULT *fault) {
      *out = 0;
      if (fault) return *fault;
      *out = menu.flag_;
      return S_OK;
    });
  }

  // ---- Menu-item collections ----
  static HRESULT STDMETHODCALLTYPE GetItem(void *self, LONG position, IDispatch **out) {
    auto args = [&] { return " " + std::to_string(position); };
    return Run<MenuItems>(self, 7, "GetItem", args, [&](MenuItems &items, Environment &, const HRESULT *fault) {
      *out = nullptr;
      if (fault) return *fault;
      if (position < 0 || static_cast<size_t>(position) >= items.entries_.size()) return E_INVALIDARG;
      return Give(items.entries_[static_cast<size_t>(position)], out);
    });
  }
  template <int Position>
  static HRESULT STDMETHODCALLTYPE Add(void *self, BSTR caption, IDispatch **out) {
    const char *operation = Position == 12 ? "AddMenuLine" : "AddMenu";
    return Run<MenuItems>(
        self, Position, operation, [&] { return Shown(caption); },
        [&](MenuItems &items, Environment &env, const HRESULT *fault) {
          *out = nullptr;
          if (fault) return *fault;
          std::string text;
          if (!TextOf(caption, &text)) return E_INVALIDARG;
          items.entries_.reserve(items.entries_.size() + 1);
          Object *entry;
          if constexpr (Position == 12)
            entry = new MenuLine(env, text);
          else
            entry = new Menu(env, text, 0);
          items.entries_.push_back(entry);
          return Give(entry, out);
        });
  }
  static HRESULT STDMETHODCALLTYPE RemoveItem(void *self, IDispatch *item, LONG *out) {
    Environment *env = Self(self)->env_;
    auto args = [&] { return env ? Named(*env, item) : std::string(); };
    return Run<MenuItems>(self, 14, "RemoveItem", args, [&](MenuItems &items, Environment &, const HRESULT *fault) {
      *out = -1;
      if (fault) return *fault;
      auto at = std::find_if(items.entries_.begin(), items.entries_.end(), [&](Object *e) {
        return static_cast<const void *>(e) == static_cast<const void *>(item);
      });
      if (at == items.entries_.end()) return S_OK;
      Object *entry = *at;
      *out = static_cast<LONG>(at - items.entries_.begin());
      items.entries_.erase(at);
      Lifetime::Drop(entry);
      return S_OK;
    });
  }

  // ---- Menu lines ----
  static HRESULT STDMETHODCALLTYPE SetLineText(void *self, BSTR text) {
    return Run<MenuLine>(
        self, 18, "SetLineText", [&] { return Shown(text); },
        [&](MenuLine &line, Environment &, const HRESULT *fault) {
          if (fault) return *fault;
          return TextOf(text, &line.text_) ? S_OK : E_INVALIDARG;
        });
  }
  static HRESULT STDMETHODCALLTYPE ConnectEvent(void *self, IDispatch *sink, LONG *cookie) {
    return Run<MenuLine>(self, 19, "ConnectEvent", None(), [&](MenuLine &line, Environment &env, const HRESULT *fault) {
      *cookie = 0;
      if (fault) return *fault;
      if (!sink) return E_INVALIDARG;
      line.sinks_.reserve(line.sinks_.size() + 1);
      sink->lpVtbl->AddRef(sink);
      line.sinks_.emplace_back(env.next_cookie_, sink);
      *cookie = env.next_cookie_++;
      return S_OK;
    });
  }
  static HRESULT STDMETHODCALLTYPE DisconnectEvent(void *self, LONG cookie) {
    auto args = [&] { return " " + std::to_string(cookie); };
    return Run<MenuLine>(self, 20, "DisconnectEvent", args, [&](MenuLine &line, Environment &, const HRESULT *fault) {
      if (fault) return *fault;
      auto at = std::find_if(line.sinks_.begin(), line.sinks_.end(), [&](const auto &s) { return s.first == cookie; });
      if (at == line.sinks_.end()) return E_INVALIDARG;
      IDispatch *sink = at->second;
      line.sinks_.erase(at);
      sink->lpVtbl->Release(sink);
      return S_OK;
    });
  }

  static const Table &TableOf(Kind kind) {
    static const Table application = Make({{7, Entry(&GetApplicationObject<7, 0>)},
                                           {11, Entry(&GetApplicationObject<11, 1>)},
                                           {13, Entry(&GetApplicationObject<13, 2>)},
                                           {14, Entry(&GetOpenProject)},
                                           {16, Entry(&GetExtensionMenu)}});
    static const Table menu = Make({{7, Entry(&GetMenuItems)},
                                    {12, Entry(&GetMenuFlag)},
                                    {13, Entry(&Set<Menu, &Menu::flag_, 13, kSetMenuFlag, INT16>)}});
    static const Table items =
        Make({{7, Entry(&GetItem)}, {12, Entry(&Add<12>)}, {13, Entry(&Add<13>)}, {14, Entry(&RemoveItem)}});
    static const Table line = Make({{14, Entry(&Set<MenuLine, &MenuLine::flag_, 14, kSetLineFlag, INT16>)},
                                    {16, Entry(&Set<MenuLine, &MenuLine::value_, 16, kSetLineValue, LONG>)},
                                    {18, Entry(&SetLineText)},
                                    {19, Entry(&ConnectEvent)},
                                    {20, Entry(&DisconnectEvent)}});
    static const Table plain = Make({});
    switch (kind) {
      case Kind::kApplication:
        return application;
      case Kind::kMenu:
        return menu;
      case Kind::kMenuItems:
        return items;
      case Kind::kMenuLine:
        return line;
      default:
        return plain;
    }
  }
};

// ---- Construction and destruction ----
Object::Object(Environment &env, Kind kind, std::string name)
    : lpVtbl_(Slots::TableOf(kind).data()), env_(&env), kind_(kind), name_(std::move(name)) {
  env.live_.push_back(this);
}

Object::~Object() {
  if (!env_) return;
  auto &live = env_->live_;
  live.erase(std::find(live.begin(), live.end(), this));
}

MenuLine::MenuLine(Environment &env, std::string caption)
    : Object(env, Kind::kMenuLine, caption), caption_(std::move(caption)) {}

MenuLine::~MenuLine() {
  for (auto &[cookie, sink] : sinks_) sink->lpVtbl->Release(sink);
}

Menu::Menu(Environment &env, std::string caption, INT16 flag)
    : Object(env, Kind::kMenu, caption),
      caption_(caption),
      flag_(flag),
      items_(new MenuItems(env, caption + " items")) {}

Menu::~Menu() { Lifetime::Drop(items_); }

MenuItems::MenuItems(Environment &env, std::string name) : Object(env, Kind::kMenuItems, std::move(name)) {}

MenuItems::~MenuItems() {
  for (Object *entry : entries_) Lifetime::Drop(entry);
}

Menu *MenuItems::FindMenu(std::string_view caption) const {
  for (Object *e : entries_)
    if (e->kind() == Kind::kMenu && static_cast<Menu *>(e)->caption() == caption) return static_cast<Menu *>(e);
  return nullptr;
}

MenuLine *MenuItems::FindLine(std::string_view caption) const {
  for (Object *e : entries_)
    if (e->kind() == Kind::kMenuLine && static_cast<MenuLine *>(e)->caption() == caption)
      return static_cast<MenuLine *>(e);
  return nullptr;
}

Project::Project(Environment &env) : Object(env, Kind::kProject, "Project1") {}

Application::Application(Environment &env) : Object(env, Kind::kApplication, "Application") {
  std::unique_ptr<Object, void (*)(Object *)> made[] = {
      {new ApplicationObject(env, 7), Lifetime::Drop},
      {new ApplicationObject(env, 11), Lifetime::Drop},
      {new ApplicationObject(env, 13), Lifetime::Drop},
  };
  extension_menu_ = new Menu(env, "Add-Ins", 1);
  for (int i = 0; i < 3; ++i) objects_[i] = made[i].release();
}

Application::~Application() {
  for (Object *o : objects_) Lifetime::Drop(o);
  Lifetime::Drop(extension_menu_);
  if (project_) Lifetime::Drop(project_);
}

void Lifetime::Destroy(Object *object) {
  switch (object->kind_) {
    case Kind::kApplication:
      delete static_cast<Application *>(object);
      break;
    case Kind::kApplicationObject:
      delete static_cast<ApplicationObject *>(object);
      break;
    case Kind::kMenu:
      delete static_cast<Menu *>(object);
      break;
    case Kind::kMenuItems:
      delete static_cast<MenuItems *>(object);
      break;
    case Kind::kMenuLine:
      delete static_cast<MenuLine *>(object);
      break;
    case Kind::kProject:
      delete static_cast<Project *>(object);
      break;
  }
}

void Lifetime::Drop(Object *object) {
  object->held_ = false;
  if (--object->refs_ == 0) Destroy(object);
}

const char *KindName(Kind kind) {
  switch (kind) {
    case Kind::kApplication:
      return "application";
    case Kind::kApplicationObject:
      return "application object";
    case Kind::kMenu:
      return "menu";
    case Kind::kMenuItems:
      return "MenuItems";
    case Kind::kMenuLine:
      return "MenuLine";
    case Kind::kProject:
      return "project";
  }
  return "?";
}

}  // namespace vbide
