// The overwrite confirmation: the file-creation step that asks before an
// existing file is replaced, dialog 16370 with its layout around the question,
// and the small window helpers it uses.
#include <fcntl.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "server_internal.h"

namespace xbaseserv {

namespace {

INT16 Clamp16(long v) { return static_cast<INT16>(std::clamp<long>(v, SHRT_MIN, SHRT_MAX)); }

// Creates (or empties) the file through the Windows layer and hands its
// descriptor to the file record; -1 when it cannot be made.
int32_t CreateFileHandle(const char *name) {
  OFSTRUCT of;
  HFILE h = OpenFile(name, &of, OF_CREATE | OF_READWRITE | OF_SHARE_DENY_NONE);
  if (h == HFILE_ERROR) return -1;
  int fd = fcntl(Win16FileDescriptor(h), F_DUPFD_CLOEXEC, 0);
  _lclose(h);
  return fd;
}

// The question before an existing file is replaced, unless every file is to
// be replaced; Yes To All answers this and every later question.
int32_t AskToReplace(void *, const char *name) {
  ServerState &s = State();
  if (s.OverwriteAll != 0) return IDYES;
  std::string question = std::string("Replace existing ") + name + " ?";
  int32_t answer = AskOverwrite(0, question.c_str());
  if (answer != IDYESTOALL) return answer;
  s.OverwriteAll = 1;
  return IDYES;
}

}  // namespace

int32_t H4CREATE(FILE4 *file, CODE4 *cb, const char *name, int32_t alloc) {
  return ::H4CREATE(file, cb, name, alloc, AskToReplace, nullptr, CreateFileHandle);
}

int32_t AskOverwrite(HWND owner, LPCSTR question) {
  INT16 result = RunModalDialog(owner, OVERWRITDLGWNDPROC, IDD_CONFIRM_OVERWRITE, nullptr,
                                reinterpret_cast<LPARAM>(question));
  return static_cast<WORD>(result);
}

INT16 RunModalDialog(HWND owner, DLGPROC proc, int32_t id, LPCSTR, LPARAM init) {
  ServerState &s = State();
  auto instance = reinterpret_cast<DLGPROC>(MakeProcInstance(reinterpret_cast<FARPROC>(proc), s.module_instance));
  if (instance == nullptr) return -1;
  AtScopeEnd free_instance([instance] { FreeProcInstance(reinterpret_cast<FARPROC>(instance)); });
  // Only the Resource module instance is asked for the template.
  return s.resource_instance != 0
             ? DialogBoxParam(s.resource_instance, MAKEINTRESOURCE(LOWORD(id)), owner, instance, init)
             : -1;
}

void MeasureMultilineText(LPCSTR text, HDC dc, LONG *widest, LONG *total, BOOL tabbed, INT16 tab_count, INT16,
                          const INT16 *tab_stops) {
  *widest = 0;
  *total = 0;
  if (text == nullptr) return;
  for (const char *line = text;;) {
    const char *end = std::strchr(line, '\n');
    size_t len = end != nullptr ? static_cast<size_t>(end - line) : std::strlen(line);
    // An empty line is as tall as a line feed.
    const char *measured = len > 0 ? line : "\n";
    INT16 count = len > 0 ? static_cast<INT16>(std::min<size_t>(len, SHRT_MAX)) : 1;
    DWORD extent = tabbed ? GetTabbedTextExtent(dc, measured, count, tab_count, tab_stops)
                          : GetTextExtent(dc, measured, count);
    *widest = std::max<LONG>(*widest, LOWORD(extent));
    *total += HIWORD(extent);
    if (end == nullptr) break;
    line = end + 1;
  }
}

void GetChildWindowRect(HWND wnd, LPRECT rect) {
  GetWindowRect(wnd, rect);
  HWND parent = GetParent(wnd);
  if (parent == 0) return;
  POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
  ScreenToClient(parent, &corners[0]);
  ScreenToClient(parent, &corners[1]);
  *rect = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void MoveWindowEdge(HWND wnd, INT16 mode, BOOL relative, INT16 value, INT16, BOOL repaint) {
  if (wnd == 0) return;
  RECT r{};
  if (relative)
    GetChildWindowRect(wnd, &r);
  else
    GetWindowRect(wnd, &r);
  long x = r.left, y = r.top, w = r.right - r.left, h = r.bottom - r.top;
  switch (mode) {
    case kEdgeLeft: x = value; break;
    case kEdgeTop: y = value; break;
    case kEdgeWidth: w = value; break;
    case kEdgeHeight: h = value; break;
    case kEdgeRight: w = value - x; break;
    default: return;
  }
  MoveWindow(wnd, Clamp16(x), Clamp16(y), Clamp16(w), Clamp16(h), repaint);
}

void LayoutOverwriteDialog(HWND dlg, LPCSTR question) {
  const long frame = GetSystemMetrics(SM_CXDLGFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
  HWND icon = GetDlgItem(dlg, IDC_OVERWRITE_ICON), text = GetDlgItem(dlg, IDC_OVERWRITE_TEXT);
  RECT icon_rect{}, text_rect{}, yes_rect{};
  GetChildWindowRect(icon, &icon_rect);
  GetChildWindowRect(text, &text_rect);
  GetChildWindowRect(GetDlgItem(dlg, IDYES), &yes_rect);
  MoveWindowEdge(icon, kEdgeLeft, TRUE, 15, 0, FALSE);

  LONG text_width, text_height;
  HDC dc = GetDC(dlg);
  MeasureMultilineText(question, dc, &text_width, &text_height, FALSE, 0, 0, nullptr);
  ReleaseDC(dlg, dc);
  const long text_left = (icon_rect.right - icon_rect.left) + 30;
  MoveWindow(text, Clamp16(text_left), text_rect.top, Clamp16(text_width), Clamp16(text_height), FALSE);
  SetWindowText(text, question);

  // Four buttons in one row, 7 pixels apart, centred under the content.
  const long button = yes_rect.right - yes_rect.left, button_height = yes_rect.bottom - yes_rect.top;
  const long row = 4 * button + 21;
  const long content = std::max(row, text_left + text_width);
  const long row_top = std::max<long>(text_rect.top + text_height, icon_rect.bottom) + 15;
  const long first = (content - row) / 2 + 15;
  const INT16 buttons[] = {IDYES, IDC_YESTOALL, IDNO, IDCANCEL};
  for (int i = 0; i < 4; ++i)
    MoveWindow(GetDlgItem(dlg, buttons[i]), Clamp16(first + i * (button + 7)), Clamp16(row_top), Clamp16(button),
               Clamp16(button_height), FALSE);

  MoveWindowEdge(dlg, kEdgeWidth, FALSE, Clamp16(2 * (frame + 15) + content), 0, FALSE);
  MoveWindowEdge(dlg, kEdgeHeight, FALSE, Clamp16(2 * frame + caption + row_top + button_height + 15), 0, FALSE);
  QORVADLGCENTER(dlg);
}

}  // namespace xbaseserv

using namespace xbaseserv;

BOOL CALLBACK OVERWRITDLGWNDPROC(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  return win16::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    switch (msg) {
      case WM_INITDIALOG:
        LayoutOverwriteDialog(dlg, reinterpret_cast<LPCSTR>(lp));
        return TRUE;
      case WM_COMMAND:
        switch (wp) {
          case IDCANCEL:
          case IDYES:
          case IDNO:
            EndDialog(dlg, static_cast<INT16>(wp));
            return TRUE;
          case IDC_YESTOALL:
            EndDialog(dlg, IDYESTOALL);
            return TRUE;
          default:
            return FALSE;
        }
      default:
        return FALSE;
    }
  });
}

BOOL WINAPI QORVADLGCENTER(HWND wnd) {
  return win16::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    RECT r{};
    GetWindowRect(wnd, &r);
    INT16 w = static_cast<INT16>(r.right - r.left), h = static_cast<INT16>(r.bottom - r.top);
    return SetWindowPos(wnd, 0, static_cast<INT16>((GetSystemMetrics(SM_CXSCREEN) - w) / 2),
                        static_cast<INT16>((GetSystemMetrics(SM_CYSCREEN) - h) / 2), w, h,
                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  });
}
