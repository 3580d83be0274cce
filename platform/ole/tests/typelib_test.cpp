/*
 * Tests the type library format in memory, then the loading of library files. The format tests
 * send a description through Encode and Decode and give Decode cut, altered or invalid bytes. The
 * file tests write encoded libraries to scratch files and load them by path or through a
 * registration, some with file or allocation failures injected. After each file test the fixture
 * clears the injected file faults and the registrations, then checks that no file or task block is
 * left over.
 */
#include <alloc_fault.h>
#include <gtest/gtest.h>
#include <ole2/testing.h>
#include <win16/testing.h>

#include <cerrno>
#include <memory>

#include "sample_library.h"

namespace {

using ole2::Decode;
using ole2::Encode;
using ole2::LibraryDesc;

TEST(TypeLibFormat, DecodesWhatItEncodes) {
  std::vector<uint8_t> bytes = Encode(SampleLibrary());
  LibraryDesc back;
  ASSERT_EQ(Decode(bytes.data(), bytes.size(), back), S_OK);
  // Comparing the bytes of a second encoding covers every field the format carries, without
  // comparing descriptions member by member.
  EXPECT_EQ(Encode(back), bytes);
  ASSERT_EQ(back.interfaces.size(), 1u);
  EXPECT_EQ(back.interfaces[0].methods[3].name, "Record");
  EXPECT_EQ(back.interfaces[0].methods[3].arguments, (std::vector<VARTYPE>{VT_BSTR, VT_DISPATCH}));
}

TEST(TypeLibFormat, RefusesEveryCutAndAnyTrailingByte) {
  std::vector<uint8_t> bytes = Encode(SampleLibrary());
  LibraryDesc lib;
  for (size_t n = 0; n < bytes.size(); ++n) {
    HRESULT status = Decode(bytes.data(), n, lib);
    // The first 6 bytes decide whether the format is known: a cut at 5 is an unsupported format,
    // while a cut at 6 gets past that and fails as unreadable data.
    EXPECT_EQ(status, n < 6 ? TYPE_E_UNSUPFORMAT : TYPE_E_INVDATAREAD) << n << " bytes";
  }
  bytes.push_back(0);
  EXPECT_EQ(Decode(bytes.data(), bytes.size(), lib), TYPE_E_INVDATAREAD);
  // Back to the valid bytes, so that the version is the one thing wrong in the next check.
  bytes.pop_back();
  bytes[4] = 2;  // a later format version
  EXPECT_EQ(Decode(bytes.data(), bytes.size(), lib), TYPE_E_UNSUPFORMAT);
}

TEST(TypeLibFormat, RefusesWhatTheDispatchObjectCouldNotServe) {
  struct Case {
    const char *what;
    // Makes one change to a fresh sample library, so each refusal has a single cause.
    void (*spoil)(LibraryDesc &);
  } cases[] = {
      {"an empty name", [](LibraryDesc &l) { l.interfaces[0].methods[0].name.clear(); }},
      {"a zero in a name", [](LibraryDesc &l) { l.interfaces[0].name = std::string("I\0x", 3); }},
      {"two interfaces with one identifier", [](LibraryDesc &l) { l.interfaces.push_back(l.interfaces[0]); }},
      {"two members with one identifier", [](LibraryDesc &l) { l.interfaces[0].methods[1].memid = 1; }},
      {"the identifier of none", [](LibraryDesc &l) { l.interfaces[0].methods[1].memid = DISPID_UNKNOWN; }},
      {"two names differing in case", [](LibraryDesc &l) { l.interfaces[0].methods[1].name = "TWICE"; }},
      {"an argument type", [](LibraryDesc &l) { l.interfaces[0].methods[0].arguments[0] = VT_R4; }},
      {"a result type", [](LibraryDesc &l) { l.interfaces[0].methods[0].result = VT_BSTR; }},
      {"three arguments", [](LibraryDesc &l) { l.interfaces[0].methods[3].arguments.push_back(VT_I2); }},
  };
  for (const Case &c : cases) {
    LibraryDesc lib = SampleLibrary();
    c.spoil(lib);
    EXPECT_NE(ole2::Validate(lib), "") << c.what;
    // Encode has to write the spoiled description as it stands; that is how Decode gets to refuse
    // the same mistake in bytes.
    std::vector<uint8_t> bytes = Encode(lib);
    LibraryDesc back;
    EXPECT_EQ(Decode(bytes.data(), bytes.size(), back), TYPE_E_INVDATAREAD) << c.what;
  }
}

class TypeLibFile : public ::testing::Test {
 protected:
  void TearDown() override {
    // Faults and registrations outlast a test body, so they are cleared here to keep them out of
    // the next test.
    Win16ClearFileFaults();
    Ole2ClearTypeLibRegistrations();
    EXPECT_EQ(Win16OpenFileCount(), open_files_);
    EXPECT_EQ(Ole2TaskBlockCount(), 0u);
  }
  // Taken while the fixture is constructed, before the test opens anything, so files already open
  // in the process do not count as leaks.
  DWORD open_files_ = Win16OpenFileCount();
};

TEST_F(TypeLibFile, GivesTypeInformationThatOutlivesTheLibrary) {
  ScratchFile file{SampleLibrary()};
  ITypeLib *lib = nullptr;
  ASSERT_EQ(LoadTypeLib(file.path(), &lib), S_OK);
  // Starts as some non-null address, so the null found after the failed lookup must have been
  // written by the call.
  ITypeInfo *info = reinterpret_cast<ITypeInfo *>(&info);
  EXPECT_EQ(lib->lpVtbl->GetTypeInfoOfGuid(lib, &kSampleLibrary, &info), TYPE_E_ELEMENTNOTFOUND);
  EXPECT_EQ(info, nullptr);
  ASSERT_EQ(lib->lpVtbl->GetTypeInfoOfGuid(lib, &kSampleInterface, &info), S_OK);
  // The count reaches 0 while info is still held, so the lookup below works without the library
  // object.
  EXPECT_EQ(lib->lpVtbl->Release(lib), 0u);
  LPOLESTR name = const_cast<LPOLESTR>("ping");
  MEMBERID id = 0;
  EXPECT_EQ(info->lpVtbl->GetIDsOfNames(info, &name, 1, &id), S_OK);
  EXPECT_EQ(id, 5);
  EXPECT_EQ(info->lpVtbl->Release(info), 0u);
}

TEST_F(TypeLibFile, FileFailures) {
  ScratchFile good{SampleLibrary()};
  ScratchFile empty{std::vector<uint8_t>{}};
  // One byte over the limit, to test the bound itself.
  ScratchFile big{std::vector<uint8_t>(ole2::kMaxTypeLibBytes + 1, 'Q')};
  struct Case {
    const char *what;
    const char *path;
    // Win16FileOp{} stands for no fault, which the loop tests as false.
    Win16FileOp fault;
    // A file that cannot be opened is TYPE_E_CANTLOADLIBRARY; one that opens but cannot be read
    // through is TYPE_E_INVDATAREAD.
    HRESULT expected;
  } cases[] = {
      {"no such file", "/nonexistent/sample.tlb", Win16FileOp{}, TYPE_E_CANTLOADLIBRARY},
      {"an open that fails", good.path(), WIN16_FAULT_OPEN, TYPE_E_CANTLOADLIBRARY},
      {"a read that fails", good.path(), WIN16_FAULT_READ, TYPE_E_INVDATAREAD},
      {"a seek that fails", good.path(), WIN16_FAULT_SEEK, TYPE_E_INVDATAREAD},
      {"an empty file", empty.path(), Win16FileOp{}, TYPE_E_UNSUPFORMAT},
      {"a file too large for a segment", big.path(), Win16FileOp{}, TYPE_E_INVDATAREAD},
  };
  for (const Case &c : cases) {
    if (c.fault) Win16InjectFileFault(c.fault, c.path, 0, EIO);
    ITypeLib *lib = reinterpret_cast<ITypeLib *>(&lib);
    EXPECT_EQ(LoadTypeLib(c.path, &lib), c.expected) << c.what;
    EXPECT_EQ(lib, nullptr) << c.what;
    // Cleared in each round because several cases share one good file.
    Win16ClearFileFaults();
  }
}

TEST_F(TypeLibFile, OutOfMemoryWhileLoading) {
  ScratchFile file{SampleLibrary()};
  long out_of_memory = 0;
  // Lets n allocations succeed before failing, for n = 0, 1, 2 and so on, until a load finishes
  // without meeting the failure. Each allocation of the load is thus failed in turn without
  // knowing how many there are.
  for (long n = 0;; ++n) {
    ITypeLib *lib = nullptr;
    qorva::test::FailAllocationsAfter(n);
    HRESULT status = LoadTypeLib(file.path(), &lib);
    bool hit = qorva::test::AllocationFailed();
    // Has to come before the checks below, since gtest's own messages allocate memory.
    qorva::test::StopFailingAllocations();
    if (!hit) {
      ASSERT_EQ(status, S_OK);
      lib->lpVtbl->Release(lib);
      break;
    }
    // Short of memory inside the Windows layer's open, the file just cannot
    // be opened; anywhere else the status says what ran out.
    EXPECT_TRUE(status == E_OUTOFMEMORY || status == TYPE_E_CANTLOADLIBRARY) << "allocation " << n;
    EXPECT_EQ(Ole2TaskBlockCount(), 0u) << "allocation " << n;
    if (status == E_OUTOFMEMORY) ++out_of_memory;
  }
  // Without this the test would pass even if every shortage were reported as a file that cannot be
  // opened.
  EXPECT_GT(out_of_memory, 0);
}

// Four registrations of one library, each file describing its own interface
// (numbered in Data1) so that the one loaded can be told.
TEST_F(TypeLibFile, RegistrationsChooseVersionThenLocale) {
  struct Registered {
    WORD major, minor;
    LCID lcid;
    DWORD interface_number;
  } registered[] = {{1, 0, 0x0409, 1}, {1, 2, 0x0409, 2}, {1, 1, 0, 3}, {2, 0, 0x0409, 4}};
  // Held by pointer because a ScratchFile can be neither copied nor moved, and kept until the end
  // because the loads below read the files.
  std::vector<std::unique_ptr<ScratchFile>> files;
  for (const Registered &r : registered) {
    LibraryDesc lib = SampleLibrary();
    lib.interfaces[0].iid.Data1 = r.interface_number;
    files.push_back(std::make_unique<ScratchFile>(lib));
    ASSERT_EQ(Ole2RegisterTypeLib(&kSampleLibrary, r.major, r.minor, r.lcid, files.back()->path()), S_OK);
  }
  // The major version must match exactly and the minor be at least the one asked for. Asking for
  // 1.0 in locale 0x0409 finds 1.0 and 1.2 and takes 1.2, interface 2; asking for 1.1 in 0x0407
  // falls back to locale 0, interface 3.
  struct Request {
    const GUID *libid;
    WORD major, minor;
    LCID lcid;
    DWORD loaded;  // Data1 of the interface found, 0 for none
  } requests[] = {
      {&kSampleLibrary, 1, 0, 0x0409, 2},                                      // the highest minor version
      {&kSampleLibrary, 1, 2, 0x0409, 2}, {&kSampleLibrary, 1, 1, 0x0407, 3},  // no such locale: locale 0
      {&kSampleLibrary, 1, 3, 0x0409, 0},                                      // no minor version high enough
      {&kSampleLibrary, 2, 0, 0x0409, 4}, {&kSampleLibrary, 3, 0, 0x0409, 0}, {&kSampleInterface, 1, 0, 0x0409, 0},
  };
  for (const Request &q : requests) {
    SCOPED_TRACE(testing::Message() << q.major << "." << q.minor << " locale " << q.lcid);
    ITypeLib *lib = nullptr;
    HRESULT status = LoadRegTypeLib(q.libid, q.major, q.minor, q.lcid, &lib);
    if (!q.loaded) {
      EXPECT_EQ(status, TYPE_E_LIBNOTREGISTERED);
      continue;
    }
    ASSERT_EQ(status, S_OK);
    GUID iid = kSampleInterface;
    // Finding the interface with this number proves which of the four files was loaded.
    iid.Data1 = q.loaded;
    ITypeInfo *info = nullptr;
    EXPECT_EQ(lib->lpVtbl->GetTypeInfoOfGuid(lib, &iid, &info), S_OK);
    if (info) info->lpVtbl->Release(info);
    lib->lpVtbl->Release(lib);
  }
}

}  // namespace
