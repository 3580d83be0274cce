// Packs bison's LALR(1) automaton into the eight parser tables SQLGRAM holds
// for each grammar, in the classic yacc layout:
//
//   exception list  for each state with a choice of reductions: (-1, state),
//                   then (token, rule) pairs (-1 for accept), then
//                   (-2, default rule or 0 for an error); a 0 word ends it
//   action table    state numbers, shared by the shift rows and goto columns
//   action base     per state: where its shift row starts (action[base + t]
//                   is its shift on token t when check[action[base + t]] == t);
//                   -4096 for a state with no shifts
//   goto base       per nonterminal (0 unused): action[base] is its default
//                   goto, action[base + s + 1] its goto from state s when
//                   check[action[base + s + 1]] == -nonterminal; -1 stands at
//                   the default place of a nonterminal that has no goto
//   left side       per rule: its nonterminal
//   rhs length      per rule: how many symbols its reduction pops
//   check           per state: the token that enters it, minus the
//                   nonterminal that enters it, or -4096 for state 0
//   default         per state: its rule when no shift applies, 0 for an error,
//                   -2 to look the state up in the exception list
//
// Rules keep bison's numbers, tokens are the numbers the scanner returns
// (a character its code) and nonterminals count from 0 ($accept) in bison's
// order. States are renumbered: 0 stays the start state, the state after
// the start symbol becomes the accepting state 1 (accept on the end of input,
// an error on anything else), and bison's state after shifting the end of
// input is dropped. The start symbol must appear in no rule but $accept's,
// so that state 1 has nothing else to do.
//
// Shift rows and goto columns go, largest first, to the lowest places where
// they fit; two states share a row base only when their rows are the same,
// so a lookup can never find another state's shift.
#pragma once
#include <cstdint>
#include <vector>

#include "bison_automaton.h"

namespace sqlgram_gen {

constexpr int16_t kNoShifts = -4096;       // action base of a state without shifts
constexpr int16_t kNotEntered = -4096;     // check entry of state 0
constexpr int16_t kUseExceptions = -2;     // default reduction: see the exception list
constexpr int16_t kNoGoto = -1;            // default goto of a nonterminal without gotos
constexpr int16_t kExceptionState = -1;    // (-1, state) opens a state's entry
constexpr int16_t kExceptionDefault = -2;  // (-2, action) closes it
constexpr int16_t kAccept = -1;            // exception action: accept

struct PackedTables {
  std::vector<int16_t> exceptions, action, action_base, goto_base, left_side, rhs_length, check, default_reduction;
  // Our state number of each bison state; -1 for the dropped one.
  std::vector<int> state_of;

  // The tables in their stored order.
  std::vector<const std::vector<int16_t> *> InOrder() const {
    return {&exceptions, &action, &action_base, &goto_base, &left_side, &rhs_length, &check, &default_reduction};
  }
};

// Throws std::runtime_error for an automaton the layout cannot hold: a
// recursive start symbol, explicit error actions (%nonassoc), a state or
// table too large for 16 bits.
PackedTables PackTables(const Automaton &a);

}  // namespace sqlgram_gen
