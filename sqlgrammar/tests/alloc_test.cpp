// Every export of the grammar loader with allocations failing at each point
// in turn: no exception leaves an export, and each answers with its failure
// result (a load leaves its list cleared and no block behind).
#include <alloc_fault.h>
#include <gtest/gtest.h>
#include <win16/testing.h>

#include "fixture/fixture.h"
#include "sqlgram_test.h"

namespace {

using qorva::test::AllocationFailed;
using qorva::test::FailAllocationsAfter;
using qorva::test::StopFailingAllocations;
using sqlgram_test::TableList;

// These ids go into the host's list as index resources, so one load makes sixteen AppendTable
// calls and grows the block many times, giving many places to fail.
const std::vector<DWORD> kBoth = {12015, 12016, 12017, 12018, 12019, 12020, 12021, 12022,
                                  12023, 12024, 12025, 12026, 12027, 12028, 12029, 12030};

// The slot loop runs one step further than the variable loop because the terminating entry has a
// block_handle too, and ClearList zeroes it.
bool Cleared(const TableList &list) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list.variable(i) != nullptr) return false;
  for (size_t i = 0; i <= list.size(); ++i)
    if (list.slot(i) != 0) return false;
  return true;
}

// GlobalHandle gives the handle in its low word, so this proves that each table pointer lies in
// the one block the list owns.
bool Loaded(const TableList &list) {
  if (!list.block() || GlobalSize(list.block()) == 0) return false;
  for (size_t i = 0; i < list.size(); ++i)
    if (LOWORD(GlobalHandle(list.table(i))) != list.block()) return false;
  return true;
}

// Answers the oversized-list message box at once, so the test never waits for a user.
INT16 Ok(void *, HWND, LPCSTR, LPCSTR, UINT) { return IDOK; }

class AllocationFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fix_.lib);
    ASSERT_TRUE(fix_.Bind());
    Win16User quiet{Ok, nullptr, nullptr, nullptr};
    previous_user_ = Win16SetUser(&quiet);
  }
  void TearDown() override {
    // Comes first because a failed ASSERT can leave a test while allocations are still set to
    // fail.
    StopFailingAllocations();
    Win16SetUser(&previous_user_);
  }

  sqlgram_test::Exports fix_{"SQLGFIX"};
  Win16User previous_user_{};
};

TEST_F(AllocationFailure, ALoadThatRunsOutOfMemoryIsClearedOrWhole) {
  // The second list is past the size limit: a failure while its box is up
  // leaves the load standing, one before leaves nothing.
  for (bool oversized : {false, true}) {
    std::vector<DWORD> ids = kBoth;
    if (oversized) ids.push_back(sqlgfix::kFill65535);
    long failures = 0;
    // Each round lets one more allocation succeed before the failure; the first round that meets
    // no failure has passed every point and ends the loop.
    for (long n = 0;; ++n) {
      TableList list(ids);
      // Counted after the list is built, so a difference can only come from the load.
      DWORD globals = Win16GlobalCount();
      FailAllocationsAfter(n);
      fix_.load(list.entries());
      bool hit = AllocationFailed();
      StopFailingAllocations();
      if (!hit) {
        EXPECT_TRUE(Loaded(list));
        EXPECT_EQ(fix_.discard(list.entries()), 0);
        break;
      }
      ++failures;
      if (Cleared(list)) {
        EXPECT_EQ(Win16GlobalCount(), globals) << "after allocation " << n;
      } else {
        // Only the oversized list may survive a failure: its box is shown after LoadList has
        // succeeded, and the guard around Load swallows what the box throws.
        EXPECT_TRUE(oversized) << "after allocation " << n;
        EXPECT_TRUE(Loaded(list)) << "after allocation " << n;
        EXPECT_EQ(fix_.discard(list.entries()), 0);
      }
    }
    // Without this, a load whose allocations were never intercepted would pass in round 0.
    EXPECT_GT(failures, 0);
  }
}

TEST_F(AllocationFailure, TheOtherExportsAnswerWithTheirFailureResults) {
  for (long n = 0;; ++n) {
    FailAllocationsAfter(n);
    HRSRC found = fix_.find_resource(0, MAKEINTRESOURCE(12016), RT_RCDATA);
    bool hit = AllocationFailed();
    StopFailingAllocations();
    EXPECT_EQ(found == 0, hit);
    if (!hit) break;
  }
  HRSRC found = fix_.find_resource(0, MAKEINTRESOURCE(12016), RT_RCDATA);
  ASSERT_NE(found, 0);
  long failures = 0;
  for (long n = 0;; ++n) {
    FailAllocationsAfter(n);
    HGLOBAL loaded = fix_.load_resource(0, found);
    bool hit = AllocationFailed();
    StopFailingAllocations();
    if (!hit) {
      EXPECT_NE(loaded, 0);
      FreeResource(loaded);
      break;
    }
    ++failures;
    EXPECT_EQ(loaded, 0) << "after allocation " << n;
  }
  EXPECT_GT(failures, 0);

  // The discard: freed, or refused with the block's handle and the block kept.
  for (long n = 0;; ++n) {
    // A fresh list each round, since a successful discard frees the block.
    TableList list({12015});
    fix_.load(list.entries());
    HGLOBAL block = list.block();
    ASSERT_NE(block, 0);
    FailAllocationsAfter(n);
    HGLOBAL result = fix_.discard(list.entries());
    bool hit = AllocationFailed();
    StopFailingAllocations();
    EXPECT_TRUE(result == 0 || result == block);
    // The guard falls back to the block's handle, and the list's slot still holds it, so a second
    // discard with allocations working must free it.
    if (result == block) {
      EXPECT_EQ(fix_.discard(list.entries()), 0);
    }
    if (!hit) break;
  }

  // Both exports fall back to the same value they normally return, so the expected results hold
  // whether or not an allocation is attempted.
  FailAllocationsAfter(0);
  DWORD version = fix_.version();
  HINSTANCE given = fix_.set_rc(fix_.lib.handle());
  StopFailingAllocations();
  EXPECT_EQ(version, 224u);
  EXPECT_EQ(given, fix_.lib.handle());
}

}  // namespace
