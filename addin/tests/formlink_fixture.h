// FORMLINK loaded by name for each test, as the development environment
// loads it, with its two entry points bound. Every test ends with nothing
// left in the task allocator, no file fault armed and no type library
// registered.
#pragma once
#include <gtest/gtest.h>
#include <ole2/testing.h>
#include <qorva/formlink.h>
#include <win16.h>
#include <win16/bind.h>
#include <win16/testing.h>

#include <cerrno>
#include <string>

class FormLink : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library_) << "LoadLibrary(\"FORMLINK\") gave " << library_.error();
    ASSERT_TRUE(library_.Bind("DLLGETCLASSOBJECT", get_class_object_) &&
                library_.Bind("DLLCANUNLOADNOW", can_unload_now_));
  }
  void TearDown() override {
    Win16ClearFileFaults();
    Ole2ClearTypeLibRegistrations();
    EXPECT_EQ(Ole2TaskBlockCount(), 0u);
    EXPECT_EQ(Ole2StringCount(), 0u);
  }

  // A class factory of the class; the test releases it.
  IClassFactory *Factory(REFCLSID clsid) {
    void *factory = nullptr;
    EXPECT_EQ(get_class_object_(clsid, &IID_IClassFactory, &factory), S_OK);
    return static_cast<IClassFactory *>(factory);
  }
  // A new object of the class asked for iid, its factory released again.
  HRESULT Create(REFCLSID clsid, REFIID iid, void **out) {
    IClassFactory *factory = Factory(clsid);
    if (!factory) return E_FAIL;
    HRESULT status = factory->lpVtbl->CreateInstance(factory, nullptr, iid, out);
    factory->lpVtbl->Release(factory);
    return status;
  }

  // linksrv4.tlb beside libFORMLINK.so.
  std::string TypeLibraryBeside() const {
    char path[WIN16_MAX_PATH];
    GetModuleFileName(library_.handle(), path, sizeof path);
    std::string dir(path);
    return dir.substr(0, dir.rfind('/') + 1) + FORMLINK_TYPELIB_FILE;
  }
  // The next open of that file fails as if it were not there.
  void HideTypeLibraryFile() const { Win16InjectFileFault(WIN16_FAULT_OPEN, TypeLibraryBeside().c_str(), 0, ENOENT); }

  static ULONG AddRef(void *object) { return static_cast<IUnknown *>(object)->lpVtbl->AddRef(object); }
  static ULONG Release(void *object) { return static_cast<IUnknown *>(object)->lpVtbl->Release(object); }
  static void *Query(void *object, REFIID iid) {
    void *out = nullptr;
    EXPECT_EQ(static_cast<IUnknown *>(object)->lpVtbl->QueryInterface(object, iid, &out), S_OK);
    return out;
  }

  win16::Library library_{"FORMLINK"};
  HRESULT(WINAPI *get_class_object_)(REFCLSID, REFIID, LPVOID *) = nullptr;
  HRESULT(WINAPI *can_unload_now_)() = nullptr;
};

// The two classes with the identifiers each answers.
struct ServerClass {
  const char *name;
  const CLSID *clsid;
  const IID *custom;
  const IID *dispatch;
};
static const ServerClass kServerClasses[] = {
    {"add-in object", &CLSID_CVBOBJ, &IID_CVBOBJPRO, &DIID_CVBOBJ},
    {"click sink", &CLSID_CVBCLICKTEST, &IID_CVBCLICKTESTPRO, &DIID_CVBCLICKTEST},
};
