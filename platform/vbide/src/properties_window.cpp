// The Properties window: its object box, property list and value box, and
// how what is typed into them moves what they show.
#include "vbide/properties_window.h"

#include <win16/guard.h>

#include <new>

#include "vbide/environment.h"

namespace vbide {
namespace {

std::string TextOf(HWND wnd) {
  std::string text(static_cast<size_t>(GetWindowTextLength(wnd)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowText(wnd, text.data(), static_cast<INT16>(text.size()))));
  return text;
}

LPARAM Text(const std::string &text) { return reinterpret_cast<LPARAM>(text.c_str()); }

}  // namespace

PropertiesWindow::PropertiesWindow(Environment &env) : env_(env) {
  WNDCLASS wc{};
  wc.lpfnWndProc = Proc;
  wc.lpszClassName = kPropertiesWindowClass;
  RegisterClass(&wc);  // refused when an earlier environment registered it
  window_ = CreateWindow(kPropertiesWindowClass, "Properties", WS_OVERLAPPED | WS_CAPTION, 460, 100, 180, 320, 0, 0,
                         0, nullptr);
  if (!window_) throw std::bad_alloc();
  Win16SetWindowData(window_, reinterpret_cast<LPARAM>(this));
  struct Child {
    const char *window_class;
    DWORD style;
    INT16 y, height;
    INT16 id;
  } children[] = {
      {"ComboBox", CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP, 0, 200, kObjectBox},
      {"ListBox", LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 24, 240, kPropertyList},
      {"Edit", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 268, 20, kValueBox},
  };
  for (const Child &c : children) {
    if (!CreateWindow(c.window_class, "", WS_CHILD | WS_VISIBLE | c.style, 0, c.y, 172, c.height, window_,
                      static_cast<HMENU>(c.id), 0, nullptr)) {
      DestroyWindow(window_);
      throw std::bad_alloc();
    }
  }
  ShowWindow(window_, SW_SHOWNA);
  Show(env.shown_form_);
}

PropertiesWindow::~PropertiesWindow() {
  if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK PropertiesWindow::Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  return win16::Guarded(LRESULT{0}, [&]() -> LRESULT {
    auto *self = reinterpret_cast<PropertiesWindow *>(Win16GetWindowData(wnd));
    if (!self) return DefWindowProc(wnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
      self->window_ = 0;
      self->shown_ = self->target_ = nullptr;
      self->form_ = nullptr;
    }
    if (msg != WM_COMMAND) return DefWindowProc(wnd, msg, wp, lp);
    WORD code = HIWORD(lp);
    if (wp == static_cast<WPARAM>(kObjectBox) && code == CBN_SELCHANGE) {
      HWND box = self->Item(kObjectBox);
      LRESULT at = SendMessage(box, CB_GETCURSEL, 0, 0);
      if (at != CB_ERR) self->Retarget(reinterpret_cast<PropertyHolder *>(SendMessage(box, CB_GETITEMDATA, at, 0)));
    } else if (wp == static_cast<WPARAM>(kPropertyList) && code == LBN_SELCHANGE) {
      self->ShowRow();
    } else if (wp == static_cast<WPARAM>(kValueBox)) {
      if (code == EN_SETFOCUS) SendMessage(self->Item(kValueBox), EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
      if (code == EN_CHANGE) self->edited_ = true;
      if (code == EN_KILLFOCUS) self->Commit();
    }
    return 0;
  });
}

void PropertiesWindow::Show(Form *form) {
  form_ = form;
  target_ = form;
  FillObjectBox();
  Retarget(form);
}

void PropertiesWindow::Changed(Form *form) {
  if (form == form_) FillObjectBox();
}

void PropertiesWindow::FillObjectBox() {
  HWND box = Item(kObjectBox);
  SendMessage(box, CB_RESETCONTENT, 0, 0);
  if (!form_) return;
  auto add = [&](PropertyHolder *object) {
    LRESULT at = SendMessage(box, CB_ADDSTRING, 0, Text(object->name()));
    if (at >= 0) SendMessage(box, CB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(object));
  };
  add(form_);
  for (Control *c : form_->controls()) add(c);
  LRESULT count = SendMessage(box, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    if (SendMessage(box, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == reinterpret_cast<LPARAM>(target_))
      SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

void PropertiesWindow::Retarget(PropertyHolder *target) {
  HWND list = Item(kPropertyList);
  std::string kept;
  LRESULT row = SendMessage(list, LB_GETCURSEL, 0, 0);
  if (row != LB_ERR) {
    kept.resize(static_cast<size_t>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0)) + 1);
    kept.resize(static_cast<size_t>(SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(row), Text(kept))));
  }
  target_ = target;
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  if (target) {
    WPARAM select = 0;
    for (size_t i = 0; i < target->values_.size(); ++i) {
      SendMessage(list, LB_ADDSTRING, 0, Text(target->values_[i].name));
      if (target->values_[i].name == kept) select = static_cast<WPARAM>(i);
    }
    SendMessage(list, LB_SETCURSEL, select, 0);
  }
  ShowRow();
}

void PropertiesWindow::ShowRow() {
  LRESULT row = SendMessage(Item(kPropertyList), LB_GETCURSEL, 0, 0);
  shown_ = nullptr;
  shown_property_.clear();
  std::string text;
  if (target_ && row >= 0 && static_cast<size_t>(row) < target_->values_.size()) {
    const PropertyHolder::Value &v = target_->values_[static_cast<size_t>(row)];
    shown_ = target_;
    shown_property_ = v.name;
    text = PropertyHolder::TextOf(v);
  }
  SetWindowText(Item(kValueBox), text.c_str());
  edited_ = false;
}

void PropertiesWindow::Commit() {
  if (!edited_ || !shown_) return;
  edited_ = false;
  HWND box = Item(kValueBox);
  std::string text = TextOf(box);
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocString(text.c_str());
  if (value.bstrVal) env_.SetProperty(*shown_, shown_property_, value);
  VariantClear(&value);
  SetWindowText(box, shown_->Text(shown_property_).c_str());
}

}  // namespace vbide
