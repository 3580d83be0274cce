/*
 * Checks a set of parser tables for agreement before handing them out, and finds the action of a
 * state that decides by token in the exception list. Open() records where each such state's entry
 * begins; Exception() walks from there with no bounds check of its own, relying on what Open() has
 * verified.
 */
#include <sqlparse/tables.h>

namespace sqlparse {

namespace {

constexpr int16_t kEntryStart = -1;    // (-1, state)
constexpr int16_t kEntryDefault = -2;  // (-2, default action)
// The same number as kEntryStart, told apart by place: this one is the second word of a pair.
constexpr int16_t kAcceptAction = -1;

bool Fail(std::string *why, const std::string &what) {
  if (why) *why = what;
  return false;
}

}  // namespace

std::optional<ParserTables> ParserTables::Open(const TableSpans &t, std::string *why) {
  ParserTables p(t);
  auto check = [&]() -> bool {
    const size_t states = t.check.size(), rules = t.left_side.size(), nonterminals = t.goto_base.size();
    if (states < 2 || t.action_base.size() != states || t.default_reduction.size() != states)
      return Fail(why, "the per-state tables differ in length");
    if (rules < 1 || t.rhs_length.size() != rules) return Fail(why, "the per-rule tables differ in length");
    if (nonterminals < 2) return Fail(why, "no nonterminals");
    // Rule 0 is no rule, which leaves 0 free to mean no reduction.
    auto rule_ok = [&](int r) { return r >= 1 && static_cast<size_t>(r) < rules; };
    for (size_t r = 1; r < rules; ++r)
      if (t.left_side[r] < 1 || static_cast<size_t>(t.left_side[r]) >= nonterminals || t.rhs_length[r] < 0)
        return Fail(why, "rule " + std::to_string(r) + " is out of range");
    for (size_t s = 0; s < states; ++s) {
      int d = t.default_reduction[s];
      if (d != kUseExceptions && d != 0 && !rule_ok(d))
        return Fail(why, "state " + std::to_string(s) + " reduces by no rule");
    }
    // -1 marks a state without an entry; real positions start at 2.
    p.exception_at_.assign(states, -1);
    size_t i = 0;
    const size_t n = t.exceptions.size();
    // In -1, 1, 0, -1, -2, 0, 0 the entry is for state 1 and its pairs start at index 2: token 0
    // accepts, the default is an error, and the last 0 ends the list.
    while (i < n && t.exceptions[i] != 0) {
      if (t.exceptions[i] != kEntryStart || i + 1 >= n) return Fail(why, "an exception entry does not start with -1");
      int state = t.exceptions[i + 1];
      if (state < 0 || static_cast<size_t>(state) >= states) return Fail(why, "an exception entry for no state");
      if (p.exception_at_[static_cast<size_t>(state)] >= 0)
        return Fail(why, "two exception entries for state " + std::to_string(state));
      p.exception_at_[static_cast<size_t>(state)] = static_cast<int32_t>(i + 2);
      for (i += 2;; i += 2) {
        if (i + 1 >= n) return Fail(why, "the exception entry of state " + std::to_string(state) + " runs off");
        int tok = t.exceptions[i], act = t.exceptions[i + 1];
        if (tok == kEntryDefault) {
          if (act != 0 && !rule_ok(act)) return Fail(why, "a default exception action by no rule");
          i += 2;
          break;
        }
        // Refusing negative tokens also stops an entry that lacks its default pair from running on
        // into the next entry's -1.
        if (tok < 0 || (act != kAcceptAction && !rule_ok(act)))
          return Fail(why, "a bad exception pair in state " + std::to_string(state));
      }
    }
    if (i >= n) return Fail(why, "the exception list has no end word");
    // Checked both ways, so a state marked kUseExceptions never keeps the -1 position, which
    // Exception() would turn into a huge index.
    for (size_t s = 0; s < states; ++s)
      if ((t.default_reduction[s] == kUseExceptions) != (p.exception_at_[s] >= 0))
        return Fail(why, "state " + std::to_string(s) + " and the exception list disagree");
    return true;
  };
  if (!check()) return std::nullopt;
  return p;
}

Action ParserTables::Exception(size_t s, int token) const {
  // Open() made sure the entry ends with its (-2, default) pair.
  for (size_t i = static_cast<size_t>(exception_at_[s]);; i += 2) {
    const int tok = t_.exceptions[i], act = t_.exceptions[i + 1];
    // The default pair comes last, so it applies when no listed token has matched.
    if (tok == kEntryDefault || tok == token) {
      if (act == kAcceptAction) return {Action::kAccept, 0};
      if (act == 0) return {};
      return {Action::kReduce, act};
    }
  }
}

}  // namespace sqlparse
