// FORMLINK loaded by name and connected by the simulated environment, with a
// project open, and the client descriptor it registered with the form
// generator, for tests that drive the descriptor as the generator does.
#pragma once
#include <qorva/formlink.h>

#include <string>
#include <vector>

#include "environment_fixture.h"
#include "ide_interfaces.h"

class Connected : public EnvironmentTest {
 protected:
  void SetUp() override {
    EnvironmentTest::SetUp();
    project_ = &env().OpenProject();
    add_in_ = env().LoadAddIn("FORMLINK", &CLSID_CVBOBJ);
    ASSERT_NE(add_in_, nullptr);
    ASSERT_EQ(add_in_->Connect(), S_OK);
    descriptor_ = formsmith::RegisteredClient(env().task());
    ASSERT_NE(descriptor_, nullptr);
  }
  void TearDown() override {
    for (void *o : received_) static_cast<IUnknown *>(o)->lpVtbl->Release(o);
    received_.clear();
    EnvironmentTest::TearDown();
  }

  CCLNTDESC &descriptor() { return *descriptor_; }
  // An object a member handed out, released at the end of the test.
  void *Keep(void *object) {
    if (object) received_.push_back(object);
    return object;
  }

  // A property's value read through the environment's interfaces: the
  // control's properties, or its Font's for a Font property.
  static VARIANT Read(IDispatch *control, const char *property, bool of_font = false) {
    VARIANT value;
    VariantInit(&value);
    ide::Held properties, held;
    ide::ScopedVariant key, font;
    ide::GetControlProperties::Call(control, properties.out());
    IDispatch *from = properties.get();
    if (of_font) {
      key.SetString("Font");
      ide::GetProperty::Call(from, key.get(), held.out());
      ide::GetValue::Call(held.get(), &font.get());
      from = font.get().pdispVal;
    }
    key.SetString(property);
    if (from && ide::GetProperty::Call(from, key.get(), held.out()) == S_OK) ide::GetValue::Call(held.get(), &value);
    return value;
  }
  static std::string ReadText(IDispatch *control, const char *property) {
    VARIANT v = Read(control, property);
    std::string text = v.vt == VT_BSTR && v.bstrVal ? v.bstrVal : "(no text)";
    VariantClear(&v);
    return text;
  }

  vbide::Project *project_ = nullptr;
  vbide::AddIn *add_in_ = nullptr;
  CCLNTDESC *descriptor_ = nullptr;
  std::vector<void *> received_;
};
