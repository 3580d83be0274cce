// The environment as a whole: its task and main window, the open project,
// the Properties window, the add-ins it loads and connects, picks of menu
// lines, faults and the log.
#include "vbide/environment.h"

#include <win16/bind.h>
#include <win16/guard.h>
#include <win16/testing.h>

#include <algorithm>
#include <utility>

#include "common.h"
#include "lifetime.h"

namespace vbide {
namespace {

constexpr char kMainWindowClass[] = "VBIdeMainWindow";

LRESULT CALLBACK MainWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

}  // namespace

// Everything is made with the environment's task current, so the windows belong to it. Both window
// classes must be registered before the first window or form is created.
Environment::Environment(HTASK task) : task_(task) {
  OnTask on(task_);
  WNDCLASS wc{};
  wc.lpfnWndProc = MainWindowProc;
  wc.lpszClassName = kMainWindowClass;
  RegisterClass(&wc);  // refused when an earlier environment registered it
  wc.lpfnWndProc = Form::WindowProc;
  wc.lpszClassName = kFormClass;
  RegisterClass(&wc);
  main_window_ = CreateWindow(kMainWindowClass, "Visual Basic", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 100, 0, 0,
                              0, nullptr);
  SetActiveWindow(main_window_);
  application_ = new Application(*this);
}

// The order matters: add-ins go while the application still exists, and the modules are freed only
// after the add-ins are unloaded, since an add-in object's Release runs code inside its module.
Environment::~Environment() {
  UnloadAddIns();
  HidePropertiesWindow();
  Lifetime::Drop(application_);
  // What others still hold outlives the environment, answering nothing.
  for (Object *o : live_) o->env_ = nullptr;
  for (HINSTANCE module : modules_) FreeLibrary(module);
  DestroyWindow(main_window_);
}

// At most one project is open: the previous one is dropped before the new one is made.
Project &Environment::OpenProject() {
  CloseProject();
  application_->project_ = new Project(*this);
  return *application_->project_;
}

void Environment::CloseProject() {
  // The pointer is cleared before the drop, so nothing that runs during the teardown can reach the
  // dying project through the application.
  if (Project *p = std::exchange(application_->project_, nullptr)) Lifetime::Drop(p);
}

HWND Environment::ShowPropertiesWindow() {
  // A second call makes nothing new and returns the window that is already there.
  if (!properties_window_) {
    OnTask on(task_);
    properties_window_ = std::make_unique<PropertiesWindow>(*this);
  }
  return properties_window_->window();
}

// Goes from module to class factory to add-in object and returns null, with a line in the log, at
// whichever step fails. The add-in is only loaded here; Connect is a separate call.
AddIn *Environment::LoadAddIn(const char *module_name, REFCLSID clsid) {
  OnTask on(task_);
  HINSTANCE module = LoadLibrary(module_name);
  // LoadLibrary reports failure as a small number, not as null, hence the comparison.
  if (module < WIN16_LOAD_FIRST_MODULE) {
    Log(std::string("environment: ") + module_name + " could not be loaded");
    return nullptr;
  }
  // Recorded before the entry point is tried, so a module that fails a later step is still freed
  // by the destructor.
  modules_.push_back(module);
  auto get_class_object = win16::Export<HRESULT(WINAPI *)(REFCLSID, REFIID, LPVOID *)>(module, "DLLGETCLASSOBJECT");
  void *factory = nullptr;
  if (!get_class_object || FAILED(get_class_object(clsid, &IID_IClassFactory, &factory)) || !factory) {
    Log(std::string("environment: ") + module_name + " gave no class factory");
    return nullptr;
  }
  auto *f = static_cast<IClassFactory *>(factory);
  void *object = nullptr;
  HRESULT status = f->lpVtbl->CreateInstance(f, nullptr, &IID_IDispatch, &object);
  // The factory is released whether or not it made an object.
  f->lpVtbl->Release(f);
  if (FAILED(status) || !object) {
    Log(std::string("environment: ") + module_name + " made no add-in object");
    return nullptr;
  }
  // The reference CreateInstance gave is kept for the add-in; UnloadAddIn releases it.
  add_ins_.push_back(std::unique_ptr<AddIn>(new AddIn(*this, module, static_cast<IDispatch *>(object))));
  return add_ins_.back().get();
}

// A pointer that is not in the list is ignored. A connected add-in is disconnected first, because
// that call needs the object. The erase destroys the AddIn, so the caller's pointer is dead
// afterwards.
void Environment::UnloadAddIn(AddIn *add_in) {
  auto at = std::find_if(add_ins_.begin(), add_ins_.end(), [&](const auto &a) { return a.get() == add_in; });
  if (at == add_ins_.end()) return;
  if (add_in->connected_) add_in->Disconnect(0);
  OnTask on(task_);
  add_in->object_->lpVtbl->Release(add_in->object_);
  add_ins_.erase(at);
}

HRESULT AddIn::Connect() {
  VARIANT application{};
  application.vt = VT_DISPATCH;
  // Lent for the call without an AddRef; CallByName does not clear its arguments.
  application.pdispVal = env_.application();
  HRESULT status =
      win16::Guarded(E_OUTOFMEMORY, [&] { return env_.CallByName(object_, "ConnectAddIn", {application}); });
  // Once connected, a later Connect that fails does not undo it.
  connected_ = connected_ || SUCCEEDED(status);
  return status;
}

HRESULT AddIn::Disconnect(INT16 mode) {
  VARIANT v{};
  v.vt = VT_I2;
  v.iVal = mode;
  // Cleared before the call, so the add-in counts as disconnected even if DisconnectAddIn fails,
  // and UnloadAddIn does not call it again.
  connected_ = false;
  return win16::Guarded(E_OUTOFMEMORY, [&] { return env_.CallByName(object_, "DisconnectAddIn", {v}); });
}

// Looks the name up, then invokes it as a method. The result is thrown away and only the status
// comes back; a name the object does not know returns the lookup's failure.
HRESULT Environment::CallByName(IDispatch *object, const char *name, std::vector<VARIANT> args) {
  return win16::Guarded(E_OUTOFMEMORY, [&] {
    OnTask on(task_);
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = 0;
    HRESULT status = object->lpVtbl->GetIDsOfNames(object, &IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id);
    if (FAILED(status)) return status;
    // The arguments travel last first.
    std::reverse(args.begin(), args.end());
    DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
    VARIANT result;
    VariantInit(&result);
    status = object->lpVtbl->Invoke(object, id, &IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, &result,
                                    nullptr, nullptr);
    // Frees a string or object the method may have returned.
    VariantClear(&result);
    return status;
  });
}

namespace {

// The last caption names a line and those before it name menus, compared exactly. If a menu with
// the right caption lacks the rest of the path, the search goes on to the next menu with that
// caption.
MenuLine *FindIn(const MenuItems &items, const std::string_view *caption, const std::string_view *end) {
  if (caption + 1 == end) return items.FindLine(*caption);
  for (Object *e : items.entries())
    if (e->kind() == Kind::kMenu && static_cast<Menu *>(e)->caption() == *caption)
      if (MenuLine *line = FindIn(static_cast<Menu *>(e)->items(), caption + 1, end)) return line;
  return nullptr;
}

}  // namespace

MenuLine *Environment::FindLine(std::initializer_list<std::string_view> path) {
  // An empty path must stop here, since FindIn reads at least one caption.
  return path.size() ? FindIn(extension_menu().items(), path.begin(), path.end()) : nullptr;
}

int Environment::Pick(MenuLine &line) {
  // A sink may disconnect itself while it runs: the pick goes to those
  // connected when it began, each kept alive for its call.
  std::vector<IDispatch *> sinks;
  // Reserved first so that push_back cannot throw between an AddRef and its Release.
  sinks.reserve(line.sinks_.size());
  for (auto &[cookie, sink] : line.sinks_) {
    sink->lpVtbl->AddRef(sink);
    sinks.push_back(sink);
  }
  int reached = 0;
  for (IDispatch *sink : sinks) {
    // A sink that fails is not counted, but the others still get their call.
    if (SUCCEEDED(CallByName(sink, "AfterClick", {}))) ++reached;
    sink->lpVtbl->Release(sink);
  }
  return reached;
}

void Environment::Fail(const SlotFault &fault) { faults_.push_back({fault}); }

std::optional<HRESULT> Environment::Fired(Kind kind, int position) {
  std::optional<HRESULT> fired;
  for (Fault &f : faults_) {
    if (f.rule.kind != kind || f.rule.position != position) continue;
    // With after at 2, the first two matching calls pass and the third and later ones fire. The
    // loop does not stop at the first hit, so every matching rule counts the call; the status
    // comes from the earliest added rule that fires.
    if (++f.calls > f.rule.after && !fired) fired = f.rule.status;
  }
  return fired;
}

std::vector<ObjectState> Environment::Objects() const {
  std::vector<ObjectState> states;
  for (const Object *o : live_) states.push_back({o->name_, o->kind_, o->refs_, o->held_});
  return states;
}

ULONG Environment::OutsideReferences() const {
  ULONG outside = 0;
  // An object with held_ set counts one less: refs_ of 3 gives 2. The sum is unsigned, so held_
  // must imply at least one reference.
  for (const Object *o : live_) outside += o->refs_ - (o->held_ ? 1 : 0);
  return outside;
}

}  // namespace vbide
