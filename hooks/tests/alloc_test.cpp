// Each hook library's exports while memory runs out: each allocation a call
// makes (in the Windows layer, or in a callback of the host) fails in turn;
// the call gives its export's failure result, and no exception leaves it,
// not even one thrown by the host's callback, which would otherwise unwind
// through the hook chain of every task.
#include <alloc_fault.h>
#include <gtest/gtest.h>
#include <qorva/clickspy.h>
#include <qorva/pagekeys.h>
#include <win16.h>
#include <win16/bind.h>
#include <win16/testing.h>

#include <vector>

namespace {

using qorva::test::UntilWhole;

std::vector<WORD> keys_seen;

// A callback that allocates: it throws when memory is short.
INT16 CALLBACK Recording(HWND, WORD vkey, DWORD) {
  keys_seen.push_back(vkey);
  return 7;
}

LRESULT CALLBACK Plain(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

HWND PlainWindow(INT16 x, INT16 y) {
  WNDCLASS wc{};
  wc.lpfnWndProc = Plain;
  wc.lpszClassName = "AllocPlain";
  RegisterClass(&wc);
  return CreateWindow("AllocPlain", "", WS_POPUP | WS_VISIBLE, x, y, 100, 100, 0, 0, 0, nullptr);
}

TEST(HooksOutOfMemory, PageKeys) {
  win16::Library module("PAGEKEYS");
  ASSERT_TRUE(module);
  decltype(&INITNOTEBOOKHOOK) init = nullptr;
  decltype(&EXITNOTEBOOKHOOK) exit = nullptr;
  decltype(&NOTEBOOKKEYHOOKPROC) proc = nullptr;
  ASSERT_TRUE(module.Bind("INITNOTEBOOKHOOK", init) && module.Bind("EXITNOTEBOOKHOOK", exit) &&
              module.Bind("NOTEBOOKKEYHOOKPROC", proc));
  SetFocus(PlainWindow(0, 0));
  keys_seen.reserve(1);  // the first key is recorded without allocating
  // A registration whose hook could not be installed is kept, and the next
  // one installs it; each is ended by one leave.
  int registrations = 0;
  UntilWhole([&] { return init(Recording), ++registrations; }, [](int) {});
  LRESULT handled = UntilWhole([&] { return proc(HC_ACTION, 'A', 1); }, [](LRESULT r) { EXPECT_EQ(r, 0); });
  EXPECT_EQ(handled, 7);
  keys_seen.clear();
  keys_seen.shrink_to_fit();
  LRESULT failed = 0;
  {
    qorva::test::FailingAllocations none_left(0);
    failed = proc(HC_ACTION, 'B', 1);
  }
  EXPECT_EQ(failed, 0);  // the callback threw: the key goes on
  EXPECT_TRUE(keys_seen.empty());
  for (int i = 0; i < registrations; ++i) UntilWhole([&] { return exit(), 0; }, [](int) {});
  // All registrations ended: the hook is gone and no callback is called.
  Win16InjectKey(WM_KEYDOWN, 'C', 0, HC_ACTION);
  EXPECT_TRUE(keys_seen.empty());
}

TEST(HooksOutOfMemory, ClickSpy) {
  win16::Library module("CLICKSPY");
  ASSERT_TRUE(module);
  decltype(&SETMENUMOUSEHOOK) set = nullptr;
  decltype(&RESETMENUMOUSEHOOK) reset = nullptr;
  decltype(&MENUMOUSEHOOK) proc = nullptr;
  ASSERT_TRUE(module.Bind("SETMENUMOUSEHOOK", set) && module.Bind("RESETMENUMOUSEHOOK", reset) &&
              module.Bind("MENUMOUSEHOOK", proc));
  HWND popup = PlainWindow(100, 100), accepting = PlainWindow(100, 0);
  const RECT exempt = {0, 0, 0, 0};
  // A watch whose hook cannot be installed is not armed; the next call tries
  // again.
  EXPECT_EQ(UntilWhole([&] { return set(popup, accepting, &exempt); },
                       [&](HWND answer) {
                         EXPECT_TRUE(answer == 0 || answer == accepting);
                         EXPECT_EQ(reset(), 0);
                       }),
            accepting);
  // A release inside the popup: the message goes on whether or not the close
  // could be posted.
  MOUSEHOOKSTRUCT inside{{150, 150}, popup, HTCLIENT, 0};
  UntilWhole([&] { return proc(HC_ACTION, WM_LBUTTONUP, reinterpret_cast<LPARAM>(&inside)); },
             [](LRESULT r) { EXPECT_EQ(r, 0); });
  EXPECT_EQ(UntilWhole([&] { return reset(); }, [](INT16) {}), 1);
  Win16PumpMessages();
}

}  // namespace
