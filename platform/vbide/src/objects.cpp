// The environment's objects and their interface tables: the IUnknown slots,
// the listed operations by position and, everywhere else, a slot that fails.
#include <win16/guard.h>

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>

#include "classes.h"
#include "common.h"
#include "form_objects.h"
#include "lifetime.h"

namespace vbide {
namespace {

// The objects positions 7, 11 and 13 of the application give; they answer
// nothing but their IUnknown and IDispatch slots.
class ApplicationObject : public Object {
 public:
  // The position goes into the name, which is how log lines tell the three objects apart: position
  // 11 gives "Application object 11". They share one kind, so they share one table, the plain one.
  ApplicationObject(Environment &env, int position)
      : Object(env, Kind::kApplicationObject, "Application object " + std::to_string(position)) {}
};

std::string Quoted(const std::string &text) { return "\"" + text + "\""; }

}  // namespace

// Everything here is static and reaches into the objects' fields. A call arrives through an
// object's lpVtbl_, lands in the entry for its position and, for a listed operation, goes on
// through Run, which calls the entry's body. TableOf at the end ties entries to positions for each
// kind.
struct Slots {
  using Slot = Object::Slot;
  using Table = std::array<Slot, kTableSize>;

  // Erases the signature so that functions with different parameters fit in one array. The
  // compiler can then no longer check an entry against what callers pass at that position, so
  // signature and position have to be changed together.
  template <class F>
  static Slot Entry(F f) {
    return reinterpret_cast<Slot>(f);
  }
  // The pointer a caller passes is the object's own address, and Named and Is compare addresses on
  // the same ground. COM callers read the table pointer from that address, so lpVtbl_ has to stay
  // at the very start of an object.
  static Object *Self(void *self) { return static_cast<Object *>(self); }

  // Runs one listed operation of a T: logs it, asks the faults and hands the
  // body the status of a fault that fired (or null). Nothing thrown leaves.
  template <class T, class Args, class Body>
  static HRESULT Run(void *self, int position, const char *operation, Args args, Body body) {
    return win16::Guarded(E_OUTOFMEMORY, [&]() -> HRESULT {
      // The cast is unchecked. It holds because TableOf puts entries for a T only into the table
      // of T's kind.
      T *object = static_cast<T *>(Self(self));
      Environment *env = object->env_;
      // Without an environment the call ends before the body runs, so nothing is logged and the
      // caller's output arguments are left untouched.
      if (!env) return E_FAIL;
      // The fault is handed to the body instead of being returned here, because the bodies with
      // output arguments must first set them to null, 0, -1 or empty, also when the call fails.
      std::optional<HRESULT> fault = env->Fired(object->kind_, position);
      // The arguments are turned into text before the body runs, so the log shows the state at the
      // time of the call: RemoveItem still finds the name of the entry it is about to remove.
      env->Log(object->name_ + ": " + operation + args() + (fault ? " failed" : ""));
      return body(*object, *env, fault ? &*fault : nullptr);
    });
  }
  // Run calls its args parameter, so an operation with nothing to show passes a function that
  // yields an empty string, not the string itself.
  static auto None() {
    return [] { return std::string(); };
  }

  // Hands the object out with a reference for the receiver.
  static HRESULT Give(Object *object, IDispatch **out) {
    // The receiver owes one Release for this reference. The result is S_OK in every case, which
    // lets the bodies end with a call to Give.
    ++object->refs_;
    *out = object->dispatch();
    return S_OK;
  }

  // Results of both Shown functions and of Named begin with a space because Run appends them
  // directly to the operation name, as in AddMenu "Tools".
  static std::string Shown(BSTR s) {
    std::string text;
    return AutomationText(s, &text) ? " " + Quoted(text) : " (not an automation string)";
  }
  // The pointer is compared with the live objects but not dereferenced, so an object from
  // elsewhere, or null, can be named in the log as well.
  static std::string Named(Environment &env, IDispatch *object) {
    const void *p = object;
    for (Object *o : env.live_)
      if (static_cast<const void *>(o) == p) return " " + o->name_;
    return object ? " (a foreign object)" : " (null)";
  }
  static std::string Shown(Environment &env, const VARIANT &v) {
    switch (v.vt) {
      case VT_EMPTY:
        return " (empty)";
      case VT_I2:
        return " " + std::to_string(v.iVal);
      case VT_I4:
        return " " + std::to_string(v.lVal);
      case VT_BOOL:
        return v.boolVal ? " True" : " False";
      case VT_BSTR:
        return Shown(v.bstrVal);
      case VT_DISPATCH:
        return Named(env, v.pdispVal);
      default:
        // Only the type number is printed, since the value's layout is not handled here: a VT_R8
        // shows as (type 5).
        return " (type " + std::to_string(v.vt) + ")";
    }
  }
  static bool Is(const Object *object, const IDispatch *p) {
    return static_cast<const void *>(object) == static_cast<const void *>(p);
  }

  // ---- What every object has ----
  template <size_t Position>
  static HRESULT STDMETHODCALLTYPE Unlisted(void *self) {
    // The position is a template argument because a call carries no slot number; each slot needs a
    // function of its own to be able to log which one was hit. An object without an environment
    // gives the same status, just without the log line.
    return win16::Guarded(E_NOTIMPL, [&] {
      Object *object = Self(self);
      if (object->env_) object->env_->Log(object->name_ + ": position " + std::to_string(Position));
      return E_NOTIMPL;
    });
  }
  // Spells out the IDispatch parameters and then forwards, since under a convention where the
  // called function removes its arguments from the stack the signature has to match the call.
  // Invoke does the same.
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
      // Both interfaces are answered with the same pointer, which keeps the COM rule that an
      // object has one IUnknown identity. For any other interface the output is cleared, so the
      // caller does not hold a stale pointer.
      if (!IsEqualGUID(iid, &IID_IUnknown) && !IsEqualGUID(iid, &IID_IDispatch)) {
        *out = nullptr;
        return E_NOINTERFACE;
      }
      return Give(Self(self), reinterpret_cast<IDispatch **>(out));
    });
  }
  static ULONG STDMETHODCALLTYPE AddRef(void *self) {
    // AddRef and Release do not go through Run: they need no environment, ask no faults and write
    // no log line, so counting goes on working for an object whose env_ is null.
    return win16::Guarded(ULONG{0}, [&] { return ++Self(self)->refs_; });
  }
  static ULONG STDMETHODCALLTYPE Release(void *self) {
    return win16::Guarded(ULONG{0}, [&] {
      Object *object = Self(self);
      // The environment's own reference is part of this count, so an object it still holds
      // survives the last client's Release. Once Destroy has run the object is gone, hence the
      // literal 0 below instead of reading refs_ again.
      if (--object->refs_) return object->refs_;
      Lifetime::Destroy(object);
      return ULONG{0};
    });
  }

  template <size_t... P>
  static Table UnlistedTable(std::index_sequence<P...>) {
    // Expands to one Unlisted function for each position from 0 to kTableSize - 1, so no slot is
    // ever a null pointer.
    return {Entry(&Unlisted<P>)...};
  }
  // Positions count from 0 at QueryInterface; IUnknown and IDispatch take 0 to 6, so 7 is the
  // first position of an object's own operations. The listed entries are written last and replace
  // what stood there. A position is not checked against kTableSize, so it must be below it.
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
      // A fault leaves the field as it was.
      if (fault) return *fault;
      object.*Field = value;
      return S_OK;
    });
  }
  // The names are static arrays because a string literal cannot be a template argument, while the
  // address of a static member can. Set takes them as its Operation.
  static constexpr char kSetMenuFlag[] = "SetMenuFlag";
  static constexpr char kSetLineFlag[] = "SetLineFlag";
  static constexpr char kSetLineValue[] = "SetLineValue";

  // ---- The application ----
  template <int Position, int Index>
  static HRESULT STDMETHODCALLTYPE GetApplicationObject(void *self, IDispatch **out) {
    auto args = [] { return " " + std::to_string(Position); };
    return Run<Application>(self, Position, "object", args, [&](Application &app, Environment &, const HRESULT *fault) {
      *out = nullptr;
      // Index selects the place in objects_, which the Application constructor fills in the same
      // order: position 7 is index 0, 11 is index 1 and 13 is index 2.
      return fault ? *fault : Give(app.objects_[Index], out);
    });
  }
  static HRESULT STDMETHODCALLTYPE GetOpenProject(void *self, IDispatch **out) {
    return Run<Application>(self, 14, "GetOpenProject", None(),
                            [&](Application &app, Environment &, const HRESULT *fault) {
                              *out = nullptr;
                              if (fault) return *fault;
                              // Having no project is not an error: the call succeeds with a null
                              // output, so callers have to test the pointer and not just the
                              // status.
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
      // Positions count from 0, so with three entries 0, 1 and 2 are valid while -1 and 3 are
      // refused. The sign is tested first because the cast would turn a negative number into a
      // huge one.
      if (position < 0 || static_cast<size_t>(position) >= items.entries_.size()) return E_INVALIDARG;
      return Give(items.entries_[static_cast<size_t>(position)], out);
    });
  }
  // One body serves both positions: 12 adds a MenuLine, 13 adds a Menu whose flag is 0. Captions
  // may repeat; the new entry goes to the end, and FindMenu and FindLine return the first match.
  template <int Position>
  static HRESULT STDMETHODCALLTYPE Add(void *self, BSTR caption, IDispatch **out) {
    const char *operation = Position == 12 ? "AddMenuLine" : "AddMenu";
    return Run<MenuItems>(
        self, Position, operation, [&] { return Shown(caption); },
        [&](MenuItems &items, Environment &env, const HRESULT *fault) {
          *out = nullptr;
          if (fault) return *fault;
          std::string text;
          if (!AutomationText(caption, &text)) return E_INVALIDARG;
          // Room is made before the entry is created so that the push_back below cannot throw.
          // Otherwise a failed allocation there would leave an entry that nobody owns.
          items.entries_.reserve(items.entries_.size() + 1);
          Object *entry;
          if constexpr (Position == 12)
            entry = new MenuLine(env, text);
          else
            entry = new Menu(env, text, 0);
          // The collection keeps the reference the entry was created with; Give adds a second one
          // for the receiver.
          items.entries_.push_back(entry);
          return Give(entry, out);
        });
  }
  static HRESULT STDMETHODCALLTYPE RemoveItem(void *self, IDispatch *item, LONG *out) {
    // Fetched here because Named needs the environment and args takes no parameters. The other
    // entries that read env_ up front do it for the same reason.
    Environment *env = Self(self)->env_;
    auto args = [&] { return env ? Named(*env, item) : std::string(); };
    return Run<MenuItems>(self, 14, "RemoveItem", args, [&](MenuItems &items, Environment &, const HRESULT *fault) {
      *out = -1;
      if (fault) return *fault;
      auto at = std::find_if(items.entries_.begin(), items.entries_.end(), [&](Object *e) {
        return static_cast<const void *>(e) == static_cast<const void *>(item);
      });
      // An object that is not in this collection counts as success, and the -1 stored above is the
      // only sign that nothing was removed.
      if (at == items.entries_.end()) return S_OK;
      Object *entry = *at;
      *out = static_cast<LONG>(at - items.entries_.begin());
      // The index is taken before the erase, which invalidates the iterator. Removing B from A, B,
      // C reports 1, and C then moves from position 2 to 1.
      items.entries_.erase(at);
      // Dropped only after it has left the list, so the collection never points at a destroyed
      // entry. If a client still holds a reference, the entry lives on outside the menu.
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
          // Only text_ is written. The caption the line was added with stays in caption_, apart
          // from the shown text.
          return AutomationText(text, &line.text_) ? S_OK : E_INVALIDARG;
        });
  }
  static HRESULT STDMETHODCALLTYPE ConnectEvent(void *self, IDispatch *sink, LONG *cookie) {
    return Run<MenuLine>(self, 19, "ConnectEvent", None(), [&](MenuLine &line, Environment &env, const HRESULT *fault) {
      *cookie = 0;
      if (fault) return *fault;
      if (!sink) return E_INVALIDARG;
      // Reserving first means that emplace_back cannot fail for lack of memory after AddRef, which
      // would leave a reference on the sink that nothing gives back.
      line.sinks_.reserve(line.sinks_.size() + 1);
      sink->lpVtbl->AddRef(sink);
      // The line now owns a reference to the sink, returned by DisconnectEvent or by the line's
      // destructor. Cookies come from a counter in the environment, so two lines do not hand out
      // the same one until it wraps.
      line.sinks_.emplace_back(env.next_cookie_, sink);
      *cookie = env.next_cookie_++;
      return S_OK;
    });
  }
  static HRESULT STDMETHODCALLTYPE DisconnectEvent(void *self, LONG cookie) {
    auto args = [&] { return " " + std::to_string(cookie); };
    return Run<MenuLine>(self, 20, "DisconnectEvent", args, [&](MenuLine &line, Environment &, const HRESULT *fault) {
      if (fault) return *fault;
      // Only this line's sinks are searched, so a cookie given out by another line is refused with
      // E_INVALIDARG.
      auto at = std::find_if(line.sinks_.begin(), line.sinks_.end(), [&](const auto &s) { return s.first == cookie; });
      if (at == line.sinks_.end()) return E_INVALIDARG;
      // The pointer is copied because the erase invalidates the iterator. Release comes last since
      // it can run the sink's own code, and by then the list no longer mentions the sink.
      IDispatch *sink = at->second;
      line.sinks_.erase(at);
      sink->lpVtbl->Release(sink);
      return S_OK;
    });
  }

  // ---- The project ----
  static HRESULT STDMETHODCALLTYPE AddToolboxLibrary(void *self, BSTR type_library, INT16 major, INT16 minor,
                                                     VARIANT file) {
    Environment *env = Self(self)->env_;
    auto args = [&] {
      return Shown(type_library) + " " + std::to_string(major) + " " + std::to_string(minor) +
             (env ? Shown(*env, file) : std::string());
    };
    return Run<Project>(self, 14, "AddToolboxLibrary", args, [&](Project &project, Environment &, const HRESULT *fault) {
      if (fault) return *fault;
      ToolboxLibrary library{"", major, minor, ""};
      // The file has to arrive as a non-empty string in the VARIANT; the type library only has to
      // be an automation string.
      if (!AutomationText(type_library, &library.type_library) || file.vt != VT_BSTR ||
          !AutomationText(file.bstrVal, &library.file) || library.file.empty())
        return E_INVALIDARG;
      auto &toolbox = project.toolbox_;
      // The file name alone decides whether a library is already there. Adding the same file first
      // as 1 0 and then as 2 0 keeps the 1 0 entry, and the second call still returns S_OK.
      if (std::none_of(toolbox.begin(), toolbox.end(), [&](const auto &l) { return SameName(l.file, library.file); }))
        toolbox.push_back(std::move(library));
      return S_OK;
    });
  }
  static HRESULT STDMETHODCALLTYPE CreateForm(void *self, IDispatch **out) {
    return Run<Project>(self, 17, "CreateForm", None(), [&](Project &project, Environment &env, const HRESULT *fault) {
      *out = nullptr;
      if (fault) return *fault;
      Form *form = env.CreateForm(project);
      return form ? Give(form, out) : E_OUTOFMEMORY;
    });
  }

  // ---- Forms ----
  template <int Position, Object *Form::*Collection>
  static HRESULT STDMETHODCALLTYPE GetFormCollection(void *self, IDispatch **out) {
    // Position chooses only the logged name, while Collection chooses the object. Each position
    // except 10 is logged as GetFormProperties, so using the template for a third position means
    // extending this choice.
    const char *operation = Position == 10 ? "GetFormControls" : "GetFormProperties";
    return Run<Form>(self, Position, operation, None(), [&](Form &form, Environment &, const HRESULT *fault) {
      *out = nullptr;
      return fault ? *fault : Give(form.*Collection, out);
    });
  }
  static HRESULT STDMETHODCALLTYPE InsertText(void *self, LPCSTR text) {
    // This argument is a plain C string, and building a std::string from null is undefined, so
    // null is handled here for the log and again in the body.
    auto args = [&] { return text ? " " + Quoted(text) : std::string(" (null)"); };
    return Run<Form>(self, 13, "InsertText", args, [&](Form &form, Environment &, const HRESULT *fault) {
      if (fault) return *fault;
      if (!text) return E_INVALIDARG;
      // Text is appended with nothing in between: inserting "a" and then "b" leaves "ab", so
      // callers supply their own line ends.
      form.code_ += text;
      return S_OK;
    });
  }

  // ---- Controls collections ----
  static LONG Number(const VARIANT &v, bool *is_number) {
    *is_number = v.vt == VT_I2 || v.vt == VT_I4;
    // The result is 0 for other types too, so callers need is_number to tell a real 0 from a value
    // that is no number.
    return v.vt == VT_I2 ? v.iVal : v.vt == VT_I4 ? v.lVal : 0;
  }
  static HRESULT STDMETHODCALLTYPE FindControl(void *self, VARIANT key, VARIANT index, IDispatch **out) {
    Environment *env = Self(self)->env_;
    auto args = [&] { return env ? Shown(*env, key) + Shown(*env, index) : std::string(); };
    return Run<Controls>(self, 7, "FindControl", args, [&](Controls &controls, Environment &, const HRESULT *fault) {
      *out = nullptr;
      if (fault) return *fault;
      // The collection has no list of its own; it reads the form's, so controls added later show
      // up at once.
      const std::vector<Control *> &all = controls.form().controls_;
      bool key_number = false, index_number = false;
      LONG position = Number(key, &key_number);
      LONG n = Number(index, &index_number);
      std::string name;
      // A name may come with an empty index or an index of 0; a position must come with an empty
      // one. So "Text1" with 0 is looked up by name, "Text1" with 1 is refused, and so is position
      // 2 with index 0.
      if (key.vt == VT_BSTR && AutomationText(key.bstrVal, &name) && (index.vt == VT_EMPTY || (index_number && !n))) {
        for (Control *c : all)
          if (SameName(c->name(), name)) return Give(c, out);
      } else if (key_number && index.vt == VT_EMPTY && position >= 0 && static_cast<size_t>(position) < all.size()) {
        return Give(all[static_cast<size_t>(position)], out);
      }
      // Unknown names, positions past the end and unsupported combinations all end here with the
      // same status.
      return E_INVALIDARG;
    });
  }
  static HRESULT STDMETHODCALLTYPE GetParentForm(void *self, IDispatch **out) {
    return Run<Controls>(self, 9, "GetParentForm", None(), [&](Controls &controls, Environment &, const HRESULT *fault) {
      *out = nullptr;
      return fault ? *fault : Give(&controls.form(), out);
    });
  }
  static HRESULT STDMETHODCALLTYPE AddControl(void *self, BSTR class_name, VARIANT container, IDispatch **out) {
    Environment *env = Self(self)->env_;
    auto args = [&] { return Shown(class_name) + (env ? Shown(*env, container) : std::string()); };
    return Run<Controls>(self, 11, "AddControl", args, [&](Controls &controls, Environment &env, const HRESULT *fault) {
      *out = nullptr;
      if (fault) return *fault;
      std::string name;
      if (!AutomationText(class_name, &name) || container.vt != VT_DISPATCH) return E_INVALIDARG;
      Form &form = controls.form();
      // A new control goes either onto the form itself or into one of this form's controls whose
      // class is a container. Anything else, including null, a control of another form or a
      // control that cannot contain others, leaves the pointer null and the call ends in
      // E_INVALIDARG.
      PropertyHolder *into = Is(&form, container.pdispVal) ? &form : nullptr;
      for (Control *c : form.controls_)
        if (Is(c, container.pdispVal) && FindControlClass(c->class_name())->container) into = c;
      Control *made = into ? env.AddControl(form, name.c_str(), *into) : nullptr;
      return made ? Give(made, out) : E_INVALIDARG;
    });
  }

  // ---- Controls ----
  static HRESULT STDMETHODCALLTYPE GetControlProperties(void *self, IDispatch **out) {
    return Run<Control>(self, 12, "GetControlProperties", None(),
                        [&](Control &control, Environment &, const HRESULT *fault) {
                          *out = nullptr;
                          return fault ? *fault : Give(control.properties_, out);
                        });
  }

  // ---- Properties collections and Fonts ----
  // A new property object of the holder for the receiver; the environment
  // keeps none of its own.
  static HRESULT PropertyOf(Environment &env, PropertyHolder &holder, const VARIANT &key, IDispatch **out) {
    // The two kinds of failure differ: a key of the wrong type gives E_INVALIDARG, while a
    // well-formed name or row that matches nothing leaves this null and gives
    // DISP_E_MEMBERNOTFOUND. Rows count from 0 in values_.
    const PropertyHolder::Value *found = nullptr;
    bool is_number = false;
    LONG row = Number(key, &is_number);
    std::string name;
    if (key.vt == VT_BSTR) {
      if (!AutomationText(key.bstrVal, &name)) return E_INVALIDARG;
      found = holder.Find(name);
    } else if (!is_number) {
      return E_INVALIDARG;
    } else if (row >= 0 && static_cast<size_t>(row) < holder.values_.size()) {
      found = &holder.values_[static_cast<size_t>(row)];
    }
    if (!found) return DISP_E_MEMBERNOTFOUND;
    // The object gets the property's name as the holder spells it, not a pointer to the value, and
    // looks the value up on each use. When this function returns, Hold drops the creation
    // reference; Give has added the receiver's by then, so the object lives until the receiver
    // lets go.
    Made<Property> property = Hold(new Property(env, holder, found->name));
    return Give(property.get(), out);
  }
  template <class T>
  static HRESULT STDMETHODCALLTYPE GetProperty(void *self, VARIANT key, IDispatch **out) {
    Environment *env = Self(self)->env_;
    auto args = [&] { return env ? Shown(*env, key) : std::string(); };
    return Run<T>(self, 7, "GetProperty", args, [&](T &object, Environment &env, const HRESULT *fault) {
      *out = nullptr;
      if (fault) return *fault;
      // A PropertiesCollection stands for another object and passes on its holder, whereas a Font
      // is itself the holder of its properties.
      if constexpr (std::is_same_v<T, PropertiesCollection>)
        return PropertyOf(env, object.holder(), key, out);
      else
        return PropertyOf(env, object, key, out);
    });
  }

  // ---- Properties ----
  static HRESULT STDMETHODCALLTYPE GetValue(void *self, VARIANT *out) {
    return Run<Property>(self, 7, "GetValue", None(), [&](Property &property, Environment &, const HRESULT *fault) {
      // Makes the output an empty VARIANT before anything can fail. VariantInit does not free
      // earlier contents, so the caller must not pass a VARIANT that still owns something.
      VariantInit(out);
      if (fault) return *fault;
      const PropertyHolder::Value *v = property.holder().Find(property.property());
      if (!v) return DISP_E_MEMBERNOTFOUND;
      switch (v->type) {
        case VT_BSTR:
          // The receiver gets its own copy of the string and has to free it, as VariantClear does.
          if (!(out->bstrVal = SysAllocString(v->text.c_str()))) return E_OUTOFMEMORY;
          break;
        case VT_DISPATCH:
          Give(v->object, &out->pdispVal);
          break;
        case VT_BOOL:
          // Automation's true is -1 with all bits set, so the stored number cannot be copied as it
          // is.
          out->boolVal = v->number ? VARIANT_TRUE : VARIANT_FALSE;
          break;
        case VT_I2:
          out->iVal = static_cast<INT16>(v->number);
          break;
        default:
          out->lVal = v->number;
          break;
      }
      // The type is set last: if the string allocation fails, the VARIANT still says VT_EMPTY and
      // clearing it frees nothing.
      out->vt = v->type;
      return S_OK;
    });
  }
  static HRESULT STDMETHODCALLTYPE SetValue(void *self, VARIANT value) {
    Environment *env = Self(self)->env_;
    auto args = [&] { return env ? Shown(*env, value) : std::string(); };
    return Run<Property>(self, 8, "SetValue", args, [&](Property &property, Environment &env, const HRESULT *fault) {
      if (fault) return *fault;
      return env.SetProperty(property.holder(), property.property(), value);
    });
  }

  static const Table &TableOf(Kind kind) {
    // The tables are built together on the first call and live until the program ends, which
    // matters because each object keeps a bare pointer into one. Where an entry carries its
    // position as a template argument, that number must equal the table position, since faults and
    // the log go by it.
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
    static const Table project = Make({{14, Entry(&AddToolboxLibrary)}, {17, Entry(&CreateForm)}});
    static const Table form = Make({{10, Entry(&GetFormCollection<10, &Form::controls_object_>)},
                                    {11, Entry(&GetFormCollection<11, &Form::properties_>)},
                                    {13, Entry(&InsertText)}});
    static const Table controls =
        Make({{7, Entry(&FindControl)}, {9, Entry(&GetParentForm)}, {11, Entry(&AddControl)}});
    static const Table control = Make({{12, Entry(&GetControlProperties)}});
    static const Table properties = Make({{7, Entry(&GetProperty<PropertiesCollection>)}});
    static const Table font = Make({{7, Entry(&GetProperty<Font>)}});
    static const Table property = Make({{7, Entry(&GetValue)}, {8, Entry(&SetValue)}});
    // Only the inherited slots answer here. The kind kApplicationObject gets this table through
    // the default case, and so would a new kind that was given no case.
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
      case Kind::kProject:
        return project;
      case Kind::kForm:
        return form;
      case Kind::kControls:
        return controls;
      case Kind::kControl:
        return control;
      case Kind::kProperties:
        return properties;
      case Kind::kFont:
        return font;
      case Kind::kProperty:
        return property;
      default:
        return plain;
    }
  }
};

// ---- Construction and destruction ----
Object::Object(Environment &env, Kind kind, std::string name)
    : lpVtbl_(Slots::TableOf(kind).data()), env_(&env), kind_(kind), name_(std::move(name)) {
  // Every object enters the live list on construction; Named searches it to put names in the log.
  env.live_.push_back(this);
}

Object::~Object() {
  // With no environment there is no list to leave. Otherwise the erase counts on the object being
  // in the list, as the search result is not checked.
  if (!env_) return;
  auto &live = env_->live_;
  live.erase(std::find(live.begin(), live.end(), this));
}

// The base is initialized before the members, so it takes a copy of the caption and only then is
// the string moved into caption_.
MenuLine::MenuLine(Environment &env, std::string caption)
    : Object(env, Kind::kMenuLine, caption), caption_(std::move(caption)) {}

MenuLine::~MenuLine() {
  // Returns the references ConnectEvent took for sinks that were never disconnected.
  for (auto &[cookie, sink] : sinks_) sink->lpVtbl->Release(sink);
}

// The caption is needed again for the collection's name, so it is copied and not moved. A menu
// "Add-Ins" owns a collection called "Add-Ins items".
Menu::Menu(Environment &env, std::string caption, INT16 flag)
    : Object(env, Kind::kMenu, caption),
      caption_(caption),
      flag_(flag),
      items_(new MenuItems(env, caption + " items")) {}

// Gives up only the menu's own reference, so a client that got the collection from GetMenuItems
// can go on using it after the menu is gone.
Menu::~Menu() { Lifetime::Drop(items_); }

MenuItems::MenuItems(Environment &env, std::string name) : Object(env, Kind::kMenuItems, std::move(name)) {}

MenuItems::~MenuItems() {
  // Submenus go the same way: dropping a menu drops its collection, which drops its entries, down
  // to the first object a client still holds.
  for (Object *entry : entries_) Lifetime::Drop(entry);
}

// Looks at direct entries only, not inside submenus, and compares captions exactly. The kind is
// tested before the cast because entries_ mixes menus and lines.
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
  // If a later allocation in this constructor throws, the destructor of Application does not run,
  // so these holders drop the objects made so far. They are released into objects_ only after the
  // menu exists, when nothing more can throw.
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
  // Unlike the other members, the project may be null here, as GetOpenProject also allows.
  if (project_) Lifetime::Drop(project_);
}

// The cast to the concrete class makes the right destructor run. There is no default, so a new
// kind needs a case here; without one its objects would never be freed.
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
    case Kind::kForm:
      delete static_cast<Form *>(object);
      break;
    case Kind::kControls:
      delete static_cast<Controls *>(object);
      break;
    case Kind::kControl:
      delete static_cast<Control *>(object);
      break;
    case Kind::kProperties:
      delete static_cast<PropertiesCollection *>(object);
      break;
    case Kind::kFont:
      delete static_cast<Font *>(object);
      break;
    case Kind::kProperty:
      delete static_cast<Property *>(object);
      break;
  }
}

void Lifetime::Drop(Object *object) {
  // Written before the count falls, since the object may no longer exist afterwards. Each Drop
  // gives up one reference, so an owner must drop an object once and then forget it.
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
    case Kind::kForm:
      return "form";
    case Kind::kControls:
      return "controls";
    case Kind::kControl:
      return "control";
    case Kind::kProperties:
      return "properties";
    case Kind::kFont:
      return "Font";
    case Kind::kProperty:
      return "property";
  }
  // Reached only when the value matches none of the cases above.
  return "?";
}

}  // namespace vbide
