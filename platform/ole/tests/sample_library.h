// A small type library for the tests, and files to hold one.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "typelib_format.h"

OLE2_DEFINE_GUID(kSampleLibrary, 0x0B1D0000, 0x1111, 0x2222, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA);
OLE2_DEFINE_GUID(kSampleInterface, 0x0B1D0001, 0x1111, 0x2222, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA);

// ISample: IUnknown, then Twice(i4) i4, Negate(i2) i2, Flip(bool) bool,
// Record(bstr, dispatch) and Ping(), member identifiers 1 to 5.
inline ole2::LibraryDesc SampleLibrary() {
  ole2::LibraryDesc lib;
  lib.libid = kSampleLibrary;
  lib.major = 1;
  lib.lcid = 0x0409;
  lib.name = "SAMPLE";
  ole2::InterfaceDesc itf;
  itf.iid = kSampleInterface;
  itf.name = "ISample";
  itf.methods = {{1, "Twice", VT_I4, {VT_I4}},
                 {2, "Negate", VT_I2, {VT_I2}},
                 {3, "Flip", VT_BOOL, {VT_BOOL}},
                 {4, "Record", VT_EMPTY, {VT_BSTR, VT_DISPATCH}},
                 {5, "Ping", VT_EMPTY, {}}};
  lib.interfaces.push_back(itf);
  return lib;
}

// A file in a scratch directory, removed with the object.
class ScratchFile {
 public:
  explicit ScratchFile(const std::vector<uint8_t> &bytes) {
    char pattern[] = "/tmp/ole2_test.XXXXXX";
    dir_ = mkdtemp(pattern);
    path_ = dir_ + "/sample.tlb";
    std::FILE *f = std::fopen(path_.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  explicit ScratchFile(const ole2::LibraryDesc &lib) : ScratchFile(ole2::Encode(lib)) {}
  ~ScratchFile() {
    std::remove(path_.c_str());
    rmdir(dir_.c_str());
  }
  ScratchFile(const ScratchFile &) = delete;
  ScratchFile &operator=(const ScratchFile &) = delete;
  const char *path() const { return path_.c_str(); }

 private:
  std::string dir_, path_;
};
