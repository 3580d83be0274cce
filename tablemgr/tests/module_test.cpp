// ROWSET16 loaded by name through the Windows layer, as the host loads it,
// with its exports bound by name. This program holds one test, so the module
// starts from its first load: handle numbers are absolute here.
#include <gtest/gtest.h>
#include <qorva/rowset16.h>
#include <win16.h>
#include <win16/bind.h>

#include <cstring>

namespace {

TEST(Rowset16Module, HandlesTableListAndUnload) {
  HINSTANCE module = LoadLibrary("ROWSET16");
  ASSERT_GE(module, 32);
  auto create = win16::Export<decltype(&rtm_create)>(module, "_RTM_CREATE");
  auto del = win16::Export<decltype(&rtm_delete)>(module, "_RTM_DELETE");
  auto name = win16::Export<decltype(&rtm_name)>(module, "_RTM_NAME");
  auto memory = win16::Export<decltype(&rtm_memory_used)>(module, "_RTM_MEMORY_USED");
  auto row_add = win16::Export<decltype(&rtm_row_add)>(module, "_RTM_ROW_ADD");
  auto list = win16::Export<decltype(&rtm_rtm_list)>(module, "_RTM_RTM_LIST");
  auto row_val = win16::Export<decltype(&rtm_row_val)>(module, "_RTM_ROW_VAL");
  auto nrows = win16::Export<decltype(&rtm_get_nrows)>(module, "_RTM_GET_NROWS");
  auto col_add = win16::Export<decltype(&rtm_col_add_ex)>(module, "__RTM_COL_ADD");
  auto block_alloc = win16::Export<decltype(&rtm_block_alloc)>(module, "_RTM_BLOCK_ALLOC");
  auto row_set = win16::Export<decltype(&rtm_row_set)>(module, "_RTM_ROW_SET");
  ASSERT_TRUE(create && del && name && memory && row_add && list && row_val && nrows && col_add && block_alloc &&
              row_set);

  EXPECT_EQ(memory(), 0u);
  ASSERT_EQ(create("named"), 1);
  for (int i = 0; i < 5; ++i) row_add(1);
  ASSERT_EQ(create("two"), 2);
  ASSERT_EQ(create(""), 3);
  del(2);
  HRTM l = list();
  ASSERT_EQ(l, 4);
  ASSERT_EQ(nrows(l), 3);
  const struct {
    LONG handle;
    const char *name;
    LONG rows;
  } expected[] = {{1, "named", 5}, {3, "[unnamed]", 0}, {4, "RTM List", 3}};
  for (WORD r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    HRTMROW row = RTM_MAKE_ROW(l, r);
    EXPECT_EQ(row_val(0, row), expected[r].handle);
    EXPECT_STREQ(reinterpret_cast<const char *>(row_val(1, row)), expected[r].name);
    EXPECT_EQ(row_val(2, row), expected[r].rows);
  }
  del(l);
  del(1);
  EXPECT_EQ(name(1), nullptr);
  EXPECT_EQ(create("next"), 5);  // handles are never given out twice

  // Every handle up to 65,535 is given out once; then creation is refused.
  for (DWORD h = 6; h <= 0xFFFF; ++h) ASSERT_EQ(create("many"), h);
  EXPECT_EQ(create("one too many"), 0);
  for (DWORD h = 1; h <= 0xFFFF; ++h) del(static_cast<HRTM>(h));
  EXPECT_EQ(create("still refused"), 0);
  EXPECT_EQ(memory(), 0u);

  // Tables and blocks still held at unload go with the module (the leak
  // checker of the sanitizer build watches this).
  ASSERT_EQ(create("kept"), 0);
  FreeLibrary(module);
  module = LoadLibrary("ROWSET16");
  ASSERT_GE(module, 32);
  create = win16::Export<decltype(&rtm_create)>(module, "_RTM_CREATE");
  col_add = win16::Export<decltype(&rtm_col_add_ex)>(module, "__RTM_COL_ADD");
  row_add = win16::Export<decltype(&rtm_row_add)>(module, "_RTM_ROW_ADD");
  row_set = win16::Export<decltype(&rtm_row_set)>(module, "_RTM_ROW_SET");
  block_alloc = win16::Export<decltype(&rtm_block_alloc)>(module, "_RTM_BLOCK_ALLOC");
  HRTM h = create("kept");
  EXPECT_EQ(h, 1);  // a fresh table list
  EXPECT_EQ(col_add(h, RTM_TYPE_BLOCK, "b", 0, 0), 0);
  row_set(h, row_add(h), 0, reinterpret_cast<RtmValue>(block_alloc(100)));
  block_alloc(10);  // held by no table
  FreeLibrary(module);
  EXPECT_EQ(GetModuleHandle("ROWSET16"), 0);
}

}  // namespace
