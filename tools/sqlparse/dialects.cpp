/*
 * Holds one constant table of dialects and finds rows in it by name or id. The lexer works from
 * the switches and the body rule in a row, not from the dialect's name. Lookups hand out pointers
 * and spans into the table, so callers own nothing they get.
 */
#include <sqlparse/dialects.h>

#include <charconv>
#include <initializer_list>

#include "model_symbols.h"
#include "sql_symbols.h"

namespace sqlparse {

namespace {

using Flags = std::initializer_list<bool Dialect::*>;

// The flags are member pointers, so a row names just the switches it turns on; the others keep
// their defaults from Dialect.
Dialect Make(const char *name, uint16_t keywords, Flags flags = {}, BodyEnd body_end = BodyEnd::kSemicolon,
             Grammar grammar = Grammar::kSql) {
  Dialect d{name, keywords, grammar};
  for (bool Dialect::*flag : flags) d.*flag = true;
  d.body_end = body_end;
  return d;
}

const Flags kOracle = {&Dialect::slash_lines, &Dialect::size_suffixes};
const Flags kTransactSql = {&Dialect::unmatched_ends_body};

const Dialect kDialects[] = {
    Make("db2", 12000),
    Make("sqlserver", 12001, kTransactSql, BodyEnd::kGoLine),
    Make("unnamed", 12002),
    Make("oracle", 12003, kOracle, BodyEnd::kSlashLine),
    Make("ingres", 12004, {&Dialect::backslash_go, &Dialect::declare_blocks}),
    Make("informix", 12005, {&Dialect::brace_comments}, BodyEnd::kUnmatched),
    Make("netware", 12006),
    Make("sqlbase", 12007, {&Dialect::bang_lines, &Dialect::unmatched_ends_body}),
    Make("rdb", 12009, {&Dialect::size_suffixes, &Dialect::no_bodies}),
    Make("rdb-deferrable", 12010, {&Dialect::size_suffixes, &Dialect::no_bodies}),
    Make("oracle7", 12013, kOracle, BodyEnd::kSlashLine),
    Make("model", 12031, {&Dialect::hyphen_words}, BodyEnd::kSemicolon, Grammar::kModel),
    Make("watcom", 12032, {&Dialect::size_suffixes}),
    Make("sqlserver-identity", 12033, kTransactSql, BodyEnd::kGoLine),
    Make("progress", 12034, {&Dialect::hyphen_words, &Dialect::dot_ends}, BodyEnd::kEndOfText),
    Make("as400", 12035),
    Make("teradata", 12036),
    Make("sqlserver-replication", 12037, kTransactSql, BodyEnd::kGoLine),
};

}  // namespace

const GrammarSymbols &SymbolsOf(Grammar grammar) {
  return grammar == Grammar::kSql ? sql_grammar::kSymbols : model_grammar::kSymbols;
}

// A name the grammar lacks gives -1 and is skipped, so the result may be empty.
std::vector<int> BodyTokensOf(Grammar grammar) {
  std::vector<int> tokens;
  for (const char *name : kBodyTokenNames)
    if (int token = SymbolsOf(grammar).Token(name); token >= 0) tokens.push_back(token);
  return tokens;
}

std::span<const Dialect> Dialects() { return kDialects; }

// The text counts as an id only when all of it parses as a number: "12003" finds oracle by id,
// while "oracle7" and "12003x" are compared as names, case included. A number too large for
// unsigned is compared as a name too.
const Dialect *FindDialect(std::string_view name_or_id) {
  unsigned id = 0;
  auto [end, ec] = std::from_chars(name_or_id.data(), name_or_id.data() + name_or_id.size(), id);
  bool numeric = ec == std::errc() && end == name_or_id.data() + name_or_id.size();
  for (const Dialect &d : kDialects)
    if (numeric ? d.keywords == id : name_or_id == d.name) return &d;
  return nullptr;
}

}  // namespace sqlparse
