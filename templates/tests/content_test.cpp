// The stored resources as templib-gen writes them: the catalogue, the layout
// rules and the template records whose text is fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "resources.h"

using namespace templib_test;

namespace {

TEST(Catalogue, HoldsExactlyTheListedIdentifiersWithTheirKinds) {
  std::vector<unsigned> ids = Catalogue();
  ASSERT_EQ(ids.size(), 413u);
  std::set<unsigned> in(ids.begin(), ids.end());
  ASSERT_EQ(in.size(), 413u);
  for (unsigned id = 0; id <= 0xFFFF; ++id) {
    bool listed = in.count(id) != 0;
    EXPECT_EQ(ResourceFile(id).has_value(), listed) << id;
    EXPECT_EQ(templib_resource_kind(id) != TEMPLIB_RES_NONE, listed) << id;
  }
  EXPECT_EQ(templib_resource_kind(1034), TEMPLIB_RES_TEMPLATE);
  EXPECT_EQ(templib_resource_kind(1035), TEMPLIB_RES_NONE);
  EXPECT_EQ(templib_resource_kind(1036), TEMPLIB_RES_NONE);
  EXPECT_EQ(templib_resource_kind(334), TEMPLIB_RES_NONE);
  EXPECT_EQ(templib_resource_kind(1037), TEMPLIB_RES_HELP);
  EXPECT_EQ(templib_resource_kind(21955), TEMPLIB_RES_NONE);
}

TEST(Catalogue, EveryResourceIsPaddedWithZerosToSixteenBytes) {
  for (unsigned id : Catalogue()) {
    Bytes b = Resource(id);
    ASSERT_FALSE(b.empty()) << id;
    EXPECT_EQ(b.size() % 16, 0u) << id;
    if (templib_resource_kind(id) != TEMPLIB_RES_TEMPLATE) continue;
    TemplibTemplate t;
    ASSERT_TRUE(templib_read_template(b.data(), static_cast<uint32_t>(b.size()), &t)) << id;
    size_t end = t.name_length + t.body_length + 4;  // just past the code word
    for (size_t i = end; i < b.size(); ++i) EXPECT_EQ(b[i], 0) << id << " at " << i;
    EXPECT_LT(b.size() - std::min(end, b.size()), 16u) << id;
  }
}

TEST(FamilyHeaders, NameTheirFirstHelpResourceOrTemplate) {
  const std::pair<unsigned, unsigned> headers[] = {
      {300, 335},     {500, 535},     {600, 635},     {700, 735},     {1000, 1037},   {1400, 1435},
      {1600, 1635},   {1700, 1735},   {1800, 1835},   {21350, 21351}, {21450, 21451}, {21550, 21551},
      {21650, 21651}, {21750, 21751}, {21950, 21955}, {22150, 22150}, {22200, 22201}, {22210, 22211}};
  for (auto [id, word] : headers) {
    Bytes b = Resource(id);
    ASSERT_EQ(b.size(), 16u) << id;
    EXPECT_EQ(templib_header_word(b.data(), 16), word) << id;
    EXPECT_TRUE(std::all_of(b.begin() + 2, b.end(), [](uint8_t c) { return c == 0; })) << id;
  }
}

TEST(TriggerFamilies, EveryOffsetHoldsItsKindNameAndCode) {
  for (unsigned f : TriggerFamilies())
    for (const Kind &k : Kinds()) {
      Template t = ReadTemplate(Resource(f + k.offset));
      ASSERT_TRUE(t.ok) << f + k.offset;
      EXPECT_EQ(t.name, k.name) << f + k.offset;
      EXPECT_EQ(t.code, k.code) << f + k.offset;
    }
  Template raise = ReadTemplate(Resource(1034));
  EXPECT_EQ(raise.name, "RAISE EXECPTION PROC");
  EXPECT_EQ(raise.code, 10033);
  Template first = ReadTemplate(Resource(301));
  EXPECT_EQ(first.name, "PARENT UPDATE RESTRICT");
  EXPECT_EQ(first.code, 10000);
}

TEST(TriggerFamilies, QuotedBodiesAreStoredByteForByte) {
  EXPECT_EQ(ReadTemplate(Resource(318)).body,
            Lines({"create trigger t%1Action_%27TableName on %TableName for %Action as",
                   "/* Qorva Builtin %Datetime */", "/* %Action trigger on %TableName */", "begin",
                   "  declare  @errno   int,", "           @errmsg  varchar(255)"},
                  false));
  EXPECT_EQ(ReadTemplate(Resource(1605)).body,
            Lines({"    /* Qorva Builtin %Datetime */", "    /* %Parent %VerbPhrase %Child ON PARENT DELETE CASCADE */",
                   "    FOR EACH %Child OF %Parent:", "      DELETE %Child."}));
  EXPECT_EQ(ReadTemplate(Resource(1034)).body,
            Lines({"create procedure qorva_raise_except(err int,msg varchar(255))", "  raise exception err,0,msg;",
                   "end procedure;"}));
  EXPECT_EQ(ReadTemplate(Resource(325)).body,
            Lines({"/* Qorva Builtin %Datetime */", "/* %Parent %VerbPhrase %Child ON PARENT UPDATE SET DEFAULT */",
                   "/* Application specific.  Left out intentionally. */"},
                  false));
}

TEST(TriggerFamilies, PlaceholdersNameTheirKindInTheFamilyCommentForm) {
  struct Form {
    unsigned family;
    const char *open, *close;
  };
  const Form forms[] = {{300, "/* ", " */"}, {500, "/* ", " */"}, {600, "/* ", " */"},  {700, "! ", ""},
                        {1000, "-- ", ""},   {1400, "-- ", ""},   {1600, "/* ", " */"}, {1800, "-- ", ""}};
  for (const Form &f : forms)
    for (const Kind &k : Kinds()) {
      bool placeholder = k.offset >= 25 || (f.family == 1600 && (k.offset == 8 || k.offset == 11 || k.offset == 15));
      std::string body = ReadTemplate(Resource(f.family + k.offset)).body;
      std::string kind_line = std::string(f.open) + "%Parent %VerbPhrase %Child ON " + k.name + f.close;
      std::string left_out = std::string(f.open) + "Application specific.  Left out intentionally." + f.close;
      bool looks = body.find(kind_line) != std::string::npos && body.find(left_out) != std::string::npos;
      EXPECT_EQ(looks, placeholder) << f.family + k.offset;
      if (!placeholder) continue;
      // Three comment lines and nothing else.
      size_t lines = 0;
      for (size_t at = 0; (at = body.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
      EXPECT_EQ(lines + (body.size() >= 2 && body.compare(body.size() - 2, 2, "\r\n") ? 1 : 0), 3u)
          << f.family + k.offset;
      EXPECT_NE(body.find(std::string(f.open) + "Qorva Builtin %Datetime"), std::string::npos) << f.family + k.offset;
    }
}

TEST(TriggerFamilies, Family1700HoldsOneSpaceInEveryBody) {
  for (const Kind &k : Kinds()) EXPECT_EQ(ReadTemplate(Resource(1700 + k.offset)).body, " ") << k.offset;
}

TEST(TriggerFamilies, FootersEndTriggersTheFamilyWay) {
  const std::string err = Lines({"error:", "    raiserror @errno @errmsg", "    rollback transaction", "end", "go"});
  // {first footer, body, whether the delete and insert footers repeat it}
  const struct {
    unsigned id;
    std::string body;
    bool same_for_all;
  } footers[] = {
      {317, Lines({"  /* Qorva Builtin %Datetime */", "  return"}) + err, false},
      {319, Lines({"    /* Qorva Builtin %Datetime */", "    return"}) + err, false},
      {321, Lines({"  /* Qorva Builtin %Datetime */", "  return"}) + err, false},
      {517, Lines({"-- Qorva Builtin %Datetime", "end;", "/"}), true},
      {717, Lines({") %Scope;"}), true},
      {1017, Lines({";"}), true},
      {1417, Lines({";"}), true},
      {1617, Lines({"/* Qorva Builtin %Datetime */", ""}), true},
      {1817, Lines({"-- Qorva Builtin %Datetime ", "end;"}), true}};
  for (const auto &f : footers)
    for (unsigned step : {0u, 2u, 4u})
      if (step == 0 || f.same_for_all) {
        EXPECT_EQ(ReadTemplate(Resource(f.id + step)).body, f.body) << f.id + step;
      }
  // Ingres closes with the rule that runs the procedure, passing the rows the action has.
  const std::pair<unsigned, const char *> rules[] = {
      {617, "create rule r%1Action_%27TableName after %Action of %TableName"},
      {619, "create rule r%1Action_%27TableName after %Action from %TableName"},
      {621, "create rule r%1Action_%27TableName after %Action into %TableName"}};
  for (auto [id, rule] : rules) {
    std::string body = ReadTemplate(Resource(id)).body;
    EXPECT_EQ(body.rfind("end;\r\n", 0), 0u) << id;
    EXPECT_NE(body.find(std::string("\r\n") + rule + "\r\n"), std::string::npos) << id;
    EXPECT_NE(body.find("  execute procedure p%1Action_%27TableName (\r\n"), std::string::npos) << id;
    EXPECT_EQ(body.compare(body.size() - 6, 6, "  );\r\n"), 0) << id;
    EXPECT_EQ(body.find("%ParamPass(o,old)") != std::string::npos, id != 621) << id;
    EXPECT_EQ(body.find("%ParamPass(n,new)") != std::string::npos, id != 619) << id;
  }
}

TEST(TriggerFamilies, CustomTriggerFootersAndEmptyBodies) {
  EXPECT_EQ(ReadTemplate(Resource(323)).body, "go\r\n");
  EXPECT_EQ(ReadTemplate(Resource(1023)).body, ";\r\n");
  EXPECT_EQ(ReadTemplate(Resource(723)).body, ") %Scope;\r\n");
  for (unsigned id : {523u, 623u, 1423u, 1623u, 1823u, 1622u}) {
    Bytes b = Resource(id);
    Template t = ReadTemplate(b);
    EXPECT_EQ(t.body, "") << id;
    EXPECT_EQ(b.size(), 32u) << id;  // name, an empty body and the code word
  }
  EXPECT_EQ(ReadTemplate(Resource(523)).code, 10031);
  // The default body wraps the fragments of every relationship.
  for (unsigned f : TriggerFamilies()) {
    if (f == 1700) continue;
    std::string body = ReadTemplate(Resource(f + 24)).body;
    EXPECT_NE(body.find("%ForEachChildRel() {\r\n  %RelTemplate\r\n}\r\n%ForEachParentRel() {\r\n  %RelTemplate\r\n}\r\n"),
              std::string::npos)
        << f;
  }
}

TEST(PhysicalObjects, NamesBodiesAndCodesAreExact) {
  const std::string tail = Lines({"  %ForEachPhysProp() {", "  %PhysPropName %PhysPropVal", "};"});
  const struct {
    unsigned id;
    const char *name;
    std::string body;
  } objects[] = {
      {5000, "ORACLE TABLESPACE",
       Lines({"CREATE TABLESPACE %DpoName", "       %PhysProp(DATAFILE)",
              "       %PhysPropGroup(STORAGE,\"DEFAULT\")       %PhysProp(OFFLINE)", ";"})},
      {5001, "ORACLE ROLLBACKSEGEMENT",
       Lines({"CREATE %PhysProp(PUBLIC) ROLLBACK SEGMENT %DpoName", "       %PhysProp(TABLESPACE)",
              "       %PhysPropGroup(STORAGE)", ";"})},
      {5002, "ORACLE DATABASE",
       Lines({"CREATE DATABASE %DpoName", "       %ForEachPhysProp() {", "%PhysPropName %PhysPropVal", "};"})},
      {5003, "ORACLE CLUSTER",
       Lines({"CREATE CLUSTER %DpoName", "  (%ForEachColPhysProp(,) {", "  %PhysPropName %PhysPropVal})",
              "  %ForEachPhysProp() {", "  %PhysPropName %PhysPropVal", "};"})},
      {5010, "DB2 DATABASE", Lines({"CREATE DATABASE %DpoName"}) + tail},
      {5011, "DB2 STOGROUP", Lines({"CREATE STOGROUP %DpoName"}) + tail},
      {5012, "DB2 TABLESPACE", Lines({"CREATE TABLESPACE %DpoName"}) + tail},
      {5013, "DB2 TABLESPACE", Lines({"CREATE STORAGE MAP %DpoName"}) + tail}};
  for (const auto &o : objects) {
    Template t = ReadTemplate(Resource(o.id));
    EXPECT_EQ(t.name, o.name) << o.id;
    EXPECT_EQ(t.body, o.body) << o.id;
    EXPECT_EQ(t.code, 65535) << o.id;
  }
}

TEST(StoredProcedures, FormsAreExactInEveryFamily) {
  const std::string schema_tail = Lines({"  create procedure sp_%TemplateName as", "    %ParamDecl(,@)", "  begin", "  end", "go"});
  const std::string entity_tail =
      Lines({"  create procedure sp_%EntityName()%TemplateName as", "    %PKDecl(,@)", "  begin", "  end", "go"});
  const std::string schema_a = Lines({"  /* Qorva Schema Stored Procedure %Datetime */"}) + schema_tail;
  const std::string entity_a = Lines({"  /* Qorva Entity Stored Procedure %Datetime */"}) + entity_tail;
  const std::string schema_c = Lines({"  -- Qorva Schema Stored Procedure %Datetime"}) + schema_tail;
  const std::string entity_c = Lines({"  -- Qorva Entity Stored Procedure %Datetime"}) + entity_tail;
  const std::string drop_a = Lines({"/* Qorva drop procedure by name */", "drop %ProcedureType %ProcedureName ;"});
  const std::string drop_b =
      Lines({"/* Qorva drop procedure by name */", "if exists ",
             "     (select * from sysobjects where id = object_id('%ProcedureName'))",
             "drop %ProcedureType %ProcedureName", "go"});
  const std::string drop_c = Lines({"-- Qorva drop procedure by name", "drop %ProcedureType %ProcedureName ;"});
  const std::string store = Lines({"  store sp_%TemplateName", "  procedure sp_%TemplateName", "  Actions"});
  const std::string schema = "Schema Template Example", entity = "Entity Template Example";
  const struct {
    unsigned id;
    std::string name, body;
  } records[] = {
      {21351, schema, schema_a}, {21352, entity, entity_a}, {21353, drop_a, ""},
      {21451, schema, schema_a}, {21452, entity, entity_a}, {21453, drop_b, ""},
      {21551, schema, schema_a}, {21552, entity, entity_a}, {21553, drop_a, ""},
      {21651, schema, schema_c}, {21652, entity, "  -- Qorva Entity Stored Procedure %Datetime\n" + entity_tail},
      {21653, drop_c, ""},
      {21751, schema, schema_c}, {21752, entity, entity_c}, {21753, drop_c, ""},
      {21951, schema, schema_a}, {21952, entity, entity_a}, {21953, drop_a, ""},
      {22151, schema, store},    {22152, entity, store},    {22153, Lines({"erase %ProcedureName ;"}), ""},
      {22201, "Schema Macro Example",
       Lines({"  CREATE MACRO %TemplateName as", "    %ParamDecl(,@)", "  begin", "  end", "go"})},
      {22202, entity, Lines({"  create MACRO %EntityName()%TemplateName as", "    %PKDecl(,@)", "  begin", "  end", "go"})},
      {22203, Lines({"DROP MACRO %ProcedureName ;"}), ""},
      {22211, schema, schema_c}, {22212, entity, entity_c}, {22213, drop_c, ""}};
  for (const auto &r : records) {
    Template t = ReadTemplate(Resource(r.id));
    ASSERT_TRUE(t.ok) << r.id;
    EXPECT_EQ(t.name, r.name) << r.id;
    EXPECT_EQ(t.body, r.body) << r.id;
    EXPECT_EQ(t.code, 0) << r.id;
  }
}

// The three records that end before their code word: read from a buffer of
// exactly the stored length, so that any read past it is caught.
TEST(StoredProcedures, CutCodeWordsReadAsZeroWithinTheResource) {
  const struct {
    unsigned id;
    size_t size, data;
  } cut[] = {{21652, 160, 160}, {22201, 96, 95}, {22203, 32, 31}};
  for (const auto &c : cut) {
    Bytes b = Resource(c.id);
    ASSERT_EQ(b.size(), c.size) << c.id;
    TemplibTemplate t;
    ASSERT_TRUE(templib_read_template(b.data(), static_cast<uint32_t>(b.size()), &t)) << c.id;
    EXPECT_EQ(t.name_length + t.body_length + 2, c.data) << c.id;
    EXPECT_EQ(t.code, 0) << c.id;
  }
  // Any stored byte of a cut word reads as 0 only through the whole word rule.
  const uint8_t partial[] = {'A', 0, 'B', 0, 0x34};
  TemplibTemplate t;
  ASSERT_TRUE(templib_read_template(partial, sizeof partial, &t));
  EXPECT_EQ(t.code, 0);
  const uint8_t whole[] = {'A', 0, 'B', 0, 0x34, 0x12};
  ASSERT_TRUE(templib_read_template(whole, sizeof whole, &t));
  EXPECT_EQ(t.code, 0x1234);
}

TEST(Readers, RefuseTextsWithoutTheirZero) {
  const uint8_t no_name[] = {'A', 'B'};
  const uint8_t no_body[] = {'A', 0, 'B'};
  TemplibTemplate t;
  EXPECT_FALSE(templib_read_template(no_name, sizeof no_name, &t));
  EXPECT_FALSE(templib_read_template(no_body, sizeof no_body, &t));
  EXPECT_FALSE(templib_read_template(no_body, 0, &t));
  TemplibHelp h;
  const uint8_t help_cut[] = {'X', 0, 5, 0, 'f', 0, 'h'};
  EXPECT_EQ(templib_read_help(help_cut, sizeof help_cut, 0, &h), -1);
  const uint8_t end_cut[] = {0, 141};
  EXPECT_EQ(templib_read_help(end_cut, sizeof end_cut, 0, &h), -1);
  TemplibMapRow row;
  const uint8_t row_cut[] = {'T', 0, 1, 0, 0};
  EXPECT_FALSE(templib_read_map_row(row_cut, sizeof row_cut, 0, &row));
  EXPECT_FALSE(templib_read_map_row(row_cut, sizeof row_cut, 99, &row));
  TemplibScopePair pair;
  EXPECT_FALSE(templib_read_scope_pair(row_cut, sizeof row_cut, 1, &pair));
  EXPECT_EQ(templib_scope_mask(row_cut, 3, 0), 0);
  TemplibScopeHelp bit;
  EXPECT_FALSE(templib_read_scope_help(row_cut, 1, 0, &bit));
  EXPECT_FALSE(templib_read_scope_help(row_cut, sizeof row_cut, 6, &bit));
}

}  // namespace
