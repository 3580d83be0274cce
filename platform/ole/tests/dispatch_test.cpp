/*
 * Tests the dispatch object that CreateStdDispatch builds from a type description and a hand-made
 * interface table: looking up names, calling through Invoke, and whose reference count moves. The
 * fixture writes the sample library to a scratch file, loads it, takes the type information of one
 * interface and makes the dispatch object over a Sample, which also serves as the controlling
 * object. Calls made through IDispatch end in Sample's static functions, which leave traces in its
 * fields for the tests to read. Teardown releases in order and checks that counts, task blocks and
 * strings are back to their starting level.
 */
#include <gtest/gtest.h>
#include <ole2/testing.h>

#include <string>

#include "sample_library.h"

namespace {

// The object behind ISample, which is also the controlling object of the
// standard dispatch object made over it.
struct SampleVtbl {
  // These slots must keep the order of the methods in SampleLibrary(), because the dispatch object
  // gets just that description and a bare pointer. The three IUnknown entries come first, so Twice
  // is entry 3 and Ping entry 7.
  OLE2_IUNKNOWN_SLOTS;
  LONG(STDMETHODCALLTYPE *Twice)(void *, LONG);
  INT16(STDMETHODCALLTYPE *Negate)(void *, INT16);
  VARIANT_BOOL(STDMETHODCALLTYPE *Flip)(void *, VARIANT_BOOL);
  void(STDMETHODCALLTYPE *Record)(void *, BSTR, IDispatch *);
  void(STDMETHODCALLTYPE *Ping)(void *);
};

// Declared ahead because Sample's initializer needs the table's address, while the table needs
// Sample's functions.
extern const SampleVtbl kSampleTable;

struct Sample {
  // Must stay the first member: the object is passed as a plain pointer, and the table is read
  // from its start.
  const SampleVtbl *lpVtbl = &kSampleTable;
  ULONG refs = 1;
  int pings = 0;
  std::string text;
  // Held without a reference, for comparing pointers; a reference taken here would break the count
  // that TearDown expects.
  IDispatch *recorded = nullptr;

  static Sample *Of(void *self) { return static_cast<Sample *>(self); }
  // Refuses every interface, so a refusal seen through the IDispatch shows that the query was
  // passed on to this object.
  static HRESULT STDMETHODCALLTYPE QueryInterface(void *, REFIID, void **out) {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  static ULONG STDMETHODCALLTYPE AddRef(void *self) { return ++Of(self)->refs; }
  // Does not destroy at 0, since each Sample is a fixture member or a local; the count is there to
  // be read.
  static ULONG STDMETHODCALLTYPE Release(void *self) { return --Of(self)->refs; }
  static LONG STDMETHODCALLTYPE Twice(void *, LONG v) { return 2 * v; }
  static INT16 STDMETHODCALLTYPE Negate(void *, INT16 v) { return static_cast<INT16>(-v); }
  static VARIANT_BOOL STDMETHODCALLTYPE Flip(void *, VARIANT_BOOL v) { return v ? VARIANT_FALSE : VARIANT_TRUE; }
  static void STDMETHODCALLTYPE Record(void *self, BSTR s, IDispatch *d) {
    Of(self)->text = s;
    Of(self)->recorded = d;
  }
  static void STDMETHODCALLTYPE Ping(void *self) { ++Of(self)->pings; }
};
const SampleVtbl kSampleTable = {Sample::QueryInterface, Sample::AddRef, Sample::Release, Sample::Twice,
                                 Sample::Negate,         Sample::Flip,   Sample::Record,  Sample::Ping};

VARIANT Long(LONG v) {
  VARIANT r{};
  r.vt = VT_I4;
  r.lVal = v;
  return r;
}
VARIANT Short(INT16 v) {
  VARIANT r{};
  r.vt = VT_I2;
  r.iVal = v;
  return r;
}
VARIANT Bool(VARIANT_BOOL v) {
  VARIANT r{};
  r.vt = VT_BOOL;
  r.boolVal = v;
  return r;
}

class StdDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    ITypeLib *lib = nullptr;
    ASSERT_EQ(LoadTypeLib(file_.path(), &lib), S_OK);
    ITypeInfo *info = nullptr;
    ASSERT_EQ(lib->lpVtbl->GetTypeInfoOfGuid(lib, &kSampleInterface, &info), S_OK);
    lib->lpVtbl->Release(lib);
    // The Sample goes in twice, as the controlling object and as the object whose table is called.
    // The type information is released right after, so the dispatch object has to keep what it
    // needs.
    ASSERT_EQ(CreateStdDispatch(reinterpret_cast<IUnknown *>(&sample_), &sample_, info, &inner_), S_OK);
    info->lpVtbl->Release(info);
    void *out = nullptr;
    // The IDispatch obtained here is counted on sample_, whose count goes from 1 to 2.
    ASSERT_EQ(inner_->lpVtbl->QueryInterface(inner_, &IID_IDispatch, &out), S_OK);
    dispatch_ = static_cast<IDispatch *>(out);
  }
  void TearDown() override {
    dispatch_->lpVtbl->Release(dispatch_);
    // The inner object must be gone before the block and string counts below are read, as it may
    // still own some of both.
    EXPECT_EQ(inner_->lpVtbl->Release(inner_), 0u);
    EXPECT_EQ(sample_.refs, 1u);
    EXPECT_EQ(Ole2TaskBlockCount(), 0u);
    EXPECT_EQ(Ole2StringCount(), 0u);
  }

  MEMBERID Id(const char *name) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = 0;
    EXPECT_EQ(dispatch_->lpVtbl->GetIDsOfNames(dispatch_, &IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id), S_OK);
    return id;
  }

  ScratchFile file_{SampleLibrary()};
  Sample sample_;
  IUnknown *inner_ = nullptr;
  IDispatch *dispatch_ = nullptr;
};

TEST_F(StdDispatch, NamesWithoutRegardToCase) {
  EXPECT_EQ(Id("Twice"), 1);
  EXPECT_EQ(Id("tWICE"), 1);
  EXPECT_EQ(Id("PING"), 5);
  LPOLESTR names[] = {const_cast<LPOLESTR>("Record"), const_cast<LPOLESTR>("text")};
  DISPID ids[2] = {0, 0};
  // Argument names are not described.
  EXPECT_EQ(dispatch_->lpVtbl->GetIDsOfNames(dispatch_, &IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME);
  // One unknown name fails the whole call, yet the names that were found still get their
  // identifiers.
  EXPECT_EQ(ids[0], 4);
  EXPECT_EQ(ids[1], DISPID_UNKNOWN);
  // A known name with a letter added, to catch a comparison that stops at the shorter length.
  names[0] = const_cast<LPOLESTR>("Twicer");
  EXPECT_EQ(dispatch_->lpVtbl->GetIDsOfNames(dispatch_, &IID_NULL, names, 1, 0, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], DISPID_UNKNOWN);
  EXPECT_EQ(dispatch_->lpVtbl->GetIDsOfNames(dispatch_, &IID_IDispatch, names, 1, 0, ids), DISP_E_UNKNOWNINTERFACE);
}

TEST_F(StdDispatch, InvokeCallsTheSlotOrSaysWhyNot) {
  BSTR text = SysAllocString("recorded");
  VARIANT recorded_text{}, recorded_object{};
  recorded_text.vt = VT_BSTR;
  recorded_text.bstrVal = text;
  recorded_object.vt = VT_DISPATCH;
  recorded_object.pdispVal = dispatch_;
  struct Case {
    const char *what;
    MEMBERID id;
    std::vector<VARIANT> args;  // in call order
    HRESULT status;
    VARTYPE result_type;
    LONG result;  // the result's value, read at its type
    // An index into rgvarg, which runs backwards: of two arguments the first is 1 and the last 0.
    // Each call starts with 99 in the cell, so 99 means that Invoke left it alone.
    UINT arg_error;
    WORD flags = DISPATCH_METHOD;
    UINT named = 0;
  } cases[] = {
      {"32-bit", 1, {Long(-21)}, S_OK, VT_I4, -42, 99},
      {"16-bit", 2, {Short(5)}, S_OK, VT_I2, -5, 99},
      {"boolean", 3, {Bool(VARIANT_TRUE)}, S_OK, VT_BOOL, VARIANT_FALSE, 99},
      {"string and object", 4, {recorded_text, recorded_object}, S_OK, VT_EMPTY, 0, 99},
      {"no arguments", 5, {}, S_OK, VT_EMPTY, 0, 99},
      {"too few arguments", 1, {}, DISP_E_BADPARAMCOUNT, VT_EMPTY, 0, 99},
      {"too many arguments", 5, {Long(1)}, DISP_E_BADPARAMCOUNT, VT_EMPTY, 0, 99},
      {"16 bits for 32", 1, {Short(1)}, DISP_E_TYPEMISMATCH, VT_EMPTY, 0, 0},
      {"16 bits for a boolean", 3, {Short(1)}, DISP_E_TYPEMISMATCH, VT_EMPTY, 0, 0},
      {"a wrong first of two", 4, {Long(1), recorded_object}, DISP_E_TYPEMISMATCH, VT_EMPTY, 0, 1},
      {"a wrong last of two", 4, {recorded_text, Long(1)}, DISP_E_TYPEMISMATCH, VT_EMPTY, 0, 0},
      {"a member not described", 6, {}, DISP_E_MEMBERNOTFOUND, VT_EMPTY, 0, 99},
      {"a property get", 5, {}, DISP_E_MEMBERNOTFOUND, VT_EMPTY, 0, 99, 2},
      {"named arguments", 1, {Long(1)}, DISP_E_NONAMEDARGS, VT_EMPTY, 0, 99, DISPATCH_METHOD, 1},
  };
  for (Case &c : cases) {
    // DISPPARAMS takes the arguments last to first, so the pair of text and object becomes
    // rgvarg[0] object, rgvarg[1] text.
    std::vector<VARIANT> rgvarg(c.args.rbegin(), c.args.rend());
    DISPID named = 0;
    DISPPARAMS params{rgvarg.data(), c.named ? &named : nullptr, static_cast<UINT>(rgvarg.size()), c.named};
    // Starts as a number, so that VT_EMPTY after a call without a result proves that Invoke wrote
    // the cell.
    VARIANT result = Long(7);
    UINT arg_error = 99;
    EXPECT_EQ(dispatch_->lpVtbl->Invoke(dispatch_, c.id, &IID_NULL, 0, c.flags, &params, &result, nullptr, &arg_error),
              c.status)
        << c.what;
    EXPECT_EQ(arg_error, c.arg_error) << c.what;
    if (c.status != S_OK) continue;
    EXPECT_EQ(result.vt, c.result_type) << c.what;
    // A boolean is read through iVal too, as boolVal is a 16-bit member at the same place in the
    // union.
    LONG value = c.result_type == VT_I4 ? result.lVal : c.result_type == VT_EMPTY ? 0 : result.iVal;
    EXPECT_EQ(value, c.result) << c.what;
  }
  // Three of the cases above name member 5, and just the one without arguments may reach Ping; the
  // extra argument and the property get must fail before the call.
  EXPECT_EQ(sample_.pings, 1);
  EXPECT_EQ(sample_.text, "recorded");
  EXPECT_EQ(sample_.recorded, dispatch_);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  EXPECT_EQ(
      dispatch_->lpVtbl->Invoke(dispatch_, 5, &IID_IDispatch, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
      DISP_E_UNKNOWNINTERFACE);
  EXPECT_EQ(dispatch_->lpVtbl->Invoke(dispatch_, 5, &IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
            S_OK)
      << "no result wanted";
  SysFreeString(text);
}

TEST_F(StdDispatch, TheIDispatchCountsOnTheControllingObject) {
  EXPECT_EQ(sample_.refs, 2u) << "the fixture's IDispatch";
  EXPECT_EQ(dispatch_->lpVtbl->AddRef(dispatch_), 3u);
  EXPECT_EQ(dispatch_->lpVtbl->Release(dispatch_), 2u);
  // Its QueryInterface is the controlling object's.
  void *out = &out;
  // Practically every COM object answers IID_IUnknown, so this refusal has to come from
  // Sample::QueryInterface.
  EXPECT_EQ(dispatch_->lpVtbl->QueryInterface(dispatch_, &IID_IUnknown, &out), E_NOINTERFACE);
  // The object's own IUnknown counts for itself.
  EXPECT_EQ(inner_->lpVtbl->AddRef(inner_), 2u);
  EXPECT_EQ(inner_->lpVtbl->Release(inner_), 1u);
  EXPECT_EQ(sample_.refs, 2u);
}

// With no controlling object, both interfaces share one count: 1 when created, 2 after
// QueryInterface, then 1 and 0 as the two are released.
TEST(StdDispatchAlone, WithoutAControllingObjectCountsOnItself) {
  ScratchFile file{SampleLibrary()};
  ITypeLib *lib = nullptr;
  ASSERT_EQ(LoadTypeLib(file.path(), &lib), S_OK);
  ITypeInfo *info = nullptr;
  ASSERT_EQ(lib->lpVtbl->GetTypeInfoOfGuid(lib, &kSampleInterface, &info), S_OK);
  lib->lpVtbl->Release(lib);
  Sample sample;
  IUnknown *inner = nullptr;
  ASSERT_EQ(CreateStdDispatch(nullptr, &sample, info, &inner), S_OK);
  info->lpVtbl->Release(info);
  void *dispatch = nullptr;
  ASSERT_EQ(inner->lpVtbl->QueryInterface(inner, &IID_IDispatch, &dispatch), S_OK);
  EXPECT_EQ(inner->lpVtbl->Release(inner), 1u);
  EXPECT_EQ(static_cast<IDispatch *>(dispatch)->lpVtbl->Release(dispatch), 0u);
  // The object being served is not counted at all; its owner must keep it alive for as long as the
  // dispatch object is in use.
  EXPECT_EQ(sample.refs, 1u);
  EXPECT_EQ(Ole2TaskBlockCount(), 0u);
}

}  // namespace
