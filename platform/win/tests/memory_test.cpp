#include <gtest/gtest.h>
#include <win16.h>
#include <win16/handles.h>

#include <cstring>

namespace {

TEST(GlobalMemory, MoveableBlocksCountLocks) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, 100);
  ASSERT_NE(h, 0);
  EXPECT_EQ(GlobalSize(h), 100u);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
  EXPECT_TRUE(GlobalFlags(h) & GMEM_SHARE);
  auto *p = static_cast<char *>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(p[i], 0);
  EXPECT_EQ(GlobalLock(h), p);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
  EXPECT_EQ(GlobalHandle(p + 50), h);
  EXPECT_EQ(GlobalHandle(p + 100), 0u);
  EXPECT_EQ(GlobalFree(h), h);  // locked: not freed
  EXPECT_TRUE(GlobalUnlock(h));
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_FALSE(GlobalUnlock(h));  // never below zero
  EXPECT_EQ(GlobalFree(h), 0);
  EXPECT_EQ(GlobalLock(h), nullptr);  // stale
  EXPECT_EQ(GlobalSize(h), 0u);
  EXPECT_EQ(GlobalFree(h), h);
}

TEST(GlobalMemory, FixedBlocksHaveNoLockCount) {
  HGLOBAL h = GlobalAlloc(GPTR, 8);
  ASSERT_NE(h, 0);
  void *p = GlobalLock(h);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GlobalHandle(p), h);
  EXPECT_EQ(GlobalFree(h), 0);
}

TEST(GlobalMemory, ReAllocKeepsContentsAndZeroFillsGrowth) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memcpy(GlobalLock(h), "abcd", 4);
  GlobalUnlock(h);
  ASSERT_EQ(GlobalReAlloc(h, 4096, GMEM_ZEROINIT), h);
  auto *p = static_cast<char *>(GlobalLock(h));
  EXPECT_EQ(std::memcmp(p, "abcd", 4), 0);
  EXPECT_EQ(p[4095], 0);
  EXPECT_EQ(GlobalSize(h), 4096u);
  // Locked and not allowed to move: growth fails, the block is intact.
  EXPECT_EQ(GlobalReAlloc(h, 1 << 20, 0), 0);
  EXPECT_EQ(GlobalSize(h), 4096u);
  EXPECT_EQ(GlobalReAlloc(h, 2, 0), h);  // shrinking in place works
  EXPECT_EQ(GlobalSize(h), 2u);
  GlobalUnlock(h);
  EXPECT_EQ(GlobalReAlloc(h, 0, GMEM_MODIFY | GMEM_DISCARDABLE), h);
  EXPECT_TRUE(GlobalFlags(h) & GMEM_DISCARDABLE);
  GlobalFree(h);
}

TEST(Handles, ForeignAndMadeUpHandlesAreRefused) {
  HGLOBAL h = GlobalAlloc(GHND, 1);
  EXPECT_EQ(GlobalLock(0), nullptr);
  EXPECT_EQ(GlobalLock(0xFFFF), nullptr);
  EXPECT_EQ(GlobalLock(GetCurrentTask()), nullptr);  // a task is not memory
  EXPECT_EQ(GlobalAlloc(GHND, 0x7FFFFFFF), 0);       // beyond the heap
  GlobalFree(h);
  // A freed handle is not handed out again soon, so it stays refused.
  HGLOBAL next = GlobalAlloc(GHND, 1);
  EXPECT_NE(next, h);
  EXPECT_EQ(GlobalLock(h), nullptr);
  GlobalFree(next);
}

TEST(Handles, OtherLibrariesGetHandlesOfKindsOfTheirOwn) {
  WORD kind = Win16RegisterHandleKind("Test.Object");
  ASSERT_NE(kind, 0);
  EXPECT_EQ(Win16RegisterHandleKind("Test.Object"), kind);
  WORD other = Win16RegisterHandleKind("Test.Other");
  EXPECT_NE(other, kind);
  EXPECT_EQ(Win16RegisterHandleKind(""), 0);
  EXPECT_EQ(Win16RegisterHandleKind(nullptr), 0);

  int object = 1;
  HANDLE h = Win16AddHandle(kind, &object);
  ASSERT_NE(h, 0);
  EXPECT_EQ(Win16HandleObject(h, kind), &object);
  EXPECT_EQ(Win16HandleObject(h, other), nullptr);  // another kind
  EXPECT_EQ(GlobalLock(h), nullptr);                // nor is it memory
  HGLOBAL mem = GlobalAlloc(GHND, 1);
  EXPECT_EQ(Win16HandleObject(mem, kind), nullptr);  // the layer's own are not theirs
  EXPECT_FALSE(Win16RemoveHandle(mem, kind));
  EXPECT_NE(GlobalLock(mem), nullptr);
  GlobalUnlock(mem);
  GlobalFree(mem);
  // Only registered kinds, and never the layer's own.
  for (WORD k : {WORD{0}, WORD{1}, WORD{4}, WORD{0xFFFF}}) EXPECT_EQ(Win16AddHandle(k, &object), 0) << k;
  EXPECT_EQ(Win16AddHandle(kind, nullptr), 0);

  EXPECT_TRUE(Win16RemoveHandle(h, kind));
  EXPECT_EQ(Win16HandleObject(h, kind), nullptr);  // stale
  EXPECT_FALSE(Win16RemoveHandle(h, kind));
  HANDLE next = Win16AddHandle(kind, &object);
  EXPECT_NE(next, h);  // not handed out again soon
  EXPECT_TRUE(Win16RemoveHandle(next, kind));
}

}  // namespace
