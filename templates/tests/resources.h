// Test helpers: the resource files that templib-gen wrote, the catalogue and
// the kind table of the trigger families.
#ifndef TEMPLATES_TESTS_RESOURCES_H
#define TEMPLATES_TESTS_RESOURCES_H
#include <qorva/templib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace templib_test {

using Bytes = std::vector<uint8_t>;

// The names of the 141 macros by index.
inline const char *const kMacroNames[141] = {
    "%", "ParentAtts", "ParentAtt", "ParentPKDecl", "ParentPK", "ParentNKDecl", "ParentNK", "ChildAtts", "ChildPKDecl",
    "ChildPK", "ChildFKDecl", "ChildFK", "ChildNKDecl", "ChildNK", "NotnullFK", "ChildParamDecl", "ParentParamDecl",
    "Parent", "Child", "JoinFKPK", "JoinPKPK", "SetFK", "SetPK", "TableName", "Actions", "Action", "VerbPhrase",
    "PKDecl", "PK", "ParamPass", "ParamDecl", "TriggerName", "CustomTriggerDefaultBody", "CustomTriggerDefaultHeader",
    "CustomTriggerDefaultFooter", "Fire", "RefClause", "Scope", "UpdateParentPK", "UpdateChildFK", "UpdatePK", "Atts",
    "NKDecl", "NK", "ForEachParentRel", "ForEachChildRel", "RelTemplate", "ForEachAtt", "ForEachFKAtt", "AttIsPK",
    "AttIsFK", "AttNullOption", "AttFieldName", "AttName", "AttFieldWidth", "AttDatatype", "==", "<>", "!=", ">=",
    "<=", ">", "<", "And", "Or", "Not", "Decl", ":", "=", "+", "-", "*", "/", "Concat", "If", "TriggerRelRI",
    "PhysRelName", "Cardinality", "Substr", "AttPhysDatatype", "Datetime", "AttDefault", "AttDef", "AttValidation",
    "ValidationHasValidValues", "ForEachValidValue", "ValidValueDef", "ValidValue", "Len", "Max", "Min", "Substitute",
    "ValidationRule", "Include", "EntityId", "AttId", "EntityName", "RelId", "AttIsRolenamed", "RelType",
    "RelIsNonull", "Old", "New", "PhysPropGroup", "PhysPropName", "PhysPropVal", "PhysProp", "DpoName",
    "ForEachPhysProp", "ForEachColPhysProp", "TemplateName", "Upper", "Lower", "DBMSDelim", "DBMS", "ForEachEntity",
    "ForEachValidation", "ValidationName", "ForEachDefault", "DefaultName", "DefaultValue", "ForEachDomain",
    "DomainName", "DomainDatatype", "DomainNullOption", "DomainValidation", "DomainDefault", "AttDomain", "Switch",
    "DatatypeName", "DatatypeWidth", "DatatypeScale", "ForEachKeyMem", "ForEachKey", "KeyName", "ForEachIndexMem",
    "ForEachIndex", "IndexName", "IndexType", "RelRI", "File"};

// The stored bytes of resource `id`, or nothing when the build wrote none.
inline std::optional<Bytes> ResourceFile(unsigned id) {
  std::ifstream in(std::string(TEMPLIB_RES_DIR) + "/" + std::to_string(id) + ".bin", std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline Bytes Resource(unsigned id) {
  auto b = ResourceFile(id);
  return b ? *b : Bytes{};
}

inline std::string Text(const char *p, uint32_t n) { return std::string(p, n); }

struct Template {
  std::string name, body;
  uint16_t code = 0;
  bool ok = false;
};

inline Template ReadTemplate(const Bytes &b) {
  Template t;
  TemplibTemplate r;
  if (!templib_read_template(b.data(), static_cast<uint32_t>(b.size()), &r)) return t;
  t.name = Text(r.name, r.name_length);
  t.body = Text(r.body, r.body_length);
  t.code = r.code;
  t.ok = true;
  return t;
}

struct Kind {
  unsigned offset;
  const char *name;
  uint16_t code;
};

inline const std::vector<Kind> &Kinds() {
  static const std::vector<Kind> kinds = {
      {1, "PARENT UPDATE RESTRICT", 10000},     {2, "PARENT UPDATE CASCADE", 10001},
      {3, "PARENT UPDATE SET NULL", 10002},     {4, "PARENT DELETE RESTRICT", 10004},
      {5, "PARENT DELETE CASCADE", 10005},      {6, "PARENT DELETE SET NULL", 10006},
      {7, "CHILD INSERT RESTRICT", 10008},      {8, "CHILD INSERT CASCADE", 10009},
      {9, "CHILD INSERT SETNULL", 10010},       {10, "CHILD UPDATE RESTRICT", 10012},
      {11, "CHILD UPDATE CASCADE", 10013},      {12, "CHILD UPDATE SETNULL", 10014},
      {13, "CHILD DELETE RESTRICT", 10016},     {14, "CHILD DELETE CASCADE", 10017},
      {15, "PARENT INSERT RESTRICT", 10020},    {16, "UPDATE HEADER", 10024},
      {17, "UPDATE FOOTER", 10025},             {18, "DELETE HEADER", 10026},
      {19, "DELETE FOOTER", 10027},             {20, "INSERT HEADER", 10028},
      {21, "INSERT FOOTER", 10029},             {22, "CUSTOM TRIGGER HEADER", 10030},
      {23, "CUSTOM TRIGGER FOOTER", 10031},     {24, "CUSTOM TRIGGER DEFAULT BODY", 10032},
      {25, "PARENT UPDATE SET DEFAULT", 10003}, {26, "PARENT DELETE SET DEFAULT", 10007},
      {27, "PARENT INSERT SET DEFAULT", 10023}, {28, "CHILD INSERT SET DEFAULT", 10011},
      {29, "CHILD UPDATE SET DEFAULT", 10015},  {30, "CHILD DELETE SET DEFAULT", 10019},
      {31, "CHILD DELETE SET NULL", 10018},     {32, "PARENT INSERT SET NULL", 10022},
      {33, "PARENT INSERT CASCADE", 10021}};
  return kinds;
}

inline const std::vector<unsigned> &TriggerFamilies() {
  static const std::vector<unsigned> f = {300, 500, 600, 700, 1000, 1400, 1600, 1700, 1800};
  return f;
}

inline const std::vector<unsigned> &ProcedureFamilies() {
  static const std::vector<unsigned> f = {21350, 21450, 21550, 21650, 21750, 21950, 22150, 22200, 22210};
  return f;
}

inline unsigned HelpBase(unsigned family) { return family == 1000 ? 1037 : family + 35; }

// Every identifier of the catalogue, ascending.
inline std::vector<unsigned> Catalogue() {
  std::vector<unsigned> ids;
  for (unsigned b : TriggerFamilies()) {
    ids.push_back(b);
    for (unsigned o = 1; o <= 33; ++o) ids.push_back(b + o);
    if (b == 1000) ids.push_back(1034);
    for (unsigned h = 0; h < 4; ++h) ids.push_back(HelpBase(b) + h);
  }
  ids.push_back(2000);
  ids.push_back(3000);
  for (unsigned m = 4000; m <= 4023; ++m) ids.push_back(m);
  for (unsigned p : {5000, 5001, 5002, 5003, 5010, 5011, 5012, 5013}) ids.push_back(p);
  for (unsigned s : ProcedureFamilies())
    for (unsigned o = 0; o <= 3; ++o) ids.push_back(s + o);
  return ids;
}

inline std::string Lines(std::initializer_list<const char *> lines, bool final_eol = true) {
  std::string out;
  size_t i = 0;
  for (const char *l : lines) {
    out += l;
    if (++i < lines.size() || final_eol) out += "\r\n";
  }
  return out;
}

}  // namespace templib_test
#endif
