// Checks every template body: the macro words, the balance of braces and
// parentheses, ASCII text with CR LF lines, and the conventions of each
// trigger family.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <regex>
#include <set>

#include "resources.h"

using namespace templib_test;

namespace {

// The macro names a % word may give, and the forms the syntax adds: the
// branches of %If and %Switch, and the names that the drop statements use.
const std::set<std::string> &MacroWords() {
  static const std::set<std::string> words = [] {
    std::set<std::string> w = {"Else", "Choose", "Default", "ProcedureType", "ProcedureName"};
    for (const char *name : kMacroNames)
      if (isalpha(static_cast<unsigned char>(name[0]))) w.insert(name);
    return w;
  }();
  return words;
}

// The problems of one text's % words, empty when every word is a macro.
std::string MacroProblems(const std::string &t) {
  static const char *const ops[] = {"==", "<>", "!=", ">=", "<=", ">", "<", ":", "=", "+", "-", "*", "/"};
  std::string problems;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '%') continue;
    size_t at = i + 1;
    if (at < t.size() && t[at] == '%') ++at;  // %% writes a literal %; the word after it documents a macro
    while (at < t.size() && isdigit(static_cast<unsigned char>(t[at]))) ++at;
    size_t end = at;
    while (end < t.size() && isalpha(static_cast<unsigned char>(t[end]))) ++end;
    if (end > at) {
      if (!MacroWords().count(t.substr(at, end - at))) problems += " %" + t.substr(at, end - at);
    } else {
      bool op = false;
      for (const char *o : ops) op |= t.compare(at, strlen(o), o) == 0;
      if (!op) problems += " bare % at " + std::to_string(i);
    }
    i = end > at ? end - 1 : at;
  }
  return problems;
}

// Depth of braces and parentheses after `t`, starting from `depth`; -1 when
// one closes before it opens.
int Balance(const std::string &t, int depth, char open, char close) {
  for (char c : t) {
    if (c == open) ++depth;
    if (c == close && --depth < 0) return -1;
  }
  return depth;
}

// ASCII printable text; every line ends with CR LF, the last one may end with nothing.
bool AsciiCrLf(const std::string &t, bool allow_bare_lf = false) {
  for (size_t i = 0; i < t.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(t[i]);
    if (c == '\r') {
      if (i + 1 >= t.size() || t[i + 1] != '\n') return false;
      ++i;
    } else if (c == '\n') {
      if (!allow_bare_lf) return false;
      allow_bare_lf = false;  // the one bare line end
    } else if (c < 0x20 || c > 0x7E) {
      return false;
    }
  }
  return true;
}

std::vector<std::string> SplitLines(const std::string &t) {
  std::vector<std::string> out;
  size_t at = 0;
  for (size_t e; (e = t.find("\r\n", at)) != std::string::npos; at = e + 2) out.push_back(t.substr(at, e - at));
  if (at < t.size()) out.push_back(t.substr(at));
  return out;
}

struct Body {
  unsigned id;
  std::string text;
};

std::vector<Body> AllTemplateTexts() {
  std::vector<Body> out;
  for (unsigned id : Catalogue())
    if (templib_resource_kind(id) == TEMPLIB_RES_TEMPLATE) {
      Template t = ReadTemplate(Resource(id));
      out.push_back({id, t.body});
      if (t.name.find('%') != std::string::npos) out.push_back({id, t.name});  // the drop statements
    }
  return out;
}

TEST(Validator, EveryPercentWordIsAMacro) {
  for (const Body &b : AllTemplateTexts()) EXPECT_EQ(MacroProblems(b.text), "") << b.id;
  // The check itself catches an unknown word, a bare % and a misspelt doubled one.
  EXPECT_NE(MacroProblems("%Parnet"), "");
  EXPECT_NE(MacroProblems("50 % off"), "");
  EXPECT_NE(MacroProblems("/* %%JoinFKPKX */"), "");
  EXPECT_EQ(MacroProblems("%27TableName %==(a,b) %:x %%Child"), "");
}

TEST(Validator, TextIsAsciiWithCrLfLines) {
  for (const Body &b : AllTemplateTexts()) EXPECT_TRUE(AsciiCrLf(b.text, b.id == 21652)) << b.id;
  EXPECT_FALSE(AsciiCrLf("a\nb"));
  EXPECT_FALSE(AsciiCrLf("a\r"));
  EXPECT_FALSE(AsciiCrLf("a\tb"));
}

TEST(Validator, BracesAndParenthesesBalance) {
  for (unsigned f : TriggerFamilies()) {
    // A header may leave open what its footer closes (") %Scope;").
    const std::pair<unsigned, unsigned> pairs[] = {{16, 17}, {18, 19}, {20, 21}, {22, 23}};
    std::set<unsigned> paired;
    for (auto [h, t] : pairs) {
      std::string head = ReadTemplate(Resource(f + h)).body, foot = ReadTemplate(Resource(f + t)).body;
      for (auto [open, close] : {std::pair{'(', ')'}, std::pair{'{', '}'}}) {
        int depth = Balance(head, 0, open, close);
        EXPECT_GE(depth, 0) << f + h;
        EXPECT_EQ(Balance(foot, depth, open, close), 0) << f + h << "+" << f + t;
      }
      paired.insert(f + h);
      paired.insert(f + t);
    }
    for (const Kind &k : Kinds())
      if (!paired.count(f + k.offset)) {
        std::string body = ReadTemplate(Resource(f + k.offset)).body;
        EXPECT_EQ(Balance(body, 0, '(', ')'), 0) << f + k.offset;
        EXPECT_EQ(Balance(body, 0, '{', '}'), 0) << f + k.offset;
      }
  }
  for (const Body &b : AllTemplateTexts())
    if (b.id >= 2000) {
      EXPECT_EQ(Balance(b.text, 0, '(', ')'), 0) << b.id;
      EXPECT_EQ(Balance(b.text, 0, '{', '}'), 0) << b.id;
    }
}

// The conventions of one family: how comments are written, how its triggers
// open, and how a fragment rejects a change.
struct Family {
  unsigned base;
  const char *comment_open, *comment_close;  // the family's comment form
  std::vector<const char *> foreign_comments;  // comment forms its bodies never use
  const char *update_first, *delete_first, *insert_first;
  const char *reject_construct;  // what every rejecting fragment holds
  bool messages;                 // whether the fragments carry a message text
};

const std::vector<Family> &Families() {
  static const std::vector<Family> f = {
      {300, "/* ", " */", {"--", "\r\n!"},
       "create trigger t%1Action_%27TableName on %TableName for %Action as",
       "create trigger t%1Action_%27TableName on %TableName for %Action as",
       "create trigger t%1Action_%27TableName on %TableName for %Action as", "goto error", true},
      {500, "/* ", " */", {"\r\n!"},
       "create trigger t%1Action_%27TableName after %Action on %TableName for each row",
       "create trigger t%1Action_%27TableName after %Action on %TableName for each row",
       "create trigger t%1Action_%27TableName after %Action on %TableName for each row", "raise_application_error(",
       true},
      {600, "/* ", " */", {"--", "\r\n!"}, "create procedure p%1Action_%27TableName (",
       "create procedure p%1Action_%27TableName (", "create procedure p%1Action_%27TableName (", "raise error ", true},
      {700, "! ", "", {"--", "/*"}, "create trigger t%1Action_%15TableName after %Action on %TableName",
       "create trigger t%1Action_%15TableName before %Action on %TableName",
       "create trigger t%1Action_%15TableName after %Action on %TableName", "Return ", false},
      {1000, "-- ", "", {"/*", "\r\n!"}, "create trigger t%1Action_%15TableName %Action on %TableName",
       "create trigger t%1Action_%15TableName %Action on %TableName",
       "create trigger t%1Action_%15TableName %Action on %TableName", "execute procedure qorva_raise_except(-746,",
       true},
      {1400, "-- ", "", {"/*", "\r\n!"}, "create trigger t%1Action_%27TableName after %Action on %TableName",
       "create trigger t%1Action_%27TableName before %Action on %TableName",
       "create trigger t%1Action_%27TableName after %Action on %TableName", "(error)", false},
      {1600, "/* ", " */", {"--", "\r\n!"}, "TRIGGER PROCEDURE FOR WRITE OF %TableName.",
       "TRIGGER PROCEDURE FOR DELETE OF %TableName.", "TRIGGER PROCEDURE FOR CREATE OF %TableName.", "RETURN ERROR.",
       true},
      {1800, "-- ", "", {"/*", "\r\n!"}, "create trigger t%1Action_%27TableName after %Action on %TableName",
       "create trigger t%1Action_%27TableName after %Action on %TableName",
       "create trigger t%1Action_%27TableName after %Action on %TableName", "signal ", false}};
  return f;
}

bool Placeholder(unsigned family, unsigned offset) {
  return offset >= 25 || (family == 1600 && (offset == 8 || offset == 11 || offset == 15));
}

TEST(Validator, FamiliesKeepTheirCommentFormsAndHeaders) {
  for (const Family &f : Families()) {
    for (const Kind &k : Kinds()) {
      std::string body = "\r\n" + ReadTemplate(Resource(f.base + k.offset)).body;
      bool header = k.offset == 16 || k.offset == 18 || k.offset == 20;
      for (const char *c : f.foreign_comments)
        if (!(f.base == 500 && header)) {
          EXPECT_EQ(body.find(c), std::string::npos) << f.base + k.offset << " uses " << c;
        }
      if (f.base == 500 && header) {
        EXPECT_EQ(body.find("/*"), std::string::npos) << f.base + k.offset;
      }
      if (f.base == 500 && k.offset <= 15) {
        EXPECT_EQ(body.find("--"), std::string::npos) << f.base + k.offset;
      }
      if (k.offset > 15 || Placeholder(f.base, k.offset)) continue;
      // Fragments open with the built-in date line and the line naming the kind.
      auto lines = SplitLines(body.substr(2));
      ASSERT_GE(lines.size(), 2u) << f.base + k.offset;
      auto trim = [](const std::string &s) { return s.substr(s.find_first_not_of(' ')); };
      EXPECT_EQ(trim(lines[0]), std::string(f.comment_open) + "Qorva Builtin %Datetime" + f.comment_close)
          << f.base + k.offset;
      EXPECT_EQ(trim(lines[1]), std::string(f.comment_open) + "%Parent %VerbPhrase %Child ON " + k.name + f.comment_close)
          << f.base + k.offset;
    }
    const std::pair<unsigned, const char *> firsts[] = {{16, f.update_first}, {18, f.delete_first}, {20, f.insert_first}};
    for (auto [offset, first] : firsts) {
      auto lines = SplitLines(ReadTemplate(Resource(f.base + offset)).body);
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines[0], first) << f.base + offset;
      if (f.base == 1800) {
        const char *refs[] = {"referencing old as oldrows new as newrows", "referencing old as oldrows",
                              "referencing new as newrows"};
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[1], refs[(offset - 16) / 2]) << f.base + offset;
        EXPECT_EQ(lines[2], "for each row") << f.base + offset;
      }
    }
  }
}

TEST(Validator, RestrictFragmentsRejectWithTheFamilyNumbersAndMessages) {
  // offset, refused operation, and the value or name each family uses
  const struct {
    unsigned offset;
    const char *operation;
    const char *v300, *v500, *v600, *v700, *v1800, *state1800;
    unsigned header;  // the header of the trigger the fragment belongs to
  } restricts[] = {
      {1, "UPDATE", "30005", "-20005", "30005", "386", "parent_updrstrct_err", "Parent Update Restrict", 16},
      {4, "DELETE", "30001", "-20001", "30001", "383", "parent_delrstrct_err", "Parent Delete Restrict", 18},
      {7, "INSERT", "30002", "-20002", "30002", "382", "child_insrstrct_err", "Child Insert Restrict", 20},
      {10, "UPDATE", "30007", "-20007", "30007", "382", "child_updrstrct_err", "Child Update Restrict", 16},
      {13, "DELETE", "30010", "-20010", "30010", "2000", "child_delrstrct_err", "Child Delete Restrict", 18},
      {15, "INSERT", "30011", "-20011", "30011", "2000", "parent_insrstrct_err", "Parent Insert Restrict", 20}};
  const std::regex message("'Cannot ([^']*)'");
  for (const Family &f : Families())
    for (const auto &r : restricts) {
      if (Placeholder(f.base, r.offset)) continue;
      std::string body = ReadTemplate(Resource(f.base + r.offset)).body;
      EXPECT_NE(body.find(f.reject_construct), std::string::npos) << f.base + r.offset;
      std::string value;
      switch (f.base) {
        case 300: value = std::string("@errno  = ") + r.v300; break;
        case 500: value = std::string(" ") + r.v500 + ",\r\n"; break;
        case 600: value = std::string("raise error ") + r.v600 + "\r\n"; break;
        case 700: value = std::string("Return ") + r.v700 + "\r\n"; break;
        case 1800: value = std::string("signal ") + r.v1800 + ";"; break;
        default: break;
      }
      if (!value.empty()) {
        EXPECT_NE(body.find(value), std::string::npos) << f.base + r.offset << ": " << value;
      }
      if (f.base == 1800) {
        // The header of the action declares the exception for its state text.
        std::string declare = std::string("declare ") + r.v1800 + " exception for sqlstate '" + r.state1800 + "';";
        EXPECT_NE(ReadTemplate(Resource(f.base + r.header)).body.find(declare), std::string::npos) << declare;
      }
      std::smatch m;
      EXPECT_EQ(std::regex_search(body, m, message), f.messages) << f.base + r.offset;
      if (f.messages) {
        std::string text = m[1];
        EXPECT_NE(text.find(r.operation), std::string::npos) << f.base + r.offset << ": " << text;
        EXPECT_NE(text.find("\"%Parent\""), std::string::npos) << f.base + r.offset;
        EXPECT_NE(text.find("\"%Child\""), std::string::npos) << f.base + r.offset;
      }
    }
  // The other fragments act without rejecting; only the Transact-SQL cascade
  // refuses a multi-row key change.
  for (const Family &f : Families())
    for (unsigned offset : {2u, 3u, 5u, 6u, 8u, 9u, 11u, 12u, 14u}) {
      std::string body = ReadTemplate(Resource(f.base + offset)).body;
      bool rejects = body.find(f.reject_construct) != std::string::npos;
      EXPECT_EQ(rejects, f.base == 300 && offset == 2) << f.base + offset;
    }
  EXPECT_NE(ReadTemplate(Resource(302)).body.find("@errno = 30006"), std::string::npos);
  // Informix raises through the procedure of 1034 with -746 everywhere.
  for (const auto &r : restricts)
    EXPECT_NE(ReadTemplate(Resource(1000 + r.offset)).body.find("qorva_raise_except(-746,"), std::string::npos);
}

// SQLBase's inline procedures take a parameter for each column of the
// trigger's table, named o (old row) or n (new row) and the column's name as
// %17 cuts it. Each header declares its action's parameters by that name,
// and every fragment uses them by it: a parent's trigger names its columns
// through %ParentAtt, a child's through %AttFieldName.
TEST(Validator, SqlBaseParametersAreDeclaredAndUsedByOneName) {
  const struct {
    unsigned offset;
    const char *rows;
  } headers[] = {{16, "on"}, {18, "o"}, {20, "n"}, {22, "on"}, {24, "on"}};
  for (const auto &h : headers) {
    std::string body = ReadTemplate(Resource(700 + h.offset)).body;
    EXPECT_EQ(body.find("%ParamDecl"), std::string::npos) << 700 + h.offset;
    std::string declared = "\r\nparameters\r\n";
    for (const char *row = h.rows; *row; ++row)
      declared += "%ForEachAtt(,\"\") {\r\n  %AttDatatype: " + std::string(1, *row) + "%17AttFieldName\r\n}\r\n";
    declared += "local variables\r\n";
    EXPECT_NE(body.find(declared), std::string::npos) << 700 + h.offset;
  }
  // offset, the rows its trigger's header declares, whether the trigger is the parent's
  const struct {
    unsigned offset;
    const char *rows;
    bool parent;
  } fragments[] = {{1, "on", true},   {2, "on", true},   {3, "on", true},  {4, "o", true},   {5, "o", true},
                   {6, "o", true},    {7, "n", false},   {8, "n", false},  {9, "n", false},  {10, "on", false},
                   {11, "on", false}, {12, "on", false}, {13, "o", false}, {14, "o", false}, {15, "n", true}};
  const std::regex parameter(R"(\b([on])%(\d*)([A-Za-z]+))");
  for (const auto &f : fragments) {
    SCOPED_TRACE(700 + f.offset);
    std::string body = ReadTemplate(Resource(700 + f.offset)).body;
    int uses = 0;
    for (std::sregex_iterator m(body.begin(), body.end(), parameter), end; m != end; ++m, ++uses) {
      EXPECT_NE(std::string(f.rows).find((*m)[1].str()), std::string::npos) << m->str();
      EXPECT_EQ((*m)[2].str(), "17") << m->str();
      EXPECT_EQ((*m)[3].str(), f.parent ? "ParentAtt" : "AttFieldName") << m->str();
    }
    EXPECT_GT(uses, 0);
  }
}

}  // namespace
