// Id cursors, setters, lookups and marks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "ptx_model.h"

namespace {

using namespace ptxtest;
using ::testing::ElementsAre;

// Activities: 0 Root; 1 a and 2 b under Root; 3 a1 under a; 4 off (not in
// use) under a; 5 under-off under off; 6 and 7 each other's parent; 8 ROOT;
// 9 without a name.
Model Tree() {
  Model m;
  m.activities = {{"Root", {}, -1},    {"a", {}, 0},     {"b", {}, 0},    {"a1", {}, 1},   {"off", {}, 1, 0},
                  {"under-off", {}, 4}, {"loop1", {}, 7}, {"loop2", {}, 6}, {"ROOT", {}, -1}, {{}, "x", -1}};
  m.arrows = {{"r"}, {"gone", {}, 0}, {"R"}, {{}, "y"}};
  m.entities = {{"E0", {}, 10},
                {"E1", "S1", PTX_ID_NEW | 1, 77},
                {"E2", {}, 12, 0, 0, 0, 0},  // not in use
                {"Em1", {}, -1, 88},         // -1 has bit 30 set: new
                {"E31", {}, static_cast<int32_t>(0x80000005u)},  // bit 31 alone: neither
                {"E5", {}, 15},
                {"E6", {}, PTX_ID_NEW | 6, 66},
                {"E7", {}, PTX_ID_NEW | 7, 0, 0, 0, 0}};  // new, not in use: handed out by neither
  m.attributes = {{"r0", "b0", {}, 999, 100, 0, 0, 0},
                  {"r1", "b1", {}, 0, 101, 0, 0, 1},
                  {"r2", "b2", "t2", 10, PTX_ID_NEW | 2, 0, 502, 0},
                  {{}, "b3", "t3", PTX_ID_NEW | 1, PTX_ID_NEW | 3, 477, 503, 1},
                  {"r4", "b4", {}, 10, 104, 0, 0, 0, 0, 0},  // not in use
                  {"r5", "b5", {}, 15, 105, 0, 0, 5},
                  {"r6", "b6", {}, 10, PTX_ID_NEW | 6, 0, 0, 0, 0, 0}};  // new, not in use
  return m;
}

std::vector<LONG> WalkActivities(EXCHANGE_DOC *doc) {
  std::vector<LONG> out;
  LONG i = -5;
  while (NEXT_ACTID(doc, &i)) out.push_back(i);
  return out;
}

std::vector<int> Marked(const EXCHANGE_DOC *doc) {
  std::vector<int> out;
  for (int i = 0; i < doc->activity_count; ++i)
    if (doc->activities[i].flags & PTX_MARK) out.push_back(i);
  return out;
}

TEST(Cursors, ActivitiesAndArrowsInUseThenTheWalkStartsAgain) {
  Doc doc = Load(Tree());
  ASSERT_TRUE(doc);
  EXPECT_THAT(WalkActivities(doc.get()), ElementsAre(0, 1, 2, 3, 5, 6, 7, 8, 9));
  EXPECT_EQ(doc->cursors->activity_cursor, -1);
  EXPECT_EQ(WalkActivities(doc.get()).size(), 9u);
  std::vector<LONG> arrows;
  LONG i = 0;
  for (int round = 0; round < 2; ++round)
    while (NEXT_ARRID(doc.get(), &i)) arrows.push_back(i);
  EXPECT_THAT(arrows, ElementsAre(0, 2, 3, 0, 2, 3));
}

TEST(Cursors, AFamilyWithNothingInUseEndsAtOnce) {
  Model m;
  m.activities = {{"a", {}, -1, 0}, {"b", {}, -1, 0}};
  Doc doc = Load(m);
  ASSERT_TRUE(doc);
  LONG i = 42;
  for (int call = 0; call < 3; ++call) {
    EXPECT_EQ(NEXT_ACTID(doc.get(), &i), 0);
    EXPECT_EQ(i, 42);
    EXPECT_EQ(doc->cursors->activity_cursor, -1);
  }
  EXPECT_EQ(NEXT_ARRID(doc.get(), &i), 0);
}

TEST(Cursors, ExistingAndNewEntitiesShareOneCursor) {
  Doc doc = Load(Tree());
  ASSERT_TRUE(doc);
  EXCHANGE_DOC *d = doc.get();
  LONG id = 0, index = 0;
  LPCSTR name = nullptr, second = nullptr;
  std::vector<LONG> existing, fresh;
  while (VERIFY_QZENT(d, &id, &name)) existing.push_back(id);
  while (NEW_QZENT(d, &index, &name, &second)) fresh.push_back(index);
  EXPECT_THAT(existing, ElementsAre(10, 15));
  EXPECT_THAT(fresh, ElementsAre(1, 3, 6));

  // Alternating, each goes on where the other stopped.
  ASSERT_EQ(VERIFY_QZENT(d, &id, &name), 1);
  EXPECT_EQ(id, 10);
  EXPECT_STREQ(name, "E0");
  ASSERT_EQ(NEW_QZENT(d, &index, &name, &second), 1);
  EXPECT_EQ(index, 1);
  EXPECT_STREQ(name, "E1");
  EXPECT_STREQ(second, "S1");
  ASSERT_EQ(VERIFY_QZENT(d, &id, &name), 1);
  EXPECT_EQ(id, 15);  // entity 3, new, passed over
  ASSERT_EQ(NEW_QZENT(d, &index, &name, &second), 1);
  EXPECT_EQ(index, 6);
  EXPECT_EQ(VERIFY_QZENT(d, &id, &name), 0);
  ASSERT_EQ(NEW_QZENT(d, &index, &name, &second), 1);
  EXPECT_EQ(index, 1);
}

TEST(Cursors, ExistingAndNewAttributes) {
  Doc doc = Load(Tree());
  ASSERT_TRUE(doc);
  EXCHANGE_DOC *d = doc.get();
  LONG entity_id = 0, attribute_id = 0, index = 0;
  LPCSTR role = nullptr, base = nullptr, third = nullptr;
  // The owning entity's data-model id, not the attribute's own entity id.
  ASSERT_EQ(VERIFY_QZEA(d, &entity_id, &attribute_id, &role, &base), 1);
  EXPECT_EQ(entity_id, 10);
  EXPECT_EQ(attribute_id, 100);
  EXPECT_STREQ(role, "r0");
  EXPECT_STREQ(base, "b0");
  ASSERT_EQ(VERIFY_QZEA(d, &entity_id, &attribute_id, &role, &base), 1);  // 1: owner new; 2, 3: new
  EXPECT_EQ(attribute_id, 105);
  EXPECT_EQ(entity_id, 15);
  EXPECT_EQ(VERIFY_QZEA(d, &entity_id, &attribute_id, &role, &base), 0);

  std::vector<std::tuple<LONG, LONG, std::string>> fresh;
  while (NEW_QZEA(d, &index, &entity_id, &role, &base, &third))
    fresh.push_back({index, entity_id, std::string(base) + "/" + (role ? role : "-") + "/" + third});
  // The owner's effective id: its new id when it is new.
  EXPECT_THAT(fresh, ElementsAre(std::tuple<LONG, LONG, std::string>{2, 10, "b2/r2/t2"},
                                 std::tuple<LONG, LONG, std::string>{3, 77, "b3/-/t3"}));
}

TEST(Cursors, SettersAndEffectiveIds) {
  Doc doc = Load(Tree());
  ASSERT_TRUE(doc);
  EXCHANGE_DOC *d = doc.get();
  EXPECT_EQ(GET_ENT_ID(d, 0), 10);
  EXPECT_EQ(GET_ENT_ID(d, 1), 77);  // the new id as the file had it
  EXPECT_EQ(GET_ENT_ID(d, 3), 88);
  NEW_QZENT_ID(d, 1, 555, 3, 4);
  EXPECT_EQ(GET_ENT_ID(d, 1), 555);
  EXPECT_EQ(d->entities[1].id, PTX_ID_NEW | 1);  // still new
  EXPECT_EQ(d->entities[1].host_value1, 3);
  EXPECT_EQ(d->entities[1].host_value2, 4);
  LONG index = 0;
  LPCSTR name, second;
  ASSERT_EQ(NEW_QZENT(d, &index, &name, &second), 1);
  EXPECT_EQ(index, 1);

  EXPECT_EQ(GET_EAENT_ID(d, 0), 999);
  EXPECT_EQ(GET_ATT_ID(d, 0), 100);
  EXPECT_EQ(GET_EAENT_ID(d, 3), 477);
  EXPECT_EQ(GET_ATT_ID(d, 3), 503);
  NEW_QZEA_ID(d, 3, 600, 601, 9);
  NEW_QZEA_ID(d, 0, 700, 701, 8);  // existing ids stay effective
  EXPECT_EQ(GET_EAENT_ID(d, 3), 600);
  EXPECT_EQ(GET_ATT_ID(d, 3), 601);
  EXPECT_EQ(d->entity_attributes[3].host_value, 9);
  EXPECT_EQ(GET_EAENT_ID(d, 0), 999);
  EXPECT_EQ(GET_ATT_ID(d, 0), 100);
  EXPECT_EQ(d->entity_attributes[0].new_attribute_id, 701);

  // Out of range: nothing is changed, nothing is found.
  NEW_QZENT_ID(d, 8, 1, 1, 1);
  NEW_QZENT_ID(d, -1, 1, 1, 1);
  NEW_QZEA_ID(d, 7, 1, 1, 1);
  for (LONG bad : {-1L, 8L, 1L << 20}) {
    EXPECT_EQ(GET_ENT_ID(d, bad), -1);
    EXPECT_EQ(GET_ENTITYNAME(d, bad), nullptr);
  }
  for (LONG bad : {-1L, 7L}) {
    EXPECT_EQ(GET_EAENT_ID(d, bad), -1);
    EXPECT_EQ(GET_ATT_ID(d, bad), -1);
  }
}

TEST(Cursors, NamesAndLookupsByName) {
  Doc doc = Load(Tree());
  ASSERT_TRUE(doc);
  EXCHANGE_DOC *d = doc.get();
  EXPECT_STREQ(GET_ACTNAME(d, 3), "a1");
  EXPECT_EQ(GET_ACTNAME(d, 9), nullptr);
  EXPECT_EQ(GET_ACTNAME(d, 10), nullptr);
  EXPECT_EQ(GET_ACTNAME(d, -1), nullptr);
  EXPECT_STREQ(GET_ARROWNAME(d, 2), "R");
  EXPECT_EQ(GET_ARROWNAME(d, 4), nullptr);
  EXPECT_STREQ(GET_ENTITYNAME(d, 6), "E6");
  EXPECT_EQ(GET_ACTID(d, "root"), 0);  // Root and ROOT: the lower index
  EXPECT_EQ(GET_ACTID(d, "ROOT"), 0);
  EXPECT_EQ(GET_ACTID(d, "A1"), 3);
  EXPECT_EQ(GET_ACTID(d, "off"), -1);  // not in use
  EXPECT_EQ(GET_ACTID(d, "x"), -1);    // a second text is not a name
  EXPECT_EQ(GET_ACTID(d, "nothing"), -1);
  EXPECT_EQ(GET_ACTID(d, nullptr), -1);
  EXPECT_EQ(GET_ARROWID(d, "r"), 0);
  EXPECT_EQ(GET_ARROWID(d, "gone"), -1);
  EXPECT_EQ(GET_ACTID(nullptr, "a"), -1);
}

TEST(Cursors, SubtreeMarks) {
  Doc doc = Load(Tree());
  ASSERT_TRUE(doc);
  EXCHANGE_DOC *d = doc.get();
  MARK_SUBTREE(d, 0, 0);
  EXPECT_THAT(Marked(d), ElementsAre(0));
  CLEAR_ACTS(d);
  MARK_SUBTREE(d, 3, 1);  // a leaf
  EXPECT_THAT(Marked(d), ElementsAre(3));
  CLEAR_ACTS(d);
  MARK_SUBTREE(d, 0, 1);  // not into off, so not under it either
  EXPECT_THAT(Marked(d), ElementsAre(0, 1, 2, 3));
  CLEAR_ACTS(d);
  MARK_SUBTREE(d, 6, 1);  // parents in a loop
  EXPECT_THAT(Marked(d), ElementsAre(6, 7));
  CLEAR_ACTS(d);
  MARK_SUBTREE(d, 1, 0);
  MARK_SUBTREE(d, 0, 1);  // a marked activity is not entered: a1 stays unmarked
  EXPECT_THAT(Marked(d), ElementsAre(0, 1, 2));
  CLEAR_ACTS(d);
  MARK_SUBTREE(d, 0, 0);
  MARK_SUBTREE(d, 0, 1);  // an activity already marked is still descended from
  EXPECT_THAT(Marked(d), ElementsAre(0, 1, 2, 3));
  CLEAR_ACTS(d);
  EXPECT_TRUE(Marked(d).empty());
  EXPECT_EQ(d->activities[0].flags, 1);
  MARK_SUBTREE(d, 10, 1);
  MARK_SUBTREE(d, -1, 1);
  EXPECT_TRUE(Marked(d).empty());
}

TEST(Cursors, ArrowMarksAreWrittenWithTheFlagsAndDroppedByTheNextRead) {
  Doc doc = Load(Tree());
  ASSERT_TRUE(doc);
  EXCHANGE_DOC *d = doc.get();
  MARK_ARROW(d, 2);
  MARK_ARROW(d, 9);
  EXPECT_EQ(d->arrows[2].flags, 0x81);
  MARK_SUBTREE(d, 8, 0);
  std::string dir = MakeScratchDir();
  WRITE_PTX(0, d, (dir + "/m.ptx").c_str());
  Bytes b = ReadFile(dir + "/m.ptx");
  // Activity 8's flags byte: after magic, revision and header (79 bytes),
  // the absent header text (its count, 2 bytes) and 8 records of 15 bytes,
  // the last byte of its own record.
  EXPECT_EQ(b[9 + 70 + 2 + 8 * 15 + 14], 0x81);
  // Arrow 2's flags byte: after the ten activity records and the texts of
  // the nine in use (59 bytes), the last byte of the third arrow record.
  ASSERT_GT(b.size(), 9u + 70 + 2 + 10 * 15 + 59 + 2 * 13 + 12);
  EXPECT_EQ(b[9 + 70 + 2 + 10 * 15 + 59 + 2 * 13 + 12], 0x81);
  Doc back = Hold(READ_PTX(0, (dir + "/m.ptx").c_str()));
  RemoveTree(dir);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->arrows[2].flags, 1);
  EXPECT_EQ(back->activities[8].flags, 1);
  CLEAR_ARROWS(d);
  EXPECT_EQ(d->arrows[2].flags, 1);
  EXPECT_EQ(d->arrows[1].flags, 0);
}

TEST(Cursors, ClearIstsChangesNothing) {
  Doc doc = Load(RandomModel(3, 0.01));
  ASSERT_TRUE(doc);
  const EXCHANGE_DOC before = *doc;
  std::vector<IST_ENTRY> entries(doc->ist, doc->ist + doc->cursors->entry_count);
  CLEAR_ISTS(doc.get());
  EXPECT_EQ(std::memcmp(&before, doc.get(), sizeof before), 0);
  EXPECT_EQ(std::memcmp(entries.data(), doc->ist, entries.size() * sizeof(IST_ENTRY)), 0);
}

}  // namespace

namespace {

class ListBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog = CreateWindow("#32770", "", WS_POPUP, 0, 0, 200, 200, 0, 0, 0, nullptr);
    list = CreateWindow("ListBox", "", WS_CHILD | LBS_SORT | LBS_HASSTRINGS, 0, 0, 100, 100, dialog, 10, 0, nullptr);
    plain = CreateWindow("ListBox", "", WS_CHILD, 0, 0, 100, 100, dialog, 11, 0, nullptr);
    combo = CreateWindow("ComboBox", "", WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS, 0, 0, 100, 100, dialog,
                         12, 0, nullptr);
    ASSERT_TRUE(dialog && list && plain && combo);
  }
  void TearDown() override { DestroyWindow(dialog); }

  // The items of a control in order, as "text=index".
  std::vector<std::string> Items(HWND box, bool is_combo) {
    std::vector<std::string> out;
    UINT count = is_combo ? CB_GETCOUNT : LB_GETCOUNT, text = is_combo ? CB_GETLBTEXT : LB_GETTEXT,
         data = is_combo ? CB_GETITEMDATA : LB_GETITEMDATA;
    for (LRESULT i = 0; i < SendMessage(box, count, 0, 0); ++i) {
      char buffer[64] = "";
      SendMessage(box, text, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
      out.push_back(std::string(buffer) + "=" + std::to_string(SendMessage(box, data, static_cast<WPARAM>(i), 0)));
    }
    return out;
  }

  HWND dialog = 0, list = 0, plain = 0, combo = 0;
};

TEST_F(ListBoxes, NamesInUseGoInWithTheirIndexAttached) {
  Doc doc = Load(Tree());
  ASSERT_TRUE(doc);
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("stale"));
  EXPECT_EQ(FILL_ACTS_LB(doc.get(), dialog, 10, 0), 8);  // nine in use, one without a name
  EXPECT_THAT(Items(list, false), ElementsAre("a=1", "a1=3", "b=2", "loop1=6", "loop2=7", "Root=0", "ROOT=8",
                                              "under-off=5"));
  EXPECT_EQ(FILL_ACTS_LB(doc.get(), dialog, 11, 0), 8);  // unsorted: index order
  EXPECT_EQ(Items(plain, false).front(), "Root=0");
  EXPECT_EQ(FILL_ARROWS_LB(doc.get(), dialog, 12, 1), 2);  // "gone" is not in use, arrow 3 has no name
  EXPECT_THAT(Items(combo, true), ElementsAre("r=0", "R=2"));
  EXPECT_EQ(FILL_ARROWS_LB(doc.get(), dialog, 99, 0), 0);  // no such control
}

TEST_F(ListBoxes, TheSelectedItemGivesItsRecordIndex) {
  Doc doc = Load(Tree());
  ASSERT_TRUE(doc);
  FILL_ACTS_LB(doc.get(), dialog, 10, 0);
  FILL_ARROWS_LB(doc.get(), dialog, 12, 1);
  EXPECT_EQ(GET_SEL_ID(dialog, 10, 0), -1);
  EXPECT_EQ(GET_SEL_ID(dialog, 12, 1), -1);
  ASSERT_TRUE(Win16SelectListItem(list, 1));  // "a1"
  EXPECT_EQ(GET_SEL_ID(dialog, 10, 0), 3);
  ASSERT_TRUE(Win16SelectListItem(combo, 1));  // "R"
  EXPECT_EQ(GET_SEL_ID(dialog, 12, 1), 2);
  // Only the low 16 bits of the attached value count, sign-extended.
  SendMessage(list, LB_SETITEMDATA, 1, 0x1FFFF);
  EXPECT_EQ(GET_SEL_ID(dialog, 10, 0), -1);
  SendMessage(list, LB_SETITEMDATA, 1, 0x12345);
  EXPECT_EQ(GET_SEL_ID(dialog, 10, 0), 0x2345);
  EXPECT_EQ(GET_SEL_ID(dialog, 99, 0), -1);
}

}  // namespace
