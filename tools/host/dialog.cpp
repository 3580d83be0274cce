// qorva-host dialog ID: registers the host's window classes (QorvaDialog and
// QorvaEditSysMenuDlg under the host's instance, QorvaEditCtrl20 as a global
// class, as the host does), runs one dialog template through APPRES's modal
// runner (inside a frame window when the template is a child window) and
// prints the dialog and each of its controls: class, id, text, rectangle and
// style. The headless user ends the dialog with Cancel once it is printed.
#include <qorva/appres.h>
#include <qorva/appres_ids.h>
#include <win16.h>
#include <win16/bind.h>
#include <win16/module.h>
#include <win16/resource_formats.h>
#include <win16/testing.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host.h"

namespace {

constexpr char kFrameClass[] = "QorvaHostFrame";

LRESULT CALLBACK FrameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }
BOOL CALLBACK DialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The host's own module instance, with the classes the templates name
// registered under it.
HINSTANCE RegisterHost() {
  static const QorvaResource none[] = {{0, nullptr, 0, nullptr, nullptr, 0, 0}};
  static const QorvaModuleInfo info = {
      QORVA_MODULE_MAGIC, QORVA_MODULE_ABI, "QORVAHOST", nullptr, 0, nullptr, 0, none, 0, nullptr, nullptr, 0};
  HINSTANCE host = Win16RegisterStaticModule(&info);
  WNDCLASS wc{};
  wc.lpfnWndProc = DefDlgProc;
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hInstance = host;
  for (const char *name : {QORVA_DIALOG_CLASS, QORVA_EDIT_SYSMENU_DIALOG_CLASS}) {
    wc.lpszClassName = name;
    RegisterClass(&wc);
  }
  // The editor control stands on the edit control, as a multi-line editor;
  // global, so that the common dialogs find it under the libraries' instances.
  GetClassInfo(0, "Edit", &wc);
  wc.style |= CS_GLOBALCLASS;
  wc.hInstance = host;
  wc.lpszClassName = QORVA_EDIT_CONTROL_CLASS;
  RegisterClass(&wc);
  WNDCLASS frame{};
  frame.lpfnWndProc = FrameProc;
  frame.hInstance = host;
  frame.lpszClassName = kFrameClass;
  RegisterClass(&frame);
  return host;
}

void PrintWindow(HWND w, HWND dialog) {
  char cls[64] = "", text[256] = "";
  GetClassName(w, cls, sizeof cls);
  GetWindowText(w, text, sizeof text);
  RECT r;
  GetWindowRect(w, &r);
  if (w != dialog) {
    // Controls in the dialog's client coordinates.
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    MapWindowPoints(0, dialog, corners, 2);
    r = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
  std::printf("%-20s %6d  %-40s %4d,%4d,%4d,%4d  %08X\n", cls, w == dialog ? 0 : GetDlgCtrlID(w),
              ("\"" + std::string(text) + "\"").c_str(), r.left, r.top, r.right, r.bottom,
              static_cast<unsigned>(GetWindowLong(w, GWL_STYLE)));
}

void PrintDialog(void *, HWND dialog) {
  std::printf("%-20s %6s  %-40s %19s  %s\n", "class", "id", "text", "rectangle", "style");
  PrintWindow(dialog, dialog);
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) PrintWindow(c, dialog);
}

int Dialog(const host::Args &args) {
  if (args.empty()) return host::BadArgument("dialog", "ID is missing");
  if (args.size() > 1) return host::BadArgument("dialog", "unexpected argument '" + args[1] + "'");
  std::string name = args[0];
  bool numeric = !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
  unsigned long id = numeric ? std::strtoul(name.c_str(), nullptr, 10) : 0;
  bool word =
      !name.empty() && std::isalpha(static_cast<unsigned char>(name[0])) &&
      name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
  if (numeric ? (id == 0 || id > 0xFFFF) : !word)
    return host::BadArgument("dialog", "'" + name + "' is neither a number from 1 to 65535 nor a template name");
  for (char &c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  LPCSTR resource = numeric ? MAKEINTRESOURCE(id) : name.c_str();

  win16::Library appres("APPRES");
  if (!appres) {
    std::fprintf(stderr, "APPRES: not loaded (error %u)\n", appres.error());
    return 1;
  }
  decltype(&QORVARC_FINDANDLOADRESOURCE) find_and_load = nullptr;
  decltype(&QORVARC_DIALOGBOXPARAM) dialog_box = nullptr;
  if (!appres.Bind("QORVARC_FINDANDLOADRESOURCE", find_and_load) ||
      !appres.Bind("QORVARC_DIALOGBOXPARAM", dialog_box)) {
    std::fprintf(stderr, "APPRES lacks %s\n", appres.missing());
    return 1;
  }
  // The template's style tells whether it needs a frame to live in.
  HGLOBAL found = find_and_load(0, resource, RT_DIALOG);
  if (!found) {
    std::fprintf(stderr, "neither APPRES nor APPRES2 holds dialog %s\n", name.c_str());
    return 1;
  }
  win16::res::DialogTemplate header;
  bool decoded = win16::res::Decode(LockResource(found), GlobalSize(found), header);
  UnlockResource(found);
  FreeResource(found);
  if (!decoded) {
    std::fprintf(stderr, "dialog %s is malformed\n", name.c_str());
    return 1;
  }
  HINSTANCE host = RegisterHost();
  HWND frame = 0;
  if (header.style & WS_CHILD) {
    frame = CreateWindow(kFrameClass, "Qorva", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 440, 0, 0, host, nullptr);
    if (!frame) {
      std::fprintf(stderr, "the frame window for dialog %s could not be made\n", name.c_str());
      return 1;
    }
  }
  Win16User previous = Win16SetUser(nullptr);
  Win16User user = previous;
  user.dialog = PrintDialog;
  Win16SetUser(&user);
  INT16 result = dialog_box(host, resource, frame, DialogProc, 0);
  Win16SetUser(&previous);
  if (frame) DestroyWindow(frame);
  if (result == -1) {
    std::fprintf(stderr, "dialog %s could not be created\n", name.c_str());
    return 1;
  }
  return 0;
}

const host::Register kRegistered({"dialog", "ID", "run one dialog template through APPRES's runner; print its windows",
                                  Dialog});

}  // namespace
