// The string table from 2000 to 3072: which identifiers hold a text, the
// texts that the host and the servers rely on word for word, the texts that
// must be equal, and the arguments each format string takes.
#include <gtest/gtest.h>
#include <qorva/appres.h>
#include <win16.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "string_table.h"

namespace {

using string_table::Load;

// Both ends are ids without a text: 1907 follows the run that ends at 1906, and 4000 precedes the
// one that starts at 4001. The runs from 2000 to 3072 therefore lie wholly inside, and 3073 to
// 4000 are checked to be empty. The sweep in strings_database_test.cpp overlaps this one at 1907
// to 1999 and at 4000, so if either bound moves, the other file must still meet it.
constexpr UINT kCheckedFirst = 1907, kCheckedLast = 4000;

// Narrows the shared function of the same name to this file's range. The qualified call is needed,
// because the plain name finds this function, which takes no arguments. The result has the ids
// that hold a text, without the empty ones between the runs.
std::vector<UINT> RunIds() { return string_table::RunIds(kCheckedFirst, kCheckedLast); }

// An empty fixture that names the suite and brings in the appres handle from WithAppres for the
// sweep below.
class InterfaceStrings : public string_table::WithAppres {};

// This is the one test of the suite that looks at the ids between the runs; the format test goes
// through RunIds and skips them. A text added to a free id or removed from a run fails here until
// kRuns is changed too.
TEST_F(InterfaceStrings, EveryIdOfTheRunsHoldsATextAndNoOtherIdDoes) {
  // The upper bound is included, which makes 2094 ids. Id 2058, between the runs 2051 to 2057 and
  // 2059 to 2070, must be empty, while 2470 and 2471 must both hold a text: their runs are listed
  // apart but leave no gap.
  for (UINT id = kCheckedFirst; id <= kCheckedLast; ++id)
    string_table::ExpectHeldOnlyInRuns(appres, id, string_table::InRuns(id));
}

// The texts must match character for character, including spaces at either end, tabs and the & of
// a menu entry. Id 2242 is "in " with its trailing space, and 2432 starts with a space before its
// &.
TEST_F(InterfaceStrings, QuotedTextsAreExact) {
  struct Case {
    UINT id;
    // The text as stored, before any formatting: 2812 keeps its %ld and %s and the two spaces at
    // its end, and 3065 keeps its %Name% words.
    const char *text;
  } cases[] = {
      {2051, "Unspecified internal processing error."},
      {2052, "A specified archive does not exist."},
      {2053, "Archive already exists."},
      {2054, "Unrecognized configuration."},
      {2055, "Access to PVCS file denied."},
      {2056, "A file is in use by another user."},
      {2057, "Invalid PVCS parameter."},
      {2059, "Invalid character in filename, or too many characters in path."},
      {2060, "Archive handle does not refer to an open archive."},
      {2061, "A specified version label does not exist."},
      {2062, "A specified version label already exists."},
      {2063, "User does not have sufficient privileges to complete the action."},
      {2064,
       "A revision was already locked, or the action could not be completed because the archive contains a lock."},
      {2065, "Action cancelled by user."},
      {2066, "Out of memory."},
      {2067, "A date specification was was invalid."},
      {2068, "A specifed revision did not exist in an archive."},
      {2069, "Syntax error in revision specification."},
      {2070, "Archive contains no revs."},
      {2072, "Archive and workfile names refer to the same file."},
      {2073, "Error deleting a file."},
      {2074, "Writable workfile already exists, select 'Overwrite workfile' to get the file from the archive."},
      {2075, "Out of file handles."},
      {2077, "Archive data corrupted."},
      {2078, "PvcsGetExtendedRevision-Attributes."},
      {2079, "Can't lock revision."},
      {2080, "Can't put or unlock a revision because it is not locked."},
      {2081,
       "No files match a wildcard or there are no more files in the list (PvcsFindFirstArchive,PvcsFindNextArchive)."},
      {2082, "A specified workfile does not exist."},
      {2083, "The 'no prompt' flag was set and the operation required a user response to continue."},
      {2084, "A promotion group promotes to more than one group or the hierarchy is recursive."},
      {2085, "The promotion hierarchy has more than one root (top)."},
      {2086, "Can't promote - group is already at the top."},
      {2087, "Promotion group does not exist."},
      {2089, "PvcsQueryAlias cannot find the alias."},
      {2090, "Promotion group already exists."},
      {2091, "A specifed promotion group did not exist in an archive."},
      {2092, "The Netware drivers were loaded, but nwnetapi.dll could not be found."},
      {2093, "PvcsListJournal could not find any journal files to process."},
      {2094, "A journal file contained a line with a format error."},
      {2095, "Can't lock because group is not a development group."},
      {2096, "Can't lock because group is already locked."},
      {2097, "Can't lock because a branch would result."},
      {2098, "Can't open the access control database."},
      {2099, "Can't promote a revision across a branch."},
      {2100, "Unable to obtain user id."},
      {2101,
       "This revision is older than the previous revision - to put the revision in, select 'force if unchanged' and "
       "retry operation."},
      {2102, "File is unchanged - to put the revision in, select 'force if unchanged' and retry operation."},
      {2103, "PvcsReportDifferences or PvcsMerge did not have enough filename or revision parameters to process."},
      {2105, "A specified file could not be found."},
      {2106, "Syntax error in a redirection specification, or can't open file."},
      {2107, "Syntax error in the INCLUDE directive."},
      {2108, "File system does not support file sharing."},
      {2109, "Error attempting to map a network drive."},
      {2110, "Syntax error in COLUMNMASK directive."},
      {2111, "SEMAPHORE directive specifies a type that is not allowed by the operating sytem."},
      {2112, "Syntax or logic error in a configuration file conditional construct."},
      {2113, "Syntax error in the RENUMBER direcive."},
      {2114, "Not able to open the console for the line editor."},
      {2115, "An error occurred when attempting to create a semaphore."},
      {2116, "An error occurred when attempting to delete a semaphore."},
      {2117, "Makedb: error in syntax of privilege statement."},
      {2118, "Makedb: privilege is undefined."},
      {2119, "Syntax error in an access control GROUP statement."},
      {2120, "Syntax error in an access control USER statement."},
      {2121, "Workfile and message file are the same."},
      {2122, "Could not find a message file."},
      {2123, "Could not open a temporary VCSEDIT file."},
      {2124, "Syntax error in VCSEDIT directive."},
      {2125, "Error code returned by VCSEDIT editor."},
      {2126, "A specified directory does not exist."},
      {2127, "A write error occurred; the disk is probably full."},
      {2128, "A revision could not be deleted because it contains a branch."},
      {2129, "Process cancelled by user; ^C was entered during operation."},
      {2160, "%d Unknown PVCS error!"},
      {2242, "in "},
      {2324, "%AttDef"},
      {2325, "%AttName"},
      {2326, "%AttFieldName"},
      {2347, "' of "},
      {2380, "%s Qorva %ss with %s %ss"},
      {2383, "DB Stor Proc"},
      {2384, "====  In Sync"},
      {2385, "Ren QZv"},
      {2386, "Rev Eng"},
      {2387, "Ren DB"},
      {2388, "Generate"},
      {2389, "-- -- - Ignore"},
      {2390, "Schema"},
      {2391, "%s's Stored Procedures"},
      {2392, "[unknown]"},
      {2393, "Rename"},
      {2394, "to"},
      {2395, "Use"},
      {2396, "Default"},
      {2397, "Server"},
      {2398, "Fill With Spaces"},
      {2399, "spaces"},
      {2400, "Set To Zero"},
      {2401, "Set To Null"},
      {2402, "null"},
      {2403, "Set To Empty String"},
      {2404, "empty"},
      {2429, "Trigger Temp&late"},
      {2430, "Schema &Property"},
      {2431, " &Database Schema"},
      {2432, " &Index"},
      {2433, " &Table Property"},
      {2434, " Schema &Generation..."},
      {2435, "Display C&ASE Option"},
      {2436, "Display &Null Option"},
      {2437, "Default Non-Key Null Option"},
      {2438, "Target Dictionary Storage DBMS"},
      {2439, "Couldn't open %s"},
      {2440, "Ru&le"},
      {2441, "Tri&gger"},
      {2442, "&Connection..."},
      {2443, "De&fault"},
      {2444, "&Validation"},
      {2445, "&Domain"},
      {2463, "Independent"},
      {2464, "Dependent"},
      {2465, "Text"},
      {2466, "Complete Subcat"},
      {2467, "Incomplete Subcat"},
      {2566, "Couldn't open output file: "},
      {2642, "Line: %ld Column: %ld"},
      {2731, "\nPVCS System Message: [ %s ]"},
      {2732, "No filename entered"},
      {2733, "Buffer not big enough"},
      {2734, "Sorry, but an archive file already exists and it contains the workfile %s."},
      {2735, "You must enter a message in 'Change Text' before you can archive a file!"},
      {2736, "Zero-One-or-More"},
      {2737, "One-or-More (P)"},
      {2738, "Zero-or-One (Z)"},
      {2739, "Exactly-"},
      {2740, "many"},
      {2741, "at least one"},
      {2742, "zero or one"},
      {2743, "exactly "},
      {2744, "Zero-or-One-to-"},
      {2745, "One-to-"},
      {2746, "Many-to-Many"},
      {2747, "Is a"},
      {2748, "is associated with"},
      {2749, "is a type of"},
      {2750, "Based on "},
      {2751, "one"},
      {2752, " is "},
      {2753, "or "},
      {2754, " or another "},
      {2755, " type"},
      {2756, "Identifying"},
      {2757, "Non-identifying"},
      {2758, "Many-Many"},
      {2759, "Unknown type"},
      {2812, "%ld %s succeeded.  "},
      {2813, "queries"},
      {2814, "query"},
      {2815, "%ld %s failed.  "},
      {2857, "Do PVCS Put"},
      {2985, "Qorva Internal Error"},
      {2989, "All Files (*.*)|*.*|"},
      {2990, "DZL Script (*.dzs;*.dzl)|*.dzs;*.dzl|"},
      {2991, "Import From Pelta (*.ptx)|*.ptx|"},
      {2999, "Wrong # of columns"},
      {3000, "Replace existing %s ?"},
      {3001, "Couldn't open output file: "},
      {3003, "Parser Table Size Exceeds 64K!"},
      {3004, "Qorva Internal Error"},
      {3040, "Overwrite"},
      {3042, "Progress 4GL (*.df)|*.df|All Files (*.*)|*.*|"},
      {3065, "%File% -- %Display% / %SubjectArea%"},
      {3066, "%CurrentPage% / %TotalPages% -- %Time% , %Date%"},
  };
  // Texts shared by two ids have a row for each, such as 2566 with 3001 and 2985 with 3004.
  // Changing one means changing both rows, or else also the equal sets in
  // strings_catalogue_test.cpp. A mismatch does not stop the loop, so one run shows each row that
  // differs.
  for (const Case &c : cases) EXPECT_EQ(Load(c.id), c.text) << c.id;
}

// Works in two passes: the first checks the & of each entry in the run 2516 to 2559 and collects
// the texts, the second looks up the quoted entries among them. The quoted ones are not tied to an
// id, so entries can be reordered within the run.
TEST_F(InterfaceStrings, ContextMenuEntriesHaveOneMnemonicAndIncludeTheQuotedOnes) {
  std::vector<std::string> entries;
  for (UINT id = 2516; id <= 2559; ++id) {
    std::string text = Load(id);
    // Position of the first &, or npos when the entry has none. In "Cu&t Entity...\tCtrl+X" it is
    // 2, and the mnemonic is the t after it.
    size_t amp = text.find('&');
    // The order of the conditions matters: npos is ruled out first, then an & at the very end, and
    // after that the character behind it may be read. An & before a space marks no usable key and
    // fails too.
    EXPECT_TRUE(amp != std::string::npos && amp + 1 < text.size() && text[amp + 1] != ' ') << id << " " << text;
    // Searches on from behind the first &, so a doubled && is rejected as well. With no & at all,
    // amp + 1 wraps round to 0 and the search again finds nothing, so such an entry fails the
    // check above and not this one.
    EXPECT_EQ(text.find('&', amp + 1), std::string::npos) << id << " " << text;
    // Reached even when a check above failed, since those are EXPECTs. The second pass therefore
    // sees all 44 entries and does not report a quoted text as absent because of a bad mnemonic.
    entries.push_back(text);
  }
  // The whole entry has to match, with the tab and the shortcut behind it where it has one. One
  // holder is enough: some ids of this run share a text, for example 2527 and 2529, so the number
  // of matches is not checked.
  for (const char *quoted : {"&Help\tF1", "&Paste Model\tCtrl+V", "Cu&t Entity...\tCtrl+X", "&Edit Entity-Attribute...",
                             "&Edit Referential Integrity...", "Create &New Entity...", "Create &New Relation...",
                             "Create &New Text Node..."})
    EXPECT_NE(std::find(entries.begin(), entries.end(), quoted), entries.end()) << quoted;
}

// ---- Format strings ----

// The arguments the host passes to each format string; no other string of
// the range takes any (the %Name% words of the page patterns and the
// attribute macros are replaced by the host, not by wsprintf).
const std::map<UINT, std::vector<std::string>> kFormats = {
    {2160, {"d"}}, {2380, {"s", "s", "s", "s"}}, {2391, {"s"}},
    {2439, {"s"}}, {2642, {"ld", "ld"}},         {2731, {"s"}},
    {2734, {"s"}}, {2812, {"ld", "s"}},          {2815, {"ld", "s"}},
    {3000, {"s"}},
};

// Catches a text whose conversions no longer fit the call that formats it, as when a translation
// or an edit drops, adds or reorders one. An id put into kFormats must also lie in a run of this
// range, otherwise the loop never reaches it.
TEST_F(InterfaceStrings, EveryFormatStringTakesTheArgumentsTheHostPasses) {
  // Empty ids can be left out here because they have no conversions to check.
  for (UINT id : RunIds()) {
    // A missing entry means that the string takes no arguments. The page pattern of 3066 passes
    // that way: the letters after its % signs, such as C, T and D, are not conversion types, so
    // Conversions finds none.
    auto listed = kFormats.find(id);
    // For 2642 the result must read "Line: 7000001 Column: 7000002"; these numbers need more than
    // 16 bits, so a %d in place of %ld would be noticed. For 2812 it must be "7000001 <second>
    // succeeded." with its two trailing spaces. The empty vector is written with its type because
    // a bare {} cannot stand in a conditional expression.
    string_table::ExpectArguments(id, listed == kFormats.end() ? std::vector<std::string>{} : listed->second);
  }
}

}  // namespace
