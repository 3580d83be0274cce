// Every export while memory runs out: each allocation a call makes fails in
// turn, and the call gives its export's failure result, lets no exception
// out and leaves nothing half made (the memory estimate, which counts every
// table, column, cell and block, stays where it was); the sanitizer build
// sees anything leaked.
#include <alloc_fault.h>
#include <gtest/gtest.h>
#include <qorva/rowset16.h>
#include <win16.h>
#include <win16/testing.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using qorva::test::FailAllocationsAfter;
using qorva::test::StopFailingAllocations;
using qorva::test::UntilWhole;

// For exports that need no memory.
template <class Call>
auto Whole(Call call, int line = __builtin_LINE()) {
  return UntilWhole(call, [&](auto) { ADD_FAILURE() << "the call at line " << line << " allocated"; });
}

const char *Text(INT16 col, HRTMROW row) { return reinterpret_cast<const char *>(rtm_row_val(col, row)); }

class RtmOutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    // The box is counted, not recorded: recording allocates.
    Win16User user{[](void *ctx, HWND, LPCSTR, LPCSTR, UINT) -> INT16 {
                     ++*static_cast<int *>(ctx);
                     return IDOK;
                   },
                   nullptr, nullptr, &boxes};
    previous = Win16SetUser(&user);
  }
  void TearDown() override { Win16SetUser(&previous); }

  // A state-changing call: the memory estimate stays put while it fails.
  template <class Call, class Failed>
  auto Unchanged(Call call, Failed failed, int line = __builtin_LINE()) {
    SCOPED_TRACE(testing::Message() << "called at line " << line);
    const DWORD before = rtm_memory_used();
    return UntilWhole(call, [&](auto result) {
      EXPECT_EQ(rtm_memory_used(), before);
      failed(result);
    });
  }

  int boxes = 0;
  Win16User previous{};
};

TEST_F(RtmOutOfMemory, EveryExportFailsWholeOrNotAtAll) {
  HRTM nested = Unchanged([] { return rtm_create("inner"); },
                          [](HRTM h) { EXPECT_EQ(rtm_name(h), nullptr); });  // 0, or a handle naming no table
  ASSERT_NE(nested, 0);
  rtm_col_add(nested, RTM_TYPE_LONG, "v");
  rtm_row_set(nested, rtm_row_add(nested), 0, 4242);

  // A column that cannot be allocated: refused, or its index taken with no
  // column there.
  HRTM scratch = rtm_create("scratch");
  for (INT16 type = RTM_TYPE_SHORT; type <= RTM_TYPE_TABLE; ++type) {
    INT16 col = UntilWhole([&] { return rtm_col_add(scratch, type, "column with a long name past any buffer"); },
                           [&](INT16 c) {
                             if (c != -1) {
                               EXPECT_EQ(rtm_col_type(scratch, c), -1);
                             }
                           });
    EXPECT_EQ(rtm_col_type(scratch, col), type);
  }
  rtm_delete(scratch);

  HRTM h = rtm_create("sample");
  const INT16 types[] = {RTM_TYPE_SHORT,    RTM_TYPE_LONG,  RTM_TYPE_STRING,
                         RTM_TYPE_DATETIME, RTM_TYPE_BLOCK, RTM_TYPE_TABLE};
  for (INT16 type : types) rtm_col_add(h, type, "c");
  rtm_col_init_null(h, 2);
  rtm_col_init_null(h, 4);
  for (int r = 0; r < 40; ++r) {
    HRTMROW row = Unchanged([&] { return rtm_row_add(h); }, [](HRTMROW failed) { EXPECT_EQ(failed, 0u); });
    ASSERT_EQ(rtm_get_nrow(row), r);
  }

  // Cell stores: a failed one stores nothing and takes nothing over.
  RtmDateTime date{};
  date.year = 95;
  const std::string text(200, 's');
  const HRTMROW row0 = h, row33 = RTM_MAKE_ROW(h, 33);
  auto set = [&](HRTMROW row, INT16 col, RtmValue value) {
    return Unchanged([&] { return rtm_row_set(h, row, col, value), 0; }, [](int) {});
  };
  set(row33, 0, -7);
  set(row33, 1, 123456);
  set(row0, 2, reinterpret_cast<RtmValue>(text.c_str()));
  set(row33, 2, reinterpret_cast<RtmValue>("short"));
  set(row33, 3, reinterpret_cast<RtmValue>(&date));
  set(RTM_MAKE_ROW(h, 300), 1, 9);  // ahead of the rows
  Unchanged([&] { return rtm_set_null(h, RTM_MAKE_ROW(h, 500), 0), 0; }, [](int) {});
  void *block = rtm_block_alloc(16);
  ASSERT_NE(block, nullptr);
  std::memset(block, 0xAB, 16);
  set(row33, 4, reinterpret_cast<RtmValue>(block));
  set(row33, 5, nested);
  EXPECT_EQ(rtm_row_val(1, row33), 123456);
  EXPECT_STREQ(Text(2, row0), text.c_str());
  EXPECT_EQ(rtm_row_val(4, row33), reinterpret_cast<RtmValue>(block));
  EXPECT_EQ(rtm_row_val(5, row33), nested);
  EXPECT_EQ(rtm_is_null(0, RTM_MAKE_ROW(h, 500)), 1);

  // Copies: into a new table, onto another and onto itself. A failed one
  // makes no table and adds no row.
  HRTM dest = rtm_create("dest");
  for (INT16 type : types) rtm_col_add(dest, type, "d");
  rtm_row_add(dest);
  HRTM copy = Unchanged([&] { return rtm_append(0, h); }, [](HRTM failed) { EXPECT_EQ(failed, 0); });
  ASSERT_NE(copy, 0);
  EXPECT_EQ(rtm_get_nrows(copy), 40);
  HRTM nested_copy = static_cast<HRTM>(rtm_row_val(5, RTM_MAKE_ROW(copy, 33)));
  EXPECT_NE(nested_copy, nested);
  EXPECT_EQ(rtm_row_val(0, nested_copy), 4242);
  EXPECT_EQ(Unchanged([&] { return rtm_append(dest, h); },
                      [&](HRTM failed) {
                        EXPECT_EQ(failed, 0);
                        EXPECT_EQ(rtm_get_nrows(dest), 1);
                      }),
            dest);
  EXPECT_EQ(rtm_get_nrows(dest), 41);
  EXPECT_STREQ(Text(2, RTM_MAKE_ROW(dest, 1)), text.c_str());
  EXPECT_EQ(Unchanged([&] { return rtm_append(h, h); }, [](HRTM failed) { EXPECT_EQ(failed, 0); }), h);
  EXPECT_EQ(rtm_get_nrows(h), 80);
  EXPECT_EQ(rtm_row_val(1, RTM_MAKE_ROW(h, 73)), 123456);

  HRTM list = Unchanged([] { return rtm_rtm_list(); }, [](HRTM failed) { EXPECT_EQ(failed, 0); });
  EXPECT_STREQ(rtm_name(list), "RTM List");
  rtm_delete(list);

  // Iterators and their sort: a sort that fails tells the user once and
  // leaves the natural order.
  RtmIterator *it =
      UntilWhole([&] { return rtm_iter_create(h); }, [](RtmIterator *failed) { EXPECT_EQ(failed, nullptr); });
  ASSERT_NE(it, nullptr);
  for (INT16 col : {INT16{2}, INT16{5}}) {
    UntilWhole([&] { return rtm_iter_sort(it, col); },
               [&](BOOL sorted) {
                 if (sorted) return;   // only the sort's spare buffer was refused
                 EXPECT_LE(boxes, 1);  // none when the box itself found no memory
                 boxes = 0;
                 for (WORD r = 0; r < 80; ++r) ASSERT_EQ(rtm_get_nrow(rtm_iter_get(it)), r);
               });
  }
  EXPECT_EQ(Whole([&] { return rtm_iter_add_int_filter(it, 1, 123456); }), 1);
  rtm_iter_reset(it);
  EXPECT_EQ(rtm_get_nrow(Whole([&] { return rtm_iter_get(it); })) % 40, 33);
  Whole([&] { return rtm_iter_destroy(it), 0; });

  // Boxes whose text is built: the failure result whether or not it shows.
  EXPECT_EQ(UntilWhole([&] { return rtm_col_index(h, "missing"); }, [](INT16 c) { EXPECT_EQ(c, -1); }), -1);
  EXPECT_EQ(UntilWhole([&] { return rtm_row_val(0, RTM_MAKE_ROW(h, 80)); }, [](RtmValue v) { EXPECT_EQ(v, -1); }), -1);
  EXPECT_EQ(UntilWhole([&] { return rtm_nth_row(h, 80); }, [](HRTMROW r) { EXPECT_EQ(r, 0u); }), 0u);

  // Lookups and reads need no memory.
  EXPECT_EQ(Whole([] { return rtm_find("sample"); }), h);
  EXPECT_EQ(Whole([&] { return rtm_col_index(h, "c"); }), 0);
  EXPECT_EQ(Whole([&] { return rtm_find_row(h, 1, 123456); }), row33);
  EXPECT_EQ(Whole([&] { return rtm_find_row_no_case(h, 2, reinterpret_cast<RtmValue>("SHORT")); }), row33);
  const RtmCriterion criteria[] = {{0, -7}, {RTM_CRITERIA_END, 0}};
  EXPECT_EQ(Whole([&] { return rtm_find_row_multi(h, criteria); }), row33);
  EXPECT_EQ(Whole([&] { return rtm_row_val_size(2, row0); }), 200);
  EXPECT_NE(Whole([] { return rtm_memory_used(); }), 0u);

  // Deleting takes place even with no memory at all, nested tables too.
  HRTM top = rtm_create("top");
  std::vector<HRTM> chain = {top};
  for (int depth = 0; depth < 3; ++depth) {
    HRTM next = rtm_create("level");
    rtm_col_add(chain.back(), RTM_TYPE_TABLE, "down");
    rtm_row_set(chain.back(), rtm_row_add(chain.back()), 0, next);
    chain.push_back(next);
  }
  FailAllocationsAfter(0);
  rtm_delete(top);
  StopFailingAllocations();
  for (HRTM gone : chain) EXPECT_EQ(rtm_name(gone), nullptr);
  for (HRTM gone : {h, dest, copy, nested}) rtm_delete(gone);
  EXPECT_EQ(rtm_memory_used(), 0u);
}

}  // namespace
