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
      // Informix braces, SQLBase ! lines, SQL*Plus REM lines, and their
      // characters elsewhere.
      {"informix", "a { b } c", "IDENTIFIER:a IDENTIFIER:c"},
      {"db2", "a { b", "IDENTIFIER:a error@1:3"},
      {"sqlbase", "! note\n  ! also\na != b", "IDENTIFIER:a '!' '=' IDENTIFIER:b"},
      {"oracle", "REM note\nremark more\nREMOVE x\na REM",
       "IDENTIFIER:REMOVE IDENTIFIER:x IDENTIFIER:a IDENTIFIER:REM"},
      // Statement ends of their own: "/" and "." lines, \g.
      {"oracle", "a\n/\nb / c\n  /  \n", "IDENTIFIER:a ';':/ IDENTIFIER:b '/' IDENTIFIER:c ';':/"},
      {"progress", "a\n.\nb.c", "IDENTIFIER:a ';':. IDENTIFIER:b '.' IDENTIFIER:c"},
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

// A body runs from the next token to where the dialect's bodies end; the
// token that ends it comes next.
TEST(Lexer, TakesABodyWholeUpToWhereTheDialectEndsIt) {
  constexpr int kBody = 591;
  struct Case {
    const char *dialect, *text, *body, *after;
  } cases[] = {
      {"watcom", "BEGIN x; IF a THEN b; END IF; END ; c", "BEGIN x; IF a THEN b; END IF; END", "';' IDENTIFIER:c"},
      {"watcom", "f(a; b) ; c", "f(a; b)", "';' IDENTIFIER:c"},
      {"watcom", "a ) b ; c", "a ) b", "';' IDENTIFIER:c"},
      {"watcom", "; c", "", "';' IDENTIFIER:c"},
      {"watcom", "a b", "a b", ""},
      {"sqlserver", "select 1; print 'x'\n  go\nc", "select 1; print 'x'", "GO IDENTIFIER:c"},
      {"sqlserver", "a go b\ngo", "a go b", "GO"},
      {"oracle", "BEGIN a; END;\n/\nc", "BEGIN a; END;", "';':/ IDENTIFIER:c"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    const Dialect &d = *FindDialect(c.dialect);
    const std::string text = c.text;
    Lexer lexer(text, d, SqlWords());
    Lexeme body = lexer.Body(kBody);
    ASSERT_EQ(body.error, nullptr);
    EXPECT_EQ(body.token, kBody);
    EXPECT_EQ(text.substr(body.offset, body.length), c.body);
    std::string after;
    for (Lexeme l = lexer.Next(); l.token != 0; l = lexer.Next())
      after += (after.empty() ? "" : " ") + Shown(text, d, l);
    EXPECT_EQ(after, c.after);
  }
  const std::string broken = "a 'b";
  Lexer lexer(broken, *FindDialect("watcom"), SqlWords());
  EXPECT_NE(lexer.Body(kBody).error, nullptr);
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
