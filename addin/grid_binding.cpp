// Grid binding: the records of the grids' data sources, BINDGRIDS, and the
// 50-millisecond timer that types each data source into the environment's
// Properties window once that window is active.
//
// A run belongs to the descriptor that armed it: the timer finds its
// descriptor by its identifier, and a descriptor ends its own run when it
// arms another, when a Form Wizard run starts and when it is freed. Each tick
// finds the Properties window again, and keys go only to the control that
// was just given the focus.
#include <qorva/formlink.h>
#include <win16/guard.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client_descriptor.h"

namespace {

constexpr UINT kTickPeriod = 50;
// Inactive ticks a run waits for the Properties window.
constexpr LONG kTickLimit = 100;
constexpr char kPropertiesWindowClass[] = "wndclass_pbrs";
constexpr char kFormWindowClass[] = "ThunderForm";
constexpr INT16 kClassNameSize = 80;
// The Properties window's children.
constexpr INT16 kObjectBox = 4096;
constexpr INT16 kPropertyList = 4097;
constexpr INT16 kValueBox = 4099;
constexpr INT16 kObjectTextSize = 80;
// The row of a grid's DataSource in the property list.
constexpr WPARAM kDataSourceRow = 12;

// The runs waiting, by their timer: the descriptor that armed each.
std::vector<std::pair<UINT, CVB4CLNTDESC *>> binding_runs;
// Set while an inactive tick gives the focus to the Properties window, so
// that a tick inside that focus change leaves the focus alone.
WORD focus_guard = 0;

bool HasClass(HWND wnd, const char *name) {
  char found[kClassNameSize];
  return wnd && GetClassName(wnd, found, kClassNameSize) && std::strcmp(found, name) == 0;
}

// The current task's Properties window; 0 when it has none.
HWND FindPropertiesWindow() {
  HWND found = 0;
  EnumTaskWindows(GetCurrentTask(), FINDVBPROPBROWSERENUMPROC, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Braces stand for themselves in what is typed.
std::string Literal(const std::string &text) {
  std::string keys;
  for (char c : text) {
    if (c == '{')
      keys += "{{}";
    else if (c == '}')
      keys += "{}}";
    else
      keys += c;
  }
  return keys;
}

bool BeginsWithGrd(const std::string &text) { return text.compare(0, 3, "grd") == 0; }

// One walk of the Properties window's object box through the entries that
// begin with "g", binding each "grd" entry that has a record. Each text the
// object box shows is taken once at most, so the walk ends after one cycle
// of its entries.
class Walk {
 public:
  Walk(CVB4CLNTDESC &descriptor, HWND browser)
      : descriptor_(descriptor),
        browser_(browser),
        objects_(GetDlgItem(browser, kObjectBox)),
        list_(GetDlgItem(browser, kPropertyList)),
        value_(GetDlgItem(browser, kValueBox)) {}

  HWND objects() const { return objects_; }

  // False when a control could not be typed into: the walk stops there.
  bool Run() {
    if (!Next()) return false;
    if (BeginsWithGrd(text_)) {
      if (!Bind() || !Next()) return false;
    } else {
      do {
        if (!Next()) return false;
      } while (!BeginsWithGrd(text_) && fresh_);
    }
    while (BeginsWithGrd(text_) && fresh_)
      if (!Bind() || !Next()) return false;
    return true;
  }

 private:
  // Types the keys through the descriptor into the control, which must be
  // the focus.
  bool Type(HWND control, const std::string &keys) {
    if (!control || GetFocus() != control) return false;
    descriptor_.KEYFEED(keys.c_str(), 0);
    return true;
  }
  bool Focus(HWND control) {
    SetFocus(control);
    return control && GetFocus() == control;
  }
  // The next entry beginning with "g": its text, and whether it was new.
  bool Next() {
    if (!Type(objects_, "g")) return false;
    char text[kObjectTextSize] = "";
    GetWindowText(objects_, text, kObjectTextSize);
    text_ = text;
    fresh_ = seen_.insert(text_).second;
    return true;
  }
  // The current entry's record, if it has one, typed into its DataSource.
  bool Bind() {
    GRIDBINDINFO *record = descriptor_.GETGRIDBINDINGINFO(text_.c_str());
    if (!record) return true;
    if (!Focus(list_)) return false;
    if (SendDlgItemMessage(browser_, kPropertyList, LB_GETCURSEL, 0, 0) != static_cast<LRESULT>(kDataSourceRow)) {
      SendDlgItemMessage(browser_, kPropertyList, LB_SETCURSEL, kDataSourceRow, 0);
      if (!Type(list_, "{up}{down}")) return false;
    }
    return Focus(value_) && Type(value_, Literal(record->data_source)) && Focus(objects_);
  }

  CVB4CLNTDESC &descriptor_;
  HWND browser_, objects_, list_, value_;
  std::string text_;
  bool fresh_ = true;
  std::set<std::string> seen_;
};

}  // namespace

extern "C" BOOL CALLBACK FINDVBPROPBROWSERENUMPROC(HWND wnd, LPARAM found) {
  return win16::Guarded(BOOL{FALSE}, [&] {
    if (!HasClass(wnd, kPropertiesWindowClass)) return BOOL{TRUE};
    *reinterpret_cast<HWND *>(found) = wnd;
    return BOOL{FALSE};
  });
}

extern "C" void CALLBACK BINDGRIDTIMERPROC(HWND, UINT msg, UINT timer, DWORD) {
  win16::Guarded([&] {
    if (msg != WM_TIMER) return;
    auto run = std::find_if(binding_runs.begin(), binding_runs.end(), [&](const auto &r) { return r.first == timer; });
    if (run == binding_runs.end()) return;
    CVB4CLNTDESC &descriptor = *run->second;
    HWND browser = FindPropertiesWindow();
    if (!HasClass(GetActiveWindow(), kPropertiesWindowClass)) {
      if (!focus_guard) {
        focus_guard = 1;
        if (browser) SetFocus(browser);
        focus_guard = 0;
      }
      if (++descriptor.binding_ticks > kTickLimit) descriptor.EndBinding();
      return;
    }
    descriptor.EndBinding();
    if (!browser) return;
    Walk walk(descriptor, browser);
    if (!walk.objects() || !SetFocus(walk.objects())) return;
    walk.Run();
    if (HasClass(descriptor.form_window, kFormWindowClass)) SetActiveWindow(descriptor.form_window);
  });
}

INT16 CVB4CLNTDESC::ADDGRIDBINDINGINFO(LPCSTR grid, LPCSTR data_source) {
  constexpr INT16 kNoText = 4;
  return win16::Guarded(kDescriptorNoMemory, [&] {
    if (!grid || !data_source) return kNoText;
    if (!grid_bindings) return kDescriptorNoMemory;
    grid_bindings->push_back(std::make_unique<GRIDBINDINFO>(GRIDBINDINFO{grid, data_source}));
    return kDescriptorOk;
  });
}

GRIDBINDINFO *CVB4CLNTDESC::GETGRIDBINDINGINFO(LPCSTR grid) {
  return win16::Guarded(static_cast<GRIDBINDINFO *>(nullptr), [&]() -> GRIDBINDINFO * {
    if (!grid || !grid_bindings) return nullptr;
    for (const auto &record : *grid_bindings)
      if (record->grid_name == grid) return record.get();
    return nullptr;
  });
}

INT16 CVB4CLNTDESC::BINDGRIDS(HWND form) {
  return win16::Guarded(kDescriptorNoMemory, [&] {
    form_window = form;
    EndBinding();
    if (!grid_bindings || grid_bindings->empty()) return kDescriptorOk;
    binding_runs.reserve(binding_runs.size() + 1);
    if (UINT timer = SetTimer(0, 0, kTickPeriod, BINDGRIDTIMERPROC)) {
      binding_runs.emplace_back(timer, this);
      binding_timer = timer;
      binding_ticks = 0;
    }
    return kDescriptorOk;
  });
}

void CVB4CLNTDESC::EndBinding() {
  if (!binding_timer) return;
  KillTimer(0, binding_timer);
  binding_runs.erase(std::remove_if(binding_runs.begin(), binding_runs.end(),
                                    [&](const auto &r) { return r.first == binding_timer; }),
                     binding_runs.end());
  binding_timer = 0;
}

void CVB4CLNTDESC::ForgetGridBindings() {
  EndBinding();
  if (grid_bindings) grid_bindings->clear();
}
