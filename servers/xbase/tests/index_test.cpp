// The index call of the four servers against index files of each format.
#include "index_fixtures.h"
#include "server_fixture.h"

using namespace servertest;

namespace {

class Index : public Server {
 protected:
  struct Tag {
    WORD format, unique, descending;
    std::string name, expr, filter;  // filter "-" when the tag has none
    bool operator==(const Tag &) const = default;
    friend void PrintTo(const Tag &t, std::ostream *os) {
      *os << t.name << " " << t.format << "/" << t.unique << "/" << t.descending << " " << t.expr << " FOR " << t.filter;
    }
  };
  // Calls the index call and takes the records apart, freeing every block.
  INT16 Describe(const std::string &name, std::vector<Tag> *out, HGLOBAL *array_out = nullptr,
                 LONG *count_out = nullptr) {
    HGLOBAL array = 1234;
    LONG count = 77;
    INT16 rc = p.openIndex(name.c_str(), 0, &array, &count);
    if (array_out) *array_out = array;
    if (count_out) *count_out = count;
    if (array == 0 || array == 1234) return rc;
    EXPECT_EQ(GlobalSize(array), static_cast<DWORD>(count) * sizeof(SERVER_TAG_DESC));
    auto *d = static_cast<const SERVER_TAG_DESC *>(GlobalLock(array));
    for (LONG i = 0; i < count; ++i) {
      auto text = [](HGLOBAL h) {
        if (h == 0) return std::string("-");
        std::string s(static_cast<const char *>(GlobalLock(h)));
        EXPECT_EQ(GlobalSize(h), s.size() + 1);
        GlobalUnlock(h);
        GlobalFree(h);
        return s;
      };
      out->push_back({d[i].format, d[i].unique, d[i].descending, d[i].name, text(d[i].expr), text(d[i].filter)});
    }
    GlobalUnlock(array);
    GlobalFree(array);
    return rc;
  }
  std::string IndexFile(const std::string &base) const { return Path(base + GetParam().index_ext); }
  bool Multiple() const { return GetParam().index_ext == std::string(".CDX") || GetParam().index_ext == std::string(".MDX"); }
};

INSTANTIATE_TEST_SUITE_P(All, Index, ::testing::ValuesIn(Servers()),
                         [](const auto &info) { return std::string(info.param.name); });

fixture::Tag NameTag() { return {"NAME", "UPPER(NAME)", "", false, false, 10, {{"ADAMS", 3}, {"BAKER", 1}}}; }
fixture::Tag CustTag() { return {"CUSTNO", "CUSTNO", "", true, false, 6, {{"100", 1}, {"200", 2}}}; }
fixture::Tag CityTag() { return {"CITY", "CITY", "CITY<>' '", false, true, 8, {{"OSLO", 2}}}; }

TEST_P(Index, TagsAreDescribedInTheFilesOrder) {
  const std::string ext = GetParam().index_ext;
  std::vector<Tag> want;
  if (ext == ".CDX") {
    ASSERT_TRUE(fixture::WriteFile(IndexFile("T"), fixture::Cdx({NameTag(), CustTag(), CityTag()})));
    // Compact tags in directory (name) order; the sort order as stored.
    want = {{1, 0, 1, "CITY", "CITY", "CITY<>' '"}, {1, 1, 0, "CUSTNO", "CUSTNO", "-"},
            {1, 0, 0, "NAME", "UPPER(NAME)", "-"}};
  } else if (ext == ".MDX") {
    ASSERT_TRUE(fixture::WriteFile(IndexFile("T"), fixture::Mdx({NameTag(), CustTag(), CityTag()})));
    // Tag-table order; the unique word as stored, 8 for a descending key format.
    want = {{1, 0, 0, "NAME", "UPPER(NAME)", "-"}, {1, 0x100, 0, "CUSTNO", "CUSTNO", "-"},
            {1, 0, 8, "CITY", "CITY", "CITY<>' '"}};
  } else if (ext == ".NTX") {
    ASSERT_TRUE(fixture::WriteFile(IndexFile("T"), fixture::Ntx(CityTag())));
    want = {{1, 0, 0, "T", "CITY", "CITY<>' '"}};
  } else {
    ASSERT_TRUE(fixture::WriteFile(IndexFile("T"), fixture::Ndx(CustTag())));
    want = {{1, 0x100, 0, "T", "CUSTNO", "-"}};
  }
  DWORD blocks = Win16GlobalCount();
  std::vector<Tag> got;
  LONG count = 0;
  EXPECT_EQ(Describe(Path("T"), &got, nullptr, &count), SERVER_SUCCESS);
  EXPECT_EQ(count, static_cast<LONG>(want.size()));
  EXPECT_EQ(got, want);
  EXPECT_EQ(Win16GlobalCount(), blocks);
  EXPECT_TRUE(user.boxes.empty());
}

// A single-tag file gives one record named after the file: the first ten
// characters of its name, upper case.
TEST_P(Index, SingleTagFileIsNamedAfterItself) {
  if (Multiple() && GetParam().index_ext != std::string(".CDX")) GTEST_SKIP() << "dBASE IV has no single-tag form";
  struct Case {
    const char *file, *name;
  };
  const Case cases[] = {{"custno", "CUSTNO"}, {"averylongname", "AVERYLONGN"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    std::string ext = GetParam().index_ext;
    std::vector<uint8_t> bytes = ext == ".CDX"   ? fixture::FoxSingle(CustTag())
                                 : ext == ".NTX" ? fixture::Ntx(CustTag())
                                                 : fixture::Ndx(CustTag());
    std::string file = Path(c.file) + ".idx";
    ASSERT_TRUE(fixture::WriteFile(file, bytes));
    std::vector<Tag> got;
    EXPECT_EQ(Describe(file, &got), SERVER_SUCCESS);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].name, c.name);
    EXPECT_EQ(got[0].format, 1);
    EXPECT_EQ(got[0].descending, 0);
    EXPECT_NE(got[0].unique, 0);
  }
  EXPECT_TRUE(user.boxes.empty());
}

TEST_P(Index, MissingFileIsReportedAndTheCountLeftAlone) {
  std::vector<Tag> got;
  HGLOBAL array = 1234;
  LONG count = 0;
  EXPECT_EQ(Describe(Path("ABSENT"), &got, &array, &count), SERVER_FAILURE);
  EXPECT_EQ(array, 0);
  EXPECT_EQ(count, 77);
  EXPECT_EQ(user.boxes, (std::vector<Box>{{"Unable to Open File : " + IndexFile("ABSENT") + " ", SERVER_MESSAGE_CAPTION,
                                           MB_ICONHAND}}));
}

TEST_P(Index, FileThatIsNoIndexOfTheDialect) {
  std::vector<Tag> got;
  HGLOBAL array = 1234;
  LONG count = 0;
  if (Multiple()) {
    // An index file without tags: no array and no error.
    ASSERT_TRUE(fixture::WriteFile(IndexFile("EMPTY"), GetParam().index_ext == std::string(".CDX") ? fixture::Cdx({})
                                                                                                : fixture::Mdx({})));
    EXPECT_EQ(Describe(Path("EMPTY"), &got, &array, &count), SERVER_SUCCESS);
    EXPECT_TRUE(user.boxes.empty());
  } else {
    ASSERT_TRUE(fixture::WriteFile(IndexFile("JUNK"), std::vector<uint8_t>(2048, 0x41)));
    EXPECT_EQ(Describe(Path("JUNK"), &got, &array, &count), SERVER_FAILURE);
    EXPECT_EQ(user.boxes, (std::vector<Box>{{"Not a Correct Index File " + IndexFile("JUNK") + " ",
                                             SERVER_MESSAGE_CAPTION, MB_ICONHAND}}));
  }
  EXPECT_EQ(array, 0);
  EXPECT_EQ(count, 77);
}

// Without a name or a place for the array the call fails and leaves nothing
// behind; the server is not released.
TEST_P(Index, NullArgumentsFail) {
  const std::string ext = GetParam().index_ext;
  ASSERT_TRUE(fixture::WriteFile(IndexFile("T"), ext == ".CDX"   ? fixture::Cdx({NameTag()})
                                                 : ext == ".MDX" ? fixture::Mdx({NameTag()})
                                                 : ext == ".NTX" ? fixture::Ntx(NameTag())
                                                                 : fixture::Ndx(NameTag())));
  DWORD blocks = Win16GlobalCount();
  HGLOBAL array = 1234;
  LONG count = 77;
  EXPECT_EQ(p.openIndex(nullptr, 0, &array, &count), SERVER_FAILURE);
  EXPECT_EQ(p.openIndex(IndexFile("T").c_str(), 0, nullptr, &count), SERVER_FAILURE);
  EXPECT_EQ(array, 1234);
  EXPECT_EQ(count, 77);
  EXPECT_EQ(Win16GlobalCount(), blocks);
  EXPECT_TRUE(user.boxes.empty());
}

// A FoxPro file holding one index in the older, not compact, form: format
// flag 0 and descending 0, whatever the header's sort-order word holds.
TEST_P(Index, PlainFoxProIndexIsNotCompact) {
  if (GetParam().index_ext != std::string(".CDX")) GTEST_SKIP() << "FoxPro only";
  std::vector<uint8_t> b(1024, 0);
  auto le = [&b](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  le(0, 512, 4);          // root node
  le(4, 0xFFFFFFFFu, 4);  // no free node
  le(8, 1024, 4);         // end of file
  le(12, 10, 2);          // key length
  b[14] = 0x01;           // unique, not compact
  std::memcpy(&b[16], "UPPER(NAME)", 11);
  le(502, 1, 2);
  ASSERT_TRUE(fixture::WriteFile(Path("plain.idx"), b));
  std::vector<Tag> got;
  EXPECT_EQ(Describe(Path("plain.idx"), &got), SERVER_SUCCESS);
  EXPECT_EQ(got, (std::vector<Tag>{{0, 1, 0, "PLAIN", "UPPER(NAME)", "-"}}));
  EXPECT_TRUE(user.boxes.empty());
}

}  // namespace
