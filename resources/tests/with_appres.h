// The fixture of the resource libraries' tests: APPRES loaded by name, and
// with it APPRES2, which it imports.
#pragma once

#include <gtest/gtest.h>
#include <win16.h>

#include <string>

namespace appres_test {

class WithAppres : public ::testing::Test {
 protected:
  void SetUp() override {
    appres = LoadLibrary("APPRES");
    ASSERT_GE(appres, 32);
  }
  void TearDown() override { FreeLibrary(appres); }
  // The instance of APPRES or APPRES2 by module name.
  HINSTANCE Module(const std::string &library) const {
    return library == "APPRES" ? appres : GetModuleHandle(library.c_str());
  }
  HINSTANCE appres = 0;
};

}  // namespace appres_test
