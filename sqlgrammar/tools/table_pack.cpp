/*
 * Compresses an Automaton into the flat 16-bit arrays of PackedTables. PackTables first checks the
 * shape around the start symbol and renumbers the states, because everything after it is written
 * in the new numbers. It then derives the check and reduction tables, turns shifts and gotos into
 * Vectors, and lets ActionTable fit them together into one array. Shift rows and goto columns may
 * interleave there because the check table tells whose entry a place holds. What the layout cannot
 * express ends in an exception from Unpackable.
 */
#include "table_pack.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace sqlgram_gen {

namespace {

[[noreturn]] void Unpackable(const std::string &what) {
  throw std::runtime_error("cannot pack the automaton: " + what);
}

// Narrows a value for storage and throws instead of wrapping; 40000, for example, is refused
// because the largest entry is 32767.
int16_t Word(long v, const char *what) {
  if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
    Unpackable(std::string(what) + " " + std::to_string(v) + " does not fit 16 bits");
  return static_cast<int16_t>(v);
}

// One shift row (offsets are tokens) or goto column (offset 0 the default,
// s + 1 the goto from state s) waiting for its place in the action table.
struct Vector {
  bool row = false;
  int owner = 0;                             // state or nonterminal
  // Never empty when it reaches Fit, which reads front(): states without shifts get no Vector, and
  // a goto column has at least its default.
  std::vector<std::pair<int, int>> entries;  // (offset, state), by offset
};

// The action table as it fills up.
class ActionTable {
 public:
  // The lowest base from `lowest` up at which every entry lands on a free
  // place and `taken(base)` is false.
  template <class Taken>
  int Fit(const Vector &v, int lowest, Taken taken) const {
    int first = v.entries.front().first;
    // Every place below first_free_ is used, so the search can start where the lowest entry meets
    // it. With first_free_ at 10 and a lowest offset of 40, it starts at base -30 unless `lowest`
    // is higher.
    int base = std::max(lowest, first_free_ - first);
    // The loop ends because places past the end of the table count as free.
    for (;; ++base) {
      if (taken(base)) continue;
      bool fits = true;
      for (const auto &[offset, value] : v.entries)
        if (!Free(base + offset)) {
          fits = false;
          break;
        }
      if (fits) return base;
    }
  }

  // Overwrites without asking, so callers pass places that Fit or first_free() found free. Growing
  // leaves unused gaps that hold 0, and first_free_ then moves past the filled places.
  void Put(int at, int value) {
    if (static_cast<size_t>(at) >= used_.size()) {
      used_.resize(static_cast<size_t>(at) + 1, false);
      values_.resize(static_cast<size_t>(at) + 1, 0);
    }
    used_[static_cast<size_t>(at)] = true;
    values_[static_cast<size_t>(at)] = value;
    while (static_cast<size_t>(first_free_) < used_.size() && used_[static_cast<size_t>(first_free_)]) ++first_free_;
  }

  // The first place holding `value`, or -1.
  int Find(int value) const {
    // used_ tells a stored 0 from a gap, which holds 0 as well.
    for (size_t i = 0; i < values_.size(); ++i)
      if (used_[i] && values_[i] == value) return static_cast<int>(i);
    return -1;
  }
  int first_free() const { return first_free_; }

  // Gaps come out as state 0. Its check entry is kNotEntered, which equals no token number, so a
  // shift lookup that lands in a gap fails.
  std::vector<int16_t> Words() const {
    std::vector<int16_t> out;
    out.reserve(values_.size());
    for (int v : values_) out.push_back(Word(v, "action entry"));
    return out;
  }

 private:
  // A negative place is never free, since bases may be negative but places may not.
  bool Free(int at) const {
    return at < 0 ? false : static_cast<size_t>(at) >= used_.size() || !used_[static_cast<size_t>(at)];
  }

  std::vector<bool> used_;
  std::vector<int> values_;
  int first_free_ = 0;
};

}  // namespace

// Transition targets and symbol indices are mostly used unchecked, so the automaton must be
// consistent, as one from ReadBisonXml is.
PackedTables PackTables(const Automaton &a) {
  const int bison_states = static_cast<int>(a.states.size());
  const int nonterminals = static_cast<int>(a.nonterminals.size());
  const Rule &accept_rule = a.rules.at(0);
  if (accept_rule.rhs.size() != 2 || accept_rule.rhs[0].terminal || !accept_rule.rhs[1].terminal ||
      a.terminals.at(static_cast<size_t>(accept_rule.rhs[1].index)).token != 0)
    Unpackable("rule 0 is not $accept: start $end");
  const int start = accept_rule.rhs[0].index;
  // Rule 0 is left out because it is the one place where the start symbol belongs.
  for (size_t r = 1; r < a.rules.size(); ++r)
    for (Symbol s : a.rules[r].rhs)
      if (s == Symbol{false, start})
        Unpackable("the start symbol " + a.nonterminals[static_cast<size_t>(start)] + " appears in rule " +
                   std::to_string(r));

  // Bison's state after the start symbol and the one after the end of input.
  int after_start = -1;
  for (const Transition &g : a.states.at(0).gotos)
    if (g.symbol == start) after_start = g.target;
  if (after_start < 0) Unpackable("state 0 has no goto on the start symbol");
  const State &s1 = a.states[static_cast<size_t>(after_start)];
  if (s1.shifts.size() != 1 || a.terminals[static_cast<size_t>(s1.shifts[0].symbol)].token != 0 || !s1.gotos.empty() ||
      !s1.reductions.empty() || s1.default_rule >= 0 || s1.accepts)
    Unpackable("the state after the start symbol does more than shift the end of input");
  const int after_end = s1.shifts[0].target;
  const State &s2 = a.states[static_cast<size_t>(after_end)];
  if (!s2.accepts || !s2.shifts.empty() || !s2.gotos.empty() || !s2.reductions.empty())
    Unpackable("the state after the end of input does more than accept");

  PackedTables t;
  // The state after the end of input keeps -1, which later steps take as dropped.
  t.state_of.assign(static_cast<size_t>(bison_states), -1);
  t.state_of[0] = 0;
  t.state_of[static_cast<size_t>(after_start)] = 1;
  int next = 2;
  // The others keep bison's order. With ten states, 3 after the start symbol and 8 after the end,
  // bison's 1, 2, 4 and 9 become 2, 3, 4 and 8, and 9 states remain.
  for (int s = 1; s < bison_states; ++s)
    if (s != after_start && s != after_end) t.state_of[static_cast<size_t>(s)] = next++;
  const int states = next;
  auto ours = [&](int bison_state) { return t.state_of[static_cast<size_t>(bison_state)]; };
  auto token = [&](int terminal) { return a.terminals[static_cast<size_t>(terminal)].token; };
  Word(states, "state count");
  // Negative numbers must stay free: check uses them for nonterminals and the exception list for
  // its marks.
  for (const Terminal &term : a.terminals)
    if (term.token < 0 || term.token > std::numeric_limits<int16_t>::max())
      Unpackable("the token " + term.name + " has no 16-bit number");

  // Check: the symbol that enters each state.
  std::vector<long> check(static_cast<size_t>(states), std::numeric_limits<long>::min());
  check[0] = kNotEntered;
  // One check word per state is enough only because a state is entered by a single symbol, which
  // is verified here. A state entered on ';' gets 59, one entered by nonterminal 7 gets -7.
  auto enter = [&](int target, long symbol) {
    if (target < 0) return;  // the dropped state
    long &c = check[static_cast<size_t>(target)];
    if (c != std::numeric_limits<long>::min() && c != symbol)
      Unpackable("state " + std::to_string(target) + " is entered by two symbols");
    c = symbol;
  };
  for (const State &s : a.states) {
    for (const Transition &sh : s.shifts) enter(ours(sh.target), token(sh.symbol));
    for (const Transition &g : s.gotos) enter(ours(g.target), -g.symbol);
  }
  for (int s = 0; s < states; ++s) {
    if (check[static_cast<size_t>(s)] == std::numeric_limits<long>::min())
      Unpackable("state " + std::to_string(s) + " is never entered");
    t.check.push_back(Word(check[static_cast<size_t>(s)], "check entry"));
  }

  // Default reductions and the exception list (state 1's entry first).
  t.default_reduction.assign(static_cast<size_t>(states), 0);
  t.default_reduction[1] = kUseExceptions;
  // State 1 accepts on token 0, the end of input, and gives an error on anything else.
  t.exceptions = {kExceptionState, 1, 0, kAccept, kExceptionDefault, 0};
  std::vector<std::pair<int, const State *>> by_ours;
  // Leaves out state 1, whose entry is already written, and the dropped state.
  for (int s = 0; s < bison_states; ++s)
    if (ours(s) > 1 || s == 0) by_ours.emplace_back(ours(s), &a.states[static_cast<size_t>(s)]);
  std::sort(by_ours.begin(), by_ours.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
  for (const auto &[s, st] : by_ours) {
    if (!st->errors.empty())
      Unpackable("state " + std::to_string(s) + " makes " + a.terminals[static_cast<size_t>(st->errors[0])].name +
                 " an error (%nonassoc), which the tables cannot say");
    if (st->accepts) Unpackable("state " + std::to_string(s) + " accepts");
    const int fallback = st->default_rule >= 0 ? st->default_rule : 0;
    std::vector<std::pair<int, int>> particular;  // (token, rule)
    // A reduction by the default rule on a particular token adds nothing. In state 5 with default
    // 12, token 44 reducing by 12 and token 41 by 7, only 41 is listed: -1 5 41 7 -2 12.
    for (const Reduction &r : st->reductions)
      if (r.rule != st->default_rule) particular.emplace_back(token(r.terminal), r.rule);
    if (particular.empty()) {
      t.default_reduction[static_cast<size_t>(s)] = Word(fallback, "rule");
      continue;
    }
    std::sort(particular.begin(), particular.end());
    t.default_reduction[static_cast<size_t>(s)] = kUseExceptions;
    t.exceptions.push_back(kExceptionState);
    t.exceptions.push_back(Word(s, "state"));
    for (const auto &[tok, rule] : particular) {
      t.exceptions.push_back(Word(tok, "token"));
      t.exceptions.push_back(Word(rule, "rule"));
    }
    t.exceptions.push_back(kExceptionDefault);
    t.exceptions.push_back(Word(fallback, "rule"));
  }
  t.exceptions.push_back(0);

  // The shift rows and goto columns, largest first.
  std::vector<Vector> vectors;
  for (const auto &[s, st] : by_ours) {
    if (st->shifts.empty()) continue;
    Vector v{true, s, {}};
    for (const Transition &sh : st->shifts) v.entries.emplace_back(token(sh.symbol), ours(sh.target));
    std::sort(v.entries.begin(), v.entries.end());
    vectors.push_back(std::move(v));
  }
  std::vector<std::vector<std::pair<int, int>>> gotos(static_cast<size_t>(nonterminals));  // (from, to)
  // The state after the start symbol and the dropped one were checked to have no gotos, so the
  // source state is never -1.
  for (int s = 0; s < bison_states; ++s)
    for (const Transition &g : a.states[static_cast<size_t>(s)].gotos)
      gotos[static_cast<size_t>(g.symbol)].emplace_back(ours(s), ours(g.target));
  std::vector<int> no_goto;
  for (int n = 1; n < nonterminals; ++n) {
    auto &column = gotos[static_cast<size_t>(n)];
    if (column.empty()) {
      no_goto.push_back(n);
      continue;
    }
    std::map<int, int> uses;
    for (const auto &[from, to] : column) ++uses[to];
    int fallback = column.front().second;
    // The commonest target becomes the default, and the lower state wins a tie. Targets 5, 9, 9
    // make 9 the default and leave one explicit entry for 5.
    for (const auto &[to, count] : uses)
      if (count > uses[fallback] || (count == uses[fallback] && to < fallback)) fallback = to;
    Vector v{false, n, {{0, fallback}}};
    for (const auto &[from, to] : column)
      if (to != fallback) v.entries.emplace_back(from + 1, to);
    std::sort(v.entries.begin(), v.entries.end());
    vectors.push_back(std::move(v));
  }
  // Long vectors are hardest to place, so they go while the table is still empty. The stable sort
  // keeps equal sizes in the order built, which makes the result repeatable.
  std::stable_sort(vectors.begin(), vectors.end(),
                   [](const Vector &x, const Vector &y) { return x.entries.size() > y.entries.size(); });

  ActionTable table;
  t.action_base.assign(static_cast<size_t>(states), kNoShifts);
  t.goto_base.assign(static_cast<size_t>(nonterminals), 0);
  std::map<std::vector<std::pair<int, int>>, int> row_base;  // a row already placed, by its entries
  std::vector<bool> base_taken;
  // Bases can be negative, so they are shifted by 32768 to index the bit vector: base -30 is bit
  // 32738.
  auto taken = [&](int base) {
    size_t at = static_cast<size_t>(base - std::numeric_limits<int16_t>::min());
    return at < base_taken.size() && base_taken[at];
  };
  for (const Vector &v : vectors) {
    int base;
    if (v.row) {
      auto same = row_base.find(v.entries);
      if (same != row_base.end()) {
        t.action_base[static_cast<size_t>(v.owner)] = Word(same->second, "base");
        continue;
      }
      // Different rows need different bases. With bases 10 and 12, place 50 means token 40 to one
      // and 38 to the other, so check can match only one; with equal bases both would accept it.
      // The lower limit lets the row's first entry land on place 0.
      base = table.Fit(v, -v.entries.front().first, taken);
      size_t at = static_cast<size_t>(base - std::numeric_limits<int16_t>::min());
      if (at >= base_taken.size()) base_taken.resize(at + 1, false);
      base_taken[at] = true;
      row_base.emplace(v.entries, base);
      if (base == kNoShifts) Unpackable("a shift row's base is the no-shift mark");
      t.action_base[static_cast<size_t>(v.owner)] = Word(base, "base");
    } else {
      // No base check is needed: the default occupies the base place itself, so two columns cannot
      // share one.
      base = table.Fit(v, 0, [](int) { return false; });
      t.goto_base[static_cast<size_t>(v.owner)] = Word(base, "base");
    }
    for (const auto &[offset, value] : v.entries) table.Put(base + offset, value);
  }
  // These nonterminals share a single place holding kNoGoto, added after the vectors so that it
  // takes a gap if there is one.
  for (int n : no_goto) {
    int at = table.Find(kNoGoto);
    if (at < 0) {
      at = table.first_free();
      table.Put(at, kNoGoto);
    }
    t.goto_base[static_cast<size_t>(n)] = Word(at, "base");
  }
  t.action = table.Words();

  for (const Rule &r : a.rules) {
    t.left_side.push_back(Word(r.lhs, "nonterminal"));
    t.rhs_length.push_back(Word(static_cast<long>(r.rhs.size()), "rule length"));
  }
  // Rule 0 is not reduced by, since 0 means an error in the reduction tables and state 1 does the
  // accepting, so its length of 2 is cleared too.
  t.left_side[0] = 0;
  t.rhs_length[0] = 0;
  return t;
}

}  // namespace sqlgram_gen
