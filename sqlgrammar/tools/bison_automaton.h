// The LALR(1) automaton that bison describes in its --xml report: the
// grammar's terminals (with the token numbers the scanner returns),
// nonterminals and rules, and every state's shifts, gotos and reductions,
// in bison's own numbering.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sqlgram_gen {

struct Terminal {
  std::string name;   // as bison writes it: IDENTIFIER, ';' (quotes included), $end
  int token = 0;      // the number the scanner returns: 0 for $end, the code of a character
  bool used = false;  // appears in a rule
};

// A grammar symbol: terminal index when `terminal`, else nonterminal index.
struct Symbol {
  bool terminal = false;
  int index = 0;
  bool operator==(const Symbol &) const = default;
};

// Nonterminal 0 is $accept and rule 0 is $accept: start $end, as in bison.
struct Rule {
  int lhs = 0;  // nonterminal index
  std::vector<Symbol> rhs;
};

struct Transition {
  int symbol = 0;  // terminal index for a shift, nonterminal index for a goto
  int target = 0;  // bison state
};

// A lookahead reduction that bison keeps (conflicts it resolved otherwise are
// left out).
struct Reduction {
  int terminal = 0;  // terminal index
  int rule = 0;
};

struct State {
  std::vector<Transition> shifts;
  std::vector<Transition> gotos;
  std::vector<Reduction> reductions;  // on particular lookaheads, beside the default
  int default_rule = -1;              // the $default reduction; -1 when none
  bool accepts = false;               // $default accept
  std::vector<int> errors;            // terminals made errors explicitly (%nonassoc)
};

struct Automaton {
  std::vector<Terminal> terminals;
  std::vector<std::string> nonterminals;
  std::vector<Rule> rules;
  std::vector<State> states;

  int TerminalOfToken(int token) const;  // -1 when no terminal has the number
  int TerminalNamed(std::string_view name) const;
  int NonterminalNamed(std::string_view name) const;
  std::string SymbolName(Symbol s) const;
};

// Reads bison's XML report; throws std::runtime_error when it is not one or
// names what it does not define.
Automaton ReadBisonXml(std::string_view xml);

}  // namespace sqlgram_gen
