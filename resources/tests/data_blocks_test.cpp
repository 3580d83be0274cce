// The data blocks of APPRES and APPRES2 read back through the loader exports
// (QORVARC_FINDANDLOADRESOURCE, which falls back to APPRES2), byte for byte,
// against the records as the catalogue lists them: the report presets, the
// event and template kind lists, the model-export table definitions with
// their twins, and the xBase index scripts.
#include <gtest/gtest.h>
#include <qorva/appres.h>
#include <qorva/appres_data.h>
#include <win16.h>
#include <win16/bytes.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "with_appres.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Tests run with APPRES loaded by the base class. Those that check contents build the bytes a
// block should have with Expected, fetch the stored block with Block, compare the two whole, and
// ask Holder which library it came from. Several also pass the stored bytes to the appres::
// readers, to show that the parsed form agrees as well.
class DataBlocks : public appres_test::WithAppres {
 protected:
  // The block as the host gets it, all its stored bytes; empty when neither
  // library holds it.
  static Bytes Block(LPCSTR name) {
    HGLOBAL loaded = QORVARC_FINDANDLOADRESOURCE(0, name, RT_RCDATA);
    // An absent block becomes an empty vector, so the comparison fails with a readable difference
    // instead of a null being read.
    if (!loaded) return {};
    const auto *p = static_cast<const uint8_t *>(LockResource(loaded));
    // GlobalSize covers the zeros after the last field too, which is why expected blocks are
    // padded before comparing. The bytes are copied while the block is locked, because the pointer
    // is good only until it is unlocked and freed.
    Bytes bytes(p, p + GlobalSize(loaded));
    UnlockResource(loaded);
    FreeResource(loaded);
    return bytes;
  }
  // The library that holds the block: "APPRES", "APPRES2" or "".
  std::string Holder(LPCSTR name) const {
    HINSTANCE at = QORVARC_WHICHRESOURCE(name, RT_RCDATA);
    // The export answers a module handle, so it is compared with the handle of each library in
    // turn; a 0 answer matches neither and leads to the empty string.
    for (const char *library : {"APPRES", "APPRES2"})
      if (at != 0 && at == Module(library)) return library;
    return "";
  }
};

// The result is a number dressed as a pointer: it may be handed to the resource calls but never
// read as a string.
LPCSTR Id(WORD id) { return MAKEINTRESOURCE(id); }

// Expected bytes, written field by field, then zero-padded to 16.
struct Expected {
  Expected() = default;
  // out is bound to this object's own bytes, so a copied Expected would have a writer still
  // filling the original. Tests therefore build it in place and take the result with Padded.
  Expected(const Expected &) = delete;
  Bytes bytes;
  // Declared after bytes, because members are initialised in declaration order and the writer
  // needs an existing vector.
  win16::ByteWriter out{bytes};
  // Appends the text and its terminating zero, so STDENT3 takes 8 bytes. Text and Word return the
  // object so that a record can be written as one chain.
  Expected &Text(const std::string &s) {
    out.CString(s);
    return *this;
  }
  Expected &Word(WORD w) {
    out.U16(w);
    return *this;
  }
  // Pads a copy, so bytes keeps its unpadded length and more fields can still be added. The six
  // event texts, for example, are 81 bytes before padding and 96 after.
  Bytes Padded() {
    Bytes b = bytes;
    win16::ByteWriter(b).PadTo(16);
    return b;
  }
};

// Cuts a list at the separator and drops leading spaces, so "A N12, B C6" gives "A N12" and "B
// C6", and a second call with a space cuts each into name and form. A trailing separator adds no
// empty item.
std::vector<std::string> Split(const std::string &list, char separator) {
  std::vector<std::string> items;
  std::istringstream in(list);
  std::string item;
  while (std::getline(in, item, separator)) {
    item.erase(0, item.find_first_not_of(' '));
    items.push_back(item);
  }
  return items;
}

// ---- Report presets ----

struct Option {
  // One record of a preset, five words or ten bytes. The defaults of 1 let the tables name just
  // what differs: {5031, 0} stands for 5031, 0, 1, 1, 1 and {5070, 0xFFFF, 0} for 5070, 65535, 0,
  // 1, 1.
  WORD control, group, enable = 1, check = 1, third = 1;
};

// The records each report's presets end with.
const std::vector<Option> kEntityClosing = {
    {5070, 0xFFFF, 0}, {5071, 0xFFFF, 0}, {5038, 0xFFFF, 0}, {5039, 0xFFFF, 0}, {5048, 0xFFFF, 0}};
// Five records like the entity ones, with enable 0 and the control ids of this report kind. Their
// order counts, because the blocks are compared byte for byte.
const std::vector<Option> kAttributeClosing = {
    {960, 0xFFFF, 0}, {961, 0xFFFF, 0}, {934, 0xFFFF, 0}, {940, 0xFFFF, 0}, {935, 0xFFFF, 0}};
const std::vector<Option> kRelationshipClosing = {
    {15049, 0xFFFF, 0}, {15050, 0xFFFF, 0}, {15037, 0xFFFF, 0}, {15032, 0xFFFF, 0}, {15036, 0xFFFF, 0}};
const std::vector<Option> kConstraintClosing = {
    {15168, 0xFFFF, 0}, {15169, 0xFFFF, 0}, {15163, 0xFFFF, 0}, {15158, 0xFFFF, 0}, {15164, 0xFFFF, 0}};

// What one block should hold, in this order: name, title, options, the end word and, if word_one
// is set, a 1. id and library are not stored in the block; they say where it must be found.
struct PresetCase {
  WORD id;
  const char *library, *name, *title;
  std::vector<Option> options;  // the closing records included
  bool word_one;                // a word 1 follows the end word
};

// Takes a by value, so the shared lists passed in stay unchanged. The records of b come last,
// where the closing records belong.
std::vector<Option> Join(std::vector<Option> a, const std::vector<Option> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Swaps a record in place, so the rest keep their order. The new record may have another control
// id, as when STDENT5 puts 5042 where STDENT4 has 5045. A control that is not in the list leaves
// it unchanged.
std::vector<Option> Replace(std::vector<Option> options, WORD control, Option with) {
  for (Option &o : options)
    if (o.control == control) o = with;
  return options;
}

// Lists the expected presets, deriving those that resemble one another from a shared list, so a
// change to such a list changes each preset built from it. The order must match counts in
// PresetsAreStoredAsListed, which pairs the two by index.
std::vector<PresetCase> Presets() {
  // The last three records are written in full because their third is 0, while enable and check
  // keep the value 1.
  const std::vector<Option> stdent4 = {
      {5031, 0}, {5045, 8}, {5036, 8, 1, 1, 0}, {5043, 8, 1, 1, 0}, {5044, 8, 1, 1, 0}};
  // Used for both STDATT1 and STDATT3, whose blocks differ in name, title and the word 1 after the
  // end.
  const std::vector<Option> stdatt1 = {{921, 0},     {939, 0},     {902, 0},    {957, 0},     {923, 1},
                                       {910, 0},     {903, 0},     {926, 0},    {15051, 100}, {15052, 100},
                                       {15093, 100}, {15121, 101}, {15122, 101}};
  // The controls 15135, 15137 and 15136 are the three report types, and the fourth field, check,
  // is 1 for the selected one: 15135 in this preset.
  const std::vector<Option> stdcon1 = {{15135, 0xFFFF},
                                       {15137, 0xFFFF, 1, 0, 1},
                                       {15136, 0xFFFF, 1, 0, 1},
                                       {15139, 0},
                                       {15155, 0xFFFF},
                                       {15051, 100},
                                       {15052, 100},
                                       {15093, 100},
                                       {15121, 101},
                                       {15122, 101}};
  // Moves the check from 15135 to 15137 in two steps. Both are needed, as the preset would
  // otherwise have two types checked or none.
  std::vector<Option> stdcon2 = Replace(stdcon1, 15135, {15135, 0xFFFF, 1, 0, 1});
  stdcon2 = Replace(stdcon2, 15137, {15137, 0xFFFF});
  // Starts from stdcon2 and not stdcon1, so 15135 is already unchecked; the check moves on from
  // 15137 to 15136.
  std::vector<Option> stdcon3 = Replace(stdcon2, 15137, {15137, 0xFFFF, 1, 0, 1});
  stdcon3 = Replace(stdcon3, 15136, {15136, 0xFFFF});
  // Cuts the last two records, 15121 and 15122, leaving 8; with the five closing records STDCON3
  // has 13.
  stdcon3.resize(8);  // no default records
  return {
      {16680, "APPRES", "STDENT1", "<Std Entity Report STDENT1>",
       Join({{5031, 0},
             {5003, 0},
             {5050, 0},
             {5005, 0},
             {5006, 0},
             {5007, 0},
             {5027, 0},
             {5061, 0},
             {5012, 1},
             {5028, 1},
             {5010, 3},
             {5009, 4},
             {5015, 5},
             {5059, 5},
             {5029, 6},
             {5060, 6}},
            kEntityClosing),
       true},
      {16720, "APPRES", "STDENT2", "<Std Entity Report STDENT2>",
       Join({{5031, 0}, {5012, 1}, {5028, 1}}, kEntityClosing), true},
      {16730, "APPRES", "STDENT3", "<Std Entity Report STDENT3>", Join({{5031, 0}, {5010, 3}}, kEntityClosing), true},
      {16740, "APPRES", "STDENT4", "<Std Entity Report STDENT4>", Join(stdent4, kEntityClosing), true},
      {16750, "APPRES", "STDENT5", "<Std Entity Report STDENT5>",
       Join(Replace(stdent4, 5045, {5042, 8}), kEntityClosing), true},
      {16690, "APPRES", "STDATT1", "<Std Att Report STDATT1>", Join(stdatt1, kAttributeClosing), true},
      {16780, "APPRES", "STDATT2", "<Std Att Report STDATT2>",
       Join({{921, 0},
             {938, 0},
             {939, 0},
             {902, 0},
             {905, 0},
             {937, 0},
             {957, 0},
             {910, 0},
             {903, 0},
             {926, 0},
             {922, 0},
             {15051, 100},
             {15052, 100},
             {15093, 100},
             {15121, 101},
             {15122, 101}},
            kAttributeClosing),
       false},
      {16790, "APPRES", "STDATT3", "<Std Att Report STDATT3>", Join(stdatt1, kAttributeClosing), false},
      {16700, "APPRES", "STDREL1", "<Std Rel Report STDREL1>",
       Join({{15016, 0},
             {15017, 0},
             {15018, 0},
             {15045, 0},
             {15046, 0},
             {15040, 0},
             {15021, 0},
             {15022, 0},
             {15023, 0},
             {15019, 1},
             {15024, 1}},
            kRelationshipClosing),
       true},
      {16710, "APPRES2", "STDCON1", "<Std Con Report STDCON1>", Join(stdcon1, kConstraintClosing), false},
      {16760, "APPRES2", "STDCON2", "<Std Con Report STDCON2>", Join(stdcon2, kConstraintClosing), false},
      {16770, "APPRES2", "STDCON3", "<Std Con Report STDCON3>", Join(stdcon3, kConstraintClosing), false},
  };
}

TEST_F(DataBlocks, PresetsAreStoredAsListed) {
  // Written out apart from Presets as a second check on the lists, closing records included:
  // STDENT1 has 16 + 5 = 21, STDENT2 has 3 + 5 = 8.
  const size_t counts[] = {21, 8, 7, 10, 10, 18, 21, 18, 16, 15, 15, 13};
  const std::vector<PresetCase> presets = Presets();
  ASSERT_EQ(presets.size(), std::size(counts));
  for (size_t i = 0; i < presets.size(); ++i) {
    const PresetCase &c = presets[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.options.size(), counts[i]);
    Expected e;
    e.Text(c.name).Text(c.title);
    for (const Option &o : c.options) e.Word(o.control).Word(o.group).Word(o.enable).Word(o.check).Word(o.third);
    // A 0 where the next control id would stand ends the records.
    e.Word(0);
    if (c.word_one) e.Word(1);
    const Bytes block = Block(Id(c.id));
    EXPECT_EQ(block, e.Padded());
    EXPECT_EQ(Holder(Id(c.id)), c.library);

    // Parses the stored bytes rather than the expected ones, so the reader is tried on what the
    // library really holds.
    appres::Preset read;
    ASSERT_TRUE(appres::ReadPreset(block.data(), block.size(), &read));
    EXPECT_EQ(read.name, c.name);
    EXPECT_EQ(read.title, c.title);
    // Presets without the extra word have padding after the end word, which reads as 0.
    EXPECT_EQ(read.after_end, c.word_one ? 1 : 0);
    ASSERT_EQ(read.options.size(), c.options.size());
    for (size_t k = 0; k < c.options.size(); ++k) {
      const REPORT_PRESET_OPTION &r = read.options[k];
      const Option &o = c.options[k];
      EXPECT_EQ(std::vector<WORD>({r.control, r.group, r.enable, r.check, r.third}),
                std::vector<WORD>({o.control, o.group, o.enable, o.check, o.third}))
          << "record " << k;
    }
  }
}

TEST_F(DataBlocks, PresetFieldsSitWhereTheHostReadsThem) {
  // STDENT3: its title at 8, its seven records from 36, the end word at 106.
  const Bytes b = Block(Id(16730));
  // The name takes 7 + 1 bytes and the title 27 + 1, so the records start at 8 + 28 = 36. Seven
  // records of 10 bytes reach 106, and the end word and the word 1 after it bring the least size
  // to 110.
  ASSERT_GE(b.size(), 110u);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(b.data())), "STDENT3");
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(b.data() + 8)), "<Std Entity Report STDENT3>");
  EXPECT_EQ(win16::GetU16(b.data() + 36), 5031);
  EXPECT_EQ(win16::GetU16(b.data() + 106), 0);

  // Each constraint preset selects exactly one of its three report types.
  for (WORD id : {16710, 16760, 16770}) {
    appres::Preset p;
    const Bytes block = Block(Id(id));
    ASSERT_TRUE(appres::ReadPreset(block.data(), block.size(), &p));
    // Adds up the check words of the three types, 1 + 0 + 0 for 16710, so both a preset with no
    // type and one with two are caught.
    int checked = 0;
    for (const REPORT_PRESET_OPTION &o : p.options)
      if (o.control == 15135 || o.control == 15136 || o.control == 15137) checked += o.check;
    EXPECT_EQ(checked, 1) << id;
  }
}

// ---- Event list and template kind list ----

TEST_F(DataBlocks, EventListHoldsTheSixEventsInScreenOrder) {
  Expected e;
  for (const char *event :
       {"CHILD DELETE", "CHILD INSERT", "CHILD UPDATE", "PARENT DELETE", "PARENT INSERT", "PARENT UPDATE"})
    e.Text(event);
  // Three CHILD texts of 12 + 1 bytes and three PARENT texts of 13 + 1 make 39 + 42 = 81. This is
  // checked on the unpadded bytes, since padding rounds the length up to 96 and would hide small
  // differences in it.
  ASSERT_EQ(e.bytes.size(), 81u);
  const Bytes block = Block(Id(16010));
  EXPECT_EQ(block, Bytes(e.Padded()));
  EXPECT_EQ(block.size(), 96u);  // 15 zeros after the texts
  EXPECT_EQ(Holder(Id(16010)), "APPRES");
  std::vector<std::string> texts;
  // The list has no count or end mark of its own: the first padding zero reads as an empty text,
  // and there the reader must stop.
  ASSERT_TRUE(appres::ReadTextList(block.data(), block.size(), &texts));
  EXPECT_EQ(texts.size(), 6u);  // a seventh read finds an empty text
}

TEST_F(DataBlocks, TemplateKindListGivesEveryKindItsCode) {
  // The codes run from 10000 to 10033 without a gap, so the place of a kind gives its code: the
  // fifth, PARENT DELETE RESTRICT, has 10004.
  const struct {
    const char *name;
    WORD code;
  } kinds[] = {
      {"PARENT UPDATE RESTRICT", 10000},      {"PARENT UPDATE CASCADE", 10001},
      {"PARENT UPDATE SET NULL", 10002},      {"PARENT UPDATE SET DEFAULT", 10003},
      {"PARENT DELETE RESTRICT", 10004},      {"PARENT DELETE CASCADE", 10005},
      {"PARENT DELETE SET NULL", 10006},      {"PARENT DELETE SET DEFAULT", 10007},
      {"CHILD INSERT RESTRICT", 10008},       {"CHILD INSERT CASCADE", 10009},
      {"CHILD INSERT SET NULL", 10010},       {"CHILD INSERT SET DEFAULT", 10011},
      {"CHILD UPDATE RESTRICT", 10012},       {"CHILD UPDATE CASCADE", 10013},
      {"CHILD UPDATE SET NULL", 10014},       {"CHILD UPDATE SET DEFAULT", 10015},
      {"CHILD DELETE RESTRICT", 10016},       {"CHILD DELETE CASCADE", 10017},
      {"CHILD DELETE SET NULL", 10018},       {"CHILD DELETE SET DEFAULT", 10019},
      {"PARENT INSERT RESTRICT", 10020},      {"PARENT INSERT CASCADE", 10021},
      {"PARENT INSERT SET NULL", 10022},      {"PARENT INSERT SET DEFAULT", 10023},
      {"TRIGGER UPDATE HEADER", 10024},       {"TRIGGER UPDATE FOOTER", 10025},
      {"TRIGGER DELETE HEADER", 10026},       {"TRIGGER DELETE FOOTER", 10027},
      {"TRIGGER INSERT HEADER", 10028},       {"TRIGGER INSERT FOOTER", 10029},
      {"CUSTOM TRIGGER HEADER", 10030},       {"CUSTOM TRIGGER FOOTER", 10031},
      {"CUSTOM TRIGGER DEFAULT BODY", 10032}, {"RAISE EXCEPTION PROC", 10033},
  };
  Expected e;
  // Each code follows its text directly, with no alignment: the first text takes 22 + 1 bytes, so
  // its code sits at the odd offset 23 and the second record starts at 25.
  for (const auto &k : kinds) e.Text(k.name).Word(k.code);
  const Bytes block = Block(Id(15190));
  EXPECT_EQ(block, e.Padded());
  EXPECT_EQ(Holder(Id(15190)), "APPRES2");
  std::vector<appres::TemplateKind> read;
  ASSERT_TRUE(appres::ReadTemplateKinds(block.data(), block.size(), &read));
  // The exact count shows that the zeros after the last code are not taken for a further kind.
  ASSERT_EQ(read.size(), std::size(kinds));
  EXPECT_EQ(read.back().name, "RAISE EXCEPTION PROC");
  EXPECT_EQ(read.back().code, 10033);
}

// ---- Model-export table definitions ----

// One column in the catalogue's short form: N12, Cw, M10 or M255.
void Column(Expected &e, const std::string &name, const std::string &form) {
  // The number after the letter, so C254 gives 254. std::stoul throws on a form without one, which
  // fails the test.
  const unsigned width = static_cast<unsigned>(std::stoul(form.substr(1)));
  // Five words come before the name. N12 gives 0, 0, 0, 12, 0; C6 gives 1, 1, 0, 6, 0; M10 gives
  // 1, 2, 0, 10, 0. C and M share the first word and differ in the second.
  e.Word(form[0] == 'N' ? 0 : 1).Word(form[0] == 'N' ? 0 : form[0] == 'C' ? 1 : 2).Word(0).Word(width).Word(0);
  e.Text(name);
}

// Each pair: the long-name definition with its columns, and its xBase twin
// with its names in the same order and the same forms unless given.
struct Pair {
  WORD long_id, xbase_id;
  // columns holds name and form, xbase_names the name alone, except where the twin's form differs:
  // PROP_ID C6 in 14442 and QZVTXTVAL M10 in 14464. The two lists are matched by position, so a
  // column added to one needs its partner at the same place in the other.
  const char *table, *columns, *xbase_names;
};
// Long lists are split over several literals, which the language joins without adding anything, so
// the space at a break must be inside the quotes. Some breaks fall between a name and its form.
const Pair kPairs[] = {
    {14405, 14430, "DOMAIN",
     "CS_DOMAIN_ID N12, CS_DOMAIN_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, CS_DOMAIN_NAME C254, "
     "PARENT_CS_DOMAIN_ID N12, CS_DOMAIN_DEFINITION N12, CS_DOMAIN_FLAGS N12, CS_DOMAIN_INTERNAL N12",
     "DMN_ID, DMN_TYPE, DIAG_ID, RESERVED, DMN_NAME, PDMN_ID, DMN_DEF, DMN_FLAGS, DMN_INT"},
    {14406, 14433, "DIAGRAM_OPTION",
     "OPTION_NAME C6, QORVA_DIAGRAM_ID N12, SUBJECT_ID N12, DISPLAY_ID N12, OPTION_VALUE C254",
     "OPT_NAME, DIAG_ID, SUBJ_ID, DISPLAY_ID, OPT_VALUE"},
    {14407, 14440, "ENTITY_INDEX",
     "INDEX_ID N12, INDEX_TYPE C6, ENTITY_ID N12, ENTITY_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12",
     "INDEX_ID, INDEX_TYPE, ENT_ID, ENT_TYPE, DIAG_ID, RESERVED"},
    {14408, 14437, "ENTITY_TRIGGER",
     "ENTITY_ID N12, ENTITY_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, TARGET_SYSTEM C6, TRIGGER_NAME C254, "
     "TRIGGER_TYPE C6, TRIGGER_DISABLED N12, TRIGGER_FIRE C6, TRIGGER_SCOPE C6, TRIGGER_OLD C254, TRIGGER_NEW C254, "
     "TRIGGER_BODY N12",
     "ENT_ID, ENT_TYPE, DIAG_ID, RESERVED, TARG_SYS, TRIG_NAME, TRIG_TYPE, TRIG_DSBL, TRIG_FIRE, TRIG_SCOPE, TRIG_OLD, "
     "TRIG_NEW, TRIG_BODY"},
    {14409, 14438, "ENTITY_TRIGGER_UPD",
     "ENTITY_ID N12, ENTITY_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, TARGET_SYSTEM C6, TRIGGER_NAME C254, "
     "UPDCOLS_LOG_NAME C254, UPDCOLS_ORDER N12, UPDCOLS_PHYS_NAME C254",
     "ENT_ID, ENT_TYPE, DIAG_ID, RESERVED, TARG_SYS, TRIG_NAME, COLS_LOG, COLS_ORDER, COLS_PHYS"},
    {14410, 14442, "ENT_PHYSICAL_PV",
     "ENTITY_ID N12, ENTITY_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, TARGET_SYSTEM C6, PHYS_PROP_ID N12, "
     "PHYS_PROP_VALUE N12",
     "ENT_ID, ENT_TYPE, DIAG_ID, RESERVED, TARG_SYS, PROP_ID C6, PROP_VAL"},
    {14412, 14431, "QORVA_DEFAULT",
     "DEFAULT_ID N12, DEFAULT_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, DEFAULT_NAME C254, CLIENT_VALUE N12, "
     "SERVER_VALUE N12, DEFAULT_FLAG N12",
     "DFLT_ID, DFLT_TYPE, DIAG_ID, RESERVED, DFLT_NAME, CLI_VAL, SVR_VAL, DFLT_FLAG"},
    {14413, 14434, "CS_VALIDATION_RULE",
     "CS_VALIDATION_RULE_ID N12, CS_VALIDATION_RULE_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, VALIDATION_RULE_NAME "
     "C254, CLIENT_RULE N12, SERVER_RULE N12, CLIENT_TYPE N12, CLIENT_WARNING C254, MINIMUM_VALUE C254, MAXIMUM_VALUE "
     "C254, SERVER_WARNING C254",
     "VLDRULE_ID, VLDRULE_TP, DIAG_ID, RESERVED, VLDRULE_NAM, CLI_RULE, SVR_RULE, CLI_TYPE, CLI_WARN, MIN_VALUE, "
     "MAX_VALUE, SVR_WARN"},
    {14414, 14435, "CS_VALID_VALUES",
     "CS_VALIDATION_RULE_ID N12, CS_VALIDATION_RULE_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, CS_VALID_VALUE C254, "
     "CS_VALUE_DEFINITION N12, CS_DISPLAY_VALUE C254, CS_VALUE_SEQ N12",
     "VLDRULE_ID, VLDRULE_TP, DIAG_ID, RESERVED, VLDVAL_NAME, VLDVAL_VAL, VLDVAL_DISP, VLDVAL_SEQ"},
    {14415, 14439, "QORVA_EAU",
     "ATTRIBUTE_ID N12, RELATIONSHIP_ID N12, RELATIONSHIP_TYPE C6, EAU_BASENAME C254, ENTITY_ID N12, ENTITY_TYPE C6, "
     "QORVA_DIAGRAM_ID N12, RESERVED N12, COLUMN_POSITION N12, ATTRIBUTE_TYPE C6, EAU_ROLENAME C254, EAU_PHYS_ORDER "
     "N12, CS_DOMAIN_ID N12, EAU_COLOR N12, EAU_FONT N12, EAU_NOTE N12, EAU_DEFINITION N12",
     "ATT_ID, REL_ID, REL_TYPE, ATT_BASENM, ENT_ID, ENT_TYPE, DIAG_ID, RESERVED, COLUMN_POS, ATT_TYPE, ATT_ROLENM, "
     "ATT_PHYS_O, DMN_ID, ATT_COLOR, ATT_FONT, ATT_NOTE, ATT_DEF"},
    {14416, 14436, "QORVA_ENTITY",
     "ENTITY_ID N12, ENTITY_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, ENTITY_NAME C254, ENTITY_NOTE N12, "
     "ENTITY_DEFINITION N12, ENTITY_ICON C254",
     "ENT_ID, ENT_TYPE, DIAG_ID, RESERVED, ENT_NAME, ENT_NOTE, ENT_DEF, ENT_ICON"},
    {14417, 14446, "QORVA_RELATIONSHIP",
     "RELATIONSHIP_ID N12, RELATIONSHIP_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, PARENT_ENTITY N12, PARENT_TYPE "
     "C6, CHILD_ENTITY N12, CHILD_TYPE C6, VERB_PHRASE C254, CARDINALITY C6, PARENT_DELETE_RULE C6, PARENT_UPDATE_RULE "
     "C6, CHILD_INSERT_RULE C6, CHILD_DELETE_RULE C6, CHILD_UPDATE_RULE C6, PARENT_INSERT_RULE C6, NULL_RULE C6, "
     "RELATIONSHIP_DEFINITION N12",
     "REL_ID, REL_TYPE, DIAG_ID, RESERVED, PENT_ID, PENT_TYPE, CENT_ID, CENT_TYPE, VERBPHRASE, CARDINAL, PAR_DEL, "
     "PAR_UPD, CHILD_INS, CHILD_DEL, CHILD_UPD, PAR_INS, NULL_RULE, REL_DEF"},
    {14418, 14449, "QORVA_SUBTYPE_REL",
     "SUBTYPE_ID N12, SUBTYPE_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, DISCRIMINATOR_NAME C254",
     "SUBT_ID, SUBT_TYPE, DIAG_ID, RESERVED, DISCRIM"},
    {14419, 14432, "QORVA_DIAG_VIEW_OBJ",
     "SUBJECT_ID N12, DISPLAY_ID N12, OBJECT_ID N12, OBJECT_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, XCOORD1 N12, "
     "YCOORD1 N12, XCOORD2 N12, YCOORD2 N12, ENRN_FONT_ID N12, ENR_COLOR_ID N12, ELINE_COLOR_ID N12, EFILL_COLOR_ID "
     "N12, EDEF_FONT_ID N12, EDEF_COLOR_ID N12, COLOR_TYPE C6, FONT_TYPE C6, USER_TOUCHED N12, PATH0_X N12, PATH0_Y "
     "N12, PATH1_X N12, PATH1_Y N12, PATH2_X N12, PATH2_Y N12, PATH3_X N12, PATH3_Y N12, PATH4_X N12, PATH4_Y N12",
     "SUBJ_ID, DISPLAY_ID, OBJECT_ID, OBJECT_TYPE, DIAG_ID, RESERVED, XCOORD1, YCOORD1, XCOORD2, YCOORD2, ENRN_FNT, "
     "ENR_CLR, ELINE_CLR, EFILL_CLR, EDEF_FNT, EDEF_CLR, COLOR_TYPE, FONT_TYPE, USER_TOUCHED, PATH0_X, PATH0_Y, "
     "PATH1_X, PATH1_Y, PATH2_X, PATH2_Y, PATH3_X, PATH3_Y, PATH4_X, PATH4_Y"},
    {14420, 14445, "IDX_MBR_PHYS_PV",
     "INDEX_ID N12, INDEX_TYPE C6, ATTRIBUTE_ID N12, RELATIONSHIP_ID N12, RELATIONSHIP_TYPE C6, EAU_BASENAME C254, "
     "ENTITY_ID N12, ENTITY_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, TARGET_SYSTEM C6, INDEX_MBR_PVNAME C254, "
     "INDEX_MBR_PVVALUE N12",
     "INDEX_ID, INDEX_TYPE, ATT_ID, REL_ID, REL_TYPE, ATT_BASENM, ENT_ID, ENT_TYPE, DIAG_ID, RESERVED, TARG_SYS, "
     "PROP_NAME, PROP_VAL"},
    {14421, 14444, "INDEX_MEMBER",
     "INDEX_ID N12, INDEX_TYPE C6, ATTRIBUTE_ID N12, FOREIGN_KEY N12, RELATIONSHIP_TYPE C6, EAU_BASENAME C254, "
     "ENTITY_ID N12, ENTITY_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, INDEX_POSITION N12",
     "INDEX_ID, INDEX_TYPE, ATT_ID, REL_ID, REL_TYPE, ATT_BASENM, ENT_ID, ENT_TYPE, DIAG_ID, RESERVED, INDEX_POS"},
    {14422, 14443, "INDEX_PHYSICAL_PV",
     "INDEX_ID N12, INDEX_TYPE C6, ENTITY_ID N12, ENTITY_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, TARGET_SYSTEM "
     "C6, INDEX_PV_ID C6, INDEX_PV_PHYS_OBJ N12, INDEX_PV_VALUE C254",
     "INDEX_ID, INDEX_TYPE, ENT_ID, ENT_TYPE, DIAG_ID, RESERVED, TARG_SYS, IDX_PV_ID, IDX_PV_POBJ, IDX_PV_VAL"},
    {14423, 14447, "REL_PHYS_PROP",
     "RELATIONSHIP_ID N12, RELATIONSHIP_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, TARGET_SYSTEM C6, "
     "FOREIGN_KEY_NAME C8",
     "REL_ID, REL_TYPE, DIAG_ID, RESERVED, TARG_SYS, FOREIGNKEY"},
    {14424, 14448, "REL_TEMPLATE",
     "RELATIONSHIP_ID N12, RELATIONSHIP_TYPE C6, TEMPLATE_ID N12, TEMPLATE_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED "
     "N12, TARGET_SYSTEM C6, RELATIONSHIP_TEMPLATE_PURPOSE C6",
     "REL_ID, REL_TYPE, TMPLT_ID, TMPLT_TYPE, DIAG_ID, RESERVED, TARG_SYS, RTMPLPURP"},
    {14425, 14450, "TABLE_CONSTRAINT",
     "ENTITY_ID N12, ENTITY_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, CS_VALIDATION_RULE_ID N12, "
     "CS_VALIDATION_RULE_TYPE C6, TARGET_SERVER C6, TARGET_CLIENT C6",
     "ENT_ID, ENT_TYPE, DIAG_ID, RESERVED, VLDRULE_ID, VLDRULE_TYPE, TARG_SVR, TARG_CLI"},
    {14426, 14451, "TEXT_BLOCK",
     "TEXT_BLOCK_ID N12, TEXT_BLOCK_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, TEXT_BLOCK_TEXT N12",
     "TEXT_ID, TEXT_TYPE, DIAG_ID, RESERVED, TEXT_VAL"},
    {14427, 14452, "TEMPLATE",
     "TEMPLATE_ID N12, TEMPLATE_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, TARGET_SYSTEM C6, TEMPLATE_NAME C254, "
     "TEMPLATE_CODE N12",
     "TMPLT_ID, TMPLT_TYPE, DIAG_ID, RESERVED, TARG_SYS, TMPL_NAME, TMPL_CODE"},
    {14457, 14456, "FONT",
     "FONT_ID N12, FONT_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, FONT_HEIGHT N12, FONT_WIDTH N12, FONT_ESCAPEMENT "
     "N12, FONT_ORIENTATION N12, FONT_WEIGHT N12, FONT_ITALIC N12, FONT_UNDERLINE N12, FONT_STRIKEOUT N12, "
     "FONT_CHARSET N12, FONT_OUTPRECISION N12, FONT_CLIPPRECISION N12, FONT_QUALITY N12, FONT_PITCHANDFAMILY N12, "
     "FONT_NAME C254, OLDFONT_HEIGHT N12",
     "OBJECT_ID, OBJECT_TYPE, DIAG_ID, RESERVED, FONT_HGHT, FONT_WDTH, FONT_ESCP, FONT_ORNT, FONT_WGHT, FONT_ITLC, "
     "FONT_UNDRL, FONT_STRKT, FONT_CHRST, FONT_OTPR, FONT_CLIP, FONT_QUAL, FONT_PITCH, FONT_NAME, OLDFONTH"},
    {14459, 14458, "COLOR", "COLOR_ID N12, COLOR_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, COLOR_VALUE N12",
     "OBJECT_ID, OBJECT_TYPE, DIAG_ID, RESERVED, COLOR_VAL"},
    {14462, 14460, "GLOBAL_TEMPLATE",
     "TEMPLATE_ID N12, TEMPLATE_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, TARGET_SYSTEM C6, TEMPLATE_PURPOSE C6",
     "TMPLT_ID, TMPLT_TYPE, DIAG_ID, RESERVED, TARG_SYS, TMPLT_PURP"},
    {14463, 14461, "ENTITY_SP_TEMPLATE",
     "ENTITY_ID N12, ENTITY_TYPE C6, TEMPLATE_ID N12, TEMPLATE_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, "
     "TARGET_SYSTEM C6",
     "ENT_ID, ENT_TYPE, TMPLT_ID, TMPLT_TYPE, DIAG_ID, RESERVED, TARG_SYS"},
    {14465, 14464, "QZV_TEXT", "QORVA_TEXT_ID N12, QORVA_DIAGRAM_ID N12, QORVA_TEXT_VALUE M255",
     "QZVTXTID, DIAG_ID, QZVTXTVAL M10"},
    {14467, 14466, "SUBJECT",
     "QORVA_DIAGRAM_ID N12, SUBJECT_ID N12, SUBJECT_NAME C254, SUBJECT_DESCRIPTION N12, SUBJECT_AUTHOR C254, "
     "SUBJECT_CREATION_DATE N12, SUBJECT_MODIFICATION_DATE N12, SUBJECT_FLAG N12, SUBJECT_PELTA_INDEX N12",
     "DIAG_ID, SUBJ_ID, SUBJ_NAME, SUBJ_DESC, SUBJ_AUTH, SUBJ_CRDT, SUBJ_MDDT, SUBJ_FLAG, SUBJ_PTX"},
    {14469, 14468, "DISPLAY",
     "QORVA_DIAGRAM_ID N12, SUBJECT_ID N12, DISPLAY_ID N12, RESERVED N12, DISPLAY_NAME C254, DISPLAY_DESCRIPTION N12, "
     "DISPLAY_AUTHOR C254, DISPLAY_CREATION_DATE N12, DISPLAY_MODIFICATION_DATE N12, ENTITY_FILL_COLOR N12, "
     "BACKGROUND_COLOR_ID N12, DEFAULT_RELATIONSHIP_FONT_ID N12, DEFAULT_ENTITY_NAME_FONT_ID N12, "
     "DEFAULT_ENTITY_DEFINITION_FONT_ID N12, DEFAULT_ELINE_COLOR_ID N12, DEFAULT_EDEF_COLOR_ID N12, "
     "DEFAULT_RELATIONSHIP_NAME_COLOR_ID N12, DEFAULT_ENTITY_NAME_COLOR_ID N12, FONT_TYPE C6, COLOR_TYPE C6",
     "DIAG_ID, SUBJ_ID, DISPLAY_ID, RESERVED, DISP_NAME, DISP_DESC, DISP_AUTH, DISP_CRDT, DISP_MDDT, EFIL_CLR, BKCLR, "
     "RELFNT, ENAMEFNT, EDEFFNT, ELINECLR, EDEFCLR, RNAMECLR, ENAMECLR, FONT_TYPE, COLOR_TYPE"},
    {14471, 14470, "PHYSICAL_OBJECT",
     "PHYSICAL_OBJECT_ID N12, PHYSICAL_OBJECT_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, TARGET_SYSTEM C6, "
     "PHYSICAL_OBJECT_NAME C254",
     "POBJ_ID, POBJ_TYPE, DIAG_ID, RESERVED, TARG_SYS, POBJ_NAME"},
    {14473, 14472, "PHYS_OBJ_PROP_VALUE",
     "PHYSICAL_OBJECT_ID N12, PHYSICAL_OBJECT_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, PHYS_OBJ_PROP_ID C6, "
     "PHYS_OBJ_PROP_VALUE N12, PHYS_OBJ_PROP_IVAL N12, PHYS_OBJ_PROP_SVAL C254",
     "POBJ_ID, POBJ_TYPE, DIAG_ID, RESERVED, POBJPVID, POBJPVVAL, POBJPVIVAL, POBJ_SVAL"},
    {14477, 14476, "QORVA_REPORT",
     "QORVA_DIAGRAM_ID N12, QORVA_REPORT_ID N12, QORVA_REPORT_TYPE C6, QORVA_REPORT_NAME C254",
     "DIAG_ID, RPT_ID, RPT_TYPE, RPT_NAME"},
    {14479, 14478, "QORVA_REPORT_OPTION",
     "QORVA_DIAGRAM_ID N12, QORVA_REPORT_ID N12, REPORT_OPTION_ID N12, REPORT_OPTION_SEQ N12, REPORT_OPTION_NAME C254, "
     "REPORT_OPTION_VALUE N12, REPORT_OPTION_TYPE N12, REPORT_OPTION_MULTI N12",
     "DIAG_ID, RPT_ID, RPT_OPT_ID, RPT_OPT_SEQ, RPT_OPT_NAME, RPT_OPT_VAL, RPT_OPT_TYPE, RPT_OPT_MULT"},
    {14481, 14480, "DOMAIN_PROP_VALUE",
     "DOMAIN_ID N12, DOMAIN_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, TARGET_SYSTEM C6, DOMAINPV_SEQ N12, "
     "DOMAINPV_TYPE C6, DOMAINPV_TEXT_VAL N12, DOMAINPV_INT_VAL N12, DOMAINPV_ID_VAL N12, DOMAINPV_STR_VAL C254, "
     "DOMAINPV_INHERIT N12",
     "DMN_ID, DMN_TYPE, DIAG_ID, RESERVED, TARG_SYS, DMNP_SEQ, DMNP_TYPE, DMNP_TVAL, DMNP_IVAL, DMNP_IDVL, DMNP_SVAL, "
     "DMNP_INH"},
};

// The definitions without a twin.
const struct {
  const char *name;
  const char *columns;
} kSingles[] = {
    {"EXPORT1_ASCII_TRIGGER_TEMPLATE",
     "TRIGGER_TMPLT_ID N12, TRIGGER_TMPLT_TYPE C6, QORVA_DIAGRAM_ID N12, RESERVED N12, TARGET_SYSTEM C6, "
     "TRIGGER_TMPLT_NAME C254, TRIGGER_TMPLT_CODE M255, TRIGGER_TMPLT_PURP C6"},
    {"#14454",
     "DD_CHIEXPR C221, DD_CHILD C8, DD_CHITAG C10, DD_DELETE C1, DD_INSERT C1, DD_NULLFLD C10, DD_PARENT C8, "
     "DD_PAREXPR C221, DD_PARTAG C10, DD_UNIQUE C221, DD_UPDATE C1"},
    {"#14474",
     "DIAG_ID N12, DIAG_NAME C254, VERSION N12, DIAG_DATE N12, ENT_COUNT N12, DIAG_AUTH C254, DIAG_CHKINUSER C254, "
     "DIAG_NOTES C254"},
    {"#14482", "VERSION C18"},
};

// "#n" names resource n.
LPCSTR Name(const std::string &s) { return s[0] == '#' ? Id(static_cast<WORD>(std::stoul(s.substr(1)))) : s.c_str(); }

// The ids are listed again here, apart from kPairs, so that an id missing from either place shows
// up in ExportDefinitionsAreStoredAsListed. There is one for each pair, 34 in all.
const WORD kLongSet[] = {14405, 14406, 14407, 14408, 14409, 14410, 14412, 14413, 14414, 14415, 14416, 14417,
                         14418, 14419, 14420, 14421, 14422, 14423, 14424, 14425, 14426, 14427, 14457, 14459,
                         14462, 14463, 14465, 14467, 14469, 14471, 14473, 14477, 14479, 14481};
// The 34 twins and four ids outside kPairs: 14454, 14455, 14474 and 14482.
const WORD kXbaseSet[] = {14430, 14431, 14432, 14433, 14434, 14435, 14436, 14437, 14438, 14439, 14440, 14442, 14443,
                          14444, 14445, 14446, 14447, 14448, 14449, 14450, 14451, 14452, 14454, 14455, 14456, 14458,
                          14460, 14461, 14464, 14466, 14468, 14470, 14472, 14474, 14476, 14478, 14480, 14482};

// Works in two steps: first the expected bytes of each definition go into a map, then the sets say
// which definitions must be there, and each is fetched, compared and looked for in APPRES2. Equal
// sizes plus a hit for every name mean that map and sets hold the same definitions, as long as no
// id is listed twice.
TEST_F(DataBlocks, ExportDefinitionsAreStoredAsListed) {
  std::map<std::string, Bytes> expected;  // by "#id" or name
  for (const Pair &p : kPairs) {
    SCOPED_TRACE(p.table);
    const std::vector<std::string> columns = Split(p.columns, ','), names = Split(p.xbase_names, ',');
    ASSERT_EQ(columns.size(), names.size());
    Expected long_form, xbase_form;
    for (size_t i = 0; i < columns.size(); ++i) {
      const std::vector<std::string> c = Split(columns[i], ' '), x = Split(names[i], ' ');
      ASSERT_EQ(c.size(), 2u) << columns[i];
      Column(long_form, c[0], c[1]);
      // A twin takes the long column's form unless its own entry has a second part: for PROP_ID C6
      // the C6 is used, for PROP_VAL the N12 of PHYS_PROP_VALUE.
      Column(xbase_form, x[0], x.size() > 1 ? x[1] : c[1]);
    }
    // 0xFFFF stands where the next column's first word would be. Column writes 0 or 1 there, so
    // the end cannot be mistaken for a column.
    expected["#" + std::to_string(p.long_id)] = long_form.Word(0xFFFF).Padded();
    expected["#" + std::to_string(p.xbase_id)] = xbase_form.Word(0xFFFF).Padded();
  }
  for (const auto &s : kSingles) {
    Expected e;
    for (const std::string &column : Split(s.columns, ',')) {
      const std::vector<std::string> c = Split(column, ' ');
      Column(e, c[0], c[1]);
    }
    expected[s.name] = e.Word(0xFFFF).Padded();
  }
  // Added last, once the entry for 14454 exists to be copied.
  expected["#14455"] = expected["#14454"];  // the same bytes

  std::vector<std::string> sets = {"EXPORT1_ASCII_TRIGGER_TEMPLATE"};
  for (WORD id : kLongSet) sets.push_back("#" + std::to_string(id));
  EXPECT_EQ(sets.size(), 35u);
  for (WORD id : kXbaseSet) sets.push_back("#" + std::to_string(id));
  EXPECT_EQ(sets.size(), 35u + 38u);
  // 34 pairs give 68 entries, the singles 4 and 14455 one more: 73, the same as 35 + 38.
  EXPECT_EQ(expected.size(), sets.size());
  for (const std::string &name : sets) {
    SCOPED_TRACE(name);
    // Must come before expected[name], which would otherwise add an empty entry for an unknown
    // name.
    ASSERT_EQ(expected.count(name), 1u);
    // Name may answer a pointer into name itself, which lives in sets for the whole loop.
    EXPECT_EQ(Block(Name(name)), expected[name]);
    EXPECT_EQ(Holder(Name(name)), "APPRES2");
  }
}

// Twins differ only where the catalogue says: the property id of the entity
// physical property table (N12 against C6) and the text value (M255 against
// M10).
TEST_F(DataBlocks, TwinsHaveTheSameColumnsSaveTheTwoNamed) {
  for (const Pair &p : kPairs) {
    SCOPED_TRACE(p.table);
    std::vector<appres::ExportColumn> long_columns, xbase_columns;
    const Bytes l = Block(Id(p.long_id)), x = Block(Id(p.xbase_id));
    ASSERT_TRUE(appres::ReadExportDefinition(l.data(), l.size(), &long_columns));
    ASSERT_TRUE(appres::ReadExportDefinition(x.data(), x.size(), &xbase_columns));
    ASSERT_EQ(long_columns.size(), xbase_columns.size());
    for (size_t i = 0; i < long_columns.size(); ++i) {
      const EXPORT_COLUMN_HEAD &a = long_columns[i].head, &b = xbase_columns[i].head;
      // Compares the five head fields and leaves out the names, which twins need not share.
      const bool same = a.value_kind == b.value_kind && a.kind == b.kind && a.reserved4 == b.reserved4 &&
                        a.width == b.width && a.decimals == b.decimals;
      const std::string &name = xbase_columns[i].name;
      // Works both ways: the two named columns must differ and each other column must agree. The
      // table id is part of the condition, so a PROP_ID in another table would get no exemption.
      EXPECT_EQ(same, !(p.xbase_id == 14442 && name == "PROP_ID") && !(p.xbase_id == 14464 && name == "QZVTXTVAL"))
          << long_columns[i].name << " / " << name;
    }
  }
  // Looks at the text value from the twin's side: the third column of 14464 has the form M10, and
  // this ties the named constants to the 1 and 2 that Column writes for an M.
  std::vector<appres::ExportColumn> text;
  const Bytes b = Block(Id(14464));
  ASSERT_TRUE(appres::ReadExportDefinition(b.data(), b.size(), &text));
  ASSERT_EQ(text.size(), 3u);
  EXPECT_EQ(text[2].head.value_kind, EXPORT_VALUE_TEXT);
  EXPECT_EQ(text[2].head.kind, SERVER_KIND_MEMO);
  EXPECT_EQ(text[2].head.width, 10);
}

// The xBase table library keeps ten characters of a name, in upper case:
// within each table of the xBase set the names stay distinct.
TEST_F(DataBlocks, XbaseNamesStayDistinctWhenCutToTen) {
  for (WORD id : kXbaseSet) {
    std::vector<appres::ExportColumn> columns;
    const Bytes b = Block(Id(id));
    ASSERT_TRUE(appres::ReadExportDefinition(b.data(), b.size(), &columns)) << id;
    // Starts empty for each table, since names need to be distinct only within one.
    std::set<std::string> cut;
    for (const appres::ExportColumn &c : columns) {
      // Names of ten characters or fewer pass whole. In 14478 RPT_OPT_SEQ becomes RPT_OPT_SE and
      // RPT_OPT_NAME becomes RPT_OPT_NA, still different; two names that differ only after the
      // tenth character would collide.
      std::string name = c.name.substr(0, 10);
      // The lambda takes unsigned char because toupper is undefined for negative values other than
      // EOF.
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::toupper(ch); });
      EXPECT_TRUE(cut.insert(name).second) << id << ": " << c.name;
    }
  }
}

// ---- xBase index scripts ----

// The tables in script order, with the key of the table's index or tag
// (none for DIAG_OPT) and the key of its unique tag.
const struct {
  // key is null for a table without a plain index, while unique_key is set in each row. The unique
  // key is written out in full because it is not always an extension of key: INDX_MEM takes 40
  // characters of ATT_BASENM in the one and 20 in the other.
  const char *table, *key, *unique_key;
} kIndexes[] = {
    {"ATT_PHYS", "STR(ATT_ID,8)+STR(REL_ID,8)+REL_TYPE+SUBSTR(ATT_BASENM,1,40)+STR(ENT_ID,8)+ENT_TYPE",
     "STR(ATT_ID,8)+STR(REL_ID,8)+REL_TYPE+SUBSTR(ATT_BASENM,1,40)+STR(ENT_ID,8)+ENT_TYPE+STR(DIAG_ID,8)+STR(RESERVED,"
     "8)+TARG_DBMS"},
    {"COL_DOM", "STR(DOM_ID,8)+STR(ATT_ID,8)+STR(REL_ID,8)+REL_TYPE+SUBSTR(ATT_BASENM,1,40)+STR(ENT_ID,8)+ENT_TYPE",
     "STR(DOM_ID,8)+TARG_DBMS+STR(ATT_ID,8)+STR(REL_ID,8)+REL_TYPE+SUBSTR(ATT_BASENM,1,20)+STR(ENT_ID,8)+ENT_TYPE+STR("
     "DIAG_ID,8)+STR(RESERVED,8)"},
    {"DEFAULT", "DEF_ID", "STR(DEF_ID,8)+STR(DIAG_ID,8)+TARG_DBMS"},
    {"DIAGVIEW", "STR(OBJ_ID,8)+OBJ_TYPE", "STR(OBJ_ID,8)+OBJ_TYPE+STR(DIAG_ID,8)+STR(VIEW_ID,8)"},
    {"DIAG_OPT", nullptr, "STR(DIAG_ID,8)+OPT_NAME"},
    {"DOMAIN", "DOM_ID", "STR(DOM_ID,8)+STR(DIAG_ID,8)+TARG_DBMS"},
    {"DOMELEM", "STR(DOM_ID,8)+DME_NAME", "STR(DOM_ID,8)+DME_NAME+STR(DIAG_ID,8)+TARG_DBMS"},
    {"ENTITY", "STR(ENT_ID,8)+ENT_TYPE", "STR(ENT_ID,8)+ENT_TYPE+STR(DIAG_ID,8)+STR(RESERVED,8)"},
    {"ENT_ATT", "STR(ATT_ID,8)+STR(REL_ID,8)+REL_TYPE+SUBSTR(ATT_BASENM,1,40)+STR(ENT_ID,8)+ENT_TYPE",
     "STR(ATT_ID,8)+STR(REL_ID,8)+REL_TYPE+SUBSTR(ATT_BASENM,1,40)+STR(ENT_ID,8)+ENT_TYPE+STR(DIAG_ID,8)+STR(RESERVED,"
     "8)"},
    {"ENT_INDX", "STR(INDEX_ID,8)+INDEX_TYPE+STR(ENT_ID,8)+ENT_TYPE",
     "STR(INDEX_ID,8)+INDEX_TYPE+STR(ENT_ID,8)+ENT_TYPE+STR(DIAG_ID,8)+STR(RESERVED,8)"},
    {"ENT_PHYS", "STR(ENT_ID,8)+ENT_TYPE", "STR(ENT_ID,8)+ENT_TYPE+STR(DIAG_ID,8)+STR(RESERVED,8)+TARG_DBMS"},
    {"ENT_PROP", "STR(ENT_ID,8)+ENT_TYPE+SUBSTR(PROP_NAME,1,10)",
     "STR(ENT_ID,8)+ENT_TYPE+STR(DIAG_ID,8)+STR(RESERVED,8)+TARG_DBMS+SUBSTR(PROP_NAME,1,10)"},
    {"ENT_TRIG", "STR(ENT_ID,8)+ENT_TYPE+TRIG_NAME",
     "STR(ENT_ID,8)+ENT_TYPE+STR(DIAG_ID,8)+STR(RESERVED,8)+TARG_DBMS+TRIG_NAME"},
    {"INDXPROP", "STR(INDEX_ID,8)+INDEX_TYPE+STR(ENT_ID,8)+ENT_TYPE+SUBSTR(PROP_NAME,1,10)",
     "STR(INDEX_ID,8)+INDEX_TYPE+STR(ENT_ID,8)+ENT_TYPE+STR(DIAG_ID,8)+STR(RESERVED,8)+TARG_DBMS+SUBSTR(PROP_NAME,1,"
     "10)"},
    {"INDX_MEM",
     "STR(INDEX_ID,8)+INDEX_TYPE+STR(ATT_ID,8)+STR(REL_ID,8)+REL_TYPE+SUBSTR(ATT_BASENM,1,40)+STR(ENT_ID,8)+ENT_TYPE",
     "STR(INDEX_ID,8)+INDEX_TYPE+STR(ATT_ID,8)+STR(REL_ID,8)+REL_TYPE+SUBSTR(ATT_BASENM,1,20)+STR(ENT_ID,8)+ENT_TYPE+"
     "STR(DIAG_ID,8)+STR(RESERVED,8)"},
    {"INDX_MPP",
     "STR(INDEX_ID,8)+INDEX_TYPE+STR(ATT_ID,8)+STR(REL_ID,8)+REL_TYPE+SUBSTR(ATT_BASENM,1,40)+STR(ENT_ID,8)+ENT_TYPE+"
     "SUBSTR(PROP_NAME,1,10)",
     "STR(INDEX_ID,8)+INDEX_TYPE+STR(ATT_ID,8)+STR(REL_ID,8)+REL_TYPE+SUBSTR(ATT_BASENM,1,15)+STR(ENT_ID,8)+ENT_TYPE+"
     "STR(DIAG_ID,8)+STR(RESERVED,8)+TARG_DBMS+SUBSTR(PROP_NAME,1,10)"},
    {"RELATION", "STR(REL_ID,8)+REL_TYPE", "STR(REL_ID,8)+REL_TYPE+STR(DIAG_ID,8)+STR(RESERVED,8)"},
    {"REL_PHYS", "STR(REL_ID,8)+REL_TYPE", "STR(REL_ID,8)+REL_TYPE+STR(DIAG_ID,8)+STR(RESERVED,8)+TARG_DBMS"},
    {"REL_TMPL", "STR(REL_ID,8)+REL_TYPE+STR(TMPL_ID,8)+TMPL_TYPE",
     "STR(REL_ID,8)+REL_TYPE+STR(TMPL_ID,8)+TMPL_TYPE+STR(DIAG_ID,8)+STR(RESERVED,8)+TARG_DBMS"},
    {"SUBTYPE", "STR(SUBT_ID,8)+SUBT_TYPE", "STR(SUBT_ID,8)+SUBT_TYPE+STR(DIAG_ID,8)+STR(RESERVED,8)"},
    {"TABLEDOM", "STR(DOM_ID,8)+STR(ENT_ID,8)+ENT_TYPE",
     "STR(DOM_ID,8)+STR(ENT_ID,8)+ENT_TYPE+STR(DIAG_ID,8)+STR(RESERVED,8)+TARG_DBMS"},
    {"TEXT_BLK", "STR(TEXT_ID,8)+TEXT_TYPE", "STR(TEXT_ID,8)+TEXT_TYPE+STR(DIAG_ID,8)+STR(RESERVED,8)"},
    {"TRIGCOLS", "STR(ENT_ID,8)+ENT_TYPE+TRIG_NAME+COL_LOG",
     "STR(ENT_ID,8)+ENT_TYPE+TRIG_NAME+COL_LOG+STR(DIAG_ID,8)+STR(RESERVED,8)+TARG_DBMS"},
    {"TRIGTMPL", "STR(TMPL_ID,8)+TMPL_TYPE", "STR(TMPL_ID,8)+TMPL_TYPE+STR(DIAG_ID,8)+STR(RESERVED,8)+TARG_DBMS"},
    {"USER_DEF", "UDD_NAME", "UDD_NAME+STR(DIAG_ID,8)+TARG_DBMS"},
};

// A script from its lines, each ended by a line feed, and its terminating zero.
Bytes ScriptBlock(const std::vector<std::string> &lines) {
  // The whole script is one text: the lines are joined first and Text adds a single zero at the
  // end, not one for each line. An empty line in the list becomes a lone line feed.
  Expected e;
  std::string text;
  for (const std::string &line : lines) text += line + "\n";
  return e.Text(text).Padded();
}

TEST_F(DataBlocks, IndexScriptsIndexEveryTable) {
  const std::string star = "* Closing active database and associated index files";
  // Each script starts with an empty line of its own, and each table adds another before its USE,
  // so the text begins with two line feeds.
  std::vector<std::string> single = {""}, compound = {""};
  size_t single_tables = 0;
  for (const auto &t : kIndexes) {
    const std::string table = t.table;
    // A table with a plain key gets an index of its own name: INDEX ON DEF_ID TO DEFAULT in the
    // single script, INDEX ON DEF_ID TAG DEFAULT in the compound one.
    if (t.key) {
      single.insert(single.end(), {"", "USE " + table, std::string("INDEX ON ") + t.key + " TO " + table});
      compound.insert(compound.end(), {"", "USE " + table, std::string("INDEX ON ") + t.key + " TAG " + table});
      ++single_tables;
    } else {
      // Without a plain key the table is left out of the single script, but the compound one must
      // still open it for the unique tag that follows.
      compound.insert(compound.end(), {"", "USE " + table});
    }
    // Every table gets this tag, named after it with PK added, such as DEFAULTPK. It must stay
    // after the USE line, because INDEX ON works on the table that is open.
    compound.push_back(std::string("INDEX ON ") + t.unique_key + " TAG " + table + "PK UNIQUE");
  }
  EXPECT_EQ(single_tables, 24u);
  EXPECT_EQ(std::size(kIndexes), 25u);
  // Copied before the closing lines are added, so blocks 12023 and 12026 share everything except
  // the comment line before the last USE. A USE without a name closes the open table.
  std::vector<std::string> c_comment = single;
  single.insert(single.end(), {star, "USE"});
  c_comment.insert(c_comment.end(), {"/* Closing active database and associated index files */", "USE"});
  compound.insert(compound.end(), {star, "USE"});

  EXPECT_EQ(Block(Id(12023)), ScriptBlock(single));
  EXPECT_EQ(Block(Id(12026)), ScriptBlock(c_comment));
  EXPECT_EQ(Block(Id(12024)), ScriptBlock(compound));
  for (WORD id : {12023, 12024, 12026}) EXPECT_EQ(Holder(Id(id)), "APPRES2") << id;
}

TEST_F(DataBlocks, DictionaryScriptIndexesRiddAndCreatesTheLog) {
  // Spelled out line by line, since this script is not built from kIndexes. Its index keys are
  // among the columns of definition 14454, and the FOR clauses leave rows with an empty field out
  // of a tag. The semicolons carry the CREATE TABLE command on to the next line, so its last line
  // has none.
  EXPECT_EQ(
      Block(Id(12499)),
      ScriptBlock({"", "USE RIDD", "INDEX ON UPPER(dd_parent) TAG dd_parent", "INDEX ON UPPER(dd_child) TAG dd_child",
                   "INDEX ON UPPER(dd_parent) FOR .NOT. EMPTY(dd_nullfld) TAG nullfld",
                   "INDEX ON UPPER(dd_parent) FOR .NOT. EMPTY(dd_unique) TAG keyunique",
                   "INDEX ON UPPER(dd_parent) FOR .NOT. EMPTY(dd_child) TAG parentrel",
                   "INDEX ON UPPER(dd_child) FOR .NOT. EMPTY(dd_parent) TAG childrel", "", "USE",
                   "CREATE TABLE RILOG.DBF ;", "   (lg_trntype C(1), ;", "   lg_date D(8), ;", "   lg_time C(5), ;",
                   "   lg_inuse l(1), ;", "   lg_user C(10))"}));
  EXPECT_EQ(Holder(Id(12499)), "APPRES2");
}

}  // namespace
