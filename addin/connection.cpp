// The connection to the development environment: CONNECTADDIN and
// DISCONNECTADDIN of the add-in object, the click sink's methods and the
// Form Wizard command its menu line runs.
#include <win16/guard.h>

#include <memory>
#include <utility>

#include "client_descriptor.h"
#include "ide_wrappers.h"
#include "module_state.h"
#include "server.h"

namespace {

constexpr char kMenuCaption[] = "Qorva";
constexpr INT16 kMenuFlag = 1;
constexpr char kLineCaption[] = "Form Wizard...";
constexpr INT16 kFirstLineFlag = 0;
constexpr INT16 kSecondLineFlag = 1;
constexpr LONG kLineValue = 0;
// What the form generator is told about its client.
constexpr INT16 kGeneratorClientKind = 4;

// Starts the form generator for the active window while the task's
// connection has a project open. The run starts with no grid bindings: none
// of an earlier run's is left to record or to bind.
INT16 CALLBACK OnFormWizardClick(IUnknown *) {
  return win16::Guarded(INT16{0}, [] {
    auto entry = ClientDescriptorMap.find(GetCurrentTask());
    if (entry == ClientDescriptorMap.end()) return INT16{0};
    CVB4CLNTDESC *descriptor = entry->second;
    CVBIdeApplication *application = descriptor->application;
    if (!application || !application->GetOpenProject()) return INT16{0};
    descriptor->ForgetGridBindings();
    return DOFORWARDENGINEERING(GetActiveWindow(), kGeneratorClientKind);
  });
}

// Takes out of the environment what the collection added: each sub-menu
// after its own entries, each line after its sink is disconnected.
void RemoveAdded(CVBIdeMenuItems &items) {
  for (CVBIdeObject *child : items.Children()) {
    if (child->GetTypeCode() == kIdeMenu)
      if (CVBIdeMenuItems *inner = static_cast<CVBIdeMenu *>(child)->GetMenuItems()) RemoveAdded(*inner);
    items.RemoveChild(child);
  }
}

CVBIdeMenuItems *MenuItemsOf(CVBIdeApplication &application) {
  CVBIdeMenu *menu = application.GetMenu();
  return menu ? menu->GetMenuItems() : nullptr;
}

}  // namespace

// Each step that fails ends the connection with what it made deleted again,
// so that the add-in object holds only what exists.
void CVBOBJPRO::CONNECTADDIN(void *self, IDispatch *environment) {
  win16::Guarded([&] {
    CVBOBJ *add_in = static_cast<CVBOBJPRO *>(self)->object;
    CVBIdeApplication *application = add_in->application = new CVBIdeApplication;
    if (!application->Attach(environment)) {
      delete std::exchange(add_in->application, nullptr);
      return;
    }
    CVB4CLNTDESC *descriptor = add_in->client_descriptor = new CVB4CLNTDESC;
    if (descriptor->INIT() != kDescriptorOk) {
      delete std::exchange(add_in->client_descriptor, nullptr);
      return;
    }
    descriptor->application = application;
    descriptor->SETTASK(GetCurrentTask());
    if (!REGISTERCLIENT(descriptor)) {
      delete std::exchange(add_in->client_descriptor, nullptr);
      return;
    }
    // A task that has a descriptor already keeps it.
    ClientDescriptorMap.try_emplace(descriptor->GETTASK(), descriptor);
    CVBIdeMenuItems *items = MenuItemsOf(*application);
    CVBIdeMenu *menu = items ? items->AddMenu(kMenuCaption, kMenuFlag) : nullptr;
    if (CVBIdeMenuItems *lines = menu ? menu->GetMenuItems() : nullptr)
      lines->AddMenuLine(kLineCaption, OnFormWizardClick, kFirstLineFlag, kSecondLineFlag, kLineValue, nullptr);
  });
}

// Ends whatever part of a connection exists: the menu entries it added are
// removed and its wrappers deleted, its descriptor unregistered and deleted,
// and the task's map entry removed when it is this descriptor's.
void CVBOBJPRO::DISCONNECTADDIN(void *self, INT16) {
  win16::Guarded([&] {
    CVBOBJ *add_in = static_cast<CVBOBJPRO *>(self)->object;
    CVB4CLNTDESC *descriptor = add_in->client_descriptor;
    if (descriptor) descriptor->application = nullptr;
    if (add_in->application) {
      std::unique_ptr<CVBIdeApplication> application(std::exchange(add_in->application, nullptr));
      if (CVBIdeMenuItems *items = MenuItemsOf(*application)) RemoveAdded(*items);
    }
    if (descriptor) {
      std::unique_ptr<CVB4CLNTDESC> owned(std::exchange(add_in->client_descriptor, nullptr));
      UNREGISTERCLIENT(descriptor->GETTASK());
      auto entry = ClientDescriptorMap.find(descriptor->GETTASK());
      if (entry != ClientDescriptorMap.end() && entry->second == descriptor) ClientDescriptorMap.erase(entry);
    }
  });
}

INT16 CVBCLICKTESTPRO::INITCLICKFUNC(void *self, LONG callback) {
  return win16::Guarded(INT16{0}, [&] {
    // 0, and any value that is no procedure's token, stores nothing.
    FARPROC proc = Win16TokenProc(static_cast<DWORD>(callback));
    if (!proc) return INT16{0};
    static_cast<CVBCLICKTESTPRO *>(self)->object->click_callback = reinterpret_cast<FORMLINK_CLICKPROC>(proc);
    return INT16{1};
  });
}

void CVBCLICKTESTPRO::AFTERCLICK(void *self) {
  win16::Guarded([&] {
    CVBCLICKTEST *sink = static_cast<CVBCLICKTESTPRO *>(self)->object;
    if (sink->click_callback) sink->click_callback(sink->AsUnknown());
  });
}
