/*
 * Exercises the task allocator, the strings and the VARIANT calls through their public functions.
 * Leaks and wrong frees show in the process-wide counts of live blocks and strings. Several tests
 * expect exact counts, so each has to give back what it takes or a later one in the same process
 * can fail. FailingAllocations stands in for a shortage of memory.
 */
#include <alloc_fault.h>
#include <gtest/gtest.h>
#include <ole2/testing.h>

#include <cstring>

extern "C" int OleHeadersWorkFromC(void);

namespace {

TEST(OleHeaders, WorkFromC) { EXPECT_TRUE(OleHeadersWorkFromC()); }

IMalloc *TaskAllocator() {
  // Checked with EXPECT because ASSERT returns without a value and cannot be used in a function
  // that returns one.
  IMalloc *malloc = nullptr;
  EXPECT_EQ(CoGetMalloc(MEMCTX_TASK, &malloc), S_OK);
  return malloc;
}

TEST(TaskAllocator, TellsItsOwnBlocksAndFreesOnlyThose) {
  IMalloc *m = TaskAllocator();
  DWORD before = Ole2TaskBlockCount();
  void *block = m->lpVtbl->Alloc(m, 100);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(Ole2TaskBlockCount(), before + 1);
  // A stack address stands for a foreign pointer: DidAlloc has to disown it and Free has to leave
  // it alone.
  int local = 0;
  EXPECT_EQ(m->lpVtbl->DidAlloc(m, block), 1);
  EXPECT_EQ(m->lpVtbl->DidAlloc(m, &local), 0);
  EXPECT_EQ(m->lpVtbl->DidAlloc(m, nullptr), -1);
  m->lpVtbl->Free(m, &local);
  m->lpVtbl->Free(m, nullptr);
  EXPECT_EQ(Ole2TaskBlockCount(), before + 1);
  m->lpVtbl->Free(m, block);
  EXPECT_EQ(Ole2TaskBlockCount(), before);
  // References are not counted, so the allocator remains usable after this.
  m->lpVtbl->Release(m);
}

TEST(TaskAllocator, OnlyTheTaskContextAndNullWhenMemoryIsShort) {
  // Starting from a pointer that is not null shows that the refused call itself wrote the null.
  IMalloc sentinel{};
  IMalloc *m = &sentinel;
  EXPECT_EQ(CoGetMalloc(2, &m), E_INVALIDARG);
  EXPECT_EQ(m, nullptr);
  m = TaskAllocator();
  qorva::test::FailingAllocations none(0);
  EXPECT_EQ(m->lpVtbl->Alloc(m, 16), nullptr);
  EXPECT_EQ(Ole2TaskBlockCount(), 0u);
}

TEST(Strings, CopiesWithTheirLength) {
  // The z ends the hexadecimal escape, so this is four characters, one of them outside ASCII.
  BSTR s = SysAllocString("ab\x80z");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SysStringLen(s), 4u);
  EXPECT_STREQ(s, "ab\x80z");
  BSTR empty = SysAllocString("");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SysStringLen(empty), 0u);
  EXPECT_EQ(Ole2StringCount(), 2u);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  char plain[] = "plain";
  SysFreeString(plain);  // not a string of the allocator: left alone
  SysFreeString(s);
  SysFreeString(empty);
  EXPECT_EQ(Ole2StringCount(), 0u);
}

// A dispatch object that only counts its references.
struct Counted {
  // First, because the object is passed off as an IDispatch.
  const IDispatchVtbl *lpVtbl;
  ULONG refs;
  static ULONG STDMETHODCALLTYPE AddRef(void *self) { return ++static_cast<Counted *>(self)->refs; }
  static ULONG STDMETHODCALLTYPE Release(void *self) { return --static_cast<Counted *>(self)->refs; }
};
// Copying and clearing a variant use only AddRef and Release, so the other slots can stay null.
const IDispatchVtbl kCountedTable = {nullptr, Counted::AddRef, Counted::Release, nullptr, nullptr, nullptr, nullptr};

TEST(Variants, CopyOwnsWhatItHoldsAndClearGivesItUp) {
  Counted object{&kCountedTable, 1};
  VARIANT text, dispatch, copy;
  VariantInit(&text);
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString("value");
  VariantInit(&dispatch);
  dispatch.vt = VT_DISPATCH;
  dispatch.pdispVal = reinterpret_cast<IDispatch *>(&object);
  VariantInit(&copy);

  ASSERT_EQ(VariantCopy(&copy, &text), S_OK);
  EXPECT_EQ(copy.vt, VT_BSTR);
  // The text is duplicated, not shared, so each variant can free its own.
  EXPECT_NE(copy.bstrVal, text.bstrVal);
  EXPECT_STREQ(copy.bstrVal, "value");
  EXPECT_EQ(Ole2StringCount(), 2u);
  // Copying over a string frees it.
  ASSERT_EQ(VariantCopy(&copy, &dispatch), S_OK);
  // Of the two strings only the one in text is left.
  EXPECT_EQ(Ole2StringCount(), 1u);
  EXPECT_EQ(object.refs, 2u);
  EXPECT_EQ(VariantClear(&copy), S_OK);
  EXPECT_EQ(copy.vt, VT_EMPTY);
  EXPECT_EQ(object.refs, 1u);

  {
    // The inner scope ends the shortage before the remaining checks.
    qorva::test::FailingAllocations none(0);
    EXPECT_EQ(VariantCopy(&copy, &text), E_OUTOFMEMORY);
  }
  EXPECT_EQ(copy.vt, VT_EMPTY);
  EXPECT_EQ(VariantClear(&text), S_OK);
  EXPECT_EQ(Ole2StringCount(), 0u);
}

TEST(Variants, ATypeOutsideTheSetIsLeftAlone) {
  VARIANT v, copy;
  VariantInit(&v);
  VariantInit(&copy);
  v.vt = 5;  // a double
  EXPECT_EQ(VariantClear(&v), DISP_E_BADVARTYPE);
  // A refusal keeps the type as it was instead of emptying the variant.
  EXPECT_EQ(v.vt, 5);
  EXPECT_EQ(VariantCopy(&copy, &v), DISP_E_BADVARTYPE);
  EXPECT_EQ(copy.vt, VT_EMPTY);
}

}  // namespace
