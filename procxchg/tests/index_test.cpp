// The association index: which associations enter it, the three key orders
// (against the literal selection sort on random documents), both walks and
// the position queries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ptx_model.h"

namespace {

using namespace ptxtest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using Entry = std::pair<int, int>;  // kind, record index
constexpr int kEnt = IST_ACT_ENT, kAtt = IST_ACT_ATT, kArr = IST_ARR;

std::vector<Entry> Entries(const EXCHANGE_DOC *doc) {
  std::vector<Entry> out;
  for (LONG p = 0; p < doc->cursors->entry_count; ++p) out.push_back({doc->ist[p].kind, doc->ist[p].index});
  return out;
}

std::vector<Entry> Entries(const std::vector<IST_ENTRY> &entries) {
  std::vector<Entry> out;
  for (const IST_ENTRY &e : entries) out.push_back({e.kind, e.index});
  return out;
}

// Activities "Plan", "build", "~Tail" ('~' sorts after the '{' of "{ NO
// ACTIVITY }"); arrows "r1", "R0", "q"; entities "Cust" and "Order".
Model Fixture() {
  Model m;
  m.activities = {{"Plan"}, {"build"}, {"~Tail"}};
  m.arrows = {{"r1"}, {"R0"}, {"q"}};
  m.entities = {{"Cust", {}, 100}, {"Order", {}, PTX_ID_NEW | 5, 201}};
  m.attributes = {{"name", "nm", {}, 100, 1000, 0, 0, 0},
                  {{}, "num", {}, PTX_ID_NEW | 5, 1001, 201, 0, 1},
                  {"zip", "z", {}, 100, 1002, 0, 0, 0}};
  m.act_atts = {
      {0, 0, 0, 0x12, 'I'},   // 0: entry
      {0, 0, 2, 0x03, 'I'},   // 1: entry
      {-1, 0, 0, 0x44, 'I'},  // 2: no arrow, no entry
      {1, 1, 1, 0x05, 'O'},   // 3: entry
      {2, 2, 1, 0x00, 'M'},   // 4: entry
  };
  m.act_ents = {
      {0, 0, 0, 0x97, 'I'},   // 0: expressed by attribute associations 0 and 1
      {0, 0, 0, 0x06, 'C'},   // 1: another role: entry
      {1, 1, 1, 0x08, 'O'},   // 2: expressed by 3
      {1, 1, 1, 0x09, 'O'},   // 3: expressed by 3 too, and its code replaces 2's
      {-1, 0, 0, 0x01, 'I'},  // 4: no arrow, no entry
      {2, 0, 0, 0x01, 'I'},   // 5: another arrow: entry
  };
  m.arrow_assocs = {
      {0, 0, 0},   // 0: expressed by attribute association 0
      {0, 0, -1},  // 1: expressed by entity association 0
      {2, 1, -1},  // 2: entry (attribute associations do not cover a whole entity)
      {1, 0, 2},   // 3: entry
      {-1, 0, 0},  // 4: empty
      {1, 1, 1},   // 5: expressed by attribute association 3
      {2, 0, -1},  // 6: expressed by entity association 5
      {0, 1, 0},   // 7: entry (attribute 0 belongs to entity 0, not 1)
  };
  return m;
}

TEST(AssociationIndex, EachFactEntersOnceAtItsMostSpecificLevelInKeyOrder1) {
  Doc doc = Load(Fixture());
  ASSERT_TRUE(doc);
  EXPECT_THAT(Entries(doc.get()), ElementsAre(Entry{kAtt, 3},                                              // build
                                              Entry{kEnt, 5}, Entry{kAtt, 0}, Entry{kAtt, 1}, Entry{kEnt, 1},  // Plan
                                              Entry{kArr, 2}, Entry{kArr, 3}, Entry{kArr, 7},  // { NO ACTIVITY }
                                              Entry{kAtt, 4}));                                // ~Tail
  const ACT_ATT_ASSOC_REC *aa = doc->act_att_assocs;
  EXPECT_EQ(aa[0].code, 0x72);  // own code 2, entity code 7
  EXPECT_EQ(aa[1].code, 0x73);
  EXPECT_EQ(aa[2].code, 0x04);
  EXPECT_EQ(aa[3].code, 0x95);  // the later activity-entity association's code
  EXPECT_EQ(aa[4].code, 0x00);
  for (int j = 0; j < doc->act_ent_assoc_count; ++j) EXPECT_LT(doc->act_ent_assocs[j].code, 0x10);
  EXPECT_EQ(doc->cursors->key_count, 5);
  EXPECT_THAT(std::vector<LONG>(doc->cursors->keys, doc->cursors->keys + 8),
              ElementsAre(PTX_KEY_ACTIVITY_NAME, PTX_KEY_ROLE_RANK, PTX_KEY_ARROW_NAME, PTX_KEY_ENTITY_NAME,
                          PTX_KEY_ATTRIBUTE_NAME, 0, 0, 0));
}

TEST(AssociationIndex, KeyOrders) {
  Doc doc = Load(Fixture());
  ASSERT_TRUE(doc);
  SORT_IST(PTX_ORDER_BY_ARROW);
  // "q": Cust before Order, an absent attribute first, "num" standing in for
  // the attribute without a role name; then "R0" and "r1".
  EXPECT_THAT(Entries(doc.get()), ElementsAre(Entry{kEnt, 5}, Entry{kArr, 2}, Entry{kAtt, 4}, Entry{kArr, 3},
                                              Entry{kAtt, 3}, Entry{kEnt, 1}, Entry{kAtt, 0}, Entry{kAtt, 1},
                                              Entry{kArr, 7}));
  EXPECT_EQ(doc->cursors->key_count, 3);
  EXPECT_THAT(std::vector<LONG>(doc->cursors->keys, doc->cursors->keys + 4),
              ElementsAre(PTX_KEY_ARROW_NAME, PTX_KEY_ENTITY_NAME, PTX_KEY_ATTRIBUTE_NAME, 0));
  SORT_IST(PTX_ORDER_BY_ARROW_ROLE);
  // Role ranks: arrow-only 0, I 3, C 4, O 5, M 6.
  const std::vector<Entry> by_role = {Entry{kArr, 2}, Entry{kEnt, 5}, Entry{kAtt, 4}, Entry{kArr, 3}, Entry{kAtt, 3},
                                      Entry{kArr, 7}, Entry{kAtt, 0}, Entry{kAtt, 1}, Entry{kEnt, 1}};
  EXPECT_THAT(Entries(doc.get()), ElementsAreArray(by_role));
  SORT_IST(PTX_ORDER_BY_ARROW_ROLE);
  EXPECT_THAT(Entries(doc.get()), ElementsAreArray(by_role));
  SORT_IST(99);  // any other value: by activity
  EXPECT_EQ(Entries(doc.get()).front(), (Entry{kAtt, 3}));
  EXPECT_EQ(doc->cursors->keys[0], PTX_KEY_ACTIVITY_NAME);
}

TEST(AssociationIndex, EqualEntriesMoveAsTheSelectionSortMovesThem) {
  Model m;
  m.activities = {{"same"}, {"first"}};
  m.arrows = {{"r"}};
  m.entities = {{"e"}};
  m.attributes = {{"a"}};
  m.act_atts = {{0, 0, 0, 0, 'I'}, {0, 0, 0, 0, 'I'}};
  m.act_ents = {{0, 1, 0, 0, 'I'}};
  Doc doc = Load(m);
  ASSERT_TRUE(doc);
  // Built as [att 0, att 1, ent 0]; the first step swaps ent 0 with att 0,
  // which lands behind its equal att 1.
  EXPECT_THAT(Entries(doc.get()), ElementsAre(Entry{kEnt, 0}, Entry{kAtt, 1}, Entry{kAtt, 0}));
}

// The index build and every sort give exactly what the literal algorithm
// gives, on documents where keys tie often.
TEST(AssociationIndex, MatchesTheLiteralBuildAndSelectionSort) {
  const struct {
    uint32_t seed;
    double scale;
  } cases[] = {{1, 0.001}, {2, 0.003}, {3, 0.01}, {4, 0.01}, {5, 0.02}, {6, 0.05}, {7, 0.08}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.seed);
    Doc doc = Load(RandomModel(c.seed, c.scale));
    ASSERT_TRUE(doc);
    LiteralIndex literal = LiteralBuild(*doc);
    ASSERT_GT(literal.entries.size(), 10u);
    EXPECT_EQ(Entries(doc.get()), Entries(literal.entries));
    for (int i = 0; i < doc->act_att_assoc_count; ++i) ASSERT_EQ(doc->act_att_assocs[i].code, literal.act_att_codes[i]);
    for (int j = 0; j < doc->act_ent_assoc_count; ++j) ASSERT_EQ(doc->act_ent_assocs[j].code, literal.act_ent_codes[j]);
    size_t ties = 0;
    for (int order : {2, 3, 1, 0, 3, 2, 2}) {
      SCOPED_TRACE(order);
      std::vector<IST_ENTRY> expected(doc->ist, doc->ist + doc->cursors->entry_count);
      LiteralSort(*doc, expected, order);
      SORT_IST(static_cast<INT16>(order));
      ASSERT_EQ(Entries(doc.get()), Entries(expected));
      for (size_t p = 1; p < expected.size(); ++p) ties += LiteralCompare(*doc, expected[p - 1], expected[p], order) == 0;
    }
    EXPECT_GT(ties, 0u);
  }
}

TEST(AssociationIndex, WalkByArrowReportsEffectiveIdsWithoutRepeats) {
  Model m;
  m.activities = {{"A"}, {"B"}, {"C"}};
  m.arrows = {{"r"}, {"s"}};
  m.entities = {{"Cust", {}, 100}, {"Order", {}, PTX_ID_NEW, 201}, {"Neg", {}, PTX_ID_NEW, -7}};
  m.attributes = {{"x", {}, {}, 100, 1000}, {"y", {}, {}, 100, PTX_ID_NEW, 0, -9}};
  m.act_ents = {{0, 0, 0, 0, 'I'}, {0, 1, 1, 0, 'I'}, {0, 2, 0, 0, 'I'}, {0, 0, 2, 0, 'O'}, {1, 0, 0, 0, 'I'}};
  m.act_atts = {{0, 1, 0, 0, 'M'}, {0, 1, 1, 0, 'M'}};
  Doc doc = Load(m);
  ASSERT_TRUE(doc);
  auto walk = [&](LONG arrow) {
    std::vector<std::tuple<LONG, LONG, LONG>> out;
    LONG e = 0, t = 0, pos = 0;
    while (NEXT_ARR_ASSOC(doc.get(), arrow, &e, &t, &pos)) {
      out.push_back({e, t, pos});
      EXPECT_LT(pos, doc->cursors->entry_count);
    }
    EXPECT_EQ(doc->cursors->index_cursor, -1);
    return out;
  };
  // By activity: A Cust, A Neg (never: its id is -7), B Order, B Cust.x,
  // B Cust.y (never: attribute id -9), C Cust. Cust comes twice, apart.
  auto by_activity = walk(0);
  std::vector<std::pair<LONG, LONG>> ids;
  for (auto &[e, t, pos] : by_activity) ids.push_back({e, t});
  EXPECT_THAT(ids, ElementsAre(std::pair<LONG, LONG>{100, -1}, std::pair<LONG, LONG>{201, -1},
                               std::pair<LONG, LONG>{100, 1000}, std::pair<LONG, LONG>{100, -1}));
  EXPECT_EQ(walk(1).size(), 1u);
  EXPECT_TRUE(walk(5).empty());
  // By arrow the two Cust entries of A and C are neighbours: reported once.
  SORT_IST(PTX_ORDER_BY_ARROW);
  ids.clear();
  for (auto &[e, t, pos] : walk(0)) ids.push_back({e, t});
  EXPECT_THAT(ids, ElementsAre(std::pair<LONG, LONG>{100, -1}, std::pair<LONG, LONG>{100, 1000},
                               std::pair<LONG, LONG>{201, -1}));
  // An id the host records is what the walk reports.
  NEW_QZENT_ID(doc.get(), 1, 333, 0, 0);
  ids.clear();
  for (auto &[e, t, pos] : walk(0)) ids.push_back({e, t});
  EXPECT_EQ(ids.back(), (std::pair<LONG, LONG>{333, -1}));
}

TEST(AssociationIndex, WalkByMarkedActivityReportsCodesAndClearsTheMarksAtItsEnd) {
  Doc doc = Load(Fixture());
  ASSERT_TRUE(doc);
  struct Report {
    LONG activity, arrow, e, t;
    int entity_code, attribute_code;
    char role;
    LONG position;
    bool operator==(const Report &) const = default;
  };
  auto step = [&](Report &r) {
    BYTE ec = 0xEE, ac = 0xEE;
    LONG got = NEXT_ACT_ARR_ASSOC(doc.get(), &r.activity, &r.arrow, &r.e, &r.t, &ec, &ac, &r.role, &r.position);
    r.entity_code = ec, r.attribute_code = ac;
    return got;
  };
  // Nothing marked: the walk passes over every entry and ends.
  Report r{};
  EXPECT_EQ(step(r), 0);
  EXPECT_EQ(doc->cursors->index_cursor, -1);

  MARK_SUBTREE(doc.get(), 0, 0);  // "Plan"
  std::vector<Report> seen;
  while (step(r)) seen.push_back(r);
  // Plan's entries in key order 1: ent 5 (Cust via q), att 0 (Cust.name),
  // att 1 (Cust.zip), ent 1 (Cust again, but just after Cust.zip: reported).
  EXPECT_THAT(seen, ElementsAre(Report{0, 2, 100, -1, 1, 0, 'I', 1}, Report{0, 0, 100, 1000, 7, 2, 'I', 2},
                                Report{0, 0, 100, 1002, 7, 3, 'I', 3}, Report{0, 0, 100, -1, 6, 0, 'C', 4}));
  EXPECT_EQ(doc->activities[0].flags, 1);  // the end of the walk cleared the mark

  MARK_SUBTREE(doc.get(), 1, 0);  // "build": its one entry has Order.num with new ids
  ASSERT_EQ(step(r), 1);
  EXPECT_EQ(r, (Report{1, 1, 201, 1001, 9, 5, 'O', 0}));
  // Abandoned before its end, the walk leaves the marks; the other walk
  // shares the cursor and goes on from there.
  EXPECT_EQ(doc->activities[1].flags & PTX_MARK, PTX_MARK);
  LONG e, t, pos;
  ASSERT_EQ(NEXT_ARR_ASSOC(doc.get(), 0, &e, &t, &pos), 1);
  EXPECT_EQ(pos, 2);
}

// Where each kind takes its ids: an activity-attribute entry from its entity
// attribute's own entity id fields, the other kinds from the entity record.
// Here the attribute's entity id fields and its entity's id differ.
TEST(AssociationIndex, WalksTakeEachKindsIdsFromItsOwnRecord) {
  Model m;
  m.activities = {{"A"}, {"B"}, {"C"}};
  m.arrows = {{"r"}, {"s"}};
  m.entities = {{"E", {}, 100},
                {"F", {}, PTX_ID_NEW, 201},
                {"Neg", {}, static_cast<int32_t>(0x80000001u)}};  // bit 31 alone: its own, negative id
  m.attributes = {{"x", {}, {}, 555, 1000, 0, 0, 0}, {"y", {}, {}, PTX_ID_NEW, PTX_ID_NEW, 777, 2001, 1}};
  m.act_atts = {{0, 0, 0, 0x03, 'I'}};
  m.act_ents = {{0, 0, 2, 0x04, 'C'}, {0, 0, 1, 0x05, 'O'}, {0, 1, 1, 0x06, 'O'}};
  m.arrow_assocs = {{0, 0, -1}, {1, 1, 1}};
  Doc doc = Load(m);
  ASSERT_TRUE(doc);
  // Key order 1: A att x, A Neg, A F, B F, then the arrow-only E (r) and F.y (s).
  ASSERT_THAT(Entries(doc.get()), ElementsAre(Entry{kAtt, 0}, Entry{kEnt, 0}, Entry{kEnt, 1}, Entry{kEnt, 2},
                                              Entry{kArr, 0}, Entry{kArr, 1}));
  using Ids = std::tuple<LONG, LONG, LONG>;  // entity id, attribute id, position
  std::vector<Ids> by_arrow;
  LONG e = 0, t = 0, pos = 0;
  while (NEXT_ARR_ASSOC(doc.get(), 0, &e, &t, &pos)) by_arrow.push_back({e, t, pos});
  // Neg is never reported; B's F repeats A's F just before it.
  EXPECT_THAT(by_arrow, ElementsAre(Ids{555, 1000, 0}, Ids{201, -1, 2}, Ids{100, -1, 4}));
  ASSERT_EQ(NEXT_ARR_ASSOC(doc.get(), 1, &e, &t, &pos), 1);
  EXPECT_EQ((Ids{e, t, pos}), (Ids{201, 2001, 5}));
  EXPECT_EQ(NEXT_ARR_ASSOC(doc.get(), 1, &e, &t, &pos), 0);

  MARK_SUBTREE(doc.get(), 0, 0);
  MARK_SUBTREE(doc.get(), 1, 0);
  MARK_SUBTREE(doc.get(), 2, 0);  // C has no entries
  MARK_ARROW(doc.get(), 0);
  std::vector<std::tuple<LONG, LONG, LONG, char, LONG>> by_activity;  // activity, entity id, attribute id, role, position
  LONG activity = 0, arrow = 0;
  BYTE entity_code = 0, attribute_code = 0;
  char role = 0;
  while (NEXT_ACT_ARR_ASSOC(doc.get(), &activity, &arrow, &e, &t, &entity_code, &attribute_code, &role, &pos))
    by_activity.push_back({activity, e, t, role, pos});
  // B's F has the ids just reported for A's F: skipped though its activity differs.
  EXPECT_THAT(by_activity, ElementsAre(std::tuple<LONG, LONG, LONG, char, LONG>{0, 555, 1000, 'I', 0},
                                       std::tuple<LONG, LONG, LONG, char, LONG>{0, 201, -1, 'O', 2}));
  for (int a = 0; a < 3; ++a) EXPECT_EQ(doc->activities[a].flags, 1) << a;  // every mark cleared, C's too
  EXPECT_EQ(doc->arrows[0].flags & PTX_MARK, PTX_MARK);                      // arrow marks are not touched
}

TEST(AssociationIndex, PositionQueries) {
  Doc doc = Load(Fixture());
  ASSERT_TRUE(doc);
  EXCHANGE_DOC *d = doc.get();
  // Key order 1: att 3, ent 5, att 0, att 1, ent 1, arr 2, arr 3, arr 7, att 4.
  EXPECT_STREQ(GET_ISTIDX_ENTNAME(d, 0), "Order");
  EXPECT_EQ(GET_ISTIDX_ATTROLE(d, 0), nullptr);  // no role name, though sorted by its base name
  EXPECT_STREQ(GET_ISTIDX_ATTBASE(d, 0), "num");
  EXPECT_STREQ(GET_ISTIDX_ENTNAME(d, 1), "Cust");
  EXPECT_EQ(GET_ISTIDX_ATTROLE(d, 1), nullptr);  // an entity association
  EXPECT_EQ(GET_ISTIDX_ATTBASE(d, 1), nullptr);
  EXPECT_STREQ(GET_ISTIDX_ATTROLE(d, 2), "name");
  EXPECT_STREQ(GET_ISTIDX_ATTBASE(d, 2), "nm");
  EXPECT_STREQ(GET_ISTIDX_ENTNAME(d, 5), "Order");  // arrow-only, whole entity
  EXPECT_EQ(GET_ISTIDX_ATTROLE(d, 5), nullptr);
  EXPECT_STREQ(GET_ISTIDX_ENTNAME(d, 6), "Cust");   // arrow-only, one attribute
  EXPECT_STREQ(GET_ISTIDX_ATTROLE(d, 6), "zip");
  EXPECT_STREQ(GET_ISTIDX_ATTBASE(d, 6), "z");
  for (LONG outside : {-1L, 9L, 100000L}) {
    EXPECT_EQ(GET_ISTIDX_ENTNAME(d, outside), nullptr);
    EXPECT_EQ(GET_ISTIDX_ATTROLE(d, outside), nullptr);
    EXPECT_EQ(GET_ISTIDX_ATTBASE(d, outside), nullptr);
  }
}

TEST(AssociationIndex, TheSortWorksOnTheCurrentDocument) {
  Doc a = Load(Fixture());
  Doc b = Load(Fixture());  // b is current after its read
  ASSERT_TRUE(a && b);
  const std::vector<Entry> by_activity = Entries(a.get());
  SORT_IST(PTX_ORDER_BY_ARROW);
  EXPECT_EQ(Entries(a.get()), by_activity);
  EXPECT_NE(Entries(b.get()), by_activity);
  GET_ISTIDX_ENTNAME(a.get(), 0);  // a query makes a current
  SORT_IST(PTX_ORDER_BY_ARROW);
  EXPECT_EQ(Entries(a.get()), Entries(b.get()));
  b.reset();  // flushing another document leaves a current
  SORT_IST(PTX_ORDER_BY_ACTIVITY);
  EXPECT_EQ(Entries(a.get()), by_activity);
  a.reset();  // flushing the current document clears it: the sort does nothing
  SORT_IST(PTX_ORDER_BY_ARROW);
  LONG e, t, pos;
  EXPECT_EQ(NEXT_ARR_ASSOC(nullptr, 0, &e, &t, &pos), 0);
}

TEST(AssociationIndex, AnEmptyDocumentHasAnEmptyIndex) {
  Doc doc = Load(Model{});
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->cursors->entry_count, 0);
  SORT_IST(PTX_ORDER_BY_ARROW_ROLE);
  LONG e, t, pos;
  EXPECT_EQ(NEXT_ARR_ASSOC(doc.get(), 0, &e, &t, &pos), 0);
  EXPECT_EQ(GET_ISTIDX_ENTNAME(doc.get(), 0), nullptr);
}

}  // namespace
