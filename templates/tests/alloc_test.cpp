// TEMPLIB's exports while memory runs out: each allocation a call makes fails
// in turn; the loader gives 0 and no exception leaves it.
#include <alloc_fault.h>
#include <gtest/gtest.h>
#include <qorva/templib.h>
#include <win16.h>
#include <win16/bind.h>

#include <cstring>

namespace {

TEST(TemplibOutOfMemory, TheLoaderGivesNothingOrTheWholeResource) {
  win16::Library templib("TEMPLIB");
  ASSERT_TRUE(templib);
  TEMPLIB_LOADTEMPLATE_PROC load = nullptr;
  TEMPLIB_VERSION_PROC version = nullptr;
  ASSERT_TRUE(templib.Bind("TEMPLIB_LOADTEMPLATE", load) && templib.Bind("TEMPLIB_VERSION", version));
  for (WORD id : {301, 1034, 4000, 21652}) {
    SCOPED_TRACE(id);
    HGLOBAL h = qorva::test::UntilWhole([&] { return load(0, id); }, [](HGLOBAL failed) { EXPECT_EQ(failed, 0); });
    ASSERT_NE(h, 0);
    EXPECT_NE(LockResource(h), nullptr);
    FreeResource(h);
  }
  EXPECT_EQ(qorva::test::UntilWhole([&] { return load(0, 334); }, [](HGLOBAL failed) { EXPECT_EQ(failed, 0); }), 0);
  EXPECT_EQ(qorva::test::UntilWhole(version, [](INT16) { ADD_FAILURE() << "allocated"; }), 224);
}

}  // namespace
