#include <gtest/gtest.h>
#include <qorva/pagekeys.h>
#include <win16.h>
#include <win16/testing.h>

#include <vector>

namespace {

// What the test's own keyboard hook, installed before PAGEKEYS's and so called
// after it, saw.
struct Next {
  HHOOK hook = 0;
  int calls = 0;
  LRESULT answer = 0;
} next_hook;

LRESULT CALLBACK NextHook(INT16 code, WPARAM wp, LPARAM lp) {
  ++next_hook.calls;
  LRESULT r = CallNextHookEx(next_hook.hook, code, wp, lp);
  return next_hook.answer ? next_hook.answer : r;
}

struct Seen {
  HWND focus;
  WORD vkey;
  DWORD data;
  int which;
};
std::vector<Seen> seen;
INT16 answer_a = 0;

INT16 CALLBACK CallbackA(HWND focus, WORD vkey, DWORD data) {
  seen.push_back({focus, vkey, data, 1});
  return answer_a;
}
INT16 CALLBACK CallbackB(HWND focus, WORD vkey, DWORD data) {
  seen.push_back({focus, vkey, data, 2});
  return 0;
}

LRESULT CALLBACK KeyTarget(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

class PageKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    seen.clear();
    answer_a = 0;
    next_hook = {};
    next_hook.hook = SetWindowsHookEx(WH_KEYBOARD, NextHook, 0, 0);
    module = LoadLibrary("PAGEKEYS");
    ASSERT_GE(module, 32);
    init = reinterpret_cast<decltype(init)>(GetProcAddress(module, "INITNOTEBOOKHOOK"));
    exit = reinterpret_cast<decltype(exit)>(GetProcAddress(module, "EXITNOTEBOOKHOOK"));
    proc = reinterpret_cast<decltype(proc)>(GetProcAddress(module, "NOTEBOOKKEYHOOKPROC"));
    ASSERT_TRUE(init && exit && proc);
    WNDCLASS wc{};
    wc.lpfnWndProc = KeyTarget;
    wc.lpszClassName = "KeyTarget";
    wc.style = CS_GLOBALCLASS;
    RegisterClass(&wc);
    task1 = GetCurrentTask();
    task2 = Win16CreateTask();
  }
  void TearDown() override {
    UnhookWindowsHookEx(next_hook.hook);
    FreeLibrary(module);
  }

  HWND WindowOf(HTASK task, DWORD style = WS_VISIBLE) {
    HTASK was = GetCurrentTask();
    Win16SetCurrentTask(task);
    HWND w = CreateWindow("KeyTarget", "", style, 0, 0, 100, 100, 0, 0, 0, nullptr);
    Win16SetCurrentTask(was);
    return w;
  }
  LRESULT Key(INT16 code, WORD vkey = 'A', DWORD data = 0x001E0001) { return proc(code, vkey, data); }

  HINSTANCE module = 0;
  void(WINAPI *init)(NOTEBOOKKEYPROC) = nullptr;
  void(WINAPI *exit)() = nullptr;
  LRESULT(CALLBACK *proc)(INT16, WPARAM, LPARAM) = nullptr;
  HTASK task1 = 0, task2 = 0;
};

TEST_F(PageKeys, HookProcedureCases) {
  HWND w = WindowOf(task1);
  HWND icon = WindowOf(task1, WS_VISIBLE | WS_MINIMIZE);
  init(CallbackA);
  struct Case {
    const char *what;
    INT16 code;
    HWND focus;
    INT16 callback_answer;
    LRESULT next_answer;
    LRESULT result;
    bool callback_ran, next_ran;
  } cases[] = {
      {"handled key is discarded", HC_ACTION, w, 1, 0, 1, true, false},
      {"-1 stays -1 in 32 bits", HC_ACTION, w, -1, 0, -1, true, false},
      {"unhandled key goes on", HC_ACTION, w, 0, 9, 9, true, true},
      {"peeked key answers 0 alone", HC_NOREMOVE, w, 1, 9, 0, false, false},
      {"negative code goes on", -1, w, 1, 9, 9, false, true},
      {"minimised focus goes on", HC_ACTION, icon, 1, 9, 9, false, true},
      {"no focus: callback sees 0", HC_ACTION, 0, 0, 0, 0, true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    seen.clear();
    next_hook.calls = 0;
    next_hook.answer = c.next_answer;
    answer_a = c.callback_answer;
    SetFocus(c.focus);
    EXPECT_EQ(Key(c.code), c.result);
    EXPECT_EQ(!seen.empty(), c.callback_ran);
    EXPECT_EQ(next_hook.calls > 0, c.next_ran);
    if (!seen.empty()) {
      EXPECT_EQ(seen[0].focus, c.focus);
      EXPECT_EQ(seen[0].vkey, 'A');
      EXPECT_EQ(seen[0].data, 0x001E0001u);
    }
  }
  exit();
}

TEST_F(PageKeys, InjectedKeysReachOnlyTheirTasksCallback) {
  HWND w1 = WindowOf(task1);
  HWND w2 = WindowOf(task2);
  init(CallbackA);
  Win16SetCurrentTask(task2);
  init(CallbackB);
  Win16SetCurrentTask(task1);
  answer_a = 1;
  SetFocus(w1);
  EXPECT_FALSE(Win16InjectKey(WM_KEYDOWN, 'X', 0x002D0001, HC_ACTION));  // swallowed by task 1's callback
  SetFocus(w2);
  EXPECT_TRUE(Win16InjectKey(WM_KEYDOWN, 'Y', 0x00150001, HC_ACTION));  // task 2's callback lets it pass
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].which, 1);
  EXPECT_EQ(seen[0].vkey, 'X');
  EXPECT_EQ(seen[1].which, 2);
  EXPECT_EQ(seen[1].focus, w2);
  EXPECT_EQ(next_hook.calls, 1);
  Win16SetCurrentTask(task2);
  exit();
  Win16SetCurrentTask(task1);
  exit();
}

TEST_F(PageKeys, HookLivesFromFirstRegistrationToLastLeave) {
  HWND w = WindowOf(task1);
  SetFocus(w);
  auto hooked = [&] {
    seen.clear();
    Win16InjectKey(WM_KEYDOWN, 'K', 0, HC_ACTION);
    return !seen.empty();
  };
  EXPECT_FALSE(hooked());
  init(CallbackA);
  init(CallbackA);  // the same task twice
  EXPECT_TRUE(hooked());
  EXPECT_EQ(seen.size(), 1u);  // only the first slot's callback runs
  exit();  // empties both slots, the count drops by one
  EXPECT_FALSE(hooked());
  exit();  // the second leave ends the last registration and removes the hook
  Win16SetCurrentTask(task2);
  init(CallbackB);  // a fresh registration installs the hook again
  Win16SetCurrentTask(task1);
  EXPECT_FALSE(hooked()) << "task 1 has no callback any more";
  Win16SetCurrentTask(task2);
  exit();
  Win16SetCurrentTask(task1);
}

TEST_F(PageKeys, SixtyFifthRegistrationIsDroppedAndStrangersCannotLeave) {
  HWND w = WindowOf(task2);
  SetFocus(w);
  Win16SetCurrentTask(task2);
  init(CallbackB);
  Win16SetCurrentTask(task1);
  for (int i = 0; i < 63; ++i) init(CallbackA);
  init(CallbackA);  // the 65th
  Win16SetCurrentTask(task2);
  exit();  // task 2 leaves: its slot goes, task 1's 63 move down
  Win16SetCurrentTask(task1);
  // A task with no registration leaving changes nothing.
  HTASK stranger = Win16CreateTask();
  Win16SetCurrentTask(stranger);
  exit();
  Win16SetCurrentTask(task1);
  SetFocus(WindowOf(task1));
  seen.clear();
  Win16InjectKey(WM_KEYDOWN, 'Q', 0, HC_ACTION);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].which, 1);
  exit();
  seen.clear();
  Win16InjectKey(WM_KEYDOWN, 'Q', 0, HC_ACTION);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
