// Messages: synchronous sends, per-task queues of posted messages, the
// default window procedure, and the bookkeeping of calls into procedures.
#include <cstring>
#include <deque>
#include <map>

#include "state.h"

namespace win16 {
namespace {

int &Depth() { return State().call_depth; }

std::map<HTASK, std::deque<MSG>> &Queues() { return State().queues; }

bool Matches(const MSG &m, HWND wnd, UINT first, UINT last) {
  if (wnd && m.hwnd != wnd) return false;
  if (first == 0 && last == 0) return true;
  return m.message >= first && m.message <= last;
}

bool Post(HTASK task, HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  MSG m{wnd, msg, wp, lp, GetTickCount(), {}};
  GetCursorPos(&m.pt);
  Queues()[task].push_back(m);
  return true;
}

LRESULT HitTest(Window *w, POINT pt) {
  RECT outer = ScreenRect(w);
  if (!PtInRect(&outer, pt)) return HTNOWHERE;
  RECT client = ClientScreenRect(w);
  if (PtInRect(&client, pt)) return HTCLIENT;
  NcParts p = NonClient(w);
  int inner_left = outer.left + p.fx, inner_right = outer.right - p.fx;
  int top = outer.top + p.fy;
  if (pt.x >= inner_left && pt.x < inner_right) {
    if (pt.y >= top && pt.y < top + p.caption) return HTCAPTION;
    if (pt.y >= top + p.caption && pt.y < top + p.caption + p.menu) return HTMENU;
    if (pt.y >= client.top && pt.y < client.bottom && pt.x >= client.right) return HTVSCROLL;
    if (pt.y >= client.bottom && pt.y < outer.bottom - p.fy) return HTHSCROLL;
  }
  return HTBORDER;
}

}  // namespace

CallScope::CallScope() { ++Depth(); }

CallScope::~CallScope() {
  if (--Depth() > 0) return;
  while (Window *w = State().graveyard) {
    State().graveyard = w->next_buried;
    delete w;
  }
}

void Bury(Window *w) {
  if (Depth() == 0) {
    delete w;
    return;
  }
  w->next_buried = State().graveyard;
  State().graveyard = w;
}

TaskScope::TaskScope(HTASK task) : saved_(CurrentTask()) {
  if (task && task != saved_) Win16SetCurrentTask(task);
}

TaskScope::~TaskScope() {
  if (CurrentTask() != saved_) Win16SetCurrentTask(saved_);
}

LRESULT CallProc(WNDPROC proc, HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Window *w = Win(h);
  TaskScope task(w ? w->task : 0);
  CallScope scope;
  return proc(h, msg, wp, lp);
}

void DropMessagesOf(HWND h) {
  for (auto &[task, q] : Queues())
    for (auto it = q.begin(); it != q.end();) it = it->hwnd == h ? q.erase(it) : it + 1;
}

}  // namespace win16

using namespace win16;

extern "C" {

LRESULT WINAPI SendMessage(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  return Guarded<LRESULT>(0, [&]() -> LRESULT {
    Window *w = Win(wnd);
    if (!w) return 0;
    return CallProc(w->proc ? w->proc : DefWindowProc, wnd, msg, wp, lp);
  });
}

LRESULT WINAPI CallWindowProc(WNDPROC proc, HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  return Guarded<LRESULT>(0, [&]() -> LRESULT {
    if (!proc) return 0;
    return CallProc(proc, wnd, msg, wp, lp);
  });
}

BOOL WINAPI PostMessage(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL {
    if (!wnd) return Post(CurrentTask(), 0, msg, wp, lp);
    Window *w = Win(wnd);
    if (!w) return FALSE;
    return Post(w->task, wnd, msg, wp, lp);
  });
}

void WINAPI PostQuitMessage(INT16 code) {
  Guarded([&] { Post(CurrentTask(), 0, WM_QUIT, static_cast<WPARAM>(code), 0); });
}

BOOL WINAPI PeekMessage(LPMSG msg, HWND wnd, UINT first, UINT last, UINT remove) {
  auto found = Queues().find(CurrentTask());
  if (found == Queues().end()) return FALSE;
  auto &q = found->second;
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (!Matches(*it, wnd, first, last)) continue;
    if (msg) *msg = *it;
    if (remove & PM_REMOVE) q.erase(it);
    return TRUE;
  }
  return FALSE;
}

BOOL WINAPI GetMessage(LPMSG msg, HWND wnd, UINT first, UINT last) {
  MSG m{};
  if (!PeekMessage(&m, wnd, first, last, PM_REMOVE)) return FALSE;
  if (msg) *msg = m;
  return m.message != WM_QUIT;
}

LRESULT WINAPI DispatchMessage(const MSG *msg) {
  if (!msg) return 0;
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WINAPI TranslateMessage(const MSG *msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  WORD vk = msg->wParam;
  bool shift = GetKeyState(VK_SHIFT) < 0;
  int ch = -1;
  if (vk >= 'A' && vk <= 'Z') ch = shift ? vk : vk + 32;
  else if ((vk >= '0' && vk <= '9') || vk == VK_SPACE) ch = vk;
  else if (vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_TAB || vk == VK_BACK) ch = vk;
  if (ch < 0) return FALSE;
  UINT char_msg = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  return PostMessage(msg->hwnd, char_msg, static_cast<WPARAM>(ch), msg->lParam);
}

DWORD WINAPI Win16PumpMessages(void) {
  return Guarded<DWORD>(0, [&]() -> DWORD {
    DWORD count = 0;
    for (;;) {
      bool any = false;
      for (auto &[task, q] : Queues()) {
        if (q.empty()) continue;
        MSG m = q.front();
        q.pop_front();
        any = true;
        ++count;
        if (m.message == WM_QUIT || !m.hwnd) continue;
        TaskScope scope(task);
        DeliverMessage(m);
        break;  // a delivery may have changed the queues
      }
      if (!any) return count;
    }
  });
}

namespace {
LRESULT DefWindowProcBody(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  Window *w = Win(wnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: {
      auto *cs = reinterpret_cast<const CREATESTRUCT *>(lp);
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
      return TRUE;
    }
    case WM_SETTEXT:
      w->text = (lp && !IS_INTRESOURCE(reinterpret_cast<LPCSTR>(lp))) ? reinterpret_cast<LPCSTR>(lp) : "";
      return TRUE;
    case WM_GETTEXT: {
      auto *buffer = reinterpret_cast<LPSTR>(lp);
      if (!buffer || wp == 0) return 0;
      size_t n = std::min<size_t>(w->text.size(), static_cast<size_t>(wp - 1));
      std::memcpy(buffer, w->text.data(), n);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE: DestroyWindow(wnd); return 0;
    case WM_NCHITTEST: return HitTest(w, POINT{static_cast<INT16>(LOWORD(lp)), static_cast<INT16>(HIWORD(lp))});
    case WM_SETFONT: w->font = wp; return 0;
    case WM_GETFONT: return w->font;
    case WM_SYSCOMMAND:
      switch (wp & 0xFFF0) {
        case SC_CLOSE: SendMessage(wnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(wnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(wnd, SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(wnd, SW_RESTORE); break;
        default: break;
      }
      return 0;
    default: return 0;
  }
}
}  // namespace

LRESULT WINAPI DefWindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  return Guarded<LRESULT>(0, [&] { return DefWindowProcBody(wnd, msg, wp, lp); });
}

}  // extern "C"
