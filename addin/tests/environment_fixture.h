// The simulated development environment for FORMLINK's tests, with the
// message boxes read back through the Windows layer's user and the form
// generator's and KEYFEED's records cleared. Every test ends, once the
// add-ins are unloaded, with no timer left and the environment's objects
// back at their starting reference counts (only the environment's own
// reference left on each), then, once the environment has ended, nothing
// left in the task allocator and no automation string alive.
#pragma once
#include <formsmith/testing.h>
#include <gtest/gtest.h>
#include <keyfeed/testing.h>
#include <ole2/testing.h>
#include <vbide/environment.h>
#include <win16.h>
#include <win16/testing.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The boxes shown, kept without allocating, so that they can be read back
// while memory is made to run out.
class BoxRecorder {
 public:
  using Box = std::pair<std::string, std::string>;  // text, caption

  BoxRecorder() {
    Win16User user{&OnBox, nullptr, nullptr, this};
    previous_ = Win16SetUser(&user);
  }
  ~BoxRecorder() { Win16SetUser(&previous_); }
  BoxRecorder(const BoxRecorder &) = delete;
  BoxRecorder &operator=(const BoxRecorder &) = delete;

  std::vector<Box> Boxes() const {
    std::vector<Box> boxes;
    for (int i = 0; i < count_; ++i) boxes.emplace_back(shown_[i].text, shown_[i].caption);
    return boxes;
  }
  void Clear() { count_ = 0; }

 private:
  struct Entry {
    char text[512];
    char caption[64];
  };
  static INT16 OnBox(void *ctx, HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    auto *self = static_cast<BoxRecorder *>(ctx);
    EXPECT_EQ(owner, 0);
    EXPECT_EQ(style, static_cast<UINT>(MB_OK));
    if (self->count_ < kMost) {
      lstrcpyn(self->shown_[self->count_].text, text, sizeof self->shown_[0].text);
      lstrcpyn(self->shown_[self->count_].caption, caption, sizeof self->shown_[0].caption);
      ++self->count_;
    }
    return IDOK;
  }

  static constexpr int kMost = 8;
  Entry shown_[kMost];
  int count_ = 0;
  Win16User previous_;
};

class EnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    formsmith::Reset();
    keyfeed::Forget();
    env_.emplace();
  }
  void TearDown() override {
    env_->UnloadAddIns();
    EXPECT_EQ(Win16TimerCount(), 0u);
    ExpectStartingReferences();
    env_.reset();
    EXPECT_EQ(Ole2TaskBlockCount(), 0u);
    EXPECT_EQ(Ole2StringCount(), 0u);
    formsmith::Reset();
  }

  // Every object the environment made has only its own reference, as each
  // had at its start; the others are named.
  void ExpectStartingReferences() {
    for (const vbide::ObjectState &o : env_->Objects())
      EXPECT_TRUE(o.held && o.refs == 1) << o.name << " (" << vbide::KindName(o.kind) << ") has " << o.refs
                                         << " references" << (o.held ? "" : ", none of them the environment's");
  }

  // The entries the "Add-Ins" menu shows: each sub-menu as "caption flag
  // [entries]", each line as "caption flag", its sinks counted with a "*"
  // each.
  static std::string Shown(const vbide::MenuItems &items) {
    std::string shown;
    for (vbide::Object *e : items.entries()) {
      if (!shown.empty()) shown += ", ";
      if (e->kind() == vbide::Kind::kMenu) {
        auto *menu = static_cast<vbide::Menu *>(e);
        shown += menu->caption() + " " + std::to_string(menu->flag()) + " [" + Shown(menu->items()) + "]";
      } else {
        auto *line = static_cast<vbide::MenuLine *>(e);
        shown += line->caption() + " " + std::to_string(line->flag()) + std::string(line->sinks(), '*');
      }
    }
    return shown;
  }
  std::string AddInsMenu() { return Shown(env_->extension_menu().items()); }

  // The form generator's record, one word per call.
  static std::vector<std::string> GeneratorCalls() {
    std::vector<std::string> calls;
    for (const formsmith::Call &c : formsmith::Calls()) {
      switch (c.entry) {
        case formsmith::Entry::kRegisterClient:
          calls.push_back("register " + std::to_string(c.result));
          break;
        case formsmith::Entry::kUnregisterClient:
          calls.push_back("unregister");
          break;
        case formsmith::Entry::kDoForwardEngineering:
          calls.push_back("forward engineering " + std::to_string(c.client_kind));
          break;
      }
    }
    return calls;
  }

  vbide::Environment &env() { return *env_; }

  BoxRecorder boxes_;
  std::optional<vbide::Environment> env_;
};
