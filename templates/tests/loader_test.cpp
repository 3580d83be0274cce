// TEMPLIB loaded by name through the Windows layer: every resource of the
// catalogue is handed out with the bytes the generator wrote, nothing else is.
#include <gtest/gtest.h>
#include <win16.h>
#include <win16/bind.h>

#include <cstdio>
#include <set>

#include "resources.h"

using namespace templib_test;

namespace {

class Loaded : public ::testing::Test {
 protected:
  void SetUp() override {
    lib_ = LoadLibrary("TEMPLIB");
    ASSERT_GE(lib_, 32);
    load_ = win16::Export<TEMPLIB_LOADTEMPLATE_PROC>(lib_, "TEMPLIB_LOADTEMPLATE");
    version_ = win16::Export<TEMPLIB_VERSION_PROC>(lib_, 2);
    ASSERT_NE(load_, nullptr);
    ASSERT_EQ(reinterpret_cast<FARPROC>(load_), GetProcAddress(lib_, MAKEINTRESOURCE(1)));
    ASSERT_NE(version_, nullptr);
  }
  void TearDown() override { FreeLibrary(lib_); }

  // The bytes of resource `id` as loaded with `instance`; empty when none.
  Bytes Load(unsigned id, HINSTANCE instance) {
    HGLOBAL h = load_(instance, static_cast<WORD>(id));
    if (!h) return {};
    HRSRC found = FindResource(lib_, MAKEINTRESOURCE(id), RT_RCDATA);
    EXPECT_NE(found, 0) << id;
    const uint8_t *p = static_cast<const uint8_t *>(LockResource(h));
    EXPECT_NE(p, nullptr) << id;
    Bytes out = p ? Bytes(p, p + SizeofResource(lib_, found)) : Bytes{};
    UnlockResource(h);
    FreeResource(h);
    return out;
  }

  HINSTANCE lib_ = 0;
  TEMPLIB_LOADTEMPLATE_PROC load_ = nullptr;
  TEMPLIB_VERSION_PROC version_ = nullptr;
};

TEST_F(Loaded, EveryCatalogueIdAnswersWithItsStoredBytesWhateverTheInstance) {
  EXPECT_EQ(version_(), 224);
  for (unsigned id : Catalogue()) {
    Bytes expected = Resource(id);
    ASSERT_FALSE(expected.empty()) << id;
    EXPECT_EQ(Load(id, 0), expected) << id;
    EXPECT_EQ(Load(id, lib_), expected) << id;
    EXPECT_EQ(Load(id, 12345), expected) << id;
  }
  EXPECT_EQ(version_(), 224);
}

TEST_F(Loaded, IdsOutsideTheCatalogueGiveZero) {
  std::vector<unsigned> ids = Catalogue();
  std::set<unsigned> in(ids.begin(), ids.end());
  for (unsigned id = 0; id <= 0xFFFF; ++id)
    if (!in.count(id)) {
      HGLOBAL h = load_(0, static_cast<WORD>(id));
      EXPECT_EQ(h, 0) << id;
      if (h) FreeResource(h);
    }
}

TEST_F(Loaded, RecordsReadThroughTheLoader) {
  Template t = ReadTemplate(Load(301, 0));
  EXPECT_EQ(t.name, "PARENT UPDATE RESTRICT");
  EXPECT_EQ(t.code, 10000);
  EXPECT_EQ(ReadTemplate(Load(1034, 0)).name, "RAISE EXECPTION PROC");
  Bytes cut = Load(21652, 0);
  EXPECT_EQ(cut.size(), 160u);
  EXPECT_EQ(ReadTemplate(cut).code, 0);
}

}  // namespace
