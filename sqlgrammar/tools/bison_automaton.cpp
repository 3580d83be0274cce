/*
 * Turns bison's XML report into an Automaton, refusing a report whose numbers or names do not fit
 * together. ReadBisonXml parses the text and hands the tree to a Reader, whose constructor does
 * the whole job and throws through Bad on trouble. The order is fixed: symbols are named first,
 * since rules and states find them by name, and transition targets and reduction rules are checked
 * last, once every state is read. The lookups on Automaton itself are linear scans over the
 * finished lists.
 */
#include "bison_automaton.h"

#include <map>
#include <stdexcept>

#include "xml.h"

namespace sqlgram_gen {

namespace {

[[noreturn]] void Bad(const std::string &what) { throw std::runtime_error("bison report: " + what); }

// At most nine digits keep the value below 1000000000, so std::stoi cannot overflow a 32-bit int.
// Signs and blanks are refused too, so a result is never negative and -1 stays free to mean none.
int Number(const std::string &s, const std::string &what) {
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
    Bad(what + " is not a number: '" + s + "'");
  return std::stoi(s);
}

class Reader {
 public:
  explicit Reader(const XmlElement &root) {
    if (root.name != "bison-xml-report") Bad("the root element is <" + root.name + ">");
    const XmlElement &grammar = root.Need("grammar");
    for (const XmlElement *t : grammar.Need("terminals").Children("terminal")) {
      Terminal term;
      term.name = t->Attribute("name");
      term.token = Number(t->Attribute("token-number"), "a token number");
      // The size before the push is the index this terminal is about to get, so naming has to come
      // first.
      Name(term.name, {true, static_cast<int>(a_.terminals.size())});
      a_.terminals.push_back(term);
    }
    for (const XmlElement *n : grammar.Need("nonterminals").Children("nonterminal")) {
      Name(n->Attribute("name"), {false, static_cast<int>(a_.nonterminals.size())});
      a_.nonterminals.push_back(n->Attribute("name"));
    }
    if (a_.nonterminals.empty() || a_.nonterminals[0] != "$accept") Bad("the first nonterminal is not $accept");
    for (const XmlElement *r : grammar.Need("rules").Children("rule")) {
      // Rules not marked useful are skipped before the number check, so the useful ones must still
      // count up without a gap for a rule's number to be its index.
      if (r->Attribute("usefulness") != "useful") continue;
      if (Number(r->Attribute("number"), "a rule number") != static_cast<int>(a_.rules.size()))
        Bad("rules are not numbered 0, 1, 2, ...");
      Rule rule;
      Symbol lhs = Lookup(r->Need("lhs").text);
      if (lhs.terminal) Bad("a rule's left side is a terminal");
      rule.lhs = lhs.index;
      for (const XmlElement *s : r->Need("rhs").Children("symbol")) {
        rule.rhs.push_back(Lookup(s->text));
        if (rule.rhs.back().terminal) a_.terminals[rule.rhs.back().index].used = true;
      }
      a_.rules.push_back(std::move(rule));
    }
    if (a_.rules.empty() || a_.rules[0].lhs != 0) Bad("rule 0 is not $accept's");
    for (const XmlElement *s : root.Need("automaton").Children("state")) {
      if (Number(s->Attribute("number"), "a state number") != static_cast<int>(a_.states.size()))
        Bad("states are not numbered 0, 1, 2, ...");
      a_.states.push_back(ReadState(s->Need("actions")));
    }
    // A state may lead to one with a higher number, so targets cannot be checked in ReadState and
    // wait until the list is complete.
    for (const State &s : a_.states) {
      for (const auto *list : {&s.shifts, &s.gotos})
        for (const Transition &t : *list)
          if (t.target < 0 || t.target >= static_cast<int>(a_.states.size())) Bad("a transition to no state");
      for (const Reduction &r : s.reductions) CheckRule(r.rule);
      if (s.default_rule >= 0) CheckRule(s.default_rule);
    }
  }

  Automaton Take() { return std::move(a_); }

 private:
  // Terminals and nonterminals share one map, so a name used for both is refused as a duplicate.
  void Name(const std::string &name, Symbol s) {
    if (!symbols_.emplace(name, s).second) Bad("the symbol " + name + " twice");
  }
  Symbol Lookup(const std::string &name) const {
    auto it = symbols_.find(name);
    if (it == symbols_.end()) Bad("no symbol " + name);
    return it->second;
  }
  // Rule 0 is refused as well: acceptance is spelled "accept" in the report and kept in
  // State::accepts, so number 0 never stands for a reduction.
  void CheckRule(int rule) const {
    if (rule <= 0 || rule >= static_cast<int>(a_.rules.size())) Bad("a reduction by no rule");
  }

  State ReadState(const XmlElement &actions) {
    State st;
    for (const XmlElement *t : actions.Need("transitions").Children("transition")) {
      Symbol sym = Lookup(t->Attribute("symbol"));
      Transition tr{sym.index, Number(t->Attribute("state"), "a state number")};
      const std::string &type = t->Attribute("type");
      if (type == "shift" && sym.terminal) {
        st.shifts.push_back(tr);
      } else if (type == "goto" && !sym.terminal) {
        st.gotos.push_back(tr);
      } else {
        Bad("a " + type + " on " + t->Attribute("symbol"));
      }
    }
    for (const XmlElement *e : actions.Need("errors").Children("error")) {
      Symbol sym = Lookup(e->Attribute("symbol"));
      if (!sym.terminal) Bad("an error action on a nonterminal");
      st.errors.push_back(sym.index);
    }
    for (const XmlElement *r : actions.Need("reductions").Children("reduction")) {
      if (r->Attribute("enabled") != "true") continue;
      const std::string &symbol = r->Attribute("symbol");
      const std::string &rule = r->Attribute("rule");
      if (symbol == "$default") {
        // A state has either a default rule or acceptance: whichever the first $default sets, a
        // second one is refused.
        if (st.default_rule >= 0 || st.accepts) Bad("two default reductions in a state");
        if (rule == "accept")
          st.accepts = true;
        else
          st.default_rule = Number(rule, "a rule number");
        continue;
      }
      Symbol sym = Lookup(symbol);
      if (!sym.terminal) Bad("a reduction on a nonterminal");
      if (rule == "accept") Bad("accept on a particular lookahead");
      st.reductions.push_back({sym.index, Number(rule, "a rule number")});
    }
    return st;
  }

  Automaton a_;
  std::map<std::string, Symbol> symbols_;
};

}  // namespace

int Automaton::TerminalOfToken(int token) const {
  for (size_t i = 0; i < terminals.size(); ++i)
    if (terminals[i].token == token) return static_cast<int>(i);
  return -1;
}

int Automaton::TerminalNamed(std::string_view name) const {
  for (size_t i = 0; i < terminals.size(); ++i)
    if (terminals[i].name == name) return static_cast<int>(i);
  return -1;
}

int Automaton::NonterminalNamed(std::string_view name) const {
  for (size_t i = 0; i < nonterminals.size(); ++i)
    if (nonterminals[i] == name) return static_cast<int>(i);
  return -1;
}

// at() makes an index outside the list throw std::out_of_range.
std::string Automaton::SymbolName(Symbol s) const {
  return s.terminal ? terminals.at(static_cast<size_t>(s.index)).name : nonterminals.at(static_cast<size_t>(s.index));
}

// Reader copies what it needs into its own Automaton and keeps no reference to the XML tree, so
// the tree may go at the end of this statement.
Automaton ReadBisonXml(std::string_view xml) { return Reader(ParseXml(xml)).Take(); }

}  // namespace sqlgram_gen
