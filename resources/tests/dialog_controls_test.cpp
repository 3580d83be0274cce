// The templates of both libraries carry the controls the catalogue lists: by
// id, class, text and style; the two templates given with their geometry as
// given; the referential-integrity grid by its identifier rule; the target
// server choices inside their frames; the schema generation family's
// skeleton, options and control counts.
#include <qorva/appres_data.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "dialog_templates.h"

namespace {

using dialog_test::Dialog;
using dialog_test::Item;

// The shapes an expected control can take. The values overlap on purpose: kAny accepts everything,
// kStatic also accepts what kText and kIcon describe, kEdit also accepts a multi-line edit, and
// kCombo accepts the three combo styles after it. An entry in the tables below therefore pins down
// only as much as its kind says.
enum Kind {
  kAny,
  kPush,
  kCheck,
  kRadio,
  kGroup,
  kText,
  kStatic,
  kIcon,
  kEdit,
  kMultiLine,
  kList,
  kCombo,
  kSimple,
  kDropDown,
  kDropList,
  kEditor
};

// Decides whether a template item has the shape k asks for. Broad kinds look at the window class
// alone; narrow ones add the style bits that split the class. ExpectControls uses the answer in
// two ways: to pick an item when there is no identifier to go by, and as a checked expectation
// when there is one.
bool IsKind(const Item &i, Kind k) {
  switch (k) {
    case kAny:
      return true;
    case kPush:
      return i.PushButton();
    case kCheck:
      return i.CheckBox();
    case kRadio:
      return i.Radio();
    case kGroup:
      return i.GroupBox();
    case kText:
      return i.TextStatic();
    case kStatic:
      return i.Is(dialog_test::kStatic);
    case kIcon:
      return i.Is(dialog_test::kStatic) && i.kind() == SS_ICON;
    case kEdit:
      return i.Is(dialog_test::kEdit);
    case kMultiLine:
      // ES_MULTILINE is a single independent bit, so a plain mask is enough here. An edit without
      // it still passes as kEdit but not as kMultiLine.
      return i.Is(dialog_test::kEdit) && (i.style & ES_MULTILINE);
    case kList:
      return i.Is(dialog_test::kListBox);
    case kCombo:
      return i.Is(dialog_test::kComboBox);
    case kSimple:
      // The combo type is a two-bit number, not a set of flags: CBS_SIMPLE is 1, CBS_DROPDOWN 2
      // and CBS_DROPDOWNLIST 3. Both bits must be masked and compared, because testing the
      // CBS_DROPDOWN bit by itself would also accept a drop-down list.
      return i.Is(dialog_test::kComboBox) && (i.style & 3) == CBS_SIMPLE;
    case kDropDown:
      return i.Is(dialog_test::kComboBox) && (i.style & 3) == CBS_DROPDOWN;
    case kDropList:
      return i.Is(dialog_test::kComboBox) && (i.style & 3) == CBS_DROPDOWNLIST;
    case kEditor:
      return i.Editor();
  }
  // Reached only with a value outside the enumeration. It is kept out of the switch as a default
  // label would be, so a compiler that warns about unhandled enumerators can still point at a kind
  // added without a case.
  return false;
}

// Used as an expected identifier, this demands that the template item itself carries 65535. It is
// stricter than kAnyId, which puts no condition on the item's identifier at all.
constexpr uint16_t kUnnamed = 0xFFFF;  // a control not addressed by id
constexpr uint16_t kAnyId = 0;         // found by kind and text instead
// Never given to ExpectControls: the report table uses it to say that a button is not there, and
// the loop over the reports drops the entry before the list is stored.
constexpr uint16_t kNone = 0xFFFE;     // the template has no such control

// One expected control. The members are in the order the brace lists below rely on, so a hidden
// control with no fixed text has to spell out the null, as in {16583, kEdit, nullptr, true}. The
// text is a bare pointer that is not copied; the string literals used here live as long as the
// program.
struct Control {
  uint16_t id;
  Kind kind;
  // Null and "" mean different things: null skips the text comparison, while "" requires the
  // control's text to be empty, as for the editor 1008 in the font dialogs.
  const char *text = nullptr;  // null: not fixed
  // The default is itself a requirement: an entry that does not say hidden fails when its control
  // lacks WS_VISIBLE.
  bool hidden = false;
  bool named = false;  // the text only names the control: compared without
                       // accelerator marks and a closing colon
};

// A control whose text the catalogue gives only as a name.
Control Named(uint16_t id, Kind kind, const char *name) { return {id, kind, name, false, true}; }

// Brings a control's text to the form in which Named entries are written. At most one colon is
// taken off, and only at the very end, so "Import:" gives "Import" while a trailing ellipsis or
// asterisk stays. Only the template's side is treated this way; a name written in a table with a
// mark or closing colon would match nothing.
std::string NameOf(const std::string &text) {
  std::string name = dialog_test::Plain(text);
  // The check for an empty string must come first, since back() on one is undefined, and many
  // statics and icons have no text.
  if (!name.empty() && name.back() == ':') name.pop_back();
  return name;
}

// The fixture the template tests share. Its check works in one direction: each listed control must
// be in the template, but a template may hold more than its list says. Where extra controls
// matter, the tests further down count them or ask for their absence.
class ApRes : public dialog_test::WithAppres {
 protected:
  // Each expected control is a distinct control of the template.
  void ExpectControls(const std::string &name, const std::vector<Control> &expected) {
    // The two nested traces put the template's and then the control's name into each failure
    // message, which the plain "kind" and "missing" below would otherwise not tell apart among
    // hundreds of entries.
    SCOPED_TRACE("template " + name);
    Dialog d = Get(name);
    // One flag per template item, set once an expected entry has claimed it. This is what makes
    // repeated entries count: four {kAnyId, kEdit} entries for 14200 need four separate edits,
    // where a simple search would find the first one four times.
    std::vector<bool> used(d.items.size());
    for (const Control &c : expected) {
      SCOPED_TRACE("control " + std::to_string(c.id) + (c.text ? std::string(" ") + c.text : ""));
      bool found = false;
      for (size_t n = 0; n < d.items.size() && !found; ++n) {
        const Item &i = d.items[n];
        // Only a real identifier is looked up as such. For kAnyId and kUnnamed the item has to be
        // recognised by its kind and, where given, its text.
        bool by_id = c.id != kAnyId && c.id != kUnnamed;
        // Passes over items that are already claimed, that have another identifier than the one
        // asked for, or that do have an identifier where the entry demands an unaddressed control.
        if (used[n] || (by_id && i.id != c.id) || (!by_id && c.id == kUnnamed && i.id != kUnnamed)) continue;
        const std::string text = c.named ? NameOf(i.text) : i.text;
        // For an entry without an identifier, a wrong kind or text only means this is not the
        // item, so the search goes on. With an identifier the item is already settled, and a
        // difference is reported below as a failure instead of ending up as "missing".
        if (!by_id && (!IsKind(i, c.kind) || (c.text && text != c.text))) continue;
        // The first match is taken and never reconsidered. A broad entry listed early can thus
        // claim an item that a later, more exact entry needs, so list exact entries before broad
        // ones of the same kind.
        found = used[n] = true;
        EXPECT_TRUE(IsKind(i, c.kind)) << "kind";
        if (c.text) {
          EXPECT_EQ(text, c.text);
        }
        // Compares both ways: a control marked hidden must lack WS_VISIBLE and all others must
        // have it. The negation turns the masked bits into a bool that can be compared with the
        // flag.
        EXPECT_EQ(!(i.style & WS_VISIBLE), c.hidden);
      }
      // Also the outcome for a template without items: the inner loop does not run, and each
      // expected control is reported by itself.
      EXPECT_TRUE(found) << "missing";
    }
  }
};

// The expected controls by template name. The table is built on the first call by a lambda that
// runs at once, and later calls return the same map. Within the lambda order matters, because
// several entries start as a copy of a shared list and are extended afterwards; assigning a name
// again would discard what had been added to it.
const std::map<std::string, std::vector<Control>> &ListedControls() {
  static const std::map<std::string, std::vector<Control>> listed = [] {
    std::map<std::string, std::vector<Control>> m;
    m["400"] = {{401, kList}, {402, kList}, {403, kAny},
                {404, kAny},  {405, kAny},  {406, kAny},
                {407, kAny},  {411, kEdit}, {416, kAny, "&Printer Fonts"},
                {412, kPush}};
    m["850"] = {{851, kList}, {852, kPush, "&Setup..."}, {2002, kPush}};
    m["PRINTDLGBOX"] = {{kAnyId, kText, "Now printing:"}, {811, kAny}, {812, kAny}, {813, kAny}, {2, kPush}};
    std::vector<Control> pages;
    // Gives the 25 check boxes 801 to 825, their texts left open. Together with 900 the template
    // needs 26 check boxes.
    for (uint16_t id = 801; id <= 825; ++id) pages.push_back({id, kCheck});
    pages.push_back({900, kCheck, "Print color"});
    m["800"] = pages;
    m["14000"] = {{14002, kRadio, "&Model"}, {14001, kRadio, "&Picture"}};
    m["30000"] = {{30001, kEdit}, {30002, kText}, {30003, kList}, {30004, kList}, {1, kPush, "&Open"}, {2002, kPush}};
    m["4020"] = {{1152, kEdit}, {5500, kCheck, "Glossary DZL"}, {194, kText}, {195, kText}};
    m["4022"] = {{1152, kEdit},  {5500, kCheck, "Glossary DZL"}, {194, kText}, {195, kText},
                 {30004, kList}, {kAnyId, kText, "Directory:"}};
    m["15020"] = {{15021, kGroup}, {15022, kList}, {15023, kText}, {15024, kText}, {1, kPush}, {2, kPush}};
    m["22040"] = {{kAnyId, kPush, "&Skip"}, {kAnyId, kPush, "Skip &All"}, {kAnyId, kPush, "Cancel"}};
    // Entries with kAny and no text, here and elsewhere, still check two things: that the
    // identifier exists in the template and that the control is visible.
    m["1300"] = {{1301, kAny}, {1302, kAny}, {1303, kAny}, {1304, kAny}};
    m["7000"] = {{7001, kAny}, {7002, kAny}, {7003, kAny}};
    m["6100"] = {{6101, kEditor},
                 {kAnyId, kPush, "&Continue"},
                 {2, kPush, "&OK"},
                 {kAnyId, kPush, "&Print"},
                 {kAnyId, kPush, "&Report"},
                 {kAnyId, kAny, "&Stop If Failure"},
                 {kAnyId, kIcon}};
    m["14200"] = {{kAnyId, kPush, "&Connect"},
                  {kAnyId, kPush, "Disco&nnect"},
                  {1, kPush, "Cl&ose"},
                  {kAnyId, kEdit},
                  {kAnyId, kEdit},
                  {kAnyId, kEdit},
                  {kAnyId, kEdit}};
    m["16410"] = {{kAnyId, kPush, "&Connect"}, {kAnyId, kPush, "Disco&nnect"}, {1, kPush, "Cl&ose"}, {kAnyId, kEdit}};
    m["1007"] = {{1, kPush, "&Close"}};
    m["860"] = {{862, kAny},
                {870, kAny},
                {871, kAny},
                {867, kAny, "&Overwrite workfile"},
                {873, kRadio, "&Last revision on/before date"},
                {874, kRadio, "If &newer than date"},
                {875, kRadio, "If n&ewer than workfile"},
                {879, kEdit},
                {876, kRadio, "&Read only"},
                {877, kRadio, "&Writable"},
                {878, kRadio, "&Writeable with lock"},
                {880, kAny, "&Set timestamp"}};
    m["861"] = {{862, kAny},
                {870, kAny},
                {871, kAny},
                {872, kAny},
                {863, kAny, "&Delete workfile"},
                {864, kAny, "&Keep locked"},
                {865, kAny, "&Make floating label"},
                {866, kAny, "&Reassign label"},
                {867, kAny, "&Force if unchanged"},
                {868, kAny, "&Force branch"},
                {869, kEditor, "Change text"}};
    // The target servers: the systems' radio buttons, the same ids in all three.
    const std::vector<Control> sql = {
        {170, kRadio, "DB&2"},         {174, kRadio, "&ORACLE"},     {175, kRadio, "&Ingres"},
        {178, kRadio, "Net&Ware SQL"}, {172, kRadio, "&SQL Server"}, {176, kRadio, "S&QLBase"},
        {173, kRadio, "S&YBASE"},      {179, kRadio, "INFORMI&X"},   {183, kRadio, "&Rdb"},
        {185, kRadio, "WATCO&M"},      {189, kRadio, "AS/&400"},     {188, kRadio, "PRO&GRESS"},
        {190, kRadio, "&Teradata"}};
    // Template 169 starts from the 13 SQL systems and adds the rest to its own copy, so that sql
    // stays as it is for template 209 below.
    std::vector<Control> all = sql;
    for (const Control &c : std::vector<Control>{{205, kGroup, "Target SQL DBMS"},
                                                 {210, kGroup, "Target Desktop DBMS"},
                                                 {181, kRadio, "&FoxPro"},
                                                 {182, kRadio, "&Clipper"},
                                                 {180, kRadio, "&dBASE III"},
                                                 {177, kRadio, "d&BASE IV"},
                                                 {186, kRadio, "&Access"},
                                                 {187, kRadio, "&Paradox"},
                                                 {211, kText, "DBMS Version"},
                                                 {212, kDropList},
                                                 {214, kGroup, "Library", true},
                                                 {216, kRadio, "dblib", true},
                                                 {215, kRadio, "ctlib", true},
                                                 {200, kText, "DB2 Datatype"},
                                                 {198, kDropDown},
                                                 {204, kPush, "Reset P&hysical Names..."},
                                                 {207, kPush, "R&eferential Integrity Default..."},
                                                 {1941, kGroup, "Ingres Null Option"},
                                                 {1942, kGroup, "DB2 Null Option"},
                                                 {1961, kGroup, "Sybase Null Option"},
                                                 {1929, kRadio, "NOT NULL"},
                                                 {1930, kRadio, "NOT NULL WITH DEF"},
                                                 {1931, kRadio, "WITH NULL"},
                                                 {1, kPush},
                                                 {2, kPush}})
      all.push_back(c);
    m["169"] = all;
    // The group box here has to be an unaddressed one, whereas the frames of 169 and 209 have the
    // identifiers 205 and 210. Identifier 180 is the same button as in 169 but with another text,
    // so the entries cannot be shared.
    m["208"] = {{kUnnamed, kGroup, "Target Xbase DBMS"},
                {180, kRadio, "&dBASE III Plus"},
                {177, kRadio, "d&BASE IV"},
                {181, kRadio, "&FoxPro"},
                {182, kRadio, "&Clipper"},
                {1, kPush},
                {2, kPush}};
    // Again a copy of the 13 systems, to which only the frame and the two closing buttons are
    // added. The list says nothing about further systems being absent; the frame test below counts
    // the radio buttons for that.
    std::vector<Control> sql_only = sql;
    sql_only.insert(sql_only.end(), {{205, kGroup, "Target SQL DBMS"}, {1, kPush}, {2, kPush}});
    m["209"] = sql_only;
    // The reports: the selector row, the output row and the option check
    // boxes the report presets name.
    struct Report {
      // One report dialog: its template, the identifiers of the nine-part frame that the loop
      // below turns into entries, and the check boxes peculiar to it. The initialisers are
      // positional, so the eight identifiers must keep the order selector, new, update, delete,
      // filter, preview, print, report. The trailing underscores avoid the keywords new and
      // delete.
      const char *name;
      uint16_t selector, new_, update, delete_, filter, preview, print, report;
      std::vector<Control> options;
    };
    const Report reports[] = {
        {"5000",
         5068,
         5069,
         5070,
         5071,
         5025,
         5002,
         5013,
         5001,
         {{5031, kCheck, "&Entity Name"},
          {5003, kCheck, "Definiti&on"},
          {5050, kCheck, "&Type"},
          {5005, kCheck, "&Sample Data"},
          {5006, kCheck, "&Query"},
          {5007, kCheck, "&Note"},
          {5027, kCheck, "Ta&ble Name"},
          {5061, kCheck, "Ta&ble Owner"},
          {5012, kCheck, "&Attribute Names"},
          {5028, kCheck, "Columns/T&ypes"},
          {5010, kCheck, "Primary &Keys (PK)"},
          {5009, kCheck, "Forei&gn Keys (FK)"},
          {5015, kCheck, "Ch&ild Relationships"},
          {5059, kCheck, "C&hild Business Rules"},
          {5029, kCheck, "Parent Relations&hips"},
          {5060, kCheck, "Parent B&usiness Rules"},
          {5045, kCheck, "De&fault Trigger"},
          {5036, kCheck, "Trigger &Body"},
          {5043, kCheck, "Trigger Na&me"},
          {5044, kCheck, "Tri&gger Type"},
          {5042, kCheck, "Entit&y Trigger"},
          {5038, kAny, "Repeat&ing Group"},
          {5039, kAny, "He&ader"},
          {5048, kAny, "&Filled"}}},
        {"900",
         958,
         959,
         960,
         961,
         919,
         901,
         911,
         909,
         {{921, kCheck, "&Attribute Name"},
          {939, kCheck, "R&olename"},
          {902, kCheck, "&Definition"},
          {957, kCheck, "Domai&n"},
          {923, kCheck, "Entity &Header"},
          {910, kCheck, "&Column Name"},
          {903, kCheck, "Column Datat&ype"},
          {926, kCheck, "N&ull Option"},
          {15051, kCheck, "Validation Na&mes"},
          {15052, kCheck, "Validation E&xprs"},
          {15093, kCheck, "Val&id Value:Defs"},
          {15121, kCheck, "De&fault Names"},
          {15122, kCheck, "D&efault Values"},
          {938, kCheck, "&Base Name"},
          {905, kCheck, "Entity &Usage"},
          {937, kCheck, "Attribute &Type"},
          {922, kCheck, "Table Usa&ge"},
          {934, kAny, "Repeat&ing Group"},
          {940, kAny, "&Filled"},
          {935, kAny, "He&ader"}}},
        {"15010",
         15047,
         15048,
         15049,
         15050,
         15011,
         15012,
         15013,
         15014,
         {{15016, kCheck, "Ver&b Phrase"},
          {15017, kCheck, "Parent &Entity"},
          {15018, kCheck, "Child En&tity"},
          {15045, kCheck, "Parent to C&hild Rule"},
          {15046, kCheck, "Child to Parent R&ule"},
          {15040, kCheck, "Relationship T&ype"},
          {15021, kCheck, "Ph&ysical Name"},
          {15022, kCheck, "Pare&nt Table"},
          {15023, kCheck, "Chil&d Table"},
          {15019, kCheck, "Logical F&Ks"},
          {15024, kCheck, "Phy&sical FKs"},
          {15037, kAny, "Repeat&ing Group"},
          {15032, kAny, "&Filled"},
          {15036, kAny, "He&ader"}}},
        {"15160",
         15166,
         15167,
         15168,
         15169,
         15131,
         15132,
         15133,
         15134,
         {{15135, kAny, "&Domain"},
          {15137, kAny, "De&fault"},
          {15136, kAny, "&Validation"},
          {15139, kCheck, "Domain &Name"},
          {15155, kCheck, "&Qualified Names"},
          {15051, kCheck, "Valid Nam&e"},
          {15052, kCheck, "Valid E&xpr"},
          {15093, kCheck, "Valid Val&ue:Def"},
          {15121, kCheck, "Default Na&me"},
          {15122, kCheck, "Default Val&ue"},
          {15163, kAny, "Repeat&ing Group"},
          {15158, kAny, "&Filled"},
          {15164, kAny, "He&ader"}}},
        {"16795", 16801, 16802, 16803, 16804, kNone, 16782, 16787, 16781, {}},
        // Laid out as the others, with identifiers of its own.
        {"15140", kAnyId, kAnyId, kAnyId, kAnyId, kAnyId, kAnyId, kAnyId, kAnyId, {}},
    };
    // Turns each row into a full list. The button texts are written once here and hold for all the
    // reports; only identifiers differ. With kAnyId in the identifier fields, as for 15140, the
    // same entries are found by their texts instead, and the selector by being a drop-down combo
    // box.
    for (const Report &r : reports) {
      std::vector<Control> c = {
          {kAnyId, kText, "Report:"},    {r.selector, kDropDown},         {r.new_, kPush, "N&ew"},
          {r.update, kPush, "&Update"},  {r.delete_, kPush, "&Delete"},   {r.preview, kPush, "Pre&view..."},
          {r.print, kPush, "&Print..."}, {r.report, kPush, "&Report..."}, {1, kPush, "Close"}};
      // Only 16795 has kNone here. Passing it on would make ExpectControls look for a control
      // numbered 65534 and report it missing.
      if (r.filter != kNone) c.push_back({r.filter, kPush, "&Filter..."});
      c.insert(c.end(), r.options.begin(), r.options.end());
      m[r.name] = c;
    }

    // APPRES2: the general prompts and the common-dialog templates.
    m["15040"] = {{15041, kIcon}, {15042, kText}, {6, kPush}, {7, kPush}, {15043, kCheck, "&Copy To Clipboard"},
                  {2, kPush},     {1, kPush}};
    m["1650"] = {{1654, kIcon}, {1651, kText}, {1655, kText, "This is NOT undoable..."},
                 {6, kPush},    {7, kPush},    {1652, kCheck, "Convert &Domain Datatypes"},
                 {2, kPush}};
    m["4055"] = {{2002, kPush, "&Reset"},
                 {2, kPush},
                 {4046, kCheck, "&Entity Text"},
                 {4049, kCheck, "&Definition Text"},
                 {4050, kCheck, "&Relationship Text"},
                 {4052, kCheck, "&Subtype Text"},
                 {4053, kCheck, "&Text Block Text"},
                 {4054, kCheck, "&Page Number Text"},
                 {4064, kCheck, "Owned Entity &Attribute Text"},
                 {4065, kCheck, "&FK Entity Attribute Text"}};
    // The standard ids the common dialogs' code reads.
    const std::vector<Control> open = {{1152, kEdit}, {1120, kList}, {1121, kList}, {1088, kText},
                                       {1136, kAny},  {1137, kAny},  {1038, kPush}};
    // Both file dialogs take the shared list and add to it. The assignment has to come before the
    // insert, since it replaces whatever the name held.
    m["4003"] = open;
    m["4003"].insert(m["4003"].end(), {{1040, kCheck}, {4004, kCheck, "&Glossary"}});
    m["4010"] = open;
    // Texts are compared as the template stores them. In "QZX && &Multiple" the doubled ampersand
    // stands for one that is drawn and the single one marks the accelerator; both have to appear
    // in the entry.
    m["4010"].insert(m["4010"].end(), {{1040, kCheck, "&Read Only"},
                                       {kAnyId, kGroup, "File Format"},
                                       {4012, kRadio, "QZ&1"},
                                       {4013, kRadio, "QZ&X"},
                                       {4014, kRadio, "QZX && &Multiple"},
                                       {861, kCheck, "PVCS Put"}});
    // The standard sample 1093 is hidden where the editor 1008 shows the sample.
    const std::vector<Control> font = {{1136, kAny},    {1137, kAny},        {1138, kAny},
                                       {1139, kAny},    {1072, kGroup},      {1040, kCheck},
                                       {1041, kCheck},  {1026, kPush},       {1093, kAny, nullptr, true},
                                       {4069, kStatic}, {1008, kEditor, ""}, {4035, kCheck, "Rotate"}};
    // The two font dialogs differ only in what follows the shared list: 4028 needs an entity label
    // with its combo box, 4029 a group of three scope buttons.
    m["4028"] = font;
    m["4028"].insert(m["4028"].end(), {{kAnyId, kText, "Entity:"}, {4039, kCombo}});
    m["4029"] = font;
    m["4029"].insert(m["4029"].end(), {{4070, kGroup, "Apply Settings to"},
                                       {4066, kRadio, "New Objects Only"},
                                       {4067, kRadio, "Current Object Pool"},
                                       {4068, kRadio, "All Objects"}});
    m["4100"] = {{4039, kCombo},
                 {4040, kPush, "&Reset..."},
                 {4041, kPush, "&Apply to all Entity Backgrounds..."},
                 {4043, kPush, "Cha&nge all old color..."},
                 {4045, kText, "Old Color: 255,255,255"},
                 {713, kPush, "&o"}};

    // APPRES2: the storage map.
    m["18560"] = {
        {kAnyId, kText, "&STORAGE MAP"}, {401, kList}, {402, kEdit}, {403, kPush}, {404, kPush}, {405, kPush}};

    // APPRES2: the column property notebook, its pages and the reset and
    // migrate dialogs (the panels have a test of their own).
    m["16450"] = {{16181, kText, "&Table:"},
                  {16182, kEdit},
                  {kAnyId, kText, "&Entity:"},
                  {16189, kDropList},
                  {kAnyId, kText, "&Column Name"},
                  {kAnyId, kText, "Datatype"},
                  {kAnyId, kText, "Null Option"},
                  {kAnyId, kText, "Attribute"},
                  {16183, kList},
                  {kAnyId, kText, "Attribute:"},
                  {16194, kText},
                  {kAnyId, kText, "Doma&in"},
                  {16184, kList},
                  {16185, kPush, "&Domain..."},
                  {16187, kPush, "&Reset..."},
                  {16192, kPush, "Mi&grate..."},
                  {16197, kPush, "DB S&ync..."},
                  {16190, kCheck, "Attac&h"},
                  {1, kPush},
                  {2, kPush},
                  {16534, kIcon}};
    // The ten controls that the three column pages 16490, 16491 and 16492 have in common. The
    // asterisks belong to the stored texts and are compared with them.
    const std::vector<Control> valid_and_default = {{16538, kText, "&Valid:*"},
                                                    {16539, kDropList},
                                                    {kAnyId, kText, "Valid Rule:"},
                                                    {16541, kText},
                                                    {16540, kPush, "V&alidation..."},
                                                    {16542, kText, "&Default:*"},
                                                    {16543, kDropList},
                                                    {kAnyId, kText, "Default Value:"},
                                                    {16545, kText},
                                                    {16544, kPush, "D&efault..."}};
    // Adds the shared controls behind a page's own. The parameter is taken by value, so the list
    // passed in is extended and handed back while valid_and_default stays unchanged for the next
    // page.
    auto page = [&](std::vector<Control> c) {
      c.insert(c.end(), valid_and_default.begin(), valid_and_default.end());
      return c;
    };
    // Many controls of this page have to exist but be hidden. That differs from being left out:
    // 1960 is hidden here, while 16491 and 16492 must not have it at all, which a separate test
    // checks.
    m["16490"] = page({{16546, kText, "&Column:*"},
                       {16547, kEdit},
                       {16536, kText, "Datat&ype:*"},
                       {16537, kSimple},
                       {1941, kGroup, "Ingres Null Option", true},
                       {1942, kGroup, "WATCOM SQL Null Option", true},
                       {1961, kGroup, "Sybase Null Option", true},
                       {1929, kRadio, "NOT NU&LL"},
                       {1930, kRadio, "NOT NULL &w/DEF"},
                       {1931, kRadio, "WIT&H NULL"},
                       {1960, kAny, "IDEN&TITY", true},
                       {16583, kEdit, nullptr, true},
                       {16571, kText, "Deci&mals:*", true},
                       {16572, kEdit, nullptr, true},
                       {16554, kCheck, "Case Sensiti&ve", true},
                       {16548, kCheck, "Allow &Zero Length", true},
                       {16584, kText, "IN:*", true},
                       {16585, kEdit, nullptr, true}});
    // The same identifiers as on the page before, but 1941 and 1942 must be visible here. Of the
    // hidden controls only 16581 and 16582 are listed, and those two are not on the other pages'
    // lists.
    m["16491"] = page({{16546, kText, "&Column:*"},
                       {16547, kEdit},
                       {16536, kText, "Datatype:*"},
                       {16537, kSimple},
                       {1941, kGroup, "Ingres Null Option"},
                       {1942, kGroup, "WATCOM SQL Null Option"},
                       {1929, kRadio, "NOT NU&LL"},
                       {1930, kRadio, "NOT NULL &w/DEF"},
                       {16579, kText, "Type:*"},
                       {16580, kDropDown},
                       {16581, kText, "ALLO&CATE:*", true},
                       {16582, kEdit, nullptr, true}});
    // 1942 has the text "DB2 Null Option" here and the WATCOM one on the other two pages. Likewise
    // 16580 is a plain drop-down list on this page but an editable drop-down on 16491, so kinds
    // and texts are given page by page.
    m["16492"] = page({{16546, kText, "&Column:*"},
                       {16547, kEdit},
                       {16536, kText, "Datat&ype:*"},
                       {16537, kSimple},
                       {1941, kGroup, "Ingres Null Option", true},
                       {1942, kGroup, "DB2 Null Option"},
                       {1929, kRadio, "NOT NU&LL"},
                       {1930, kRadio, "NOT NULL &WITH DEF"},
                       {16579, kText, "&FOR:*"},
                       {16580, kDropList}});
    m["22010"] = {{16557, kCheck, "&COMPRESS*"}, {16558, kEdit},
                  {16549, kText, "&Format:*"},   {16550, kDropList},
                  {16551, kPush, "F&ormats..."}, {16577, kText, "&Title:*"},
                  {16578, kMultiLine},           {16559, kGroup, ""},
                  {16554, kCheck, "Ca&se*"},     {16555, kRadio, "CAS&ESPECIFIC"},
                  {16556, kRadio, "&UPPERCASE"}};
    m["21950"] = {{16575, kText, "Caption:*"},
                  {16576, kEdit},
                  {16549, kText, "&Format:*"},
                  {16550, kAny},
                  {16551, kPush, "Fo&rmats..."},
                  {16567, kText, "Input Mask:*"},
                  {16568, kEdit}};
    m["16810"] = {{16590, kText, "&Style:*"},
                  {16591, kDropList},
                  {16592, kPush, "Edit St&yle..."},
                  {16608, kText, "&Valid:*"},
                  {16609, kAny},
                  {16540, kPush, "V&alid Rule..."},
                  {16610, kText, "&Initial:*"},
                  {16611, kAny},
                  {16544, kPush, "I&nitial..."},
                  {16634, kText, "&Help ID:*"},
                  {16635, kEdit},
                  {16636, kCheck, "Read &Only*"},
                  {16603, kCheck, "&Bitmap*"},
                  {16637, kCheck, "Re&quired*"},
                  {16638, kCheck, "&Empty Is Null*"},
                  {16626, kCheck, "&Visible*"},
                  {16639, kText, "&Tag:*"},
                  {16640, kMultiLine},
                  {16563, kText, "Pro&mpt:*"},
                  {16564, kEdit}};
    m["20201"] = {{1088, kText, "&Font Name:*"},
                  {1136, kAny},
                  {1089, kText, "Font St&yle:*"},
                  {1137, kAny},
                  {1090, kText, "Font &Size:*"},
                  {1138, kAny},
                  {1091, kText, "Foreground &Color:*"},
                  {1139, kDropList},
                  {16630, kText, "&Background Color:*"},
                  {16631, kAny},
                  {16575, kText, "&Label:*"},
                  {16576, kEdit},
                  {16593, kText, "&Pos:*"},
                  {16594, kAny},
                  {16577, kText, "&Header:*"},
                  {16578, kMultiLine},
                  {16595, kText, "P&os:*"},
                  {16596, kAny},
                  {16632, kText, "&Accel:*"},
                  {16633, kEdit}};
    m["21870"] = {{16549, kText, "&Format:*"},
                  {16550, kAny},
                  {16551, kPush, "Fo&rmats..."},
                  {16575, kText, "&Label:*"},
                  {16576, kAny},
                  {16577, kText, "C&ol Label:*"},
                  {16578, kMultiLine},
                  {16573, kText, "E&xtent:*"},
                  {16574, kAny},
                  {16561, kText, "Or&der #:*"},
                  {16562, kAny},
                  {16565, kText, "View As:*"},
                  {16566, kMultiLine},
                  {16563, kText, "Help Te&xt:*"},
                  {16564, kAny}};
    m["21871"] = {{16575, kText, "&Label:*"},       {16576, kAny}, {16577, kText, "&Heading:*"}, {16578, kAny},
                  {16569, kText, "&System Name:*"}, {16570, kAny}};
    // The single label of this template must be there and must be invisible.
    m["16820"] = {{kAnyId, kText, "* Not Used *", true}};
    const std::vector<Control> panel_host = {
        {16515, kAny, "&Select All"}, {16516, kAny, "C&lear All"}, {1, kPush}, {2, kPush}, {16534, kIcon}};
    // Does for the reset and migrate dialogs what page does for the column pages: the five
    // controls of panel_host go behind the dialog's own.
    auto host = [&](std::vector<Control> c) {
      c.insert(c.end(), panel_host.begin(), panel_host.end());
      return c;
    };
    m["21910"] = host({{16518, kText, "Migrate Static"}, {16523, kCheck, "Domain"}});
    // The %s marks are part of the stored text and are compared literally, here and in the other
    // templates that have them.
    m["16510"] = host({{16518, kText, "Resetting %s %s:"},
                       {16511, kGroup, "Remove overridden properties for "},
                       {16512, kRadio, "&Only column %s"},
                       {16513, kRadio, "&All of table %s's columns"}});
    m["21880"] = host({{16518, kText, "Resetting %s %s:"}});
    m["21900"] = host({{16518, kText, ""}});
    // Written out without host, because the two selection buttons 16515 and 16516 of the shared
    // list are not expected here.
    m["16530"] = {{16518, kText, ""},
                  {16511, kGroup, "Reset properties for "},
                  {16519, kCheck, "&All Table Names"},
                  {16520, kCheck, "All Relati&onship Names"},
                  {16522, kCheck, "All Inde&x Names"},
                  {16521, kCheck, "Se&lected DBMS Column Properties"},
                  {1, kPush},
                  {2, kPush},
                  {16534, kIcon}};

    // APPRES2: the validation rule's panels, the target clients, the
    // template toolbox's macro lists, the index editors' shared set and the
    // targets' own options, the sync dialogs.
    m["21970"] = {{kAnyId, kEdit},
                  {kAnyId, kText, "%s Error Ms&g:"},
                  {kAnyId, kRadio, "&sp_bindrule"},
                  {kAnyId, kRadio, "&CHECK Constraint"},
                  {kAnyId, kCheck, "NOT FOR &REPLICATION"}};
    m["21980"] = {{kAnyId, kText, "C&lient Expression -- %s Validation Rule"}, {kAnyId, kEdit}};
    m["16110"] = {Named(kAnyId, kRadio, "PowerBuilder"),
                  Named(kAnyId, kRadio, "SQLWindows"),
                  Named(kAnyId, kRadio, "Visual Basic"),
                  Named(kAnyId, kRadio, "PowerObjects"),
                  Named(kAnyId, kRadio, "Oracle*Forms"),
                  Named(kAnyId, kRadio, "Oracle CASE"),
                  {1, kPush},
                  {2, kPush}};
    // Five list boxes without a stated identifier: each entry claims a different one, so a
    // template with four would report one missing.
    m["16040"] = {{kAnyId, kList}, {kAnyId, kList},  {kAnyId, kList}, {kAnyId, kList},
                  {kAnyId, kList}, {16041, kEditor}, {1, kPush}};
    // What the twelve index editors share. The Named entries ignore accelerator marks, so a
    // template may mark another letter of "Unique" or put no mark at all and still pass; the kind
    // and the identifier are checked all the same.
    const std::vector<Control> index_editor = {{10005, kList},
                                               {10011, kEdit},
                                               Named(10036, kCheck, "Unique"),
                                               Named(10010, kCheck, "FK Index"),
                                               {10004, kList},
                                               Named(10008, kCheck, "Descending"),
                                               {10038, kEditor},
                                               {10009, kCombo},
                                               {10012, kText},
                                               Named(10035, kPush, "New"),
                                               Named(10006, kPush, "Update"),
                                               Named(10037, kPush, "Delete"),
                                               {1, kPush},
                                               {2, kPush}};
    for (const char *name :
         {"10001", "10002", "10003", "15070", "15080", "17090", "17100", "17101", "17102", "17103", "17104", "17105"})
      m[name] = index_editor;
    // Adds to the list stored for 17102 by the loop above, so it must stay behind it. The short
    // names are compared with the whole text and not searched for in it: "1" does not match a
    // control that says "16", and each of the thirteen names claims a control of its own.
    for (const char *name :
         {"USING", "CLUSTER", "PART", "SUBPAGES", "1", "2", "4", "8", "16", "BUFFERPOOL", "DSETPASS", "CLOSE", "DEFER"})
      m["17102"].push_back(Named(kAnyId, kAny, name));
    for (const char *name : {"IN dbspace", "FRAGMENT BY EXPR", "REMAINDER IN"})
      m["17105"].push_back(Named(kAnyId, kAny, name));
    for (const char *name : {"16140", "16150"})
      m[name] = {{kAnyId, kText, "Unsynched Q&orva %s"},
                 Named(kAnyId, kText, "Import"),
                 Named(kAnyId, kText, "Export"),
                 Named(kAnyId, kText, "Ignore"),
                 {1, kPush}};
    m["16260"] = {{2, kPush, "Cancel"}, {kAnyId, kPush, "GO!"}};
    return m;
  }();
  // The map is static, so the reference stays good after the call.
  return listed;
}

// Controls a template leaves out where a related one has them.
TEST_F(ApRes, PagesLeaveOutWhatTheirTargetsLack) {
  // ExpectControls does not object to extra controls, so absence needs a list of its own. The
  // identifiers come from the sibling pages: 16571 and 16584 are on 16490, 16581 and 16582 on
  // 16491, and 1931, 1960 and 1961 on 16490.
  const struct {
    const char *name;
    std::vector<uint16_t> absent;
  } cases[] = {
      {"16491", {1931, 1960, 1961, 16571, 16584}},
      {"16492", {1931, 1960, 1961, 16581, 16582}},
  };
  for (const auto &c : cases) {
    Dialog d = Get(c.name);
    for (uint16_t id : c.absent) EXPECT_EQ(d.Find(id), nullptr) << c.name << " " << id;
  }
}

TEST_F(ApRes, TemplatesCarryTheControlsTheCatalogueLists) {
  // Covers the templates in the table only. The map runs in text order, so "1007" comes before
  // "400"; no template depends on another, and the order shows only in the output.
  for (const auto &[name, controls] : ListedControls()) ExpectControls(name, controls);
}

// A control identifier names one control of its template; labels and frames
// (65535) are not addressed.
TEST_F(ApRes, IdentifiersAreUniqueWithinEachTemplate) {
  for (const auto &t : dialog_test::Manifest()) {
    // Starts empty for each template, so a number used by two templates is no failure. The second
    // member of insert's result is false when the value was already in the set, which is how a
    // repeat shows.
    std::set<uint16_t> seen;
    for (const Item &i : Get(t.name).items)
      EXPECT_TRUE(i.id == kUnnamed || seen.insert(i.id).second) << t.name << ": " << i.id << " twice";
  }
}

// What the catalogue says of single templates besides their controls: the
// edit style editor's count, the report without a filter, the index editor
// without physical properties and the label of the physical object button
// where an index editor has one.
TEST_F(ApRes, CountsAndOmissionsAreTheCatalogues) {
  // An exact total, so both a lost and an added control fail here, unlike in the table above.
  EXPECT_EQ(Get("16830").items.size(), 126u);
  // Searches by text because the table states no identifier for a filter button on this template.
  // NameOf removes the accelerator mark but keeps the dots, hence the dots in the comparison.
  for (const Item &i : Get("16795").items) EXPECT_NE(NameOf(i.text), "Filter...");
  for (const char *name :
       {"10001", "10002", "10003", "15070", "15080", "17090", "17100", "17101", "17102", "17103", "17104", "17105"}) {
    Dialog d = Get(name);
    const Item *physical = d.Find(10042);
    // Only 17104 is required to lack the button. The other eleven may have it or not; if they do,
    // it must be a push button with exactly this label.
    if (std::string(name) == "17104") {
      EXPECT_EQ(physical, nullptr);
    } else if (physical) {
      EXPECT_TRUE(physical->PushButton()) << name;
      EXPECT_EQ(physical->text, "Ph&ysical Object...") << name;
    }
  }
}

// A report preset as data/presets.tab gives it: where it lies and which
// dialog it sets, and the dialog's text of each option it names.
struct PresetSource {
  // Zero until the table line has been read, so a line whose number cannot be read does not leave
  // a random identifier behind.
  WORD id = 0;
  std::string library, report;
  // Pairs of control identifier and text, kept in file order. A vector and not a map, so a control
  // named twice is checked twice.
  std::vector<std::pair<WORD, std::string>> texts;
};

// Reads the table line by line. A "preset" line opens a new entry and each numbered line after it
// adds a control to the latest one; blank lines, lines starting with # and "closing" lines are
// passed over.
std::vector<PresetSource> PresetSources() {
  std::ifstream in(QORVA_SOURCE_DIR "/resources/data/presets.tab");
  // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used in a
  // function that returns one. If the file cannot be opened, the list comes back empty and the
  // count check in the test fails as well.
  EXPECT_TRUE(in) << "no presets.tab";
  std::vector<PresetSource> presets;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first;
    if (!(words >> first) || first[0] == '#' || first == "closing") continue;
    // Takes everything between the first and the last quotation mark, so a text may itself contain
    // quotes. With no mark both searches give npos and with one mark the same position; open is
    // then not less than close, and the text is empty.
    const size_t open = line.find('"'), close = line.rfind('"');
    const std::string quoted = open < close ? line.substr(open + 1, close - open - 1) : "";
    if (first == "preset") {
      PresetSource p;
      std::string name;  // the preset's, not needed here
      // The fields are split at white space, so the order is number, library, name, report, and
      // the name has to be one word. If reading stops early, report stays empty and the test's
      // lookup of the dialog fails.
      words >> p.id >> p.library >> name >> p.report;
      presets.push_back(p);
    } else if (!presets.empty()) {
      // The first word has to start with a number, since stoul throws on anything else and that
      // ends the test. Numbered lines before the first "preset" line have nothing to belong to and
      // are dropped.
      presets.back().texts.emplace_back(static_cast<WORD>(std::stoul(first)), quoted);
    }
  }
  return presets;
}

// Every control a stored preset sets is an option or button of its report
// dialog, with the text the preset table gives it.
TEST_F(ApRes, PresetControlsAreInTheirReportDialogs) {
  // Leads from the report word in the table to the template. A preset for a report kind not listed
  // here stops the test at the lookup below.
  const std::map<std::string, std::string> dialogs = {
      {"entity", "5000"}, {"attribute", "900"}, {"relationship", "15010"}, {"constraint", "15160"}};
  const std::vector<PresetSource> presets = PresetSources();
  // Without this a table that could not be read would leave the loop below with nothing to do and
  // the test would pass.
  EXPECT_EQ(presets.size(), 12u);
  for (const PresetSource &source : presets) {
    SCOPED_TRACE("preset " + std::to_string(source.id));
    // Fatal, because at() would throw for an unknown report. An ASSERT leaves the whole test, so
    // presets after the failing one are not looked at.
    ASSERT_TRUE(dialogs.count(source.report)) << source.report;
    const Dialog d = Get(dialogs.at(source.report));
    HINSTANCE module = Module(source.library);
    HRSRC found = FindResource(module, MAKEINTRESOURCE(source.id), RT_RCDATA);
    ASSERT_NE(found, 0);
    HGLOBAL loaded = LoadResource(module, found);
    ASSERT_NE(loaded, 0);
    appres::Preset preset;
    // The outcome is kept and judged only after the resource has been unlocked and freed: a
    // failing ASSERT returns at once and would skip the release. The options are read after the
    // release too, so this relies on ReadPreset leaving nothing in preset that points into the
    // locked block.
    const bool read = appres::ReadPreset(LockResource(loaded), SizeofResource(module, found), &preset);
    UnlockResource(loaded);
    FreeResource(loaded);
    ASSERT_TRUE(read);
    EXPECT_FALSE(preset.options.empty());
    // First check, on the stored preset: each control it sets must exist in the dialog and be
    // something that can be checked or pressed. The existence check is fatal because the pointer
    // is used on the next line.
    for (const REPORT_PRESET_OPTION &o : preset.options) {
      const Item *i = d.Find(o.control);
      ASSERT_NE(i, nullptr) << o.control;
      EXPECT_TRUE(i->CheckBox() || i->Radio() || i->PushButton()) << o.control;
    }
    // Second check, on the table's lines: the dialog's text must equal the quoted one exactly,
    // accelerator marks included. A line without quotes therefore demands a control with empty
    // text.
    for (const auto &[control, text] : source.texts) {
      const Item *i = d.Find(control);
      ASSERT_NE(i, nullptr) << control;
      EXPECT_EQ(i->text, text) << control;
    }
  }
}

// The validation rule editor keeps a rectangle of each panel's size where
// the host places the panel.
TEST_F(ApRes, ValidationRulePanelsFitTheirPlaces) {
  Dialog editor = Get("15050");
  // Each panel template with the control of 15050 that reserves its room. Only the size is
  // compared, and it must be equal, not merely large enough.
  const struct {
    const char *panel;
    uint16_t place;
  } panels[] = {{"21970", 15053}, {"21980", 15054}};
  for (const auto &p : panels) {
    Dialog panel = Get(p.panel);
    const Item *place = editor.Find(p.place);
    ASSERT_NE(place, nullptr) << p.panel;
    EXPECT_EQ(place->cx, panel.cx) << p.panel;
    EXPECT_EQ(place->cy, panel.cy) << p.panel;
  }
}

TEST_F(ApRes, TargetServersOfferTheirSystemsInsideTheirFrames) {
  // True when a lies wholly within g. Edges may touch, since all four comparisons allow equality.
  auto inside = [](const Item &a, const Item &g) {
    return a.x >= g.x && a.y >= g.y && a.right() <= g.right() && a.bottom() <= g.bottom();
  };
  // A frame and the buttons that must lie in it. The three null option frames of 169 name the same
  // buttons 1929 to 1931, so these have to lie where all three frames overlap.
  const struct {
    const char *name;
    uint16_t frame;
    std::vector<uint16_t> members;
  } frames[] = {
      {"169", 205, {170, 174, 175, 178, 172, 176, 173, 179, 183, 185, 189, 188, 190}},
      {"169", 210, {181, 182, 180, 177, 186, 187}},
      {"169", 214, {216, 215}},
      {"169", 1941, {1929, 1930, 1931}},
      {"169", 1942, {1929, 1930, 1931}},
      {"169", 1961, {1929, 1930, 1931}},
      {"209", 205, {170, 174, 175, 178, 172, 176, 173, 179, 183, 185, 189, 188, 190}},
      {"208", kUnnamed, {180, 177, 181, 182}},
  };
  for (const auto &f : frames) {
    Dialog d = Get(f.name);
    // For 208 this looks up 65535, as its frame has no identifier. That works as long as the
    // control Find returns for 65535 is the frame; a label ahead of it could be taken instead.
    const Item *frame = d.Find(f.frame);
    ASSERT_NE(frame, nullptr) << f.name << " " << f.frame;
    for (uint16_t id : f.members) {
      const Item *i = d.Find(id);
      ASSERT_NE(i, nullptr) << f.name << " " << id;
      EXPECT_TRUE(inside(*i, *frame)) << f.name << ": " << id << " outside " << f.frame;
    }
  }
  // 171 and 184 name no system; 208 and 209 offer only their own.
  for (const char *name : {"169", "208", "209"}) {
    Dialog d = Get(name);
    EXPECT_EQ(d.Find(171), nullptr) << name;
    EXPECT_EQ(d.Find(184), nullptr) << name;
    int radios = 0;
    // Each term is a bool that adds 0 or 1. The range keeps out the other radio buttons of 169,
    // namely 215 and 216 and 1929 to 1931.
    for (const Item &i : d.items) radios += i.Radio() && i.id >= 170 && i.id <= 190;
    // The 19 of 169 are the 13 SQL systems and the 6 desktop ones; 209 has just the 13 and 208 its
    // 4. A system added to a dialog but not to the lists above shows up here.
    EXPECT_EQ(radios, std::string(name) == "169" ? 19 : std::string(name) == "208" ? 4 : 13) << name;
  }
}

// The two templates the catalogue gives control by control, geometry and all.
TEST_F(ApRes, OverwriteQuestionAndAboutBoxAreAsGiven) {
  // A control with its full geometry. Unlike Control, it fixes everything: the whole style and not
  // just the type, and the position and size as the template has them.
  struct Placed {
    uint16_t id;
    uint32_t style;  // the whole style
    const char *text;
    int x, y, cx, cy;
  };
  // The bits that the controls have in common. The default button &Yes, for instance, comes to
  // 0x50010001: child 0x40000000, visible 0x10000000, tab stop 0x00010000 and BS_DEFPUSHBUTTON 1.
  const uint32_t kChildVisible = WS_CHILD | WS_VISIBLE, kButtonStyle = kChildVisible | WS_TABSTOP;
  const struct {
    const char *name;
    std::vector<Placed> items;
  } dialogs[] = {
      {"16370",
       {{16373, kChildVisible | SS_ICON, nullptr, 9, 9, 18, 20},
        {16372, kChildVisible | SS_LEFT | WS_GROUP, "Text", 33, 12, 20, 8},
        {6, kButtonStyle | BS_DEFPUSHBUTTON, "&Yes", 26, 43, 40, 12},
        {16371, kButtonStyle | BS_PUSHBUTTON, "Yes To &All", 73, 43, 40, 12},
        {7, kButtonStyle | BS_PUSHBUTTON, "&No", 120, 43, 40, 12},
        {2, kButtonStyle | BS_PUSHBUTTON, "Cancel", 167, 43, 40, 12}}},
      {"330",
       {{331, kChildVisible | SS_LEFT | WS_GROUP, "", 10, 11, 70, 9},
        {332, kChildVisible | SS_LEFT | WS_GROUP, "", 10, 21, 70, 9},
        {333, kChildVisible | SS_LEFT | WS_GROUP, "", 10, 31, 70, 9},
        {335, kChildVisible | SS_CENTER | WS_GROUP, "", 4, 78, 104, 9},
        {336, kChildVisible | SS_CENTER | WS_GROUP, "", 4, 87, 104, 9},
        {1, kButtonStyle | BS_PUSHBUTTON, "Close", 203, 86, 40, 14}}},
  };
  for (const auto &dialog : dialogs) {
    Dialog d = Get(dialog.name);
    // Fatal, since the loop uses one index for both lists and would run past the end of the
    // expected one if the template had more controls.
    ASSERT_EQ(d.items.size(), dialog.items.size()) << dialog.name;
    for (size_t n = 0; n < d.items.size(); ++n) {
      const Item &i = d.items[n];
      // Compared by position, so the order of the controls counts as well. In a dialog template
      // that order is also the tab order.
      const Placed &p = dialog.items[n];
      SCOPED_TRACE(std::string(dialog.name) + " control " + std::to_string(p.id));
      EXPECT_EQ(i.id, p.id);
      EXPECT_EQ(i.style, p.style);
      // A null text marks the icon, whose title is a resource number and not a string. The empty
      // strings of 330, by contrast, demand a text that is empty.
      if (p.text) {
        EXPECT_EQ(i.text, p.text);
      } else {
        EXPECT_TRUE(i.text_is_ordinal);
        EXPECT_EQ(i.ordinal, 32514);  // the system's question icon
      }
      EXPECT_EQ(i.x, p.x);
      EXPECT_EQ(i.y, p.y);
      EXPECT_EQ(i.cx, p.cx);
      EXPECT_EQ(i.cy, p.cy);
    }
  }
}

// 16070: combo 16071 + 6 x column + row; rows by id parent delete, child
// insert, parent update, child delete, parent insert, child update; on
// screen child delete, child insert, child update, parent delete, parent
// insert, parent update.
TEST_F(ApRes, RiDefaultGridFollowsItsIdentifierRule) {
  Dialog d = Get("16070");
  std::map<int, int> row_y, col_x;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 6; ++r) {
      // With four columns and six rows the numbers run from 16071 to 16071 + 18 + 5 = 16094. The
      // next two, 16095 and 16096, are buttons checked at the end of this test.
      const Item *i = d.Find(static_cast<uint16_t>(16071 + 6 * c + r));
      ASSERT_NE(i, nullptr) << c << " " << r;
      // The whole style is compared, so all 24 boxes must agree in every bit and not just be of
      // the same combo type.
      EXPECT_EQ(i->style, 0x50210042u);
      EXPECT_TRUE(i->Is(dialog_test::kComboBox));
      // The first box met in a row or column sets its coordinate and the others must match it. The
      // pass over column 0 thus fixes all six row positions, and row 0 of each column its
      // horizontal one.
      if (!row_y.count(r)) row_y[r] = i->y;
      if (!col_x.count(c)) col_x[c] = i->x;
      EXPECT_EQ(i->y, row_y[r]) << "row " << r;
      EXPECT_EQ(i->x, col_x[c]) << "column " << c;
    }
  int combos = 0;
  for (const Item &i : d.items) combos += i.Is(dialog_test::kComboBox);
  // The loop above has found 24 boxes by number; this shows there is no further one outside the
  // numbering.
  EXPECT_EQ(combos, 24);
  // The rows from top to bottom, each given by its row number in the identifiers. The screen order
  // 3, 1, 5, 0, 4, 2 differs from the identifier order, so code that works out an identifier has
  // to use the row number here and not the place on screen.
  const struct {
    int row;
    const char *label;
  } screen[] = {{3, "Child &Delete"},  {1, "&Child Insert"},  {5, "C&hild Update"},
                {0, "&Parent Delete"}, {4, "P&arent Insert"}, {2, "Parent &Update"}};
  for (int n = 0; n < 6; ++n) {
    if (n > 0) {
      // Strictly below the row before it; two rows at the same height would fail.
      EXPECT_GT(row_y[screen[n].row], row_y[screen[n - 1].row]) << screen[n].label;
    }
    const Item *label = d.FindText(screen[n].label);
    ASSERT_NE(label, nullptr) << screen[n].label;
    // The label has to end before the first column begins, and the two checks that follow require
    // it to overlap a band 12 units high starting at the row's top. With a row at 50, a label from
    // 52 to 60 passes, and one that starts at 62 belongs to the row below and fails.
    EXPECT_LE(label->right(), col_x[0]) << screen[n].label;
    EXPECT_LT(label->y, row_y[screen[n].row] + 12) << screen[n].label;
    EXPECT_GT(label->bottom(), row_y[screen[n].row]) << screen[n].label;
  }
  for (int c = 1; c < 4; ++c) {
    EXPECT_GT(col_x[c], col_x[c - 1]);
  }
  // The heading texts and the column each stands over. Columns 1 and 2 have two lines each, and
  // their "Non-Identifying" lines differ in the accelerator mark, which only the first has.
  const struct {
    int column;
    const char *heading;
  } headings[] = {{0, "&Identifying"},    {1, "&Non-Identifying"}, {1, "Nulls Allowed"},
                  {2, "Non-Identifying"}, {2, "No Nu&lls"},        {3, "&Subtype"}};
  for (const auto &h : headings) {
    const Item *i = d.FindText(h.heading);
    ASSERT_NE(i, nullptr) << h.heading;
    // Same idea as for the rows, sideways: the heading must overlap a band 60 units wide from the
    // column's left edge. It does not have to be centred or start at the edge.
    EXPECT_LT(i->x, col_x[h.column] + 60) << h.heading;
    EXPECT_GT(i->right(), col_x[h.column]) << h.heading;
    // Row 3 is the topmost on screen, so ending above it puts the heading above the whole grid.
    EXPECT_LE(i->bottom(), row_y[3]) << h.heading;
  }
  for (const char *text : {"Relationship Type", "Action"}) {
    EXPECT_NE(d.FindText(text), nullptr) << text;
  }
  const struct {
    uint16_t id;
    const char *text;
  } buttons[] = {{16096, "Re&bind"}, {16095, "Rese&t"}, {1, "&OK"}, {2, "&Cancel"}};
  for (const auto &b : buttons) {
    const Item *i = d.Find(b.id);
    ASSERT_NE(i, nullptr) << b.text;
    EXPECT_EQ(i->text, b.text);
    EXPECT_TRUE(i->Is(dialog_test::kButton));
    // Compares the button type itself, so a default push button would fail. The cast gives both
    // sides the same unsigned type, as the BS_ constant is a signed one.
    EXPECT_EQ(i->kind(), static_cast<uint32_t>(BS_PUSHBUTTON)) << b.text << " is a plain push button";
  }
}

// ---- The schema generation family ----

enum Member { k5998, k6000, k5999, k16440, k16540, k16550, k16570, k21860, k21990, k22060, k22080, kMembers };
const int kMemberIds[kMembers] = {5998, 6000, 5999, 16440, 16540, 16550, 16570, 21860, 21990, 22060, 22080};
// The number of controls in each member's template, labels and rules included. The test uses it
// twice: as the exact item count and to work out how many controls may be unaddressed.
const size_t kStated[kMembers] = {62, 63, 37, 42, 63, 60, 52, 47, 40, 52, 32};

// One option control of the family and the members that have it. Members are given by their
// template numbers and not by their position in the arrays above.
struct Option {
  uint16_t id;
  Kind kind;
  bool all_but;  // members lists the members that lack it
  std::vector<int> members;
  // Any of the labels will do for any member that has the option; which member uses which is not
  // recorded. An empty list skips the check, whereas an empty string in the list, as for 6037,
  // allows an empty text.
  std::vector<const char *> labels;  // one of these; empty: not fixed
};

// Must stay above kOptions, which copies it. Objects in one source file are initialised in the
// order they are written, so further down it would not exist yet when the copies are made.
const std::vector<int> kKeys = {5998, 6000, 16540, 16550, 22060};  // the statement-format members

// The options beyond the skeleton. Completeness matters here: the test compares the identifiers of
// each template with the skeleton plus these, so an option left out of the table fails just as one
// listed for the wrong member does.
const std::vector<Option> kOptions = {
    {6001, kAny, false, {5998, 6000, 16440, 16540, 16550, 22060}, {"Forei&gn Key (FK)", "Crea&te Relation"}},
    {6002, kAny, false, kKeys, {"Primary &Key (PK)"}},
    {6010, kAny, true, {5999, 22080}, {"C&omments", "Comment&s"}},
    {6016, kRadio, false, kKeys, {"CREATE&/PK"}},
    {6017, kRadio, false, kKeys, {"A&LTER/PK"}},
    {6018, kRadio, false, kKeys, {"CR&EATE/FK"}},
    {6019, kRadio, false, kKeys, {"AL&TER/FK"}},
    {6021, kGroup, false, kKeys, {"Statement Format"}},
    {6022, kAny, false, kKeys, {}},
    {6020, kGroup, true, {5999, 21990, 22080}, {"Referential Integrity", "Relationship Option"}},
    {6024, kGroup, false, {5999, 16440}, {"Table Options", "Other Options"}},
    {6027, kAny, false, {5999}, {".&ndx Index"}},
    {6028, kAny, false, {5999}, {".&mdx Index"}},
    {6029, kAny, false, {5998, 6000, 16540, 16550, 16570, 21860, 22060}, {"RI Type Override"}},
    {6030, kAny, false, {5998, 6000, 16440, 16540, 16550}, {"Ta&ble CHECK", "Ta&ble Validation"}},
    {6031,
     kAny,
     true,
     {5999, 22060, 22080},
     {"Column CHECK", "Validation", "CHECK Constr", "sp_&bindrule", "&Validation", "&BETWEEN", "Colu&mn Validation"}},
    {6032, kGroup, true, {21860}, {"Column Option"}},
    {6033, kAny, false, {5998, 6000, 16540, 16550, 16570, 22060, 22080}, {"Constraint &Name"}},
    {6034,
     kAny,
     true,
     {5999, 22080},
     {"DEFAULT Value", "Default", "sp_bindefau&lt", "Ini&tial Value", "&DEFAULT", "Column De&fault"}},
    {6035, kAny, false, {5998, 6000, 16540, 16570}, {"Use Domain", "User Datat&ype"}},
    {6036, kAny, false, {5998, 6000, 22060}, {"ON UPDATE"}},
    {6040, kAny, false, {5998, 6000, 16550, 22060}, {"ON DELETE"}},
    {6037, kGroup, false, {5998, 6000, 16540, 16550, 16570, 22060}, {"Trigger Option", ""}},
    {6041, kAny, false, {5998, 6000, 16540, 16570, 21990}, {"&CLUSTERED HASHED", "&CLUSTERED", "PRIMARY"}},
    {6043, kAny, false, {5998, 6000, 16540, 16550, 16570, 21860, 22060}, {"Trigger"}},
    {6044, kAny, false, {5998, 6000, 16540, 16550, 16570, 21860, 22060}, {"Entity Override"}},
    {6045, kAny, false, {5998, 6000, 16540, 16550, 16570, 21860, 22060}, {"Relation&ship Override"}},
    {6047, kAny, true, {5999, 16570, 21990}, {"&Quote Names"}},
    {6048, kAny, false, {5999}, {"Referential &Integrity"}},
    {6049, kGroup, false, {5999}, {}},
    {6050, kAny, false, {16540, 16570}, {"sp_primary&key"}},
    {6051, kAny, false, {16540, 16570}, {"sp_forei&gnkey"}},
    {6055, kAny, false, {6000, 16540, 16550, 21860, 22060}, {"Unique (AK)", "UNI&QUE (AK)", "&Unique Constraint"}},
    {6056, kAny, false, {5999, 16440, 21860}, {"&Using ODBC", "ODBC S&QL", "ODBC &SQL"}},
    {6057, kAny, false, {5999, 16440, 21860}, {"Write .PRG &File", "Acc&ess Basic", "Progress &4GL"}},
    {6058, kAny, false, {16440}, {"De&lete Relation"}},
    {6059, kAny, false, {16440, 22080}, {"Label \"Primary&Key\"", "Label \"Primary\""}},
    {6060, kAny, false, {5998, 6000, 16540, 16550, 16570}, {"Physical &Storage"}},
    {6061, kAny, false, {5998, 6000, 16540, 16550, 16570, 21860, 21990}, {"Physical Sto&rage"}},
    {6062, kAny, false, {5998, 16550}, {"TA&BLESPACE"}},
    {6064, kAny, false, {16550}, {"ROLLBACK SE&G"}},
    {6065, kAny, false, {5998, 16550, 21990}, {"&DATABASE"}},
    {6094, kAny, false, {5998}, {"&STOGROUP"}},
    {6071, kAny, false, {6000, 16540, 16550, 16570, 21860, 21990}, {"Create Procedure", "Create &MACRO"}},
    {6072, kAny, false, {6000, 16540, 16550, 16570, 21990}, {"Drop Procedure", "Drop MACRO"}},
    {6074, kAny, false, {5998, 6000, 16540, 16550, 16570, 21860, 21990}, {"Create Procedure", "Create MACRO"}},
    {6075, kAny, false, {5998, 6000, 16540, 16550, 16570, 21990}, {"Drop Procedure", "Drop MACRO"}},
    {6081, kAny, false, {6000, 16540, 16570}, {"CREATE DOMAIN", "sp_addtype"}},
    {6082, kAny, false, {16540, 16570}, {"CREATE RULE"}},
    {6083, kAny, false, {16540, 16570}, {"CREATE DEFAULT"}},
    {6084, kAny, false, {5998, 6000}, {"No Delim"}},
    {6085, kAny, false, {5998, 6000}, {"No CR"}},
    {6086, kAny, false, {16440}, {"Caption"}},
    {6087, kGroup, false, {21860}, {"Column Options"}},
    {6088, kAny, false, {21860, 21990, 22060}, {"C&olumn Label", "C&olumn Heading", "TITLE"}},
    {6089, kAny, false, {21860, 22060}, {"La&bel"}},
    {21312, kGroup, true, {16440}, {"Schema Option"}},
};

// Tells whether a template has the option. For 6010, which lists 5999 and 22080 with all_but set,
// the answer is no for those two and yes for 5998.
bool Offers(const Option &o, int member) {
  bool listed = std::find(o.members.begin(), o.members.end(), member) != o.members.end();
  return o.all_but ? !listed : listed;
}

// The skeleton every member carries, with the labels of this member.
std::vector<Control> Skeleton(int m) {
  // 16440 has wordings of its own for creating and deleting tables and another accelerator for its
  // New button.
  bool access = m == 16440;
  // Where the wording is not fixed the text is null and only the kind is checked. This applies to
  // the title of 6011 in the seven members not named, and to the four index boxes 6003, 6004, 6052
  // and 6053, whose labels the test checks itself because they come in two forms.
  return {{kAnyId, kText, "Report:"},
          {6066, kDropDown},
          {6067, kPush, access ? "&New" : "N&ew"},
          {6068, kPush, "&Update"},
          {6069, kPush, "&Delete"},
          {6011, kGroup,
           m == 5998 || m == 6000 ? "DB2 Schema Generation Options"
           : m == 5999            ? "Schema Generation Options"
           : m == 16540           ? "SYBASE 10 Schema Generation Options"
                                  : nullptr},
          {6039, kCheck, access ? "&Create Table" : "&CREATE TABLE"},
          {6012, kCheck, access ? "&Delete Table" : "&DROP TABLE"},
          {6078, kCheck},
          {6080, kCheck},
          {6076, kCheck},
          {6077, kCheck},
          {6025, kCheck, "P&hysical Order"},
          {6023, kGroup, m == 5999 ? "Index Options" : "Index Option"},
          {6003, kCheck},
          {6004, kCheck},
          {6052, kCheck},
          {6053, kCheck},
          {6015, kText, "View: 1000/1000"},
          {6014, kPush, "&Filter..."},
          {6007, kPush, "Pre&view..."},
          {6008, kPush, "&Print..."},
          {6009, kPush, "&Report..."},
          {6046, kPush, "&Generate..."},
          {1, kPush, "Close"}};
}

TEST_F(ApRes, SchemaGenerationMembersCarryTheSkeletonTheirOptionsAndTheirCounts) {
  for (int n = 0; n < kMembers; ++n) {
    const int m = kMemberIds[n];
    const std::string name = std::to_string(m);
    SCOPED_TRACE(name);
    // Covers kinds, texts and visibility of the skeleton. The lookups that follow add what this
    // check cannot see: the options, the index labels and any control that should not be there.
    ExpectControls(name, Skeleton(m));
    Dialog d = Get(name);
    EXPECT_EQ(d.class_name, "QorvaDialog");
    EXPECT_EQ(d.items.size(), kStated[n]);
    // The 24 identifiers of Skeleton once more; the "Report:" label is left out because it has
    // none to check. A change to one list has to be made in the other, or the comparison of the
    // sets fails.
    std::set<uint16_t> expected = {6066, 6067, 6068, 6069, 6011, 6039, 6012, 6078, 6080, 6076, 6077, 6025,
                                   6023, 6003, 6004, 6052, 6053, 6015, 6014, 6007, 6008, 6009, 6046, 1};
    for (const Option &o : kOptions) {
      // An option the member lacks is not looked up here. If its control were present all the
      // same, it would turn up in the comparison of the identifier sets.
      if (!Offers(o, m)) continue;
      expected.insert(o.id);
      const Item *i = d.Find(o.id);
      ASSERT_NE(i, nullptr) << o.id;
      EXPECT_TRUE(IsKind(*i, o.kind)) << o.id;
      if (!o.labels.empty()) {
        EXPECT_NE(std::find(o.labels.begin(), o.labels.end(), i->text), o.labels.end()) << o.id << " " << i->text;
      }
    }
    // The index labels, some with "On" before them.
    const struct {
      uint16_t id;
      const char *label;
    } index[] = {{6003, "Pr&imary Key (PK)"},
                 {6004, "&Alternate Key (AK)"},
                 {6052, "&Foreign Key (FK)"},
                 {6053, "I&nversion Entry (IE)"}};
    for (const auto &x : index) {
      const Item *i = d.Find(x.id);
      ASSERT_NE(i, nullptr);
      EXPECT_TRUE(i->text == x.label || i->text == std::string("On ") + x.label) << i->text;
    }
    // Every addressed control is the skeleton's or an option of this member;
    // the rest are the "Report:" label and two or three further labels or
    // rules.
    std::set<uint16_t> addressed;
    // Sorts the items into addressed and unaddressed ones. Whatever has no identifier can only be
    // a static or a group box, so a button or edit that lost its number is caught here.
    size_t unaddressed = 0;
    for (const Item &i : d.items) {
      if (i.id == kUnnamed) {
        ++unaddressed;
        EXPECT_TRUE(i.Is(dialog_test::kStatic) || i.GroupBox()) << "an unaddressed control is a label or a rule";
      } else {
        EXPECT_TRUE(addressed.insert(i.id).second) << "id " << i.id << " twice";
      }
    }
    // Equality in both directions: a missing identifier and a surplus one both fail.
    EXPECT_EQ(addressed, expected);
    // For 22080 the skeleton's 24 and its options 6032, 6033, 6047, 6059 and 21312 make 29; of the
    // 32 stated controls 3 are left as unaddressed. For 5999 it is 37 less 24 and 9, which leaves
    // 4.
    EXPECT_EQ(unaddressed, kStated[n] - expected.size());
    EXPECT_GE(unaddressed, 3u);
    EXPECT_LE(unaddressed, 4u);
  }
}

// 5998 and 6000 differ in these ids alone.
TEST(SchemaGenerationOptions, Db2MembersDifferAsTheCatalogueSays) {
  // Works on the option table alone and loads no template, so it needs no fixture. The member test
  // above is what ties the table to the templates.
  std::set<uint16_t> only5998, only6000;
  for (const Option &o : kOptions) {
    if (Offers(o, 5998) && !Offers(o, 6000)) only5998.insert(o.id);
    if (Offers(o, 6000) && !Offers(o, 5998)) only6000.insert(o.id);
  }
  // The two lists also account for the stated counts: 6000 has four identifiers that 5998 lacks
  // and lacks three that 5998 has, which makes 63 controls against 62.
  EXPECT_EQ(only5998, (std::set<uint16_t>{6062, 6065, 6094}));
  EXPECT_EQ(only6000, (std::set<uint16_t>{6055, 6071, 6072, 6081}));
}

}  // namespace
