// The lexer's conventions, dialect by dialect: words and keywords, quoted
// literals, numbers, character tokens, comments and statement ends, line and
// column, bodies taken whole, and the errors it reports.
#include <gtest/gtest.h>
#include <sqlparse/lexer.h>
#include <win16/bytes.h>

#include <string>
#include <vector>

namespace {

using sqlparse::Dialect;
using sqlparse::FindDialect;
using sqlparse::Keywords;
using sqlparse::Lexeme;
using sqlparse::Lexer;

// A keyword table as SQLGRAM stores one.
Keywords Table(const std::vector<std::pair<std::string, uint16_t>> &words, uint16_t unlisted) {
  std::vector<uint8_t> bytes;
  win16::ByteWriter out(bytes);
  for (const auto &[word, token] : words) {
    out.CString(word);
    out.U16(token);
  }
  out.U8(0);
  out.U16(unlisted);
  out.PadTo(16);
  return *Keywords::Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

const Keywords &SqlWords() {
  static const Keywords k = Table({{"CREATE", 311},
                                   {"TABLE", 551},
                                   {"GO", 386},
                                   {"BEGIN", 280},
                                   {"END", 357},
                                   {"CAN-CREATE", 287},
                                   {"sp_help", 676}},
                                  673);
  return k;
}
const Keywords &ModelWords() {
  static const Keywords k = Table({{"ENTITY", 305}, {"SQL-SERVER", 336}}, 301);
  return k;
}

const Keywords &WordsOf(const Dialect &d) { return d.grammar == sqlparse::Grammar::kSql ? SqlWords() : ModelWords(); }

// Each lexeme as the grammar names it, with its text where that differs
// from the name, and an error as "error@LINE:COLUMN".
std::string Shown(const std::string &text, const Dialect &d, const Lexeme &l) {
  if (l.error) return "error@" + std::to_string(l.line) + ":" + std::to_string(l.column);
  std::string name = sqlparse::SymbolsOf(d.grammar).TokenName(l.token);
  std::string word = text.substr(l.offset, l.length), upper = word;
  for (char &c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper == name || "'" + word + "'" == name ? name : name + ":" + word;
}

std::string Lex(const std::string &dialect, const std::string &text) {
  const Dialect &d = *FindDialect(dialect);
  Lexer lexer(text, d, WordsOf(d));
  std::string out;
  for (;;) {
    Lexeme l = lexer.Next();
    if (l.token == 0 && !l.error) return out;
    out += (out.empty() ? "" : " ") + Shown(text, d, l);
    if (l.error) return out;
  }
}

TEST(Lexer, CutsEachDialectsScriptsIntoItsTokens) {
  struct Case {
    const char *dialect, *text, *tokens;
  } cases[] = {
      // Words, keywords in any case, identifiers with _ @ # $.
      {"db2", "create Table @v #t x$1 _u", "CREATE TABLE IDENTIFIER:@v IDENTIFIER:#t IDENTIFIER:x$1 IDENTIFIER:_u"},
      {"sqlserver", "SP_HELP sp_help", "SYSTEM_COMMAND:SP_HELP SYSTEM_COMMAND:sp_help"},
      // Quoted literals with doubled quotes; a " literal is the '"' token.
      {"db2", "'it''s' \"My \"\"T\"\"\" ''", "'\\'':'it''s' '\"':\"My \"\"T\"\"\" '\\'':''"},
      // Numbers; K and M only where storage sizes take them.
      {"db2", "1 1.5 2E-3 7e 10K", "NUMBER:1 NUMBER:1.5 NUMBER:2E-3 NUMBER:7 IDENTIFIER:e NUMBER:10 IDENTIFIER:K"},
      {"oracle", "10K 2m 3KB", "NUMBER:10K NUMBER:2m NUMBER:3 IDENTIFIER:KB"},
      // Character tokens, one each; '<=' is two.
      {"db2", "(a<=b)!=c||d;",
       "'(' IDENTIFIER:a '<' '=' IDENTIFIER:b ')' '!' '=' IDENTIFIER:c '|' '|' IDENTIFIER:d ';'"},
      // Comments every dialect has.
      {"db2", "a -- b\nc /* d\n e */ f", "IDENTIFIER:a IDENTIFIER:c IDENTIFIER:f"},
      // Informix braces, SQLBase ! lines, and their characters elsewhere.
      {"informix", "a { b } c", "IDENTIFIER:a IDENTIFIER:c"},
      {"db2", "a { b", "IDENTIFIER:a error@1:3"},
      {"sqlbase", "! note\n  ! also\na != b", "IDENTIFIER:a '!' '=' IDENTIFIER:b"},
      // Statement ends of their own: "/" lines, a "." before a blank, \g.
      {"oracle", "a\n/\nb / c\n  /  \n", "IDENTIFIER:a ';':/ IDENTIFIER:b '/' IDENTIFIER:c ';':/"},
      {"progress", "a\n.\nb.c", "IDENTIFIER:a ';':. IDENTIFIER:b '.' IDENTIFIER:c"},
      {"progress", "END. a.b 1. 2.5.", "END ';':. IDENTIFIER:a '.' IDENTIFIER:b NUMBER:1 ';':. NUMBER:2.5 ';':."},
      {"ingres", "a\\p\\g b\\g", "IDENTIFIER:a ';':\\g IDENTIFIER:b ';':\\g"},
      {"ingres", "a \\q", "IDENTIFIER:a error@1:3"},
      // Hyphens inside words where the dialect allows them.
      {"progress", "CAN-CREATE a-b a - b a--b",
       "CAN_CREATE:CAN-CREATE IDENTIFIER:a-b IDENTIFIER:a '-' IDENTIFIER:b IDENTIFIER:a"},
      {"db2", "CAN-CREATE", "IDENTIFIER:CAN '-' CREATE"},
      // The model-description language: P and Z, texts, hyphened names.
      {"model", "ENTITY order-line P z (1, 2) \"a \"\"b\"\"\" sql-server p1",
       "ENTITY IDENTIFIER:order-line 'P' 'Z':z '(' NUMBER:1 ',' NUMBER:2 ')' STRING:\"a \"\"b\"\"\" "
       "SQL_SERVER:sql-server "
       "IDENTIFIER:p1"},
      {"db2", "P Z", "IDENTIFIER:P IDENTIFIER:Z"},
      {"model", "ENTITY;", "ENTITY error@1:7"},
      // Errors: an unclosed text or comment, a character that is no token.
      {"db2", "a\n  'open", "IDENTIFIER:a error@2:3"},
      {"db2", "a /* open", "IDENTIFIER:a error@1:3"},
      {"db2", "a [b]", "IDENTIFIER:a error@1:3"},
  };
  for (const Case &c : cases) EXPECT_EQ(Lex(c.dialect, c.text), c.tokens) << c.dialect << ": " << c.text;
  // A zero byte inside is no end of the text.
  EXPECT_EQ(Lex("db2", std::string("a \0 b", 5)), "IDENTIFIER:a error@1:3");
}

TEST(Lexer, CountsLinesAndColumnsFromOne) {
  const std::string text = "a\n\tbc  'x\ny' d";
  const Dialect &d = *FindDialect("db2");
  Lexer lexer(text, d, SqlWords());
  std::vector<std::pair<uint32_t, uint32_t>> at;
  for (Lexeme l = lexer.Next(); l.token != 0; l = lexer.Next()) at.emplace_back(l.line, l.column);
  EXPECT_EQ(at, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {2, 2}, {2, 6}, {3, 4}}));
}

// A run starts with the token Next() gave last and goes to where its kind
// ends: a body where the dialect's bodies end, the rest of a statement at
// its ';', the rest of a line at the line's end (its ';', or one that the
// line's end stands for); the token that ends it comes next.
TEST(Lexer, TakesARunWholeFromTheTokenItStartsWith) {
  const sqlparse::GrammarSymbols &sql = sqlparse::SymbolsOf(sqlparse::Grammar::kSql);
  const int body = sql.Token("BODY"), statement = sql.Token("STATEMENT_REST"), line = sql.Token("LINE_REST");
  struct Case {
    const char *dialect;
    int kind;
    const char *text, *run, *after;
  } cases[] = {
      {"watcom", body, "BEGIN x; IF a THEN b; END IF; END ; c", "BEGIN x; IF a THEN b; END IF; END",
       "';' IDENTIFIER:c"},
      {"watcom", body, "BEGIN CASE WHEN a THEN b; END CASE; CASE a WHEN 1 THEN 2 END; END; c",
       "BEGIN CASE WHEN a THEN b; END CASE; CASE a WHEN 1 THEN 2 END; END", "';' IDENTIFIER:c"},
      {"watcom", body, "f(a; b) ; c", "f(a; b)", "';' IDENTIFIER:c"},
      {"watcom", body, "a ) b ; c", "a ) b", "';' IDENTIFIER:c"},
      {"watcom", body, "; c", "", "';' IDENTIFIER:c"},
      {"watcom", body, "a b", "a b", ""},
      {"sqlserver", body, "select 1; print 'x'\n  go\nc", "select 1; print 'x'", "GO IDENTIFIER:c"},
      {"sqlserver", body, "a go b\ngo", "a go b", "GO"},
      // Where bodies also end before what closes the block or parentheses
      // around them, those they open themselves stay inside.
      {"sqlserver", statement, "'a', 'b'\nend\ngo", "'a', 'b'", "END GO"},
      {"sqlserver", body, "begin a end\nend else b", "begin a end", "END IDENTIFIER:else IDENTIFIER:b"},
      {"sqlbase", body, "a (b) c) FOR", "a (b) c", "')' IDENTIFIER:FOR"},
      {"sqlbase", body, "a; b", "a", "';' IDENTIFIER:b"},
      {"informix", body, "a; IF b THEN c; END IF; FOREACH d; END FOREACH; BEGIN e; END; END PROCEDURE; f",
       "a; IF b THEN c; END IF; FOREACH d; END FOREACH; BEGIN e; END;", "END IDENTIFIER:PROCEDURE ';' IDENTIFIER:f"},
      {"oracle", body, "BEGIN a; END;\n/\nc", "BEGIN a; END;", "';':/ IDENTIFIER:c"},
      // The rest of a statement ends at its ';' even where bodies end at a "/" line.
      {"oracle", statement, "a TO (b; c);\nd;\n/", "a TO (b; c)", "';' IDENTIFIER:d ';' ';':/"},
      {"oracle", statement, "a\n/\nb", "a", "';':/ IDENTIFIER:b"},
      {"sqlserver", statement, "a b\ngo\nc", "a b", "GO IDENTIFIER:c"},
      // A line's rest is its text as it stands, a quote or a comment left open included.
      {"oracle", line, "ECHO ON\nCREATE", "ECHO ON", "';': CREATE"},
      {"oracle", line, "  don't /* x  \nb", "don't /* x", "';': IDENTIFIER:b"},
      {"oracle", line, "ECHO ON ;  \nb", "ECHO ON", "';' IDENTIFIER:b"},
      {"oracle", line, "\nb", "", "';': IDENTIFIER:b"},
      {"oracle", line, "x", "x", "';':"},
      // An Ingres procedure's declarations belong to the block after them.
      {"ingres", body, "declare n integer; m char(2); begin a; end; c", "declare n integer; m char(2); begin a; end",
       "';' IDENTIFIER:c"},
      {"ingres", body, "x declare; c", "x declare", "';' IDENTIFIER:c"},
      {"watcom", body, "declare x; c", "declare x", "';' IDENTIFIER:c"},
      // A Progress trigger procedure's body is the rest of its file.
      {"progress", body, "a. END. b; c", "a. END. b; c", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    const Dialect &d = *FindDialect(c.dialect);
    const std::string text = c.text;
    Lexer lexer(text, d, SqlWords());
    // Each run starts with the text's first token (a line's rest where the
    // word before that token ends, here the text's start).
    Lexeme first = lexer.Next();
    Lexeme run = lexer.Body(c.kind, first);
    ASSERT_EQ(run.error, nullptr);
    EXPECT_EQ(run.token, c.kind);
    EXPECT_EQ(text.substr(run.offset, run.length), c.run);
    std::string after;
    for (Lexeme l = lexer.Next(); l.token != 0; l = lexer.Next())
      after += (after.empty() ? "" : " ") + Shown(text, d, l);
    EXPECT_EQ(after, c.after);
  }
  // A run that cannot be cut into tokens is the lexical error; one that
  // starts with no token Next() gave starts where the lexer stands.
  const std::string broken = "a 'b";
  Lexer lexer(broken, *FindDialect("watcom"), SqlWords());
  EXPECT_NE(lexer.Body(body, lexer.Next()).error, nullptr);
  const std::string two = "a b ; c";
  Lexer fresh(two, *FindDialect("watcom"), SqlWords());
  fresh.Next();
  Lexeme rest = fresh.Body(body, Lexeme{});
  EXPECT_EQ(two.substr(rest.offset, rest.length), "b");
  // A dialect without bodies hands the token back; the rest of a statement it takes.
  Lexer rdb(two, *FindDialect("rdb"), SqlWords());
  Lexeme a = rdb.Next();
  EXPECT_EQ(rdb.Body(body, a).offset, a.offset);
  Lexeme b = rdb.Next();
  EXPECT_EQ(rdb.Body(statement, b).token, statement);
}

TEST(Keywords, RefusesATableThatRunsOff) {
  const uint8_t cut[] = {'A', 'B', 0, 1};
  EXPECT_FALSE(Keywords::Read(cut, sizeof cut));
  const uint8_t no_end[] = {'A', 'B'};
  EXPECT_FALSE(Keywords::Read(no_end, sizeof no_end));
  EXPECT_EQ(SqlWords().Token("table"), 551);
  EXPECT_EQ(SqlWords().Token("tables"), 673);
}

}  // namespace
