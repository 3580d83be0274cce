// The dialog manifest against the catalogue: every template's library and
// caption, the counts of classes, styles, fonts, standard buttons and editor
// controls per library, the sizes the catalogue fixes; then each library's
// compiled templates against the manifest, and the reader's refusals.
#include <map>
#include <set>

#include "dialog_templates.h"

namespace {

using dialog_manifest::Template;
using dialog_test::Manifest;
using dialog_test::ManifestOf;

// Looks a template up by its name alone, without its library. That is enough because the reader
// refuses a name listed twice, even when the two lines give different libraries. The result points
// at the manifest's own entry and is null for an unlisted name, so a test that dereferences it at
// once takes for granted that the name is there.
const Template *Find(const std::string &name) {
  for (const Template &t : Manifest())
    if (t.name == name) return &t;
  return nullptr;
}

// Builds a set of strings from literals, so that the tables below compare with what a test
// collects whatever the order. A name written twice in one list collapses into one.
std::set<std::string> Names(std::initializer_list<const char *> names) { return {names.begin(), names.end()}; }

// ---- The catalogue's lists ----

struct Entry {
  const char *library, *name, *caption;
};

// Every template by library, identifier and caption; "" for a template that
// has none.
const Entry kCatalogue[] = {
    {"APPRES", "330", ""},
    {"APPRES", "400", "Font"},
    {"APPRES", "850", ""},
    {"APPRES", "PRINTDLGBOX", ""},
    {"APPRES", "800", "Print Diagram Pages"},
    {"APPRES", "14000", "Copy..."},
    {"APPRES", "16370", "Confirm File Overwrite"},
    {"APPRES", "30000", ""},
    {"APPRES", "4020", ""},
    {"APPRES", "4022", ""},
    {"APPRES", "15020", ""},
    {"APPRES", "3000", "Parent/Child Edit Selector"},
    {"APPRES", "8000", "Entity DZL"},
    {"APPRES", "680", "Edit Unique Name"},
    {"APPRES", "2020", "Layout"},
    {"APPRES", "22040", "SQL Script Parse Error"},
    {"APPRES", "1100", "Entity Size Options"},
    {"APPRES", "1300", "Unique Name Option"},
    {"APPRES", "7000", "Attribute Definition Inheritance"},
    {"APPRES", "1700", "Relationship"},
    {"APPRES", "1750", "Subtype Relationship"},
    {"APPRES", "502", "Referential Integrity"},
    {"APPRES", "16070", "Referential Integrity Default Editor"},
    {"APPRES", "9100", "Relationship Browser"},
    {"APPRES", "169", "%s -- Target Server"},
    {"APPRES", "208", "%s -- Target Server"},
    {"APPRES", "209", "%s -- Target Server"},
    {"APPRES", "11000", "NetWare SQL File Parameters"},
    {"APPRES", "5998", "DB2 Schema Generation Report"},
    {"APPRES", "6000", "DB2 Schema Generation Report"},
    {"APPRES", "5999", "DBF Schema Generation Report"},
    {"APPRES", "16440", "Access Schema Generation Report"},
    {"APPRES", "16540", "Sybase 10 Schema Generation Report"},
    {"APPRES", "16550", "Oracle Schema Generation Report"},
    {"APPRES", "16570", "SQL Server Schema Generation Report"},
    {"APPRES", "21860", "PROGRESS Schema Generation Report"},
    {"APPRES", "21990", "Teradata Schema Generation Report"},
    {"APPRES", "22060", "AS/400 Schema Generation Report"},
    {"APPRES", "22080", "Paradox Schema Generation Report"},
    {"APPRES", "6100", "Generate Database Schema"},
    {"APPRES", "14200", "SQL Server Connector"},
    {"APPRES", "16410", "SQL Server Connector"},
    {"APPRES", "1000", "Qorva/QZX Parse View"},
    {"APPRES", "1007", ""},
    {"APPRES", "1018", "Qorva/QZX Dictionary Import Viewer"},
    {"APPRES", "5000", "Entity Report"},
    {"APPRES", "900", "Attribute Report"},
    {"APPRES", "15010", "Relationship Report"},
    {"APPRES", "16502", "Dictionary Manager"},
    {"APPRES", "16529", "Check-out Diagram"},
    {"APPRES", "16532", "Check-in Diagram"},
    {"APPRES", "17001", "Version History"},
    {"APPRES", "DIAG_SEL_IMP_DLG", "Import Dictionary"},
    {"APPRES", "860", "Dialog"},
    {"APPRES", "861", "Dialog"},
    {"APPRES2", "15040", "Qorva/QZX"},
    {"APPRES2", "1650", "Qorva Convert Message Box"},
    {"APPRES2", "1500", "Go To Entity"},
    {"APPRES2", "4055", "Reset Dialog"},
    {"APPRES2", "4003", "Open"},
    {"APPRES2", "4010", "Open"},
    {"APPRES2", "4028", "Font"},
    {"APPRES2", "4029", "Font"},
    {"APPRES2", "4100", "Color"},
    {"APPRES2", "430", "Entity-Attribute Editor"},
    {"APPRES2", "490", "Entity Definition Editor"},
    {"APPRES2", "16020", "Entity Definition Editor"},
    {"APPRES2", "16030", "Entity Note/Query/Sample Editor"},
    {"APPRES2", "501", "Relationship Definition"},
    {"APPRES2", "504", "Text Block"},
    {"APPRES2", "600", "Entity Browser"},
    {"APPRES2", "1800", "Attribute Definition Editor"},
    {"APPRES2", "1850", "Attribute Note Editor"},
    {"APPRES2", "5100", "Attribute Browser"},
    {"APPRES2", "21022", "Subtype Relationship"},
    {"APPRES2", "9000", "DZL Entity Notes"},
    {"APPRES2", "16200", "Domain Editor -- %s"},
    {"APPRES2", "15050", "Validation Rule Editor -- %s"},
    {"APPRES2", "21970", ""},
    {"APPRES2", "21980", ""},
    {"APPRES2", "15090", "Valid Value Editor"},
    {"APPRES2", "15120", "Default/Initial Editor"},
    {"APPRES2", "16850", "%s - Display Format Editor"},
    {"APPRES2", "16860", "%s - Display Format Editor"},
    {"APPRES2", "16830", "VB Edit Style Editor"},
    {"APPRES2", "16110", "%s -- Target Client"},
    {"APPRES2", "10001", "DB2 Index Editor"},
    {"APPRES2", "10002", "Netware SQL Index Editor"},
    {"APPRES2", "10003", "DBF Index Editor"},
    {"APPRES2", "15070", "DBF Index Editor"},
    {"APPRES2", "15080", "DBF Index Editor"},
    {"APPRES2", "17090", "ORACLE Index Editor"},
    {"APPRES2", "17100", "SYBASE Index Editor"},
    {"APPRES2", "17101", "Progress Index Editor"},
    {"APPRES2", "17102", "DB2 Index Editor"},
    {"APPRES2", "17103", "AS400 Index Editor"},
    {"APPRES2", "17104", "DB2 Index Editor"},
    {"APPRES2", "17105", "DB2 Index Editor"},
    {"APPRES2", "15000", "Reverse Engineer Index Files"},
    {"APPRES2", "16400", "ORACLE7 Physical Parameter Editor"},
    {"APPRES2", "16405", "DB2 Physical Parameter Editor"},
    {"APPRES2", "16472", "INFORMIX Physical Parameter Editor"},
    {"APPRES2", "16800", "SQL Server/Sybase Physical Parameter Editor"},
    {"APPRES2", "18560", ""},
    {"APPRES2", "16450", "Column Property Editor - %s Database Schema"},
    {"APPRES2", "16490", ""},
    {"APPRES2", "16491", ""},
    {"APPRES2", "16492", ""},
    {"APPRES2", "16810", ""},
    {"APPRES2", "16820", ""},
    {"APPRES2", "20201", ""},
    {"APPRES2", "21870", ""},
    {"APPRES2", "21871", ""},
    {"APPRES2", "21950", ""},
    {"APPRES2", "22010", ""},
    {"APPRES2", "21910", "Migrate Column Properties"},
    {"APPRES2", "16510", "Reset Column Properties"},
    {"APPRES2", "21880", "Reset Domain Properties"},
    {"APPRES2", "16530", "Globally Reset DBMS Properties"},
    {"APPRES2", "21900", "Globally Reset %s Properties"},
    {"APPRES2", "16651", ""},
    {"APPRES2", "21890", ""},
    {"APPRES2", "21920", ""},
    {"APPRES2", "21930", ""},
    {"APPRES2", "21940", ""},
    {"APPRES2", "21960", ""},
    {"APPRES2", "22020", ""},
    {"APPRES2", "22070", ""},
    {"APPRES2", "15180", "Trigger Template Editor"},
    {"APPRES2", "16000", "Relationship Template Editor"},
    {"APPRES2", "16040", "Qorva Template Toolbox"},
    {"APPRES2", "15030", "Oracle Trigger Editor"},
    {"APPRES2", "15061", "SYBASE Trigger Editor"},
    {"APPRES2", "15062", "Informix Trigger Editor"},
    {"APPRES2", "15063", "Progress Trigger Editor"},
    {"APPRES2", "16050", "Entity Trigger Viewer"},
    {"APPRES2", "16120", "DB Sync -- Qorva/%s Table Sync"},
    {"APPRES2", "16130", "Qorva/%s Sync Options"},
    {"APPRES2", "16560", "Qorva/ORACLE Sync Options"},
    {"APPRES2", "16140", "%s Sync -- Qorva/%s %s Sync"},
    {"APPRES2", "16150", "%s Sync -- Qorva/%s %s Sync"},
    {"APPRES2", "16260", "Importing From %s Catalog..."},
    {"APPRES2", "15160", "Constraint Report"},
    {"APPRES2", "16795", "Subject Area Report"},
    {"APPRES2", "15140", "Preview Report"},
};

// Covers both directions with one loop and a few totals. The loop finds each catalogue entry in
// the manifest; as the catalogue has 145 different names and the manifest 145 entries, there is no
// room for one that the catalogue lacks. The two library totals, 55 and 90, add up to the same
// 145.
TEST(DialogManifest, ListsEveryTemplateOnceWithItsLibraryAndCaption) {
  std::set<std::string> listed;
  for (const Entry &e : kCatalogue) {
    SCOPED_TRACE(e.name);
    // The set drops repeats, so a name entered twice in kCatalogue leaves the size below short of
    // 145 instead of passing unseen.
    listed.insert(e.name);
    const Template *t = Find(e.name);
    // This has to be an ASSERT because the next lines read through the pointer. It leaves the
    // whole test, so the first name not found hides the ones after it.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->library, e.library);
    EXPECT_EQ(t->caption, e.caption);
  }
  EXPECT_EQ(listed.size(), 145u);
  EXPECT_EQ(Manifest().size(), 145u) << "templates the catalogue does not have";
  EXPECT_EQ(ManifestOf("APPRES").size(), 55u);
  EXPECT_EQ(ManifestOf("APPRES2").size(), 90u);
}

// The three counts of a row add up to the library's total, 40 + 6 + 9 = 55 and 32 + 22 + 36 = 90,
// which leaves no room for a fourth class. A template added to a library or moved to another class
// changes a row here.
TEST(DialogManifest, ClassesMeetTheCountsAndTheTemplatesThatFixThem) {
  const struct {
    const char *library;
    int dialog, sys_menu, standard;
  } counts[] = {{"APPRES", 40, 6, 9}, {"APPRES2", 32, 22, 36}};
  for (const auto &c : counts) {
    std::map<std::string, int> by_class;
    // A template that names no class is counted under the empty string, which the last check reads
    // as the standard class. Indexing the map with a class that did not occur gives 0, so a
    // missing class shows up as a wrong count.
    for (const Template *t : ManifestOf(c.library)) ++by_class[t->class_name];
    EXPECT_EQ(by_class["QorvaDialog"], c.dialog) << c.library;
    EXPECT_EQ(by_class["QorvaEditSysMenuDlg"], c.sys_menu) << c.library;
    EXPECT_EQ(by_class[""], c.standard) << c.library;
  }
  // The counts alone would still match if two templates of one library swapped classes, so the
  // templates whose class is fixed are also checked by name.
  for (const char *name : {"16370", "330", "16450", "4003", "4010", "4028", "4029", "4100"})
    EXPECT_EQ(Find(name)->class_name, "") << name;
  for (const char *name : {"169", "208", "209", "16070", "5998", "5999", "6000", "16440", "16540", "16550", "16570",
                           "21860", "21990", "22060", "22080"})
    EXPECT_EQ(Find(name)->class_name, "QorvaDialog") << name;
}

// The table names only the exceptions; a template found in no row must have 0x80C800C0. A new
// template with another style therefore needs its name in a row.
TEST(DialogManifest, StylesAreTheCatalogues) {
  const struct {
    uint32_t style;
    std::set<std::string> templates;  // empty: every template not named for another style
  } styles[] = {
      {0x90800040, Names({"16490", "16491", "16492", "16810", "16820", "21870", "21871", "21950", "22010", "16651",
                          "21890", "21920", "21930", "21940", "21960", "22020", "22070", "21970", "21980"})},
      {0x90C800C0, Names({"15050", "16040", "16450", "16510", "16530", "21880", "21900", "21910"})},
      {0x80C80080, Names({"800", "1018", "1650", "4022", "14200", "16410", "30000"})},
      {0x80C00040, Names({"400", "11000"})},
      {0x80C000C0, Names({"3000", "16260"})},
      {0x80C00080, Names({"15020", "15040"})},
      {0x80C80000, Names({"4055", "16370"})},
      {0x80C00042, Names({"680"})},
      {0x90C80040, Names({"PRINTDLGBOX"})},
      {0x80400040, Names({"850"})},
      {0x80400000, Names({"330"})},
      {0x84C800C0, Names({"4029"})},
      {0x40000040, Names({"18560"})},
      {0x50800040, Names({"20201"})},
  };
  std::map<std::string, uint32_t> expected;
  // Turns the rows around into one lookup from name to style. A name placed in two rows would keep
  // the later style and take up one map entry instead of two, which the count at the end notices.
  for (const auto &s : styles)
    for (const std::string &name : s.templates) expected[name] = s.style;
  int rest = 0;
  for (const Template &t : Manifest()) {
    auto it = expected.find(t.name);
    EXPECT_EQ(t.style, it == expected.end() ? 0x80C800C0 : it->second) << t.name;
    // Adds 1 for a template that fell back to the common style.
    rest += it == expected.end();
  }
  // The rows above name 49 templates, and 145 - 49 = 96. A misspelt name in a row matches no
  // template, so the one it was meant for falls through to the common style and pushes this count
  // up.
  EXPECT_EQ(rest, 96);
}

// Sorts each template into one of three groups: no font of its own, Helv 8, or MS Sans Serif 8 for
// the rest. The first group has to agree with the style test, since the reader ties the font to
// the style: its twelve templates are those whose style there lacks the bit 0x40.
TEST(DialogManifest, FontsAreTheCatalogues) {
  const std::set<std::string> system =
      Names({"330", "800", "1018", "4022", "14200", "15020", "16370", "16410", "30000", "1650", "4055", "15040"});
  const std::set<std::string> helv = Names({"4003", "4010", "4028", "4029", "4100"});
  int sans = 0;
  for (const Template &t : Manifest()) {
    SCOPED_TRACE(t.name);
    if (system.count(t.name)) {
      // An empty face is how the manifest holds a font given as "system". No point size is checked
      // here, as only a named face comes with one in the manifest line.
      EXPECT_EQ(t.face, "");
    } else if (helv.count(t.name)) {
      EXPECT_EQ(t.face, "Helv");
      EXPECT_EQ(t.points, 8);
    } else {
      EXPECT_EQ(t.face, "MS Sans Serif");
      EXPECT_EQ(t.points, 8);
      ++sans;
    }
  }
  // 145 templates less 12 system and 5 Helv leave 128. The number catches a misspelt name in
  // either set, because its template would then be counted here.
  EXPECT_EQ(sans, 128);
}

// Works in two passes. The first goes from the conventions to the manifest and checks how many
// templates follow each role and id pair; the second goes from the manifest's buttons back to the
// conventions. An OK button with id 5 would pass the first, as no row looks for it, and fail the
// second.
TEST(DialogManifest, StandardButtonsFollowTheConventions) {
  // role and id -> the templates the catalogue names, or a count where it
  // names none
  const struct {
    const char *role;
    uint16_t id;
    std::set<std::string> named;
    size_t count;
  } conventions[] = {
      {"OK", 1, {}, 51},
      {"OK", 2002,
       Names({"490", "501", "504", "680", "800", "850", "1100", "1300", "1700", "1750", "3000", "7000", "14000",
              "21022"}),
       14},
      {"OK", 412, Names({"400", "1500"}), 2},
      {"OK", 2, Names({"6100"}), 1},
      {"Cancel", 2, {}, 75},
      {"Cancel", 2002, Names({"1500", "16529", "16532", "30000"}), 4},
      {"Cancel", 1, Names({"1000", "1018"}), 2},
      {"Close", 1, {}, 28},
      {"Close", 2002, Names({"600", "1800", "1850", "5100", "9100", "16502", "17001"}), 7},
      {"Yes", 6, Names({"1650", "15040", "16370"}), 3},
      {"No", 7, Names({"1650", "15040", "16370"}), 3},
  };
  for (const auto &c : conventions) {
    SCOPED_TRACE(std::string(c.role) + " " + std::to_string(c.id));
    // Collects template names and not buttons, so a template counts once for a pair. The same id
    // may serve several roles: 2002 is OK in 14 templates, Cancel in 4 and Close in 7, which is
    // why role and id are always compared together.
    std::set<std::string> found;
    for (const Template &t : Manifest())
      for (const auto &b : t.buttons)
        if (b.role == c.role && b.id == c.id) found.insert(t.name);
    EXPECT_EQ(found.size(), c.count);
    // An empty list means that the row fixes only a count. Comparing it would demand that no
    // template has the pair, so the 51 templates with OK 1, for example, would fail.
    if (!c.named.empty()) {
      EXPECT_EQ(found, c.named);
    }
  }
  // No role appears under an id the conventions do not give it.
  for (const Template &t : Manifest())
    for (const auto &b : t.buttons) {
      bool known = false;
      for (const auto &c : conventions) known = known || (b.role == c.role && b.id == c.id);
      EXPECT_TRUE(known) << t.name << ": " << b.role << " " << b.id;
    }
  // The page placeholder hosts and the pages and panels carry no button.
  for (const char *name : {"16490", "20201", "16651", "21970", "18560"}) {
    EXPECT_TRUE(Find(name)->buttons.empty());
  }
}

// Ties the editor controls down from several sides: the text each may have, how many there are per
// library, in how many templates they sit, and which of them are left out of the tab order. The
// totals agree with one another, as 6 + 40 controls are the 31 with a tab stop plus the 15
// without.
TEST(DialogManifest, EditorControlsMeetTheCounts) {
  // The empty string is in the set because an editor control may have no text at all.
  const std::set<std::string> labels = {"",
                                        "Template Code",
                                        "Expanded Code [Read-Only]",
                                        "Default Trigger Expansion [Read-Only]",
                                        "Check-in Notes",
                                        "Change text",
                                        "Attribute Definition",
                                        "Attribute Note",
                                        "Value Definition",
                                        "Definition",
                                        "Note",
                                        "Query",
                                        "Sample Instance Data",
                                        "Primary Key",
                                        "Non-Key Attributes",
                                        "Text",
                                        "DZL"};
  const std::set<std::string> index_editors = Names(
      {"10001", "10002", "10003", "15070", "15080", "17090", "17100", "17101", "17102", "17103", "17104", "17105"});
  const struct {
    const char *library;
    int controls, templates;
  } counts[] = {{"APPRES", 6, 6}, {"APPRES2", 40, 32}};
  int with_tab = 0, without = 0;
  for (const auto &c : counts) {
    int controls = 0, templates = 0;
    for (const Template *t : ManifestOf(c.library)) {
      // Controls and templates are counted apart because one template can hold several editors: in
      // APPRES2, 40 controls are spread over 32 templates. The comparison in the next line adds 1
      // for a template that has at least one.
      controls += static_cast<int>(t->editors.size());
      templates += !t->editors.empty();
      for (const auto &e : t->editors) {
        SCOPED_TRACE(t->name + " " + std::to_string(e.id));
        EXPECT_TRUE(labels.count(e.text)) << e.text;
        (e.tab_stop ? with_tab : without)++;
        // These are the only editors without a tab stop, and the check after it works both ways:
        // one listed here must lack it and one not listed must have it. They come to 15, one in
        // each of the 12 index editors, one each in 4028 and 4029, and one in 1700.
        bool fixed_without = (index_editors.count(t->name) && e.id == 10038) ||
                             ((t->name == "4028" || t->name == "4029") && e.id == 1008) ||
                             (t->name == "1700" && e.id == 1007);
        EXPECT_EQ(e.tab_stop, !fixed_without);
      }
    }
    EXPECT_EQ(controls, c.controls) << c.library;
    EXPECT_EQ(templates, c.templates) << c.library;
  }
  EXPECT_EQ(with_tab, 31);
  EXPECT_EQ(without, 15);
  // With a single editor per index editor, and 15 controls without a tab stop in all, that one
  // editor has to be control 10038.
  for (const std::string &name : index_editors) {
    EXPECT_EQ(Find(name)->editors.size(), 1u) << name;
  }
}

// Only templates with a fixed size are listed; the others are not checked here. The last two rows
// matter beyond this test, since the ten templates of 209 by 138 and the eight of 233 by 67 are
// shown inside placeholders of other dialogs, which must be large enough for them.
TEST(DialogManifest, FixedSizesAreTheCatalogues) {
  const struct {
    std::set<std::string> names;
    uint16_t cx, cy;
  } sizes[] = {
      {Names({"330"}), 256, 106},
      {Names({"16370"}), 224, 61},
      {Names({"16070"}), 330, 140},
      {Names({"169"}), 289, 178},
      {Names({"208"}), 285, 55},
      {Names({"209"}), 285, 159},
      {Names({"16450"}), 354, 263},
      {Names({"16490", "16491", "16492", "16810", "16820", "20201", "21870", "21871", "21950", "22010"}), 209, 138},
      {Names({"16651", "21890", "21920", "21930", "21940", "21960", "22020", "22070"}), 233, 67},
  };
  for (const auto &s : sizes)
    for (const std::string &name : s.names) {
      EXPECT_EQ(Find(name)->cx, s.cx) << name;
      EXPECT_EQ(Find(name)->cy, s.cy) << name;
    }
}

// ---- What each library holds ----

using Libraries = dialog_test::WithAppres;

// Each library holds every template the manifest gives it, laid out, and
// none other, each with the manifest's header, standard buttons and editor
// controls.
class LibraryTemplates : public dialog_test::WithAppres, public ::testing::WithParamInterface<const char *> {};

// Compares the compiled templates with the manifest, first as a set of names and then one by one.
// The tests above vouch for the manifest against the catalogue, so a difference found here lies
// between the manifest and the library built.
TEST_P(LibraryTemplates, AreTheManifestsWithTheirHeadersButtonsAndEditors) {
  const std::string library = GetParam();
  HINSTANCE module = Module(library);
  std::vector<std::string> held = dialog_test::DialogNames(module);
  std::vector<const Template *> listed = ManifestOf(library);
  std::set<std::string> expected;
  for (const Template *t : listed) {
    // The manifest may leave a size open with "-", which the reader accepts. A template that is in
    // a library needs a real size, or the comparison of cx and cy below would have nothing to go
    // by.
    EXPECT_TRUE(t->laid_out()) << t->name << " has no size in the manifest";
    expected.insert(t->name);
  }
  // Comparing sets reports a template missing from the library as well as one the manifest does
  // not list, and ignores the order in which the library holds them.
  EXPECT_EQ(std::set<std::string>(held.begin(), held.end()), expected);
  for (const Template *t : listed) {
    SCOPED_TRACE(t->name);
    dialog_test::Dialog d;
    // A template that does not load is skipped, so the remaining ones are still compared. The
    // ASSERTs further down are stricter and end the run for this library.
    if (!dialog_test::Load(module, *t, d)) continue;
    EXPECT_EQ(d.style, t->style);
    EXPECT_EQ(d.class_name, t->class_name);
    EXPECT_EQ(d.caption, t->caption);
    EXPECT_EQ(d.face, t->face);
    EXPECT_EQ(d.points, t->points);
    // The manifest has no field for a position, so the origin is fixed here: each template starts
    // at 0, 0.
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, 0);
    EXPECT_EQ(d.cx, t->cx);
    EXPECT_EQ(d.cy, t->cy);
    for (const auto &b : t->buttons) {
      const dialog_test::Item *i = d.Find(b.id);
      ASSERT_NE(i, nullptr) << b.role << " " << b.id;
      EXPECT_TRUE(i->PushButton()) << b.role;
      // A manifest button without a text of its own is expected to read as its role once Plain has
      // been applied. One given as OK 1 "&Open" must match to the letter, ampersand included.
      if (b.text.empty()) {
        EXPECT_EQ(dialog_test::Plain(i->text), b.role);
      } else {
        EXPECT_EQ(i->text, b.text);
      }
    }
    // The count finds an editor that the template has and the manifest does not, which the lookups
    // by id below would miss. The lookups in turn find one with the wrong id, text or style.
    int editors = 0;
    for (const auto &i : d.items) editors += i.Editor();
    EXPECT_EQ(editors, static_cast<int>(t->editors.size()));
    for (const auto &e : t->editors) {
      const dialog_test::Item *i = d.Find(e.id);
      ASSERT_NE(i, nullptr) << "editor " << e.id;
      EXPECT_TRUE(i->Editor());
      EXPECT_EQ(i->text, e.text);
      // The two values differ in the single bit 0x00010000, which marks the tab stop. The whole
      // style is compared, so any other bit set on an editor fails too.
      EXPECT_EQ(i->style, e.tab_stop ? 0x50010000u : 0x50000000u);
    }
  }
}

// Runs the test above once per library, so that a failure in APPRES does not keep APPRES2 from
// being checked.
INSTANTIATE_TEST_SUITE_P(Each, LibraryTemplates, ::testing::Values("APPRES", "APPRES2"));

// A template is asked for by name or number without its library, so a name held by both would
// leave open which of the two is meant. The manifest's reader refuses such a pair; this checks the
// compiled libraries for it.
TEST_F(Libraries, NoTemplateIsHeldByBoth) {
  std::vector<std::string> first = dialog_test::DialogNames(appres);
  // GetModuleHandle does not load anything, it only finds a module already in memory, so APPRES2
  // has to be loaded by the time this line runs.
  std::vector<std::string> second = dialog_test::DialogNames(GetModuleHandle("APPRES2"));
  for (const std::string &name : second) EXPECT_EQ(std::count(first.begin(), first.end(), name), 0) << name;
}

// ---- The reader ----

TEST(DialogManifestReader, RefusesEachMalformedField) {
  // The nine fields in order are library, id, caption, class, style, font, size, buttons and
  // editors. The bar at the end matters, since it opens the ninth field, which is empty here.
  const std::string good = "APPRES | 100 | Caption | QorvaDialog | 80C800C0 | MS Sans Serif 8 | 100x50 | OK 1 | ";
  std::vector<Template> out;
  std::string error;
  // The line has to be accepted by itself first. The duplicate cases below repeat it, and their
  // refusal would prove nothing if it were malformed.
  ASSERT_TRUE(dialog_manifest::Parse(good, out, error)) << error;
  const struct {
    std::string line;
    const char *named;
  } cases[] = {
      {"APPRES | 100 | Caption", "9 fields"},
      {"APPRES3 | 100 | | - | 80C80080 | system | - | | ", "library 'APPRES3'"},
      {"APPRES | 0 | | - | 80C80080 | system | - | | ", "id '0'"},
      {"APPRES | 70000 | | - | 80C80080 | system | - | | ", "id '70000'"},
      {"APPRES | lower | | - | 80C80080 | system | - | | ", "id 'lower'"},
      {"APPRES | 100 | | Dialog | 80C80080 | system | - | | ", "class 'Dialog'"},
      {"APPRES | 100 | | - | 80C8008 | system | - | | ", "style '80C8008'"},
      {"APPRES | 100 | | - | 80C800C0 | system | - | | ", "font is system"},
      {"APPRES | 100 | | - | 80C80080 | Helv 8 | - | | ", "lacks the font bit"},
      {"APPRES | 100 | | - | 80C800C0 | Helv | - | | ", "font 'Helv'"},
      {"APPRES | 100 | | - | 80C80080 | system | 100 | | ", "size '100'"},
      {"APPRES | 100 | | - | 80C80080 | system | 0x50 | | ", "size '0x50'"},
      {"APPRES | 100 | | - | 80C80080 | system | - | Okay 1 | ", "button 'Okay 1'"},
      {"APPRES | 100 | | - | 80C80080 | system | - | OK | ", "button 'OK'"},
      {"APPRES | 100 | | - | 80C80080 | system | - | OK 1, OK 2 | ", "OK given twice"},
      {"APPRES | 100 | | - | 80C80080 | system | - | OK 1 \"&Open | ", "button 'OK 1 \"&Open'"},
      {"APPRES | 100 | | - | 80C80080 | system | - | | 7 Text", "editor '7 Text'"},
      {"APPRES | 100 | | - | 80C80080 | system | - | | \"Text\"", "editor"},
      {good + "\n# a comment\n" + good, "line 3: template 100 is listed twice"},
      {good + "\nAPPRES2 | 100 | | - | 80C80080 | system | - | | ", "line 2: template 100 is listed twice"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_FALSE(dialog_manifest::Parse(c.line, out, error));
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
  // Goes through the optional forms in a single line: a name in place of a number, quotes inside a
  // caption, an open size, a button with a text and one without, and two editors parted by a
  // semicolon, the first without a tab stop.
  ASSERT_TRUE(dialog_manifest::Parse(
      "APPRES2 | NAMED_1 | A \"quoted\" caption | - | 80C80080 | system | - | OK 1 \"&Open\", Cancel 2002 | "
      "7 \"Say \"\"hi\"\"\" notab; 8 \"\"",
      out, error))
      << error;
  // The list was already filled by an earlier call, so a size of 1 also shows that Parse starts it
  // afresh instead of adding to it.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_FALSE(out[0].numbered());
  EXPECT_FALSE(out[0].laid_out());
  // Quotes in a caption are ordinary characters and stay. Around a button's or an editor's text
  // they are delimiters and go, and a doubled quote inside stands for one, so "Say ""hi""" is read
  // as Say "hi".
  EXPECT_EQ(out[0].caption, "A \"quoted\" caption");
  ASSERT_EQ(out[0].buttons.size(), 2u);
  EXPECT_EQ(out[0].buttons[0].text, "&Open");
  EXPECT_EQ(out[0].buttons[1].id, 2002);
  ASSERT_EQ(out[0].editors.size(), 2u);
  EXPECT_EQ(out[0].editors[0].text, "Say \"hi\"");
  EXPECT_FALSE(out[0].editors[0].tab_stop);
  // An editor has a tab stop unless notab follows its text, even when that text is empty.
  EXPECT_TRUE(out[0].editors[1].tab_stop);
}

}  // namespace
