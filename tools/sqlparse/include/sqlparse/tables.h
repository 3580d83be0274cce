// One set of SQLGRAM's parser tables and the lookups a table-walking parser
// makes in them: the action for a state and lookahead token (shift through
// the action base and check, else the default reduction, else the exception
// list) and the goto after a reduction (goto base and check, else the
// nonterminal's default goto). The tables are read in place; every index is
// checked, so tables that disagree give an error action, never a read outside
// them.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sqlparse {

// The eight tables of a set, in their stored order.
struct TableSpans {
  std::span<const int16_t> exceptions, action, action_base, goto_base, left_side, rhs_length, check, default_reduction;
};

struct Action {
  enum Kind { kShift, kReduce, kAccept, kError };
  Kind kind = kError;
  int value = 0;  // the state to shift to, or the rule to reduce by
  bool operator==(const Action &) const = default;
};

class ParserTables {
 public:
  static constexpr int16_t kNoShifts = -4096;
  static constexpr int16_t kUseExceptions = -2;

  // The set, once the checks every lookup relies on hold (sizes that agree,
  // one well-formed exception entry for each state that needs one, rules
  // and nonterminals in range); otherwise nullopt and the reason in *why.
  // The tables stay where they are and must outlive the result.
  static std::optional<ParserTables> Open(const TableSpans &tables, std::string *why);

  int states() const { return static_cast<int>(t_.check.size()); }
  int rules() const { return static_cast<int>(t_.left_side.size()); }
  int nonterminals() const { return static_cast<int>(t_.goto_base.size()); }  // 0 included
  const TableSpans &spans() const { return t_; }

  // Whether the action of `state` depends on the lookahead: it has shifts,
  // or a choice of reductions in the exception list.
  bool NeedsLookahead(int state) const {
    if (state < 0 || state >= states()) return false;
    return t_.action_base[static_cast<size_t>(state)] != kNoShifts ||
           t_.default_reduction[static_cast<size_t>(state)] == kUseExceptions;
  }

  // The action in `state` with lookahead `token` (ignored when the state
  // needs none).
  Action Lookup(int state, int token) const {
    if (state < 0 || state >= states()) return {};
    const size_t s = static_cast<size_t>(state);
    const int base = t_.action_base[s];
    if (base != kNoShifts && token >= 0) {
      const int x = StateAt(static_cast<long>(base) + token);
      if (x >= 0 && t_.check[static_cast<size_t>(x)] == token) return {Action::kShift, x};
    }
    const int rule = t_.default_reduction[s];
    if (rule == kUseExceptions) return Exception(s, token);
    if (rule == 0) return {};
    return {Action::kReduce, rule};
  }

  // The state a reduction to `nonterminal` leads to from `state`; -1 when
  // the tables give none.
  int Goto(int state, int nonterminal) const {
    if (nonterminal < 1 || nonterminal >= nonterminals() || state < 0 || state >= states()) return -1;
    const int base = t_.goto_base[static_cast<size_t>(nonterminal)];
    const int x = StateAt(static_cast<long>(base) + state + 1);
    if (x >= 0 && t_.check[static_cast<size_t>(x)] == -nonterminal) return x;
    return StateAt(base);
  }

  int LeftSide(int rule) const { return t_.left_side[static_cast<size_t>(rule)]; }
  int Length(int rule) const { return t_.rhs_length[static_cast<size_t>(rule)]; }

 private:
  explicit ParserTables(const TableSpans &t) : t_(t) {}
  // action[at] as a state number, or -1 when `at` or the value is out of range.
  int StateAt(long at) const {
    if (at < 0 || static_cast<size_t>(at) >= t_.action.size()) return -1;
    const int x = t_.action[static_cast<size_t>(at)];
    return x >= 0 && x < states() ? x : -1;
  }
  // The action the exception list gives state s for `token`.
  Action Exception(size_t s, int token) const;

  TableSpans t_;
  std::vector<int32_t> exception_at_;  // per state: where its pairs start in the exception list; -1 for none
};

}  // namespace sqlparse
