// The simulated environment's objects called by position, as an add-in
// calls them.
#include "vbide/environment.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using vbide::Kind;

// The operation at a position, called through its exact type.
template <class... Args>
HRESULT At(IDispatch *object, int position, Args... args) {
  using Function = HRESULT (*)(void *, Args...);
  const vbide::Object *o = reinterpret_cast<const vbide::Object *>(object);
  void (*const *table)();
  std::memcpy(&table, o, sizeof table);
  return reinterpret_cast<Function>(table[position])(object, args...);
}

void Release(IDispatch *object) { object->lpVtbl->Release(object); }

TEST(Environment, ObjectsByPosition) {
  vbide::Environment env;
  IDispatch *app = env.application();
  IDispatch *menu = nullptr, *items = nullptr, *line = nullptr, *sub = nullptr;
  ASSERT_EQ(At(app, 16, &menu), S_OK);
  ASSERT_EQ(At(menu, 7, &items), S_OK);
  EXPECT_EQ(At(app, 15), E_NOTIMPL) << "an unlisted position";
  EXPECT_EQ(env.log().back(), "Application: position 15");
  IDispatch *project = app;
  EXPECT_EQ(At(app, 14, &project), S_OK);
  EXPECT_EQ(project, nullptr) << "no project open";

  EXPECT_EQ(At(items, 12, const_cast<BSTR>("Plain"), &line), E_INVALIDARG) << "no automation string";
  EXPECT_EQ(line, nullptr);
  BSTR caption = SysAllocString("Run");
  ASSERT_EQ(At(items, 12, caption, &line), S_OK);
  ASSERT_EQ(At(items, 13, caption, &sub), S_OK);
  SysFreeString(caption);
  IDispatch *item = nullptr;
  EXPECT_EQ(At(items, 7, LONG{1}, &item), S_OK);
  EXPECT_EQ(item, sub);
  Release(item);
  EXPECT_EQ(At(items, 7, LONG{2}, &item), E_INVALIDARG);

  LONG cookie = 0;
  EXPECT_EQ(At(line, 19, app, &cookie), S_OK);
  EXPECT_EQ(cookie, 1);
  EXPECT_EQ(At(line, 20, LONG{2}), E_INVALIDARG) << "an unknown cookie";
  EXPECT_EQ(At(line, 20, cookie), S_OK);

  // RemoveItem answers with the position the entry had, -1 for anything
  // that is not an entry.
  LONG removed = 0;
  EXPECT_EQ(At(items, 14, menu, &removed), S_OK);
  EXPECT_EQ(removed, -1);
  EXPECT_EQ(At(items, 14, sub, &removed), S_OK);
  EXPECT_EQ(removed, 1);
  EXPECT_FALSE(reinterpret_cast<vbide::Object *>(sub)->held());

  // A fault after one call, then for every later call.
  env.Fail({Kind::kMenuItems, 14, E_FAIL, 1});
  EXPECT_EQ(At(items, 14, line, &removed), S_OK);
  EXPECT_EQ(At(items, 14, line, &removed), E_FAIL);
  EXPECT_EQ(removed, -1);
  EXPECT_EQ(env.log().back(), "Add-Ins items: RemoveItem Run failed");

  for (IDispatch *o : {menu, items, line, sub}) Release(o);
  EXPECT_EQ(env.OutsideReferences(), 0u);
}

}  // namespace
