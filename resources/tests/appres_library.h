// APPRES loaded by name for a test, and with it APPRES2.
#pragma once

#include <gtest/gtest.h>
#include <win16.h>

class WithAppres : public ::testing::Test {
 protected:
  void SetUp() override {
    appres = LoadLibrary("APPRES");
    ASSERT_GE(appres, 32);
  }
  void TearDown() override { FreeLibrary(appres); }

  HINSTANCE appres = 0;
};
