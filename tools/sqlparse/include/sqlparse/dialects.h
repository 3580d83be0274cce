// The languages a host reads with SQLGRAM's tables: each SQL dialect with its
// keyword table, and the model-description language, with the lexical
// conventions its scripts follow.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "symbols.h"

namespace sqlparse {

// The two parser table sets: grammar 1 for SQL data definition, grammar 2
// for the model-description language.
enum class Grammar { kSql, kModel };

// The symbols of a grammar's tables (from its generated <grammar>_symbols.h).
const GrammarSymbols &SymbolsOf(Grammar grammar);

// The names of the tokens that stand for runs of text the lexer takes whole
// (lexer.h), and those a grammar has, for ParseOptions.
inline constexpr const char *kBodyTokenNames[] = {"BODY", "STATEMENT_REST", "LINE_REST"};
std::vector<int> BodyTokensOf(Grammar grammar);

// Where a body of a trigger or procedure (a run of tokens the grammar takes
// whole) ends.
enum class BodyEnd {
  kSemicolon,  // before a ';' outside parentheses and BEGIN ... END blocks
  kGoLine,     // before a line that starts with the word go (Transact-SQL batches)
  kSlashLine,  // before a line holding only "/" (Oracle PL/SQL)
  kEndOfText,  // at the end of the text (a Progress trigger procedure is its file)
  kUnmatched,  // only before an END or ')' that closes nothing the body opened (Informix's END PROCEDURE)
};

struct Dialect {
  const char *name;
  uint16_t keywords;  // its keyword table
  Grammar grammar;
  bool hyphen_words = false;    // a hyphen between two word characters belongs to the word (CAN-CREATE)
  bool brace_comments = false;  // { ... } is a comment (Informix)
  bool bang_lines = false;      // a line whose first character is ! is a comment (SQLBase)
  bool slash_lines = false;     // a line holding only "/" ends a statement (SQL*Plus)
  bool backslash_go = false;    // \g ends a statement and \p is passed over (Ingres' terminal monitor)
  bool declare_blocks = false;  // a body that starts with DECLARE holds the BEGIN ... END after it (Ingres)
  bool dot_ends = false;        // a "." before a blank or the end ends a statement (Progress)
  bool size_suffixes = false;   // a number may end in K or M (Oracle storage sizes)
  bool no_bodies = false;       // its scripts have no trigger or procedure bodies (Rdb's triggers have actions)
  // A body also ends before an END or ')' that closes nothing it opened: the
  // block or parentheses around it end there (Transact-SQL's BEGIN ... END
  // under IF, SQLBase's inline procedures).
  bool unmatched_ends_body = false;
  BodyEnd body_end = BodyEnd::kSemicolon;
};

// Every dialect, in keyword-table order.
std::span<const Dialect> Dialects();
// The dialect of that name, or of that keyword table id; null for none.
const Dialect *FindDialect(std::string_view name_or_id);

}  // namespace sqlparse
