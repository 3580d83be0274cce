// Every export while memory runs out: each allocation a call makes fails in
// turn, and the call gives its export's failure result, lets no exception
// out, leaves no file open and no document half made; the sanitizer build
// sees anything leaked.
#include <alloc_fault.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>

#include "ptx_model.h"

namespace {

using namespace ptxtest;

// The process's open file descriptors.
size_t Descriptors() {
  std::filesystem::directory_iterator fds("/proc/self/fd");
  return static_cast<size_t>(std::distance(begin(fds), end(fds)));
}

// qorva::test::UntilWhole, with every file a failed call opened closed
// again.
template <class Call, class Failed>
auto UntilWhole(Call call, Failed failed, int line = __builtin_LINE()) {
  SCOPED_TRACE(testing::Message() << "called at line " << line);
  const size_t descriptors = Descriptors();
  return qorva::test::UntilWhole(call, [&](auto result) {
    EXPECT_EQ(Win16OpenFileCount(), 0u);
    EXPECT_EQ(Descriptors(), descriptors);
    failed(result);
  });
}

// For exports that need no memory.
template <class Call>
auto Whole(Call call, int line = __builtin_LINE()) {
  return UntilWhole(
      call, [](auto) { ADD_FAILURE() << "allocated"; }, line);
}

// The association index in its current order.
std::vector<std::pair<INT16, WORD>> Index(const EXCHANGE_DOC *doc) {
  std::vector<std::pair<INT16, WORD>> entries;
  for (LONG p = 0; p < doc->cursors->entry_count; ++p) entries.emplace_back(doc->ist[p].index, doc->ist[p].kind);
  return entries;
}

TEST(PtxOutOfMemory, EveryExportFailsWholeOrNotAtAll) {
  // The box is counted, not recorded: recording allocates.
  int boxes = 0;
  Win16User counting{[](void *ctx, HWND, LPCSTR, LPCSTR, UINT) -> INT16 {
                       ++*static_cast<int *>(ctx);
                       return IDOK;
                     },
                     nullptr, nullptr, &boxes};
  Win16User previous = Win16SetUser(&counting);
  // Every text a call takes is made before the call: the test's own
  // allocations must not be the ones that fail.
  const std::string dir = MakeScratchDir(), path = dir + "/m.ptx", not_ptx = dir + "/m.txt", target = dir + "/out.ptx";
  const Model model = RandomModel(7, 0.02);
  WriteFile(path, model.Serialize());

  Doc doc = Hold(
      UntilWhole([&] { return READ_PTX(7, path.c_str()); }, [](EXCHANGE_DOC *failed) { EXPECT_EQ(failed, nullptr); }));
  ASSERT_TRUE(doc);
  // Not a document's path: the box needs memory too.
  UntilWhole([&] { return READ_PTX(7, not_ptx.c_str()); }, [](EXCHANGE_DOC *failed) { EXPECT_EQ(failed, nullptr); });

  // A write that fails leaves the target as it was or writes it whole.
  WRITE_PTX(7, doc.get(), (dir + "/expected.ptx").c_str());
  const Bytes expected = ReadFile(dir + "/expected.ptx");
  WriteFile(target, {'O', 'L', 'D'});
  UntilWhole([&] { return WRITE_PTX(7, doc.get(), target.c_str()); },
             [&](INT16) {
               Bytes now = ReadFile(target);
               EXPECT_TRUE(now == Bytes({'O', 'L', 'D'}) || now == expected);
             });
  EXPECT_EQ(ReadFile(target), expected);

  // A sort that fails leaves the order and its keys as they were.
  for (INT16 order : {PTX_ORDER_BY_ARROW, PTX_ORDER_BY_ARROW_ROLE, PTX_ORDER_BY_ACTIVITY}) {
    const auto before = Index(doc.get());
    const LONG key = doc->cursors->keys[0];
    UntilWhole([&] { return SORT_IST(order); },
               [&](INT16) {
                 EXPECT_EQ(Index(doc.get()), before);
                 EXPECT_EQ(doc->cursors->keys[0], key);
               });
  }

  // The walk by arrow builds its lookup on first use.
  LONG entity = 0, attribute = 0, position = 0;
  UntilWhole([&] { return NEXT_ARR_ASSOC(doc.get(), 0, &entity, &attribute, &position); },
             [&](LONG found) {
               EXPECT_EQ(found, 0);
               EXPECT_EQ(doc->cursors->index_cursor, -1);
             });

  // Marking a subtree lists the children first; without memory only the
  // activity itself is marked.
  UntilWhole([&] { return MARK_SUBTREE(doc.get(), 0, 1), 0; },
             [&](int) {
               EXPECT_NE(doc->activities[0].flags & PTX_MARK, 0);
               CLEAR_ACTS(doc.get());
             });

  HWND dialog = CreateWindow("#32770", "", WS_POPUP, 0, 0, 200, 200, 0, 0, 0, nullptr);
  CreateWindow("ListBox", "", WS_CHILD | LBS_SORT | LBS_HASSTRINGS, 0, 0, 100, 100, dialog, 10, 0, nullptr);
  INT16 filled = UntilWhole([&] { return FILL_ACTS_LB(doc.get(), dialog, 10, 0); },
                            [&](INT16 added) { EXPECT_LE(added, doc->activity_count); });
  EXPECT_GT(filled, 0);
  DestroyWindow(dialog);

  // The cursors and lookups need no memory.
  LONG index = 0;
  EXPECT_EQ(Whole([&] { return NEXT_ACTID(doc.get(), &index); }), 1);
  EXPECT_NE(Whole([&] { return GET_ACTNAME(doc.get(), index); }), nullptr);
  EXPECT_EQ(Whole([&] { return GET_ACTID(doc.get(), "no such activity"); }), -1);
  Whole([&] { return FLUSH_PTX(doc.release()), 0; });

  Win16SetUser(&previous);
  RemoveTree(dir);
  EXPECT_GT(boxes, 0);
}

}  // namespace
