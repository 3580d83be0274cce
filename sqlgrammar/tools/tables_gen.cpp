// Builds SQLGRAM's parser tables from the grammar files:
//
//   sqlgram-tables BISON TOKEN_DIR SQL.y MODEL.y
//     For each grammar: splices in its token declarations,
//     runs bison --xml on it, packs the automaton (table_pack.h) and writes,
//     into the current directory, tables.rc (the index and part resources of
//     every grammar, each part zero-padded to 16 bytes) and
//     <grammar>_symbols.h (its terminals, nonterminals and rules by number,
//     for hosts that act on reductions).
//   sqlgram-tables splice GRAMMAR.y TOKEN_DIR OUT.y
//     Writes the spliced grammar alone, for building bison's own parser.
//
// Which grammar is which follows from its file name (sql, model).
//
// Bison has no include: a grammar names its token declarations with a line
// `%include "<file>"`, which the splice replaces by that file of TOKEN_DIR.
#include <gen.h>
#include <qorva/sqlgram.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bison_automaton.h"
#include "table_pack.h"

extern char **environ;

namespace fs = std::filesystem;
using gen::Fail;
using namespace sqlgram_gen;

namespace {

// Where each grammar's tables go: its eight index resources from first_index
// on, and each table's part resources. Grammar sql's action table is split
// over two parts (see SplitAction).
struct SetLayout {
  const char *grammar;
  unsigned first_index;
  unsigned parts[9];  // the part ids in table order; the action table takes two when split
  bool split_action;
};
const SetLayout kSets[] = {
    {"sql", SQLGRAM_SQL_FIRST_INDEX, {1, 2, 3, 4, 5, 6, 7, 8, 9}, true},
    {"model", SQLGRAM_MODEL_FIRST_INDEX, {100, 200, 300, 400, 500, 600, 700, 800}, false},
};
const char *const kTableNames[] = {"exception list",
                                   "action table",
                                   "action base, one per state",
                                   "goto base, one per nonterminal",
                                   "left side, one per rule",
                                   "right-side length, one per rule",
                                   "check, one per state",
                                   "default reduction, one per state"};

// The first part of a split action table: the first half of the entries,
// rounded up to a whole 16 bytes so that the first part needs no padding.
size_t SplitAction(size_t entries) { return ((entries + 1) / 2 + 7) & ~size_t{7}; }

std::string Splice(const fs::path &grammar, const fs::path &token_dir) {
  std::string out;
  int line_no = 0;
  for (const std::string &line : gen::ReadLines(grammar)) {
    ++line_no;
    const std::string directive = "%include \"";
    if (line.starts_with(directive) && line.size() > directive.size() + 1 && line.back() == '"') {
      std::string file = line.substr(directive.size(), line.size() - directive.size() - 1);
      if (file.find('/') != std::string::npos) gen::FailAt(grammar, line_no, "%include names no bare file: " + file);
      out += gen::ReadFile(token_dir / file);
      continue;
    }
    out += line + "\n";
  }
  return out;
}

// Runs a program to its end; its exit status.
int Run(const std::vector<std::string> &words) {
  std::vector<char *> argv;
  std::vector<std::string> copy = words;
  for (std::string &w : copy) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) Fail("cannot run " + words[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) Fail("lost " + words[0]);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// One RCDATA resource of 16-bit words, zero-padded to 16 bytes.
void Resource(std::string &rc, unsigned id, const std::string &comment, std::vector<int16_t> words) {
  while (words.size() % 8) words.push_back(0);
  rc += "\n// " + comment + "\n" + std::to_string(id) + " RCDATA\nBEGIN\n";
  for (size_t i = 0; i < words.size(); ++i) {
    rc += i % 16 == 0 ? "   " : "";
    rc += " " + std::to_string(words[i]) + (i + 1 < words.size() ? "," : "");
    if (i % 16 == 15 || i + 1 == words.size()) rc += "\n";
  }
  rc += "END\n";
}

size_t TablesBytes(const PackedTables &t) {
  size_t bytes = 0;
  for (const auto *table : t.InOrder()) bytes += table->size() * 2;
  return bytes;
}

std::string SetResources(const SetLayout &set, const PackedTables &t) {
  std::string rc = "\n// ---- grammar " + std::string(set.grammar) + ": " + std::to_string(t.check.size()) +
                   " states, " + std::to_string(t.left_side.size()) + " rules, " +
                   std::to_string(t.goto_base.size() - 1) + " nonterminals, " + std::to_string(TablesBytes(t)) +
                   " bytes ----\n";
  const std::vector<const std::vector<int16_t> *> tables = t.InOrder();
  size_t part = 0;
  for (size_t i = 0; i < tables.size(); ++i) {
    const std::vector<int16_t> &table = *tables[i];
    std::vector<std::vector<int16_t>> pieces = {table};
    if (i == 1 && set.split_action) {
      size_t first = SplitAction(table.size());
      if (first >= table.size()) Fail(std::string(set.grammar) + ": the action table is too small to split");
      pieces = {{table.begin(), table.begin() + static_cast<long>(first)},
                {table.begin() + static_cast<long>(first), table.end()}};
    }
    std::vector<int16_t> index;
    std::string what =
        std::string(set.grammar) + ": " + kTableNames[i] + ", " + std::to_string(table.size()) + " entries";
    for (const std::vector<int16_t> &piece : pieces) {
      unsigned id = set.parts[part++];
      if (piece.size() * 2 > 0xFFFF) Fail(what + ": a part longer than 65535 bytes");
      index.push_back(static_cast<int16_t>(id));
      index.push_back(static_cast<int16_t>(piece.size() * 2));
    }
    index.push_back(0);
    Resource(rc, set.first_index + static_cast<unsigned>(i), what + ": its index", index);
    for (size_t p = 0; p < pieces.size(); ++p) {
      std::string which =
          pieces.size() > 1 ? " (part " + std::to_string(p + 1) + " of " + std::to_string(pieces.size()) + ")" : "";
      Resource(rc, set.parts[part - pieces.size() + p], what + which, pieces[p]);
    }
  }
  return rc;
}

std::string CString(const std::string &s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string SymbolsHeader(const std::string &grammar, const Automaton &a, const PackedTables &t) {
  std::string h = "// Generated by sqlgram-tables from " + grammar +
                  ".y; do not edit.\n// The terminals, nonterminals and rules of grammar " + grammar +
                  " by the numbers its parser tables use.\n#pragma once\n#include <sqlparse/symbols.h>\n\nnamespace "
                  "sqlparse::" +
                  grammar + "_grammar {\n\ninline constexpr Terminal kTerminals[] = {\n";
  for (const Terminal &term : a.terminals)
    h += "    {" + std::to_string(term.token) + ", " + CString(term.name) + ", " + (term.used ? "true" : "false") +
         "},\n";
  h += "};\n\ninline constexpr const char *kNonterminals[] = {\n";
  for (const std::string &n : a.nonterminals) h += "    " + CString(n) + ",\n";
  h += "};\n\n// Each rule's left side and the symbols of its right side.\ninline constexpr RuleSymbols kRules[] = {\n";
  for (size_t r = 0; r < a.rules.size(); ++r) {
    std::string rhs;
    for (Symbol s : a.rules[r].rhs) rhs += (rhs.empty() ? "" : " ") + a.SymbolName(s);
    h += "    {" + std::to_string(t.left_side[r]) + ", " + CString(rhs) + "},\n";
  }
  h += "};\n\ninline constexpr GrammarSymbols kSymbols{kTerminals, kNonterminals, kRules};\n\n}  // namespace "
       "sqlparse::" +
       grammar + "_grammar\n";
  return h;
}

const SetLayout &LayoutOf(const std::string &grammar) {
  for (const SetLayout &set : kSets)
    if (grammar == set.grammar) return set;
  Fail("no table set is laid out for a grammar " + grammar);
}

// Packs each grammar and writes the resource script and symbols headers.
void Tables(const std::string &bison, const fs::path &token_dir, const std::vector<fs::path> &grammars) {
  char scratch_template[] = "/tmp/sqlgram-tables.XXXXXX";
  if (!mkdtemp(scratch_template)) Fail("cannot make a scratch directory");
  const fs::path scratch = scratch_template;
  std::string rc = "// Generated by sqlgram-tables from the grammar files; do not edit.\n";
  for (const fs::path &grammar : grammars) {
    const std::string name = grammar.stem().string();
    const SetLayout &set = LayoutOf(name);
    const fs::path spliced = scratch / (name + ".y"), xml = scratch / (name + ".xml");
    gen::WriteIfChanged(spliced, Splice(grammar, token_dir));
    if (Run({bison, "-Wall", "-Werror", "--xml=" + xml.string(), "-o", "/dev/null", spliced.string()}) != 0)
      Fail("bison refused " + grammar.string() + " (spliced into " + spliced.string() + ")");
    Automaton a = ReadBisonXml(gen::ReadFile(xml));
    PackedTables t;
    try {
      t = PackTables(a);
    } catch (const std::exception &e) {
      Fail(grammar.string() + ": " + e.what());
    }
    rc += SetResources(set, t);
    gen::WriteIfChanged(name + "_symbols.h", SymbolsHeader(name, a, t));
  }
  gen::WriteIfChanged("tables.rc", rc);
  fs::remove_all(scratch);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc >= 2 && std::string(argv[1]) == "splice")
    return gen::Main(
        "sqlgram-tables splice", "GRAMMAR.y TOKEN_DIR OUT.y", argc - 1, argv + 1, 3,
        [](const std::vector<std::string> &args) { gen::WriteIfChanged(args[2], Splice(args[0], args[1])); });
  return gen::Main("sqlgram-tables", "BISON TOKEN_DIR SQL.y MODEL.y   |   splice GRAMMAR.y TOKEN_DIR OUT.y", argc, argv,
                   4, [](const std::vector<std::string> &args) {
                     Tables(args[0], args[1], {args[2], args[3]});
                   });
}
