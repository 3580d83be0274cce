// TEMPLIB loaded by name through the Windows layer: every resource of the
// catalogue is handed out with the bytes the generator wrote, nothing else is,
// and the road prints what it loads.
#include <gtest/gtest.h>
#include <win16.h>

#include <cstdio>
#include <set>

#include "resources.h"
#include "templib_road.h"

using namespace templib_test;

namespace {

class Loaded : public ::testing::Test {
 protected:
  void SetUp() override {
    lib_ = LoadLibrary("TEMPLIB");
    ASSERT_GE(lib_, 32);
    load_ = reinterpret_cast<TEMPLIB_LOADTEMPLATE_PROC>(GetProcAddress(lib_, "TEMPLIB_LOADTEMPLATE"));
    version_ = reinterpret_cast<TEMPLIB_VERSION_PROC>(GetProcAddress(lib_, MAKEINTRESOURCE(2)));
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

std::string Road(std::vector<const char *> args, int *status) {
  FILE *out = std::tmpfile(), *err = std::tmpfile();
  *status = TemplibRoad(static_cast<int>(args.size()), args.data(), out, err);
  std::string text;
  std::rewind(out);
  for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
  std::fclose(out);
  std::fclose(err);
  return text;
}

TEST(Road, PrintsOneResourceDecoded) {
  int status = -1;
  std::string t = Road({"301"}, &status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(t.find("PARENT UPDATE RESTRICT"), std::string::npos) << t;
  EXPECT_NE(t.find("code: 10000"), std::string::npos) << t;
  EXPECT_NE(Road({"21652"}, &status).find("code: 0"), std::string::npos);
  EXPECT_NE(Road({"337"}, &status).find("47 ForEachAtt"), std::string::npos);
  EXPECT_NE(Road({"2000"}, &status).find("46 10"), std::string::npos);
  EXPECT_NE(Road({"3000"}, &status).find("bit 16"), std::string::npos);
  EXPECT_NE(Road({"4000"}, &status).find("13 0x4F DECIMAL"), std::string::npos);
  EXPECT_NE(Road({"21950"}, &status).find("names 21955"), std::string::npos);
  Road({"334"}, &status);
  EXPECT_EQ(status, 1);
  Road({"x"}, &status);
  EXPECT_EQ(status, 2);
  Road({}, &status);
  EXPECT_EQ(status, 2);
}

}  // namespace
