// The four servers while memory runs out. Each export of a table's writing
// and reading sequence is called with allocations failing from the first
// one on, then from the second on, and so on until the export runs to its
// end: every call gives its failure result or, where it managed without the
// memory, its usual one; nothing escapes it, nothing is left behind once the
// host has closed what it holds, and the table written reads back with its
// row whole or without it.
#include <alloc_fault.h>
#include <out_of_memory.h>

#include "index_fixtures.h"
#include "server_fixture.h"

using namespace servertest;

namespace {

const std::string kMemoText = [] {
  std::string s;
  for (int i = 0; i < 3000; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}();

// The failure result of the number and size reads.
constexpr LONG kNoValue = -1;

// What the host holds across the calls of one sequence.
struct Held {
  HGLOBAL db = 0;
  HGLOBAL columns = 0;
  LONG column_count = 0;
  HGLOBAL tags = 0;
  LONG tag_count = 0;
  char text[4096] = "";
};

using Step = servertest::Step<Held>;

// A text read's result, kWrongText when the text is not the one expected.
constexpr LONG kWrongText = -99;
LONG TextRead(INT16 rc, const char *text, const std::string &expected) {
  return rc == SERVER_SUCCESS && text != expected ? kWrongText : rc;
}

class OutOfMemory : public ::testing::TestWithParam<ServerCase> {
 protected:
  void SetUp() override {
    module_ = LoadLibrary(GetParam().module);
    ASSERT_GE(module_, 32);
    ASSERT_TRUE(XbaseServBind(module_, GetParam().prefix, &p_));
    appres_ = LoadLibrary("APPRES");
    ASSERT_GE(appres_, 32);
    const std::string ext = GetParam().index_ext;
    const fixture::Tag tag{"NAME", "UPPER(NAME)", "NAME<>' '", false, false, 10, {{"ADAMS", 1}}};
    std::vector<uint8_t> index = ext == ".CDX"   ? fixture::Cdx({tag})
                                 : ext == ".MDX" ? fixture::Mdx({tag})
                                 : ext == ".NTX" ? fixture::Ntx(tag)
                                                 : fixture::Ndx(tag);
    ASSERT_TRUE(fixture::WriteFile(dir_.File("I" + ext), index));
  }
  void TearDown() override {
    if (appres_ >= 32) FreeLibrary(appres_);
    if (module_ >= 32) FreeLibrary(module_);
  }

  std::vector<Step> Steps() {
    const XBASESERV_PROCS &p = p_;
    const std::string prefix = dir_.Prefix(), index = dir_.File(std::string("I") + GetParam().index_ext);
    static const std::vector<SERVER_COLUMN_DESC> columns = {
        Column(SERVER_KIND_NUMERIC, 8, 0, "num"), Column(SERVER_KIND_CHARACTER, 10, 0, "name"),
        Column(SERVER_KIND_MEMO, 10, 0, "note"), Column(SERVER_KIND_LOGICAL, 1, 0, "ok"),
        Column(SERVER_KIND_DATE, 8, 0, "born")};
    HINSTANCE appres = appres_;
    return {
        {"init", [p](Held &) { return p.init(0, 0); }, SERVER_SUCCESS, SERVER_FAILURE},
        {"set rc handle", [p, appres](Held &) { return LONG{p.setRcHandle(appres)}; }, appres, 0},
        {"set overwrite", [p](Held &) { return p.setOverwrite(0, 0); }, 0, 0},
        {"open database",
         [p, prefix](Held &h) { return p.openDatabase(&h.db, prefix.c_str(), nullptr, nullptr, nullptr); },
         SERVER_SUCCESS, SERVER_FAILURE},
        {"create table", [p](Held &h) { return p.createTable(h.db, "T", columns.data(), 5); }, SERVER_SUCCESS,
         SERVER_FAILURE},
        {"set number", [p](Held &h) { return p.setNumColumn(h.db, 42); }, SERVER_SUCCESS, SERVER_FAILURE},
        {"set text", [p](Held &h) { return p.setStrColumn(h.db, "name"); }, SERVER_SUCCESS, SERVER_FAILURE},
        {"set memo", [p](Held &h) { return p.setStrColumn(h.db, kMemoText.c_str()); }, SERVER_SUCCESS, SERVER_FAILURE},
        {"set logical", [p](Held &h) { return p.setStrColumn(h.db, "T"); }, SERVER_SUCCESS, SERVER_FAILURE},
        {"set date", [p](Held &h) { return p.setLongColumn(h.db, "19991231"); }, SERVER_SUCCESS, SERVER_FAILURE},
        {"send row", [p](Held &h) { return p.sendRow(h.db); }, SERVER_SUCCESS, SERVER_FAILURE},
        {"close table", [p](Held &h) { return p.closeTable(h.db); }, SERVER_SUCCESS, SERVER_FAILURE},
        {"describe table", [p](Held &h) { return p.openTable(h.db, "T", &h.columns, &h.column_count); }, SERVER_SUCCESS,
         SERVER_FAILURE},
        {"close described table", [p](Held &h) { return p.closeTable(h.db); }, SERVER_SUCCESS, SERVER_FAILURE},
        {"open table", [p](Held &h) { return p.openTable(h.db, "T", nullptr, nullptr); }, SERVER_SUCCESS,
         SERVER_FAILURE},
        {"fetch row", [p](Held &h) { return p.fetchRow(h.db); }, SERVER_SUCCESS, SERVER_FAILURE},
        {"get number", [p](Held &h) { return p.getNumColumn(h.db, 0); }, 42, kNoValue, true},
        {"get text", [p](Held &h) { return TextRead(p.getStrColumn(h.db, 1, h.text, 0), h.text, "name"); },
         SERVER_SUCCESS, SERVER_FAILURE, true},
        {"get memo", [p](Held &h) { return TextRead(p.getStrColumn(h.db, 2, h.text, 0), h.text, kMemoText); },
         SERVER_SUCCESS, SERVER_FAILURE, true},
        {"get size", [p](Held &h) { return p.getColumnSize(h.db, 2); }, 3000, kNoValue, true},
        {"next column", [p](Held &h) { return p.nextCol(h.db); }, SERVER_SUCCESS, SERVER_FAILURE},
        {"close table again", [p](Held &h) { return p.closeTable(h.db); }, SERVER_SUCCESS, SERVER_FAILURE},
        {"open index", [p, index](Held &h) { return p.openIndex(index.c_str(), 0, &h.tags, &h.tag_count); },
         SERVER_SUCCESS, SERVER_FAILURE},
        {"close database",
         [p](Held &h) {
           INT16 rc = p.closeDatabase(h.db);
           if (rc == SERVER_SUCCESS) h.db = 0;
           return rc;
         },
         SERVER_SUCCESS, SERVER_FAILURE},
        {"cleanup", [p](Held &) { return p.cleanup(); }, SERVER_SUCCESS, SERVER_FAILURE},
        {"version", [p](Held &) { return p.version(); }, SERVER_LIBRARY_VERSION, SERVER_LIBRARY_VERSION},
    };
  }

  // Everything the host holds, given back as a host would, but for the
  // server's release.
  void Release(Held &h) {
    if (h.db != 0) {
      p_.closeTable(h.db);
      p_.closeDatabase(h.db);
    }
    if (h.columns != 0) GlobalFree(h.columns);
    if (h.tags != 0) {
      auto *d = static_cast<const SERVER_TAG_DESC *>(GlobalLock(h.tags));
      for (LONG i = 0; i < h.tag_count; ++i) {
        GlobalFree(d[i].expr);
        if (d[i].filter != 0) GlobalFree(d[i].filter);
      }
      GlobalUnlock(h.tags);
      GlobalFree(h.tags);
    }
  }

  // The rows of T as the server reads them back with memory enough: each
  // row's values joined, or "<no table>".
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    HGLOBAL db = 0;
    EXPECT_EQ(p_.init(0, 0), SERVER_SUCCESS);
    EXPECT_EQ(p_.openDatabase(&db, dir_.Prefix().c_str(), nullptr, nullptr, nullptr), SERVER_SUCCESS);
    if (p_.openTable(db, "T", nullptr, nullptr) != SERVER_SUCCESS) {
      rows.push_back("<no table>");
    } else {
      while (p_.fetchRow(db) == SERVER_SUCCESS) {
        std::string row = std::to_string(p_.getNumColumn(db, 0));
        for (LONG c : {1, 2, 3}) {
          std::vector<char> text(8192);
          p_.getStrColumn(db, c, text.data(), 0);
          row += std::string("|") + text.data();
        }
        rows.push_back(row);
      }
    }
    p_.closeTable(db);
    p_.closeDatabase(db);
    p_.cleanup();
    return rows;
  }

  // Clears the directory but for the index. No old table is left for the
  // create to ask about: the Windows layer's dialogs are not made to be cut
  // short by a failed allocation.
  void Fresh() {
    for (const auto &e : std::filesystem::directory_iterator(dir_.File("")))
      if (e.path().filename().string()[0] != 'I') std::filesystem::remove(e.path());
  }

  TempDir dir_;
  HINSTANCE module_ = 0, appres_ = 0;
  XBASESERV_PROCS p_{};
};

INSTANTIATE_TEST_SUITE_P(All, OutOfMemory, ::testing::ValuesIn(Servers()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_P(OutOfMemory, EachExportFailsCleanlyAtEveryAllocation) {
  QuietUser user;
  const std::vector<Step> steps = Steps();
  const std::string whole_row = "42|name|" + kMemoText + "|T";
  const size_t kCreate = 4, kSend = 10;
  ASSERT_STREQ(steps[kCreate].name, "create table");
  ASSERT_STREQ(steps[kSend].name, "send row");
  for (size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE(steps[k].name);
    for (long n = 0;; ++n) {
      Fresh();
      const DWORD globals = Win16GlobalCount(), files = Win16OpenFileCount();
      const size_t descriptors = OpenDescriptors();
      Held held;
      for (size_t i = 0; i < k; ++i) ASSERT_EQ(steps[i].call(held), steps[i].result) << steps[i].name;

      qorva::test::FailAllocationsAfter(n);
      LONG rc = steps[k].call(held);
      bool refused = qorva::test::AllocationFailed();
      qorva::test::StopFailingAllocations();

      SCOPED_TRACE(n);
      if (refused) {
        EXPECT_TRUE(rc == steps[k].failure || rc == steps[k].result) << rc;
      } else {
        EXPECT_EQ(rc, steps[k].result);
      }
      // A read cut short leaves nothing that spoils the next one.
      if (steps[k].repeatable) {
        EXPECT_EQ(steps[k].call(held), steps[k].result);
      }
      // What the host was handed is either nothing or whole.
      EXPECT_TRUE(held.columns == 0 || GlobalSize(held.columns) == 5 * sizeof(SERVER_COLUMN_DESC));
      EXPECT_TRUE(held.tags == 0 || GlobalSize(held.tags) == sizeof(SERVER_TAG_DESC));
      Release(held);
      // Nothing is left behind that the host cannot reach.
      EXPECT_EQ(Win16GlobalCount(), globals);
      EXPECT_EQ(Win16OpenFileCount(), files);
      EXPECT_EQ(OpenDescriptors(), descriptors);
      p_.cleanup();

      // Once the create has run, the table holds the row whole or not at all;
      // from the send on, whole.
      if (k > kCreate) {
        const std::vector<std::string> rows = Rows(), whole = {whole_row};
        if (k > kSend || (k == kSend && !refused)) {
          EXPECT_EQ(rows, whole);
        } else if (k == kSend) {
          EXPECT_TRUE(rows.empty() || rows == whole);
        } else {
          EXPECT_TRUE(rows.empty());
        }
      }
      if (::testing::Test::HasFailure() || !refused) break;
    }
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
