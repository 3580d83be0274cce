/*
 * Drives the server through its class object and unload entry points, from factory to object to
 * last release, for each class in kServerClasses. The count of allocated task blocks measures
 * ownership throughout: a live factory accounts for one, and zero means everything was freed.
 * Creating an object also needs the type library, looked for at its registered path and then
 * beside the server library, so several tests hide, copy or cut that file. The rest check
 * reference counts, refusals and what happens to the out pointer on failure.
 */
#include <alloc_fault.h>
#include <unistd.h>
#include <win16/module.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "formlink_fixture.h"

namespace {

// A class id the server does not offer, used to get a refusal based on the class.
OLE2_DEFINE_GUID(kStrangeClass, 0x5E3B7A47, 0xC2D1, 0x11CF, 0xA4, 0xE6, 0x00, 0xAA, 0x00, 0x6B, 0x2F, 0x19);

TEST_F(FormLink, EveryClassObjectCallMakesANewFactory) {
  for (const ServerClass &c : kServerClasses)
    for (const IID *iid : {&IID_IUnknown, &IID_IClassFactory}) {
      SCOPED_TRACE(c.name);
      void *first = nullptr, *second = nullptr;
      ASSERT_EQ(get_class_object_(c.clsid, iid, &first), S_OK);
      ASSERT_EQ(get_class_object_(c.clsid, iid, &second), S_OK);
      // Both factories are alive here, so different addresses really mean two objects and not one
      // address used again.
      EXPECT_NE(first, second);
      EXPECT_EQ(Ole2TaskBlockCount(), 2u);
      // Each holds one reference; the last Release frees it.
      EXPECT_EQ(AddRef(first), 2u);
      EXPECT_EQ(Release(first), 1u);
      EXPECT_EQ(Release(first), 0u);
      EXPECT_EQ(Release(second), 0u);
      EXPECT_EQ(Ole2TaskBlockCount(), 0u);
    }
}

TEST_F(FormLink, ClassObjectRefusals) {
  // A known class with an unsupported interface answers E_NOINTERFACE, and an unknown class
  // answers E_FAIL whatever the interface. The last row passes an interface id as the class.
  struct Case {
    const CLSID *clsid;
    const IID *iid;
    HRESULT expected;
  } cases[] = {
      {&CLSID_CVBOBJ, &IID_IDispatch, E_NOINTERFACE},
      {&CLSID_CVBCLICKTEST, &IID_CVBCLICKTESTPRO, E_NOINTERFACE},
      {&kStrangeClass, &IID_IClassFactory, E_FAIL},
      {&kStrangeClass, &IID_IDispatch, E_FAIL},  // the class is looked at first
      {&IID_CVBOBJPRO, &IID_IUnknown, E_FAIL},
  };
  for (const Case &c : cases) {
    // The variable holds its own address as a mark that is neither null nor a possible object,
    // which tells an untouched out pointer from one set to null.
    void *out = &out;
    EXPECT_EQ(get_class_object_(c.clsid, c.iid, &out), c.expected);
    EXPECT_EQ(out, &out) << "the out pointer is left alone";
  }
}

TEST_F(FormLink, NoMemoryForAFactory) {
  qorva::test::FailingAllocations none(0);
  void *out = &out;
  EXPECT_EQ(get_class_object_(&CLSID_CVBOBJ, &IID_IClassFactory, &out), E_OUTOFMEMORY);
  // Unlike the refusals above, running out of memory does set the out pointer to null.
  EXPECT_EQ(out, nullptr);
}

TEST_F(FormLink, FactoryInterfacesAndServerLocks) {
  IClassFactory *factory = Factory(&CLSID_CVBCLICKTEST);
  ASSERT_NE(factory, nullptr);
  // Both interfaces live at one address, and each successful query adds a reference. With the
  // first one that makes 3, so the two releases below answer 2 and 1. The failed query between
  // them adds none.
  EXPECT_EQ(Query(factory, &IID_IUnknown), factory);
  EXPECT_EQ(Query(factory, &IID_IClassFactory), factory);
  void *out = &out;
  EXPECT_EQ(factory->lpVtbl->QueryInterface(factory, &IID_IDispatch, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(Release(factory), 2u);
  EXPECT_EQ(Release(factory), 1u);
  // Locks are not counted: the count stays, and so does the unload answer.
  EXPECT_EQ(factory->lpVtbl->LockServer(factory, TRUE), S_OK);
  EXPECT_EQ(factory->lpVtbl->LockServer(factory, FALSE), S_OK);
  EXPECT_EQ(factory->lpVtbl->LockServer(factory, FALSE), S_OK);
  EXPECT_EQ(can_unload_now_(), S_FALSE);
  EXPECT_EQ(Release(factory), 0u);
}

TEST_F(FormLink, AnOuterObjectIsRefused) {
  IClassFactory *factory = Factory(&CLSID_CVBOBJ);
  ASSERT_NE(factory, nullptr);
  // The factory's own IUnknown serves as the outer object, since being non-null is enough for the
  // refusal. It adds a reference, hence the two releases at the end.
  void *outer = Query(factory, &IID_IUnknown);
  void *out = &out;
  EXPECT_EQ(factory->lpVtbl->CreateInstance(factory, static_cast<IUnknown *>(outer), &IID_IUnknown, &out),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(Ole2TaskBlockCount(), 1u) << "only the factory";
  Release(outer);
  Release(factory);
}

// Whatever interface the object is created for, its IUnknown, its IDispatch
// and its custom interface all count on the one object, and the caller's one
// Release destroys it.
TEST_F(FormLink, CreateInstanceForEachInterface) {
  for (const ServerClass &c : kServerClasses)
    for (const IID *iid : {&IID_IUnknown, &IID_IDispatch, c.dispatch, c.custom}) {
      SCOPED_TRACE(c.name);
      void *created = nullptr;
      ASSERT_EQ(Create(c.clsid, iid, &created), S_OK);
      ASSERT_NE(created, nullptr);
      void *unknown = Query(created, &IID_IUnknown);
      void *dispatch = Query(created, &IID_IDispatch);
      void *custom = Query(created, c.custom);
      EXPECT_EQ(Query(dispatch, c.dispatch), dispatch);
      EXPECT_EQ(Query(custom, &IID_IUnknown), unknown);
      // IDispatch and the class's dispatch interface share one pointer, while IUnknown and the
      // custom interface are compared with pointers of their own.
      EXPECT_EQ(created, iid == &IID_IUnknown ? unknown : iid == c.custom ? custom : dispatch);
      // The caller's reference, three from the queries, two from the checks.
      EXPECT_EQ(AddRef(unknown), 7u);
      EXPECT_EQ(AddRef(dispatch), 8u);
      EXPECT_EQ(AddRef(custom), 9u);
      // Nine references less eight leave the caller's one. Alternating between two interfaces
      // shows that both lower the same count.
      for (int i = 0; i < 8; ++i) Release(i % 2 ? dispatch : custom);
      EXPECT_EQ(Release(created), 0u);
      EXPECT_EQ(Ole2TaskBlockCount(), 0u);
    }
}

TEST_F(FormLink, AnInterfaceTheObjectLacksDestroysIt) {
  void *out = &out;
  // The object is built before it is asked for the interface, so this failure has to destroy a
  // finished object. Here the out pointer becomes null.
  EXPECT_EQ(Create(&CLSID_CVBOBJ, &IID_IClassFactory, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(Ole2TaskBlockCount(), 0u);
}

TEST_F(FormLink, UnloadIsRefusedWhileInitialised) {
  EXPECT_EQ(can_unload_now_(), S_FALSE);
  void *object = nullptr;
  ASSERT_EQ(Create(&CLSID_CVBOBJ, &IID_IUnknown, &object), S_OK);
  EXPECT_EQ(can_unload_now_(), S_FALSE);
  Release(object);
  // Releasing the object does not change the answer, since what holds the server is its own
  // initialised state and not the objects it made.
  EXPECT_EQ(can_unload_now_(), S_FALSE);
  // The exit procedure is what ends the application object.
  Win16GetModuleInfo(library_.handle())->wep(WEP_FREE_DLL);
  EXPECT_EQ(can_unload_now_(), S_OK);
}

// A scratch directory holding a copy of the type library file (or a cut
// copy of it), removed again at the end of the test.
class ScratchTypeLibrary {
 public:
  explicit ScratchTypeLibrary(const std::string &from, size_t keep = SIZE_MAX) {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
    char pattern[] = "/tmp/formlink_test.XXXXXX";
    dir_ = mkdtemp(pattern);
    std::ifstream in(from, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The minimum keeps resize from padding a short file with zeros. With a keep of 20 only the
    // first 20 bytes are written, and the default keeps the whole file.
    bytes.resize(std::min(keep, bytes.size()));
    // The stream is a temporary that closes at the end of the statement, so the copy is complete
    // before it is registered.
    std::ofstream(path(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ~ScratchTypeLibrary() {
    // The file goes first because rmdir removes only an empty directory.
    std::remove(path().c_str());
    rmdir(dir_.c_str());
  }
  const std::string &dir() const { return dir_; }
  std::string path() const { return dir_ + "/" + FORMLINK_TYPELIB_FILE; }
  void Register() const {
    EXPECT_EQ(Ole2RegisterTypeLib(&LIBID_LINKSRV4, FORMLINK_TYPELIB_MAJOR, FORMLINK_TYPELIB_MINOR,
                                  FORMLINK_TYPELIB_LOCALE, path().c_str()),
              S_OK);
  }

 private:
  std::string dir_;
};

TEST_F(FormLink, WithoutATypeLibraryNothingIsCreated) {
  for (const ServerClass &c : kServerClasses)
    for (const IID *iid : {&IID_IUnknown, &IID_IDispatch, c.dispatch, c.custom}) {
      SCOPED_TRACE(c.name);
      HideTypeLibraryFile();
      void *out = &out;
      // A missing type library is reported as lack of memory, and the out pointer keeps its mark.
      // No half-built object or factory stays allocated.
      EXPECT_EQ(Create(c.clsid, iid, &out), E_OUTOFMEMORY);
      EXPECT_EQ(out, &out);
      EXPECT_EQ(Ole2TaskBlockCount(), 0u);
    }
}

TEST_F(FormLink, TheRegisteredTypeLibraryComesFirst) {
  ScratchTypeLibrary registered(TypeLibraryBeside());
  registered.Register();
  // With the file beside the library hidden, a successful creation can only have used the
  // registered copy.
  HideTypeLibraryFile();
  void *object = nullptr;
  ASSERT_EQ(Create(&CLSID_CVBCLICKTEST, &IID_IDispatch, &object), S_OK);
  Release(object);
  Win16ClearFileFaults();

  // A registered file that cannot be read leaves the one beside the library.
  ScratchTypeLibrary broken(TypeLibraryBeside(), 20);
  broken.Register();
  ASSERT_EQ(Create(&CLSID_CVBCLICKTEST, &IID_IDispatch, &object), S_OK);
  Release(object);
  // Now the registered file is cut short and the other one hidden, so neither source is left and
  // creation fails.
  HideTypeLibraryFile();
  void *out = &out;
  EXPECT_EQ(Create(&CLSID_CVBCLICKTEST, &IID_IDispatch, &out), E_OUTOFMEMORY);
  EXPECT_EQ(out, &out);
}

TEST_F(FormLink, ATypeLibraryInTheCurrentDirectoryIsIgnored) {
  ScratchTypeLibrary here(TypeLibraryBeside());
  char previous[WIN16_MAX_PATH];
  // The working directory belongs to the whole process, so it is saved for later tests. It is
  // restored before the scratch directory is removed at the end of the scope.
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(here.dir().c_str()), 0);
  HideTypeLibraryFile();
  void *out = &out;
  EXPECT_EQ(Create(&CLSID_CVBOBJ, &IID_IUnknown, &out), E_OUTOFMEMORY);
  EXPECT_EQ(chdir(previous), 0);
}

TEST_F(FormLink, OutOfMemoryAnywhereInCreateInstance) {
  for (const ServerClass &c : kServerClasses) {
    SCOPED_TRACE(c.name);
    IClassFactory *factory = Factory(c.clsid);
    ASSERT_NE(factory, nullptr);
    long failures = 0;
    // Each round lets n allocations succeed and then fails, until a round ends without a failure.
    // If creation made three allocations, rounds 0, 1 and 2 would fail and round 3 would succeed.
    for (long n = 0;; ++n) {
      void *out = &out;
      qorva::test::FailAllocationsAfter(n);
      HRESULT status = factory->lpVtbl->CreateInstance(factory, nullptr, &IID_IDispatch, &out);
      // The answer is read before the failing is switched off, and it decides whether this round
      // tested a failure or was the final, successful one.
      bool hit = qorva::test::AllocationFailed();
      qorva::test::StopFailingAllocations();
      if (!hit) {
        EXPECT_EQ(status, S_OK);
        Release(out);
        break;
      }
      ++failures;
      EXPECT_EQ(status, E_OUTOFMEMORY) << "allocation " << n;
      EXPECT_EQ(out, &out);
      EXPECT_EQ(Ole2TaskBlockCount(), 1u) << "allocation " << n << ": only the factory is left";
    }
    // Without at least one failed allocation the loop would have passed while testing nothing.
    EXPECT_GT(failures, 0);
    Release(factory);
  }
}

}  // namespace
