// SQLGRAM's two parser table sets as a host loads them: both in one list with
// no size box, their parts and indexes, the invariants of the layout, every
// lookup against bison's automaton of the same grammar, and the keyword
// tables' tokens against the grammars' terminals.
#include <qorva/sqlgram.h>
#include <win16.h>
#include <win16/bytes.h>
#include <win16/testing.h>

#include <deque>
#include <set>

#include "parser_proof.h"

namespace {

using proof::Sets;
using sqlgram_gen::Automaton;
using sqlparse::Action;
using sqlparse::Grammar;
using sqlparse::ParserTables;

INT16 CountBox(void *ctx, HWND, LPCSTR, LPCSTR, UINT) {
  ++*static_cast<int *>(ctx);
  return IDOK;
}

TEST(ParserTableSets, LoadTogetherInOneListWithNoBox) {
  int boxes = 0;
  Win16User user{CountBox, nullptr, nullptr, &boxes};
  Win16User previous = Win16SetUser(&user);
  win16::Library appres("APPRES");
  {
    sqlparse::SqlgramSets sets(appres.handle());
    ASSERT_TRUE(sets.ok()) << sets.error();
    const GrammarTableEntry *list = sets.list();
    uint32_t total = 0;
    for (size_t i = 0; i < 16; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(list[i].resource_id, i < 8 ? SQLGRAM_SQL_FIRST_INDEX + i : SQLGRAM_MODEL_FIRST_INDEX + i - 8);
      // Back to back in list order, each as long as its index says.
      EXPECT_EQ(reinterpret_cast<const uint8_t *>(*list[i].table) - reinterpret_cast<const uint8_t *>(*list[0].table),
                static_cast<ptrdiff_t>(total));
      EXPECT_EQ(list[i].block_handle, i == 0 ? list[0].block_handle : HGLOBAL{0});
      total += sets.lengths()[i];
    }
    EXPECT_NE(list[0].block_handle, 0);
    EXPECT_EQ(list[16].block_handle, 0);
    EXPECT_LT(total, 65535u);
  }
  EXPECT_EQ(boxes, 0);
  Win16SetUser(&previous);
}

TEST(ParserTableSets, PartsAreZeroPaddedTo16BytesAndTheSqlActionTableSplitsInHalf) {
  ASSERT_TRUE(Sets().ok()) << Sets().error();
  for (uint16_t index = SQLGRAM_SQL_FIRST_INDEX; index < SQLGRAM_MODEL_FIRST_INDEX + 8; ++index) {
    SCOPED_TRACE(index);
    std::optional<std::vector<uint8_t>> bytes = Sets().Resource(index);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 16u);
    std::vector<std::pair<uint16_t, uint16_t>> parts;
    size_t at = 0;
    for (; win16::GetU16(&(*bytes)[at]); at += 4)
      parts.emplace_back(win16::GetU16(&(*bytes)[at]), win16::GetU16(&(*bytes)[at + 2]));
    for (size_t i = at; i < 16; ++i) EXPECT_EQ((*bytes)[i], 0);
    // The part ids of the layout: grammar 1's are 1 to 9 (two for the
    // action table), grammar 2's 100 to 800.
    const bool sql = index < SQLGRAM_MODEL_FIRST_INDEX;
    const unsigned table = index - (sql ? SQLGRAM_SQL_FIRST_INDEX : SQLGRAM_MODEL_FIRST_INDEX);
    std::vector<unsigned> ids, want = {sql ? (table == 0 ? 1 : table + 2) : 100 * (table + 1)};
    for (const auto &[id, length] : parts) ids.push_back(id);
    if (sql && table == 1) want = {2, 3};
    EXPECT_EQ(ids, want);
    for (const auto &[id, length] : parts) {
      std::optional<std::vector<uint8_t>> part = Sets().Resource(id);
      ASSERT_TRUE(part) << id;
      EXPECT_EQ(part->size(), (length + 15u) / 16u * 16u) << id;
      for (size_t i = length; i < part->size(); ++i) EXPECT_EQ((*part)[i], 0) << id;
    }
    if (sql && table == 1) {
      size_t entries = (parts[0].second + parts[1].second) / 2u;
      EXPECT_EQ(parts[0].second / 2u, ((entries + 1) / 2 + 7) / 8 * 8) << "the first half, in whole 16 bytes";
    }
  }
}

TEST(ParserTableSets, KeepTheInvariantsOfTheLayout) {
  for (const proof::Subject &s : proof::Subjects()) {
    SCOPED_TRACE(s.name);
    const sqlparse::TableSpans &t = s.tables->spans();
    EXPECT_EQ(t.action_base[1], ParserTables::kNoShifts);
    EXPECT_EQ(t.default_reduction[1], ParserTables::kUseExceptions);
    EXPECT_EQ(t.check[0], -4096);
    ASSERT_GE(t.exceptions.size(), 7u);
    EXPECT_EQ(std::vector<int>(t.exceptions.begin(), t.exceptions.begin() + 6),
              (std::vector<int>{-1, 1, 0, -1, -2, 0}));
    // One entry per state whose default is -2, and a 0 after the last.
    std::multiset<int> entries;
    size_t i = 0;
    while (i < t.exceptions.size() && t.exceptions[i] == -1) {
      entries.insert(t.exceptions[i + 1]);
      for (i += 2; t.exceptions[i] != -2; i += 2) {
      }
      i += 2;
    }
    ASSERT_EQ(i + 1, t.exceptions.size());
    EXPECT_EQ(t.exceptions[i], 0);
    std::multiset<int> choosing;
    for (size_t st = 0; st < t.default_reduction.size(); ++st)
      if (t.default_reduction[st] == -2) choosing.insert(static_cast<int>(st));
    EXPECT_EQ(entries, choosing);
    // Every nonterminal's default goto is a state it enters.
    for (size_t a = 1; a < t.goto_base.size(); ++a) {
      int target = t.action[static_cast<size_t>(t.goto_base[a])];
      ASSERT_GE(target, 0) << "nonterminal " << a << " has no goto";
      EXPECT_EQ(t.check[static_cast<size_t>(target)], -static_cast<int>(a)) << "nonterminal " << a;
    }
    EXPECT_EQ(t.left_side[0], 0);
    EXPECT_EQ(t.rhs_length[0], 0);
  }
}

// Bison's action for a terminal in a state; the shift of the end of input
// in the state after the start symbol is the accept.
Action BisonAction(const Automaton &a, int state, int terminal, int accept_state) {
  const sqlgram_gen::State &st = a.states[static_cast<size_t>(state)];
  for (const sqlgram_gen::Transition &sh : st.shifts)
    if (sh.symbol == terminal)
      return sh.target == accept_state ? Action{Action::kAccept, 0} : Action{Action::kShift, sh.target};
  for (const sqlgram_gen::Reduction &r : st.reductions)
    if (r.terminal == terminal) return {Action::kReduce, r.rule};
  if (st.default_rule >= 0) return {Action::kReduce, st.default_rule};
  return {};
}

// Walks bison's automaton and the packed tables side by side from state 0:
// every shift, accept, reduction and error for every terminal in every
// state, and every goto, must agree, and the states must correspond one to
// one.
TEST(ParserTableSets, GiveBisonsActionForEveryStateAndSymbol) {
  for (const proof::Subject &s : proof::Subjects()) {
    SCOPED_TRACE(s.name);
    const Automaton &a = *s.automaton;
    const ParserTables &t = *s.tables;
    const int start = a.rules[0].rhs[0].index;
    int after_start = -1, accept_state = -1;
    for (const sqlgram_gen::Transition &g : a.states[0].gotos)
      if (g.symbol == start) after_start = g.target;
    ASSERT_GE(after_start, 0);
    accept_state = a.states[static_cast<size_t>(after_start)].shifts.at(0).target;
    ASSERT_EQ(t.states() + 1, static_cast<int>(a.states.size()));

    std::vector<int> ours(a.states.size(), -1);
    std::vector<int> bisons(static_cast<size_t>(t.states()), -1);
    ours[0] = 0;
    bisons[0] = 0;
    std::deque<int> todo = {0};
    size_t terminal_lookups = 0;
    auto correspond = [&](int bison_state, int our_state) {
      ASSERT_GE(our_state, 0);
      ASSERT_LT(our_state, t.states());
      int &o = ours[static_cast<size_t>(bison_state)];
      int &b = bisons[static_cast<size_t>(our_state)];
      if (o < 0 && b < 0) {
        o = our_state;
        b = bison_state;
        todo.push_back(bison_state);
      }
      EXPECT_EQ(o, our_state) << "bison state " << bison_state;
      EXPECT_EQ(b, bison_state) << "our state " << our_state;
    };
    while (!todo.empty()) {
      const int bs = todo.front();
      todo.pop_front();
      const int os = ours[static_cast<size_t>(bs)];
      for (size_t term = 0; term < a.terminals.size(); ++term) {
        const int token = a.terminals[term].token;
        const Action want = BisonAction(a, bs, static_cast<int>(term), accept_state);
        const Action got = t.Lookup(os, token);
        ++terminal_lookups;
        ASSERT_EQ(got.kind, want.kind) << "state " << bs << ", " << a.terminals[term].name;
        if (want.kind == Action::kShift) {
          correspond(want.value, got.value);
        } else {
          EXPECT_EQ(got.value, want.value) << "state " << bs << ", " << a.terminals[term].name;
        }
      }
      for (const sqlgram_gen::Transition &g : a.states[static_cast<size_t>(bs)].gotos) {
        correspond(g.target, t.Goto(os, g.symbol));
      }
    }
    for (size_t b = 0; b < a.states.size(); ++b) {
      if (static_cast<int>(b) != accept_state) {
        EXPECT_GE(ours[b], 0) << "bison state " << b << " has no match";
      }
    }
    EXPECT_EQ(terminal_lookups, (a.states.size() - 1) * a.terminals.size());
  }
}

// Every word of a keyword table stands for a terminal of its grammar, and
// every terminal is some word's token or one the lexer makes.
TEST(ParserTableSets, EveryKeywordTokenIsATerminalOfItsGrammar) {
  ASSERT_TRUE(Sets().ok()) << Sets().error();
  struct Language {
    Grammar grammar;
    const char *automaton;
  } languages[] = {{Grammar::kSql, "sql"}, {Grammar::kModel, "model"}};
  for (const Language &language : languages) {
    SCOPED_TRACE(language.automaton);
    const Automaton &a = proof::BisonAutomaton(language.automaton);
    std::set<int> named;
    for (const sqlgram_gen::Terminal &term : a.terminals)
      if (term.token > 255) named.insert(term.token);
    std::set<int> carried;
    for (const sqlparse::Dialect &d : sqlparse::Dialects()) {
      if (d.grammar != language.grammar) continue;
      std::optional<sqlparse::Keywords> k = Sets().KeywordTable(d.keywords);
      ASSERT_TRUE(k) << d.keywords;
      for (const auto &[word, token] : k->records()) {
        EXPECT_TRUE(named.count(token)) << word << " in " << d.keywords << ": " << token;
        carried.insert(token);
      }
      carried.insert(k->unlisted());
    }
    std::set<std::string> rest;
    for (const sqlgram_gen::Terminal &term : a.terminals)
      if (term.token > 255 && !carried.count(term.token)) rest.insert(term.name);
    std::set<std::string> lexical =
        language.grammar == Grammar::kSql
            ? std::set<std::string>{"error", "NUMBER", "BODY", "STATEMENT_REST", "LINE_REST"}
            : std::set<std::string>{"error", "NUMBER", "STRING"};
    EXPECT_EQ(rest, lexical);
  }
  // The model-description language uses each of its words.
  for (const sqlgram_gen::Terminal &term : proof::BisonAutomaton("model").terminals)
    if (term.name != "error") {
      EXPECT_TRUE(term.used) << term.name;
    }
}

// A state that shifts a body token takes any token it cannot shift as the
// start of a body: it must not reduce as well (that token would be taken
// for a body, not for the lookahead of the reduction), nor shift two kinds
// of body.
TEST(ParserTableSets, AStateThatShiftsABodyTokenNeitherReducesNorShiftsAnother) {
  for (const char *grammar : {"sql", "choices"}) {
    SCOPED_TRACE(grammar);
    const Automaton &a = proof::BisonAutomaton(grammar);
    std::set<int> bodies;
    for (const char *name : sqlparse::kBodyTokenNames)
      if (int t = a.TerminalNamed(name); t >= 0) bodies.insert(t);
    size_t body_states = 0;
    for (size_t s = 0; s < a.states.size(); ++s) {
      const sqlgram_gen::State &state = a.states[s];
      size_t shifted = 0;
      for (const sqlgram_gen::Transition &t : state.shifts) shifted += bodies.count(t.symbol);
      if (shifted == 0) continue;
      ++body_states;
      EXPECT_EQ(shifted, 1u) << "state " << s;
      EXPECT_TRUE(state.reductions.empty() && state.default_rule < 0 && !state.accepts) << "state " << s;
    }
    EXPECT_GT(body_states, 0u);
  }
}

// The fixture grammar's items WORD '=' BODY and WORD '=' NUM: a token the
// state after '=' cannot shift, a lexical error included, starts a body
// there; one it shifts is itself; elsewhere an error stays an error.
TEST(ParserTableSets, ATokenTheStateCannotShiftStartsABodyWhereItShiftsOne) {
  const Automaton &a = proof::BisonAutomaton("choices");
  auto token = [&](const char *name) { return a.terminals[static_cast<size_t>(a.TerminalNamed(name))].token; };
  const int word = token("WORD"), num = token("NUM"), body = token("BODY"), bad = -1;
  // Hands out the tokens (-1 a lexical error); a body is the token it starts with.
  class Source : public sqlparse::TokenSource {
   public:
    explicit Source(std::vector<int> tokens) : tokens_(std::move(tokens)) {}
    sqlparse::Lexeme Next() override {
      calls += std::string(calls.empty() ? "" : " ") + "next";
      sqlparse::Lexeme l;
      l.token = at_ < tokens_.size() ? tokens_[at_++] : 0;
      if (l.token < 0) l.error = "bad";
      return l;
    }
    sqlparse::Lexeme Body(int body_token, const sqlparse::Lexeme &) override {
      calls += " body";
      sqlparse::Lexeme l;
      l.token = body_token;
      return l;
    }
    std::string calls;

   private:
    std::vector<int> tokens_;
    size_t at_ = 0;
  };
  struct Case {
    std::vector<int> tokens;
    sqlparse::ParseResult::Status status;
    const char *calls;
  } cases[] = {
      {{word, '=', word, ';', word, 'x', ';'},
       sqlparse::ParseResult::kAccepted,
       "next next next body next next next next next"},
      {{word, '=', bad, ';'}, sqlparse::ParseResult::kAccepted, "next next next body next next"},
      {{word, '=', num, ';'}, sqlparse::ParseResult::kAccepted, "next next next next next"},
      {{word, '=', body, ';'}, sqlparse::ParseResult::kAccepted, "next next next next next"},
      {{word, 'y', ';'}, sqlparse::ParseResult::kAccepted, "next next next next"},
      {{word, bad}, sqlparse::ParseResult::kLexicalError, "next next"},
  };
  for (const Case &c : cases) {
    Source source(c.tokens);
    EXPECT_EQ(sqlparse::Parse(proof::ChoicesTables(), source, nullptr, {{body}}).status, c.status);
    EXPECT_EQ(source.calls, c.calls);
  }
}

}  // namespace
