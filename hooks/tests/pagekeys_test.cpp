#include <gtest/gtest.h>
#include <qorva/pagekeys.h>
#include <win16.h>
#include <win16/bind.h>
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
INT16 CALLBACK CallbackC(HWND focus, WORD vkey, DWORD data) {
  seen.push_back({focus, vkey, data, 3});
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
    win16::Bind(module, "INITNOTEBOOKHOOK", init);
    win16::Bind(module, "EXITNOTEBOOKHOOK", exit);
    win16::Bind(module, "NOTEBOOKKEYHOOKPROC", proc);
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
  // Which callback a key for a focused window of `task` reaches: 0 for none.
  int Reached(HTASK task) {
    SetFocus(WindowOf(task));
    seen.clear();
    Win16InjectKey(WM_KEYDOWN, 'Q', 0, HC_ACTION);
    return seen.empty() ? 0 : seen[0].which;
  }
  // Whether PAGEKEYS's hook is installed: it answers a peeked key without
  // calling the next hook, whoever registered.
  bool Installed() {
    next_hook.calls = 0;
    Win16InjectKey(WM_KEYDOWN, 'P', 0, HC_NOREMOVE);
    return next_hook.calls == 0;
  }
  void Register(HTASK task, NOTEBOOKKEYPROC callback) {
    HTASK was = GetCurrentTask();
    Win16SetCurrentTask(task);
    init(callback);
    Win16SetCurrentTask(was);
  }
  void Leave(HTASK task) {
    HTASK was = GetCurrentTask();
    Win16SetCurrentTask(task);
    exit();
    Win16SetCurrentTask(was);
  }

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
  EXPECT_FALSE(Installed());
  init(CallbackA);
  init(CallbackA);  // the same task twice
  EXPECT_TRUE(hooked());
  EXPECT_EQ(seen.size(), 1u);  // only the first slot's callback runs
  exit();  // empties both slots, the count drops by one
  EXPECT_FALSE(hooked());
  EXPECT_TRUE(Installed()) << "one registration is still counted";
  exit();  // the second leave ends the last registration and removes the hook
  EXPECT_FALSE(Installed());
  Register(task2, CallbackB);  // a fresh registration installs the hook again
  EXPECT_TRUE(Installed());
  EXPECT_FALSE(hooked()) << "task 1 has no callback any more";
  Leave(task2);
  EXPECT_FALSE(Installed());
}

TEST_F(PageKeys, LeavingKeepsTheOtherTasksSlotsInOrder) {
  Register(task2, CallbackB);
  Register(task1, CallbackA);
  HTASK task3 = Win16CreateTask();
  Register(task3, CallbackC);
  Register(task1, CallbackA);
  Register(task3, CallbackB);  // task 3's second slot
  Leave(task1);
  EXPECT_EQ(Reached(task2), 2);
  EXPECT_EQ(Reached(task3), 3) << "task 3's first slot stays ahead of its second";
  EXPECT_EQ(Reached(task1), 0);
  Leave(task1);
  Leave(task2);
  Leave(task3);
  EXPECT_TRUE(Installed());
  Leave(task3);
  EXPECT_FALSE(Installed());
}

TEST_F(PageKeys, SixtyFifthRegistrationIsDropped) {
  HTASK task3 = Win16CreateTask();
  for (int i = 0; i < 63; ++i) Register(task1, CallbackA);
  Register(task2, CallbackB);  // the 64th
  Register(task3, CallbackC);  // the 65th
  EXPECT_EQ(Reached(task2), 2);
  EXPECT_EQ(Reached(task3), 0);
  Leave(task3);  // holds nothing: changes nothing
  EXPECT_EQ(Reached(task2), 2);
  Leave(task2);
  Register(task3, CallbackC);  // the count stayed at 64, so there is room for one
  EXPECT_EQ(Reached(task3), 3);
  EXPECT_EQ(Reached(task1), 1);
  Leave(task3);
  // Task 1 leaves once per registration; its first leave empties its slots.
  for (int i = 0; i < 63; ++i) {
    EXPECT_TRUE(Installed()) << i;
    Leave(task1);
  }
  EXPECT_FALSE(Installed());
}

TEST_F(PageKeys, RegistrationsAfterADoubleRegisteredLeaveAreKept) {
  // Task 1's first leave empties both its slots while one registration stays
  // counted; later registrations must neither fall out of the search nor be
  // written over.
  HTASK task3 = Win16CreateTask();
  Register(task1, CallbackA);
  Register(task1, CallbackA);
  Leave(task1);
  Register(task2, CallbackB);
  Leave(task1);  // ends task 1's last registration
  EXPECT_EQ(Reached(task2), 2);
  Register(task3, CallbackC);
  EXPECT_EQ(Reached(task2), 2);
  EXPECT_EQ(Reached(task3), 3);
  Leave(task2);
  EXPECT_EQ(Reached(task3), 3);
  Leave(task3);
  EXPECT_FALSE(Installed());
}

TEST_F(PageKeys, AStrangersLeaveChangesNothing) {
  Register(task1, CallbackA);
  Leave(Win16CreateTask());
  EXPECT_TRUE(Installed());
  EXPECT_EQ(Reached(task1), 1);
  Leave(task1);
  EXPECT_FALSE(Installed());
}

}  // namespace
