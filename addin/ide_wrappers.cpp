// The wrapper tree over the development environment's objects, calls by
// method name and the diagnostic boxes.
#include "ide_wrappers.h"

#include <win16.h>

#include <cstdio>
#include <new>

// Keeps a tree of wrappers over dispatch objects and keeps it in step with the environment's
// menus. The application's Attach makes the menu wrapper, a menu's Attach makes its item
// collection, and the collection makes further menus and lines, so a wrapper must be attached
// before it is worked with. Setters call the environment first and change their own field only on
// S_OK. A collection finds, checks and removes its children through one map keyed by their
// interface pointers. Lines also hold a click sink, reached by calling its method by name.
INT16 ShowDiagnostics = 1;

namespace {

// The buffers the box texts are made in: menu and line messages, and the
// two messages of a call by name that carry the method's name.
constexpr size_t kMenuTextSize = 256;
// Must not exceed kMenuTextSize: Diagnostic's array has that size, and the size it is passed is
// not checked against it.
constexpr size_t kMethodTextSize = 100;

constexpr char kAddMenuStatus[] = "MenuItems AddMenu Status";
constexpr char kAddMenuLineStatus[] = "MenuItems AddMenuLine Status";
constexpr char kConnectEventStatus[] = "MenuLine ConnectEvent Status";
constexpr char kDebugOutput[] = "Debug Output Message Box";
constexpr char kInvokeError[] = "Invoke Call Error Message Box";

// The box with the argument put into the text, cut to the buffer's size.
void Diagnostic(size_t buffer_size, const char *format, const char *argument, const char *caption) {
  if (!ShowDiagnostics) return;
  char text[kMenuTextSize];
  // snprintf ends the text with a zero within the given size, so a size of 100 shows at most 99
  // characters.
  std::snprintf(text, buffer_size, format, argument);
  MessageBox(0, text, caption, MB_OK);
}

// A wrapper the collection owns ends as what its type code says.
void Destroy(CVBIdeObject *child) {
  // The base destructor is protected and not virtual, so the child must be cast to its real class
  // before delete. Everything that is not a line is deleted as a menu; a new kind of child in the
  // map needs a branch here.
  if (child->GetTypeCode() == kIdeMenuLine)
    delete static_cast<CVBIdeMenuLine *>(child);
  else
    delete static_cast<CVBIdeMenu *>(child);
}

// The callback travels as a VT_I4 number, so this variant owns nothing and needs no VariantClear.
VARIANT CallbackArgument(FORMLINK_CLICKPROC callback) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = static_cast<LONG>(Win16ProcToken(reinterpret_cast<FARPROC>(callback)));
  return v;
}

// Hands the callback to the sink's "InitClickFunc".
INT16 InitClickFunc(IDispatch *sink, FORMLINK_CLICKPROC callback) {
  VARIANT arg = CallbackArgument(callback);
  VARIANT result;
  VariantInit(&result);
  INT16 ok = InvokeMethodByName("InitClickFunc", &arg, 1, sink, &result);
  // Cleared after a failed call as well; VariantInit above makes that valid even if nothing was
  // written.
  VariantClear(&result);
  return ok;
}

}  // namespace

// ---- The base ----
CVBIdeObject::CVBIdeObject(LONG type_code, CVBIdeObject *parent)
    : root_(parent ? parent->root_ : nullptr), parent_(parent), type_code_(type_code) {}

// ---- Menu lines ----
CVBIdeMenuLine::CVBIdeMenuLine(CVBIdeObject *parent) : CVBIdeObject(kIdeMenuLine, parent) {}

// The body runs before the members are released, so line_ and sink_ are still held during the
// disconnection. Its result is ignored, as the line ends either way.
CVBIdeMenuLine::~CVBIdeMenuLine() {
  if (cookie_ && line_) DisconnectEvent();
}

// field is the caller's own member, passed by reference. Both public setters write the same flag
// in the environment, so there the last successful call wins, while each member remembers its own
// value.
INT16 CVBIdeMenuLine::SetLineFlag(INT16 flag, INT16 &field) {
  if (!Record(ide::SetLineFlag::Call(line_.get(), flag))) return 0;
  field = flag;
  return 1;
}
INT16 CVBIdeMenuLine::SetFirstLineFlag(INT16 flag) { return SetLineFlag(flag, first_line_flag_); }
INT16 CVBIdeMenuLine::SetSecondLineFlag(INT16 flag) { return SetLineFlag(flag, second_line_flag_); }

INT16 CVBIdeMenuLine::SetLineValue(LONG value) {
  if (!Record(ide::SetLineValue::Call(line_.get(), value))) return 0;
  line_value_ = value;
  return 1;
}

INT16 CVBIdeMenuLine::SetLineText(LPCSTR text) {
  if (!text) return 0;
  ide::ScopedString s(text);
  if (!s.ok() || !Record(ide::SetLineText::Call(line_.get(), s.get()))) return 0;
  // Keeps the caller's pointer, not s, which ends with this method; the caller's text must
  // therefore outlive its use here.
  line_text_ = text;
  return 1;
}

// Works in the order factory, sink, callback, connection. cookie_ and sink_ are set only at the
// very end, so a failure at any step leaves both as they were. line_ and caption_ must be set
// beforehand: the first is what gets connected, the second goes into the boxes.
INT16 CVBIdeMenuLine::ConnectEvent(FORMLINK_CLICKPROC callback) {
  void *made = nullptr;
  if (DLLGETCLASSOBJECT(&CLSID_CVBCLICKTEST, &IID_IClassFactory, &made) != S_OK || !made) {
    Diagnostic(kMenuTextSize,
               "The attempt to obtain a ClickTest Class Factory object for the %s MenuLine item has failed", caption_,
               kConnectEventStatus);
    return 0;
  }
  auto *factory = static_cast<IClassFactory *>(made);
  void *object = nullptr;
  HRESULT status = factory->lpVtbl->CreateInstance(factory, nullptr, &DIID_CVBCLICKTEST, &object);
  // The factory is released before the status is tested, so both outcomes let go of it.
  factory->lpVtbl->Release(factory);
  if (status != S_OK || !object) {
    Diagnostic(kMenuTextSize, "The attempt to create a ClickTest object for the %s MenuLine item has failed", caption_,
               kConnectEventStatus);
    return 0;
  }
  ide::Held sink(static_cast<IDispatch *>(object));
  // The sink gets its callback before it is connected, so it already has one when the first pick
  // can arrive.
  if (!InitClickFunc(sink.get(), callback)) return 0;
  LONG cookie = 0;
  if (ide::ConnectEvent::Call(line_.get(), sink.get(), &cookie) != S_OK) return 0;
  cookie_ = cookie;
  sink_ = std::move(sink);
  return 1;
}

// The sink is dropped only after the environment has let go of it. On failure cookie_ and sink_
// stay, so RemoveChild can give up and the destructor can try once more.
INT16 CVBIdeMenuLine::DisconnectEvent() {
  if (!line_ || !Record(ide::DisconnectEvent::Call(line_.get(), cookie_))) return 0;
  sink_.reset();
  cookie_ = 0;
  return 1;
}

// Only the callback inside the existing sink is replaced; the connection and its cookie are not
// touched.
INT16 CVBIdeMenuLine::SetClickCallback(FORMLINK_CLICKPROC callback) {
  return sink_ ? InitClickFunc(sink_.get(), callback) : INT16{0};
}

// ---- Collections ----
std::vector<CVBIdeObject *> CVBIdeCollection::Children() const {
  // This is a snapshot of pointers the collection still owns. Removing a child while walking it
  // does not disturb the walk, but that child's pointer is dead afterwards.
  std::vector<CVBIdeObject *> children;
  for (const auto &[item, child] : child_map_)
    if (child) children.push_back(child);
  return children;
}

// Deleting a menu child destroys its own collection too, so the whole subtree goes.
CVBIdeCollection::~CVBIdeCollection() {
  for (const auto &[item, child] : child_map_)
    if (child) Destroy(child);
}

CVBIdeMenuItems::CVBIdeMenuItems(CVBIdeObject *parent) : CVBIdeCollection(kIdeMenuItems, parent) {}

INT16 CVBIdeMenuItems::Attach(IDispatch *items) {
  if (!items) return 0;
  interface_ = ide::Held::Share(items);
  items_ = ide::Held::Share(items);
  return 1;
}

// Only items_ changes, so later calls go to the new collection while interface_ keeps the one
// given to Attach.
void CVBIdeMenuItems::SetInterface(IDispatch *items) {
  if (items) items_ = ide::Held::Share(items);
}

bool CVBIdeMenuItems::RemoveFromEnvironment(IDispatch *item) {
  LONG removed = 0;
  // Both tests are needed: a call that returns S_OK but sets removed to -1 counts as a failure.
  return ide::RemoveItem::Call(items_.get(), item, &removed) == S_OK && removed != -1;
}

// The wrapper is allocated and the text converted before Operation is called, so running out of
// memory leaves no entry in the environment without a wrapper. The wrapper is not in the map yet;
// if the call fails, the unique_ptr deletes it.
template <class Wrapper, class Operation>
std::unique_ptr<Wrapper> CVBIdeMenuItems::NewEntry(LPCSTR caption, ide::Held &made) {
  if (!caption) return nullptr;
  std::unique_ptr<Wrapper> wrapper(new (std::nothrow) Wrapper(this));
  ide::ScopedString text(caption);
  if (!wrapper || !text.ok() || !Record(Operation::Call(items_.get(), text.get(), made.out()))) return nullptr;
  return wrapper;
}

CVBIdeMenu *CVBIdeMenuItems::AddMenu(LPCSTR caption, INT16 flag) {
  ide::Held made;
  std::unique_ptr<CVBIdeMenu> menu = NewEntry<CVBIdeMenu, ide::AddMenu>(caption, made);
  if (!menu) return nullptr;
  if (!menu->Attach(made.get())) {
    // The entry already exists in the environment at this point, so it has to be taken out again
    // before giving up.
    if (!RemoveFromEnvironment(made.get()))
      Diagnostic(kMenuTextSize, "The attempt to remove %s Menu has failed", caption, kAddMenuStatus);
    return nullptr;
  }
  // The map takes the pointer before release() gives it up, so the menu still has an owner if the
  // insertion throws.
  child_map_.emplace(made.get(), menu.get());
  CVBIdeMenu *added = menu.release();
  // The result is ignored: if the flag is refused, the menu is still returned and keeps the flag
  // that Attach read.
  added->SetFlag(flag);
  ++child_count_;
  return added;
}

CVBIdeMenuLine *CVBIdeMenuItems::AddMenuLine(LPCSTR caption, FORMLINK_CLICKPROC callback, INT16 first_line_flag,
                                             INT16 second_line_flag, LONG line_value, LPCSTR line_text) {
  ide::Held made;
  std::unique_ptr<CVBIdeMenuLine> line = NewEntry<CVBIdeMenuLine, ide::AddMenuLine>(caption, made);
  if (!line) return nullptr;
  // ConnectEvent uses line_ and caption_, so these are filled in first.
  line->interface_ = ide::Held::Share(made.get());
  line->line_ = ide::Held::Share(made.get());
  line->caption_ = caption;
  if (!line->ConnectEvent(callback)) {
    Diagnostic(kMenuTextSize, "Connecting Event to %s MenuLine item has failed;\nRemoving MenuLine", caption,
               kAddMenuLineStatus);
    if (!RemoveFromEnvironment(made.get()))
      Diagnostic(kMenuTextSize, "The attempt to remove %s MenuLine item has failed", caption, kAddMenuLineStatus);
    // The wrapper is deleted here with cookie_ still 0, so its destructor attempts no
    // disconnection.
    return nullptr;
  }
  child_map_.emplace(made.get(), line.get());
  CVBIdeMenuLine *added = line.release();
  // The order decides what the environment ends up with, since both flags go to the same place.
  // With first 1 and second 0 it is given 0 and then 1, so it keeps the first flag. The results of
  // these four setters are ignored.
  added->SetSecondLineFlag(second_line_flag);
  added->SetFirstLineFlag(first_line_flag);
  added->SetLineValue(line_value);
  added->SetLineText(line_text);
  ++child_count_;
  return added;
}

// The environment turns the key into an item, and the map is then searched for that very pointer.
// An item that was not added through this collection gives null.
CVBIdeObject *CVBIdeMenuItems::FindByKey(LONG key) {
  ide::Held item;
  if (!Record(ide::GetItem::Call(items_.get(), key, item.out()))) return nullptr;
  return FindByInterface(item.get());
}

CVBIdeObject *CVBIdeMenuItems::FindByInterface(IDispatch *item) const {
  auto at = child_map_.find(item);
  return at == child_map_.end() ? nullptr : at->second;
}

INT16 CVBIdeMenuItems::RemoveChild(CVBIdeObject *child) {
  // The child is read before it is looked up, so it must be a live wrapper, not one already
  // removed.
  if (!child || !child->GetInterface() || FindByInterface(child->GetInterface()) != child) return 0;
  if (child->GetTypeCode() == kIdeMenuLine) {
    auto *line = static_cast<CVBIdeMenuLine *>(child);
    // After a disconnection followed by a failed removal, cookie_ is 0, so another attempt goes
    // straight to the removal.
    if (line->cookie_ && !line->DisconnectEvent()) return 0;
  }
  if (!RemoveFromEnvironment(child->GetInterface())) return 0;
  // The key is read from the child, so the entry must be erased before Destroy.
  child_map_.erase(child->GetInterface());
  --child_count_;
  Destroy(child);
  return 1;
}

INT16 CVBIdeMenuItems::RemoveByInterface(IDispatch *item) { return RemoveChild(FindByInterface(item)); }

// ---- Menus ----
CVBIdeMenu::CVBIdeMenu(CVBIdeObject *parent) : CVBIdeObject(kIdeMenu, parent) {}
CVBIdeMenu::~CVBIdeMenu() = default;

// interface_ and menu_ are set before the steps that can fail and stay set after a failure, so the
// result must be checked; AddMenu and the application drop the whole wrapper then.
INT16 CVBIdeMenu::Attach(IDispatch *menu) {
  if (!menu) return 0;
  interface_ = ide::Held::Share(menu);
  menu_ = ide::Held::Share(menu);
  INT16 flag = 0;
  if (!Record(ide::GetMenuFlag::Call(menu, &flag))) return 0;
  menu_flag_ = flag;
  ide::Held items;
  if (!Record(ide::GetMenuItems::Call(menu, items.out()))) return 0;
  items_.reset(new (std::nothrow) CVBIdeMenuItems(this));
  if (!items_) return 0;
  if (!items_->Attach(items.get())) {
    items_.reset();
    return 0;
  }
  return 1;
}

INT16 CVBIdeMenu::SetFlag(INT16 flag) {
  if (ide::SetMenuFlag::Call(menu_.get(), flag) != S_OK) return 0;
  menu_flag_ = flag;
  return 1;
}

// interface_ is left alone on purpose of lookup: the parent's map is keyed by it, and RemoveChild
// would not find this menu under another pointer. The flag and the existing child wrappers also
// stay as they are.
void CVBIdeMenu::Rebind(IDispatch *menu) {
  if (!menu) return;
  menu_ = ide::Held::Share(menu);
  ide::Held items;
  if (Record(ide::GetMenuItems::Call(menu, items.out())) && items_) items_->SetInterface(items.get());
}

// ---- The application ----
CVBIdeApplication::CVBIdeApplication() : CVBIdeObject(kIdeApplication, nullptr) {
  // The base constructor was given no parent and left both pointers null. Set here, root_ is then
  // copied down to each wrapper made below.
  root_ = this;
  parent_ = this;
}
CVBIdeApplication::~CVBIdeApplication() = default;

INT16 CVBIdeApplication::Attach(IDispatch *application) {
  if (!application) return 0;
  root_ = this;
  parent_ = this;
  interface_ = ide::Held::Share(application);
  application_ = ide::Held::Share(application);
  if (!Record(ide::GetApplicationObject<11>::Call(application, objects_[0].out())) ||
      !Record(ide::GetApplicationObject<7>::Call(application, objects_[1].out())) ||
      !Record(ide::GetApplicationObject<13>::Call(application, objects_[2].out())))
    return 0;
  // Held locally until the menu wrapper is complete; project_ changes only when everything has
  // succeeded.
  ide::Held menu, project;
  if (!Record(ide::GetExtensionMenu::Call(application, menu.out())) ||
      !Record(ide::GetOpenProject::Call(application, project.out())))
    return 0;
  menu_.reset(new (std::nothrow) CVBIdeMenu(this));
  if (!menu_) return 0;
  if (!menu_->Attach(menu.get())) {
    menu_.reset();
    return 0;
  }
  project_ = std::move(project);
  return 1;
}

// The pointer returned is borrowed from project_. Each call replaces project_, even when the
// request fails, so a caller must not go on using an earlier pointer without a reference of its
// own.
IDispatch *CVBIdeApplication::GetOpenProject() {
  if (!application_) return nullptr;
  ide::Held project;
  bool ok = Record(ide::GetOpenProject::Call(application_.get(), project.out()));
  project_ = std::move(project);
  return ok ? project_.get() : nullptr;
}

// ---- Calls by name ----
INT16 InvokeMethodByName(LPCSTR name, VARIANT *args, INT16 count, IDispatch *object, VARIANT *result) {
  DISPPARAMS params{args, nullptr, static_cast<UINT>(count), 0};
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  DISPID id = 0;
  if (object->lpVtbl->GetIDsOfNames(object, &IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id) != S_OK) {
    Diagnostic(kMethodTextSize, "Failed to get dispatch id for %s method", name, kDebugOutput);
    return 0;
  }
  HRESULT status = object->lpVtbl->Invoke(object, id, &IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params,
                                          result, nullptr, nullptr);
  // Only S_OK is success; another non-error status such as S_FALSE also ends in the boxes and 0.
  if (status == S_OK) return 1;
  char code[kDispErrorNameSize];
  DispErrorName(status, code);
  Diagnostic(kMenuTextSize, "The Invoke function has returned a %s status code", code, kInvokeError);
  Diagnostic(kMethodTextSize, "Failed to execute %s method", name, kDebugOutput);
  return 0;
}

void DispErrorName(HRESULT status, LPSTR name) {
  static constexpr struct {
    HRESULT code;
    const char *name;
  } kNames[] = {
      {DISP_E_UNKNOWNINTERFACE, "DISP_E_UNKNOWNINTERFACE"},
      {DISP_E_MEMBERNOTFOUND, "DISP_E_MEMBERNOTFOUND"},
      {DISP_E_PARAMNOTFOUND, "DISP_E_PARAMNOTFOUND"},
      {DISP_E_TYPEMISMATCH, "DISP_E_TYPEMISMATCH"},
      {DISP_E_NONAMEDARGS, "DISP_E_NONAMEDARGS"},
      {DISP_E_BADVARTYPE, "DISP_E_BADVARTYPE"},
      {DISP_E_EXCEPTION, "DISP_E_EXCEPTION"},
      {DISP_E_OVERFLOW, "DISP_E_OVERFLOW"},
      {DISP_E_UNKNOWNLCID, "DISP_E_UNKNOWNLCID"},
      {DISP_E_BADPARAMCOUNT, "DISP_E_BADPARAMCOUNT"},
      {DISP_E_PARAMNOTOPTIONAL, "DISP_E_PARAMNOTOPTIONAL"},
  };
  // Bits 20 to 30 are dropped before comparing. 0x80020003 passes unchanged and is found as
  // DISP_E_MEMBERNOTFOUND, 0x00100000 becomes 0 and reads "S_OK", and 1 matches nothing and reads
  // "other".
  auto masked = static_cast<HRESULT>(static_cast<DWORD>(status) & 0x800FFFFFu);
  const char *found = masked == S_OK ? "S_OK" : "other";
  for (const auto &n : kNames)
    if (masked == n.code) found = n.name;
  // The longest name in the table has 23 characters, so it fits the 40 bytes with its ending zero.
  lstrcpyn(name, found, kDispErrorNameSize);
}
