// TEXTSERV while memory runs out. Each export of a table export's sequence
// is called with allocations failing from the first one on, then from the
// second on, and so on until the export runs to its end: every call gives
// its failure result or, where it managed without the memory, its usual
// one; nothing escapes it; once the host has closed its block nothing is
// left behind; and the files hold what they would hold had the call run
// whole, or had it not run at all.
#include <alloc_fault.h>
#include <out_of_memory.h>

#include <filesystem>

#include "fixture.h"

namespace {

using servertest::OpenDescriptors;
using servertest::QuietUser;
using Step = servertest::Step<HGLOBAL>;

using OutOfMemory = TextServTest;

TEST_F(OutOfMemory, EachExportFailsCleanlyAtEveryAllocation) {
  const TextServ &ts = ts_;
  const std::string first = Path("t.txt"), second = Path("u.txt");
  const HINSTANCE res = ResourceModule();
  static const BYTE kReplacements[] = {'n'};
  const std::vector<Step> steps = {
      {"init", [ts](HGLOBAL &) { return ts.init(0, 0); }, SERVER_SUCCESS, SERVER_FAILURE},
      {"set rc handle", [ts, res](HGLOBAL &) { return LONG{ts.set_rc(res)}; }, res, 0},
      {"version", [ts](HGLOBAL &) { return ts.version(); }, SERVER_LIBRARY_VERSION, SERVER_LIBRARY_VERSION},
      {"open database",
       [ts](HGLOBAL &db) {
         db = ts.open_database(nullptr, nullptr, 0, 0, 0);
         return LONG{db != 0};
       },
       1, 0},
      // The file is there already: the replace question is asked.
      {"create table", [ts, first](HGLOBAL &db) { return ts.create_table(db, first.c_str(), nullptr, 3); },
       SERVER_SUCCESS, SERVER_FAILURE},
      {"script", [ts](HGLOBAL &db) { return ts.append_script(db, 13); }, SERVER_SUCCESS, SERVER_FAILURE},
      {"number", [ts](HGLOBAL &db) { return ts.set_num(db, 7); }, SERVER_SUCCESS, SERVER_FAILURE},
      {"text", [ts](HGLOBAL &db) { return ts.set_str(db, "a,b", 1); }, SERVER_SUCCESS, SERVER_FAILURE},
      {"replace text", [ts](HGLOBAL &db) { return ts.set_replace(db, "x\ny", 1, "\n", kReplacements); }, SERVER_SUCCESS,
       SERVER_FAILURE},
      {"send row", [ts](HGLOBAL &db) { return ts.send_row(db); }, SERVER_SUCCESS, SERVER_FAILURE},
      {"long text", [ts](HGLOBAL &db) { return ts.set_long(db, "z"); }, SERVER_SUCCESS, SERVER_FAILURE},
      {"send a wrong row", [ts](HGLOBAL &db) { return ts.send_row(db); }, SERVER_FAILURE, SERVER_FAILURE},
      {"set counter", [ts](HGLOBAL &db) { return ts.set_counter(db, 0); }, SERVER_SUCCESS, SERVER_FAILURE},
      {"close table", [ts](HGLOBAL &db) { return ts.close_table(db); }, SERVER_SUCCESS, SERVER_FAILURE},
      {"create another", [ts, second](HGLOBAL &db) { return ts.create_table(db, second.c_str(), nullptr, 1); },
       SERVER_SUCCESS, SERVER_FAILURE},
      {"number there", [ts](HGLOBAL &db) { return ts.set_num(db, 1); }, SERVER_SUCCESS, SERVER_FAILURE},
      {"close database",
       [ts](HGLOBAL &db) {
         INT16 rc = ts.close_database(db);
         if (rc == SERVER_SUCCESS) db = 0;
         return rc;
       },
       SERVER_SUCCESS, SERVER_FAILURE},
      {"cleanup", [ts](HGLOBAL &) { return ts.cleanup(); }, SERVER_SUCCESS, SERVER_FAILURE},
  };
  QuietUser user;
  // The first k steps, then (when `step` is set) step k, its allocations
  // failing from the n-th on (none failing for a negative n); the host's
  // block closed after. Returns what the files hold, and the step's result
  // through *rc.
  auto run = [&](size_t k, bool step, long n, LONG *rc, bool *refused) {
    std::filesystem::remove(second);
    Put("t.txt", "old");
    HGLOBAL db = 0;
    for (size_t i = 0; i < k; ++i) EXPECT_EQ(steps[i].call(db), steps[i].result) << steps[i].name;
    if (step) {
      if (n >= 0) qorva::test::FailAllocationsAfter(n);
      *rc = steps[k].call(db);
      *refused = n >= 0 && qorva::test::AllocationFailed();
      qorva::test::StopFailingAllocations();
    }
    if (db != 0) {
      ts.close_table(db);
      ts.close_database(db);
    }
    return Contents("t.txt") + "|" + Contents("u.txt");
  };
  for (size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE(steps[k].name);
    LONG rc = 0;
    bool refused = false;
    const std::string without = run(k, false, 0, &rc, &refused), with = run(k, true, -1, &rc, &refused);
    for (long n = 0;; ++n) {
      const DWORD globals = Win16GlobalCount(), files = Win16OpenFileCount();
      const size_t descriptors = OpenDescriptors();
      const std::string contents = run(k, true, n, &rc, &refused);
      SCOPED_TRACE(n);
      if (refused) {
        EXPECT_TRUE(rc == steps[k].failure || rc == steps[k].result) << rc;
        EXPECT_TRUE(contents == with || contents == without) << contents;
      } else {
        EXPECT_EQ(rc, steps[k].result);
        EXPECT_EQ(contents, with);
      }
      EXPECT_EQ(Win16GlobalCount(), globals);
      EXPECT_EQ(Win16OpenFileCount(), files);
      EXPECT_EQ(OpenDescriptors(), descriptors);
      if (::testing::Test::HasFailure() || !refused) break;
    }
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
