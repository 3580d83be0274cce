// The click sink and the add-in object driven through their IDispatch by
// method name, as the environment and the menu line drive them.
#include <utility>
#include <vector>

#include "formlink_fixture.h"

namespace {

// What the test callbacks were called with.
std::vector<std::pair<char, IUnknown *>> clicks;
INT16 CALLBACK FirstCallback(IUnknown *sink) {
  clicks.emplace_back('1', sink);
  // The 7 goes nowhere: AFTERCLICK has no result, so the tests see the same S_OK for this callback
  // as for the one returning 0.
  return 7;
}
INT16 CALLBACK SecondCallback(IUnknown *sink) {
  clicks.emplace_back('2', sink);
  return 0;
}
// InitClickFunc takes a 32-bit number, so the function travels as its token and not as a pointer.
LONG TokenOf(FORMLINK_CLICKPROC proc) { return static_cast<LONG>(Win16ProcToken(reinterpret_cast<FARPROC>(proc))); }

VARIANT Long(LONG v) {
  VARIANT r{};
  r.vt = VT_I4;
  r.lVal = v;
  return r;
}

class Dispatched : public FormLink {
 protected:
  void TearDown() override {
    for (IDispatch *d : made_) Release(d);
    FormLink::TearDown();
  }
  IDispatch *Make(REFCLSID clsid, REFIID iid) {
    void *out = nullptr;
    EXPECT_EQ(Create(clsid, iid, &out), S_OK);
    // The fixture owns this reference and drops it in TearDown, before the base class takes its
    // part down; a test must not release the pointer itself.
    made_.push_back(static_cast<IDispatch *>(out));
    return made_.back();
  }
  // GetIDsOfNames with IID_NULL and the system locale, then the identifier
  // invoked as a method, as the menu line calls "InitClickFunc".
  static HRESULT Call(IDispatch *d, const char *name, std::vector<VARIANT> args, VARIANT *result = nullptr) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = 0;
    HRESULT status = d->lpVtbl->GetIDsOfNames(d, &IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id);
    // A name the object does not know ends here with DISP_E_UNKNOWNNAME, and nothing is invoked.
    if (FAILED(status)) return status;
    // Invoke expects its arguments last to first. The tests pass one at most, so the vector goes
    // in as it is; a call with two would have to reverse them.
    DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
    return d->lpVtbl->Invoke(d, id, &IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, result, nullptr,
                             nullptr);
  }
  static INT16 InitClickFunc(IDispatch *d, LONG value) {
    VARIANT result{};
    EXPECT_EQ(Call(d, "InitClickFunc", {Long(value)}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_I2);
    return result.iVal;
  }

  std::vector<IDispatch *> made_;
};

TEST_F(Dispatched, TheSinkKeepsTheLastCallbackItWasGiven) {
  // The list is shared by the tests of this file, so each test that reads it empties it first.
  clicks.clear();
  IDispatch *sink = Make(&CLSID_CVBCLICKTEST, &DIID_CVBCLICKTEST);
  IDispatch *other = Make(&CLSID_CVBCLICKTEST, &IID_IDispatch);
  void *sink_unknown = Query(sink, &IID_IUnknown);
  // The pointer is kept only to be compared with what the callbacks received. The reference held
  // through sink keeps the object alive.
  Release(sink_unknown);

  EXPECT_EQ(Call(sink, "AfterClick", {}), S_OK) << "no callback yet: nothing happens";
  EXPECT_EQ(InitClickFunc(sink, TokenOf(FirstCallback)), 1);
  EXPECT_EQ(Call(sink, "afterclick", {}), S_OK);
  EXPECT_EQ(InitClickFunc(sink, 0), 0);
  // Both refused values leave the earlier callback in place, which is why the next click is again
  // recorded as '1'.
  EXPECT_EQ(InitClickFunc(sink, 0x12345678), 0) << "a value that is no token";
  EXPECT_EQ(Call(sink, "AFTERCLICK", {}), S_OK);
  EXPECT_EQ(InitClickFunc(sink, TokenOf(SecondCallback)), 1);
  EXPECT_EQ(Call(sink, "AfterClick", {}), S_OK);
  // This second sink was never given a callback, so its click adds no entry: the callback belongs
  // to the object, not to the class.
  EXPECT_EQ(Call(other, "AfterClick", {}), S_OK);
  EXPECT_EQ(clicks, (std::vector<std::pair<char, IUnknown *>>{{'1', static_cast<IUnknown *>(sink_unknown)},
                                                              {'1', static_cast<IUnknown *>(sink_unknown)},
                                                              {'2', static_cast<IUnknown *>(sink_unknown)}}));
  EXPECT_EQ(Call(sink, "Click", {}), DISP_E_UNKNOWNNAME);
}

TEST_F(Dispatched, TheCustomInterfaceReachesTheSameMethods) {
  clicks.clear();
  IDispatch *sink = Make(&CLSID_CVBCLICKTEST, &IID_IDispatch);
  auto *custom = static_cast<IFormLinkClickSink *>(Query(sink, &IID_CVBCLICKTESTPRO));
  EXPECT_EQ(custom->lpVtbl->INITCLICKFUNC(custom, TokenOf(FirstCallback)), 1);
  custom->lpVtbl->AFTERCLICK(custom);
  Call(sink, "AfterClick", {});
  ASSERT_EQ(clicks.size(), 2u);
  // Equal pairs mean the same callback and the same IUnknown, so both ways in reach one object.
  EXPECT_EQ(clicks[0], clicks[1]);
  Release(custom);
}

TEST_F(Dispatched, TheAddInObjectsMethodsByName) {
  IDispatch *add_in = Make(&CLSID_CVBOBJ, &DIID_CVBOBJ);
  VARIANT application{};  // no environment: the connection is refused
  application.vt = VT_DISPATCH;
  VARIANT mode{};
  mode.vt = VT_I2;
  // The S_OK is Invoke's own. CONNECTADDIN returns nothing, so a refused connection does not show
  // in this status.
  EXPECT_EQ(Call(add_in, "connectaddin", {application}), S_OK);
  EXPECT_EQ(Call(add_in, "DisconnectAddIn", {mode}), S_OK);
  EXPECT_EQ(Call(add_in, "InitClickFunc", {Long(1)}), DISP_E_UNKNOWNNAME) << "the sink's method";
}

}  // namespace
