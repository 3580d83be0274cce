// Macro help of the trigger families, the scope table and the scope-bit help.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "resources.h"

using namespace templib_test;

namespace {

struct Entry {
  std::string name, form, help, example;
  bool operator==(const Entry &o) const {
    return name == o.name && form == o.form && help == o.help && example == o.example;
  }
  bool empty() const { return form.empty() && help.empty() && example.empty(); }
};

// Reads one help resource; fails the test on a malformed record.
std::vector<std::pair<unsigned, Entry>> ReadHelp(unsigned id) {
  Bytes b = Resource(id);
  std::vector<std::pair<unsigned, Entry>> out;
  TemplibHelp h;
  uint32_t at = 0;
  int r;
  while ((r = templib_read_help(b.data(), static_cast<uint32_t>(b.size()), at, &h)) == 1) {
    out.push_back({h.index, {h.name, h.call_form, h.help_text, h.example}});
    at = h.next;
  }
  EXPECT_EQ(r, 0) << id << ": no end record";
  EXPECT_EQ(h.index, 141) << id;
  for (size_t i = h.next; i < b.size(); ++i) EXPECT_EQ(b[i], 0) << id;
  EXPECT_LT(b.size() - h.next, 16u) << id;
  return out;
}

// family -> index -> entry, read from the four resources of each family
std::map<unsigned, std::map<unsigned, Entry>> AllHelp() {
  std::map<unsigned, std::map<unsigned, Entry>> all;
  for (unsigned f : TriggerFamilies())
    for (unsigned r = 0; r < 4; ++r)
      for (auto &[index, e] : ReadHelp(HelpBase(f) + r)) all[f][index] = e;
  return all;
}

TEST(MacroHelp, EachFamilyListsAll141MacrosInItsFourRanges) {
  const unsigned first[] = {0, 17, 47, 132}, last[] = {16, 46, 131, 140};
  for (unsigned f : TriggerFamilies())
    for (unsigned r = 0; r < 4; ++r) {
      auto records = ReadHelp(HelpBase(f) + r);
      ASSERT_EQ(records.size(), last[r] - first[r] + 1) << f << " " << r;
      for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].first, first[r] + i) << f;
        EXPECT_EQ(records[i].second.name, kMacroNames[first[r] + i]) << f;
      }
    }
  for (unsigned f : TriggerFamilies()) EXPECT_EQ(AllHelp()[f][47].name, "ForEachAtt") << f;
}

TEST(MacroHelp, IdenticalResourcesAndFortyFamilyVariants) {
  const std::vector<std::vector<unsigned>> same = {
      {535, 1835}, {735, 1635, 1735}, {736, 1636, 1736}, {637, 737, 1437, 1637, 1737},
      {338, 538, 638, 738, 1040, 1438, 1638, 1738, 1838}};
  std::set<unsigned> grouped;
  for (auto &group : same)
    for (unsigned id : group) {
      EXPECT_EQ(Resource(id), Resource(group[0])) << id;
      grouped.insert(id);
    }
  // No other two help resources of the same range are alike.
  for (unsigned r = 0; r < 3; ++r)
    for (unsigned a : TriggerFamilies())
      for (unsigned b : TriggerFamilies()) {
        unsigned ia = HelpBase(a) + r, ib = HelpBase(b) + r;
        if (a < b && !(grouped.count(ia) && grouped.count(ib) && Resource(ia) == Resource(ib))) {
          EXPECT_NE(Resource(ia), Resource(ib)) << ia << " " << ib;
        }
      }
  auto all = AllHelp();
  int varying = 0;
  for (unsigned i = 0; i < 141; ++i) {
    bool differs = false;
    for (unsigned f : TriggerFamilies()) differs |= !(all[f][i] == all[300][i]);
    varying += differs;
  }
  EXPECT_EQ(varying, 40);
}

TEST(MacroHelp, EmptyRecordsFollowTheFamilies) {
  auto all = AllHelp();
  for (unsigned f : TriggerFamilies()) {
    for (unsigned i : {57, 58, 59, 60, 61, 62, 70, 71, 72, 103, 104, 105, 106, 107, 108, 109})
      EXPECT_TRUE(all[f][i].empty()) << f << " " << i;
    for (unsigned i = 0; i < 141; ++i) {
      bool may_be_empty = (i >= 57 && i <= 62) || (i >= 70 && i <= 72) || (i >= 103 && i <= 109) || i == 24 ||
                          i == 29 || (i >= 35 && i <= 40) || i == 101 || i == 102;
      if (!may_be_empty) {
        EXPECT_FALSE(all[f][i].form.empty() || all[f][i].help.empty()) << f << " " << i;
      }
    }
  }
  const std::set<unsigned> empty300 = {29, 35, 36, 37, 101, 102}, empty500 = {29};
  for (unsigned i : {24, 29, 35, 36, 37, 38, 39, 40, 101, 102}) {
    EXPECT_EQ(all[300][i].empty(), empty300.count(i) == 1) << i;
    EXPECT_EQ(all[500][i].empty(), empty500.count(i) == 1) << i;
  }
}

TEST(MacroHelp, StatedFormsAndTexts) {
  auto h = AllHelp()[300];
  EXPECT_EQ(h[0].example, "delete %%Child from %%Child,deleted");
  EXPECT_NE(h[0].help.find("delete %Child from %Child,deleted"), std::string::npos);
  EXPECT_EQ(h[47].form, "%ForEachAtt(<table>,<separator>) { <macro code> }");
  EXPECT_EQ(h[133].form, "%ForEachKey([<table>],[<type>],[<separator>]) { <macro code> }");
  EXPECT_EQ(h[136].form, "%ForEachIndex([<table>],[<type>],[<name>],[<separator>]) { <macro code> }");
  EXPECT_EQ(h[140].form, "%File(<filename>) { <macro code> }");
  EXPECT_NE(h[140].help.find("This macro provides a workaround to the\r\nWindows 3.x 64K string size limit"),
            std::string::npos);
  EXPECT_EQ(h[66].form, "%Decl(<arg>,<initial value>)");
  EXPECT_EQ(h[67].form, "%:<variable>");
  EXPECT_EQ(h[68].form, "%=(<variable>,<macro code>)");
  EXPECT_EQ(h[73].form, "%Concat(<value1>,<value2>)");
  EXPECT_EQ(h[91].form, "%Substitute(<value>,<pattern>,<substitute>)");
  EXPECT_NE(h[78].help.find("%Substr(abcdefg,4) gives defg"), std::string::npos);
  EXPECT_NE(h[78].help.find("%Substr(abcdefg,4,3) gives def"), std::string::npos);
  EXPECT_NE(h[80].help.find("Wed Feb 17 12:56:16 1993"), std::string::npos);
  EXPECT_NE(h[46].help.find("Expands the code fragment for the relationship"), std::string::npos);
  EXPECT_NE(h[31].help.find("tI_MOVIE_RENTAL_RECOR"), std::string::npos);
  EXPECT_EQ(h[8].example, "%ChildPKDecl(@del,@ins)");
  EXPECT_EQ(h[19].example, "%JoinFKPK(%Child,deleted)");
  EXPECT_EQ(h[139].form, "%RelRI(<action>,<type>)");
  for (const char *word : {"CASCADE", "RESTRICT", "SET NULL", "SET DEFAULT", "NONE", "Insert", "Delete", "Update"})
    EXPECT_NE(h[139].help.find(word), std::string::npos) << word;
  EXPECT_NE(h[74].form.find("%Else"), std::string::npos);
  EXPECT_NE(h[128].form.find("%Choose(<choice>)"), std::string::npos);
  EXPECT_NE(h[128].form.find("%Default"), std::string::npos);
}

TEST(ScopeTable, PairsInStoredOrderWithTheirMasks) {
  Bytes b = Resource(2000);
  std::vector<TemplibScopePair> pairs;
  TemplibScopePair p;
  for (uint32_t i = 0; templib_read_scope_pair(b.data(), static_cast<uint32_t>(b.size()), i, &p); ++i) {
    pairs.push_back(p);
    if (p.index == 141) break;
  }
  ASSERT_EQ(pairs.size(), 135u);
  EXPECT_EQ(pairs.back().mask, 0);
  std::vector<unsigned> order;
  for (unsigned i = 0; i <= 80; ++i) order.push_back(i);
  for (unsigned i : {93, 94, 95, 96, 97, 98, 99, 100, 110, 81, 82, 83, 90, 89, 88, 84, 85, 86, 87, 92, 101, 102})
    order.push_back(i);
  for (unsigned i = 111; i <= 127; ++i) order.push_back(i);
  order.push_back(91);
  for (unsigned i = 128; i <= 140; ++i) order.push_back(i);
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(pairs[i].index, order[i]) << i;

  const std::map<unsigned, std::vector<const char *>> masks = {
      {1, {"TableName", "Actions", "Action", "PKDecl", "PK", "ParamPass", "ParamDecl", "TriggerName",
           "CustomTriggerDefaultBody", "CustomTriggerDefaultHeader", "CustomTriggerDefaultFooter", "Fire", "RefClause",
           "Scope", "UpdatePK", "Atts", "NKDecl", "NK", "ForEachParentRel", "ForEachChildRel", "ForEachAtt", "Old",
           "New", "TemplateName", "ForEachEntity", "ForEachKeyMem", "ForEachKey", "KeyName", "ForEachIndexMem",
           "ForEachIndex", "IndexName", "IndexType"}},
      {2, {"ParentAtts", "ParentPKDecl", "ParentPK", "ParentNKDecl", "ParentNK", "ChildAtts", "ChildPKDecl", "ChildPK",
           "ChildFKDecl", "ChildFK", "ChildNKDecl", "ChildNK", "NotnullFK", "ChildParamDecl", "ParentParamDecl",
           "Parent", "Child", "JoinFKPK", "SetFK", "VerbPhrase", "UpdateParentPK", "UpdateChildFK", "ForEachFKAtt",
           "TriggerRelRI", "PhysRelName", "Cardinality", "RelId", "RelType", "RelIsNonull", "RelRI"}},
      {3, {"JoinPKPK", "SetPK", "EntityId", "EntityName"}},
      {4, {"ParentAtt", "AttIsPK", "AttIsFK", "AttNullOption", "AttFieldName", "AttName", "AttFieldWidth",
           "AttDatatype", "AttPhysDatatype", "AttDefault", "AttDef", "AttValidation", "AttId", "AttIsRolenamed",
           "AttDomain"}},
      {10, {"RelTemplate"}},
      {16, {"%", "==", "<>", "!=", ">=", "<=", ">", "<", "And", "Or", "Not", "Decl", ":", "=", "+", "-", "*", "/",
            "Concat", "If", "Substr", "Datetime", "Len", "Max", "Min", "Substitute", "Include", "Upper", "Lower",
            "DBMSDelim", "DBMS", "Switch", "DatatypeName", "DatatypeWidth", "DatatypeScale", "File"}},
      {32, {"ValidationHasValidValues", "ForEachValidValue", "ValidValueDef", "ValidValue", "ValidationRule",
            "ForEachValidation", "ValidationName", "ForEachDefault", "DefaultName", "DefaultValue", "ForEachDomain",
            "DomainName", "DomainDatatype", "DomainNullOption", "DomainValidation", "DomainDefault"}}};
  size_t listed = 0;
  for (auto &[mask, names] : masks)
    for (const char *name : names) {
      unsigned index = 0;
      while (std::string(kMacroNames[index]) != name) ++index;
      EXPECT_EQ(templib_scope_mask(b.data(), static_cast<uint32_t>(b.size()), static_cast<uint16_t>(index)), mask)
          << name;
      ++listed;
    }
  EXPECT_EQ(listed, 134u);
  EXPECT_EQ(templib_scope_mask(b.data(), static_cast<uint32_t>(b.size()), 46), 10);
  EXPECT_EQ(templib_scope_mask(b.data(), static_cast<uint32_t>(b.size()), 20), 3);
  for (uint16_t i = 103; i <= 109; ++i) EXPECT_EQ(templib_scope_mask(b.data(), static_cast<uint32_t>(b.size()), i), 0);
}

TEST(ScopeBitHelp, TextsAreExactAndBit16EndsTheList) {
  Bytes b = Resource(3000);
  std::vector<std::pair<unsigned, std::string>> records;
  TemplibScopeHelp h;
  for (uint32_t at = 0; templib_read_scope_help(b.data(), static_cast<uint32_t>(b.size()), at, &h); at = h.next) {
    records.push_back({h.bit, h.text});
    if (h.bit == 16) break;
  }
  const std::vector<std::pair<unsigned, std::string>> expected = {
      {1, Lines({"  Entity", "    -- Can be used in the Entity Trigger Editor."})},
      {2, Lines({"  Relationship", "    -- Can be used in RI override, REL override,",
                 "    -- ForEachParentRel, and ForEachChildRel."})},
      {4, Lines({"  Attribute", "    -- Can be used in ForEachAtt, and ForEachFKAtt."})},
      {8, "    -- RelTemplate cannot be used in RI override or REL override."},
      {16, ""}};
  EXPECT_EQ(records, expected);
}

}  // namespace
