// The names behind the numbers of one parser table set: its terminals with
// the token numbers a lexer returns, its nonterminals and each rule's left
// and right side. sqlgram-tables writes one <grammar>_symbols.h of these for
// each grammar from the same bison run as the tables.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace sqlparse {

struct Terminal {
  int token;         // 0 the end of input, a character its code, named tokens from 257
  const char *name;  // as the grammar spells it: IDENTIFIER, ';'
  bool used;         // appears in a rule
};

struct RuleSymbols {
  int16_t lhs;      // nonterminal number
  const char *rhs;  // the right side's symbols, separated by blanks; empty for an empty rule
};

struct GrammarSymbols {
  std::span<const Terminal> terminals;
  std::span<const char *const> nonterminals;  // by number; 0 is $accept
  std::span<const RuleSymbols> rules;         // by rule number

  // The token of the terminal of that name, or -1.
  constexpr int Token(std::string_view name) const {
    for (const Terminal &t : terminals)
      if (name == t.name) return t.token;
    return -1;
  }
  // The name of a token, or null for a number that is no terminal.
  constexpr const char *TokenName(int token) const {
    for (const Terminal &t : terminals)
      if (t.token == token) return t.name;
    return nullptr;
  }
  // The number of the nonterminal of that name, or -1.
  constexpr int Nonterminal(std::string_view name) const {
    for (size_t i = 0; i < nonterminals.size(); ++i)
      if (name == nonterminals[i]) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace sqlparse
