// The generated C++ source carries every byte value and name through the
// compiler unchanged.
#include <gtest/gtest.h>
#include <win16.h>
#include <win16/module.h>

#include <string>

extern "C" const QorvaResource emitted_resources[];
extern "C" const uint32_t emitted_resource_count;

namespace {

TEST(RcEmitted, BytesAndNamesSurviveTheGeneratedSource) {
  ASSERT_EQ(emitted_resource_count, 3u);
  const QorvaResource &all = emitted_resources[0];
  EXPECT_EQ(all.type_id, 10);
  EXPECT_EQ(all.name_id, 1);
  EXPECT_EQ(all.name, nullptr);
  ASSERT_EQ(all.size, 256u);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(all.data[i], i);
  EXPECT_STREQ(emitted_resources[1].name, "EMPTY");
  EXPECT_EQ(emitted_resources[1].size, 0u);
  EXPECT_STREQ(emitted_resources[2].name, "NAME?WITH\"QUOTE");
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(emitted_resources[2].data), emitted_resources[2].size), "?\?=");
  EXPECT_EQ(emitted_resources[2].flags, 0x30);
}

// A program's own resources, registered as a static module.
TEST(RcEmitted, AStaticModuleServesItsResources) {
  static const QorvaModuleInfo info = {QORVA_MODULE_MAGIC, QORVA_MODULE_ABI, "EMITTED", nullptr, 0, nullptr, 0,
                                       emitted_resources, emitted_resource_count, nullptr, nullptr, 0};
  HINSTANCE self = Win16RegisterStaticModule(&info);
  ASSERT_NE(self, 0);
  HRSRC r = FindResource(self, "name?with\"quote", RT_RCDATA);
  ASSERT_NE(r, 0);
  EXPECT_EQ(SizeofResource(self, r), 3u);
  EXPECT_NE(FindResource(self, "Empty", RT_RCDATA), 0);
}

}  // namespace
