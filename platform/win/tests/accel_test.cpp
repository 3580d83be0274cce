// TranslateAccelerator against the fixture module's table: virtual keys with
// their shift states, characters, and the WM_COMMAND a match sends.
#include <gtest/gtest.h>
#include <win16.h>
#include <win16/testing.h>

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<WPARAM, LPARAM>> commands;

LRESULT CALLBACK Sink(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND) {
    commands.emplace_back(wp, lp);
    return 0;
  }
  return DefWindowProc(wnd, msg, wp, lp);
}

void Press(WORD vkey, bool down) { Win16InjectKey(down ? WM_KEYDOWN : WM_KEYUP, vkey, 0, HC_ACTION); }

TEST(Accelerators, TranslateSendsTheCommandOfTheMatchingEntry) {
  HINSTANCE mod = LoadLibrary("WINRES");
  ASSERT_GE(mod, 32);
  HACCEL keys = LoadAccelerators(mod, "KEYS");
  ASSERT_NE(keys, 0);
  WNDCLASS wc{};
  wc.lpfnWndProc = Sink;
  wc.hInstance = mod;
  wc.lpszClassName = "AccelSink";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND wnd = CreateWindow("AccelSink", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, mod, nullptr);
  ASSERT_NE(wnd, 0);
  SetFocus(wnd);

  struct Case {
    std::vector<WORD> held;  // modifier keys down
    UINT message;
    WPARAM key;
    LPARAM lparam;
    int command;  // 0: no match
  };
  const Case cases[] = {
      {{}, WM_KEYDOWN, 'C', 0, 0},                            // needs control
      {{VK_CONTROL}, WM_KEYDOWN, 'C', 0, 300},
      {{VK_CONTROL}, WM_KEYDOWN, VK_INSERT, 0, 300},
      {{VK_CONTROL, VK_SHIFT}, WM_KEYDOWN, 'C', 0, 0},        // shift too many
      {{VK_SHIFT}, WM_KEYDOWN, VK_DELETE, 0, 301},
      {{}, WM_SYSKEYDOWN, VK_BACK, 0x20000000, 302},          // alt in the key data
      {{VK_MENU}, WM_KEYDOWN, VK_BACK, 0, 302},
      {{}, WM_KEYDOWN, VK_BACK, 0, 0},
      {{}, WM_CHAR, 'a', 0, 303},
      {{}, WM_CHAR, 'A', 0, 0},                               // characters are exact
      {{}, WM_KEYDOWN, 'A', 0, 0},                            // not a virtual-key entry
      {{}, WM_CHAR, 7, 0, 304},                               // "^G"
      {{}, WM_SYSCHAR, 'a', 0, 0},                            // the entry wants no alt
      {{}, WM_KEYUP, 'C', 0, 0},
  };
  for (const Case &c : cases) {
    for (WORD k : c.held) Press(k, true);
    commands.clear();
    MSG msg{wnd, c.message, c.key, c.lparam, 0, {0, 0}};
    EXPECT_EQ(TranslateAccelerator(wnd, keys, &msg), c.command ? 1 : 0) << c.message << "/" << c.key;
    if (c.command) {
      ASSERT_EQ(commands.size(), 1u);
      EXPECT_EQ(commands[0].first, c.command);
      EXPECT_EQ(commands[0].second, MAKELPARAM(0, 1));
    } else {
      EXPECT_TRUE(commands.empty());
    }
    for (WORD k : c.held) Press(k, false);
  }

  MSG msg{wnd, WM_CHAR, 'a', 0, 0, {0, 0}};
  EXPECT_EQ(TranslateAccelerator(wnd, 0xFFFF, &msg), 0);
  EXPECT_EQ(TranslateAccelerator(wnd, keys, nullptr), 0);
  EXPECT_EQ(TranslateAccelerator(0, keys, &msg), 0);
  DestroyWindow(wnd);
  UnregisterClass("AccelSink", mod);
  FreeLibrary(mod);
}

}  // namespace
