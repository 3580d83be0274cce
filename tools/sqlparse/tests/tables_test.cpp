// Table lookups and the parser on the tables of the smallest grammar,
//   input: 'a' ;
// written out by hand: state 0 shifts 'a' to state 2, which reduces by rule
// 1 to input, whose goto from state 0 is the accepting state 1. Tables that
// disagree with themselves are refused, and lookups and parses outside them
// come to an error, never to a read outside the tables.
#include <gtest/gtest.h>
#include <sqlparse/parser.h>
#include <sqlparse/tables.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using sqlparse::Action;
using sqlparse::Lexeme;
using sqlparse::ParseResult;
using sqlparse::ParserTables;

// Open() passes views of these vectors, so a Words must outlive the ParserTables made from it, and
// a test changes the vectors before it opens them.
struct Words {
  std::vector<int16_t> exceptions = {-1, 1, 0, -1, -2, 0, 0};
  std::vector<int16_t> action = {2, 1};
  // A base plus a token indexes action: for 'a' in state 0, -97 + 97 = 0, and action[0] is state
  // 2. The -4096 of the other states keeps the sum negative for the tokens used here.
  std::vector<int16_t> action_base = {-97, -4096, -4096};
  // A nonterminal's base plus a state indexes action too: 1 + 0 reaches action[1], the goto to
  // state 1.
  std::vector<int16_t> goto_base = {0, 1};
  std::vector<int16_t> left_side = {0, 1};
  std::vector<int16_t> rhs_length = {0, 1};
  // Indexed by state. A shift counts only if the token matches the check of the state it leads to,
  // which turns 'b' away in state 0.
  std::vector<int16_t> check = {-4096, -1, 'a'};
  // State 0 has no reduction, state 1 uses the exception list, and state 2 reduces by rule 1
  // whatever the token.
  std::vector<int16_t> default_reduction = {0, -2, 1};

  std::optional<ParserTables> Open(std::string *why = nullptr) const {
    return ParserTables::Open(
        {exceptions, action, action_base, goto_base, left_side, rhs_length, check, default_reduction}, why);
  }
};

// Makes each character a token of its own code. Past the end it gives token 0 with length 0, as
// often as asked.
class Tokens : public sqlparse::TokenSource {
 public:
  explicit Tokens(std::string text) : text_(std::move(text)) {}
  Lexeme Next() override {
    Lexeme l;
    l.offset = static_cast<uint32_t>(at_);
    l.length = at_ < text_.size() ? 1 : 0;
    l.column = static_cast<uint32_t>(at_ + 1);
    // Comes last because it moves at_, from which the offset, length and column are taken.
    l.token = at_ < text_.size() ? static_cast<unsigned char>(text_[at_++]) : 0;
    return l;
  }

 private:
  std::string text_;
  size_t at_ = 0;
};

TEST(ParserTables, LookUpShiftsReductionsTheAcceptAndGotos) {
  const Words w;
  std::string why;
  std::optional<ParserTables> t = w.Open(&why);
  ASSERT_TRUE(t) << why;
  EXPECT_EQ(t->Lookup(0, 'a'), (Action{Action::kShift, 2}));
  EXPECT_EQ(t->Lookup(0, 'b'), Action{});  // lands on state 1's place, whose check is not 'b'
  EXPECT_EQ(t->Lookup(2, 'x'), (Action{Action::kReduce, 1}));
  EXPECT_EQ(t->Lookup(1, 0), (Action{Action::kAccept, 0}));
  EXPECT_EQ(t->Lookup(1, 'a'), Action{});
  EXPECT_EQ(t->Goto(0, 1), 1);
  EXPECT_FALSE(t->NeedsLookahead(2));
  EXPECT_TRUE(t->NeedsLookahead(1));
  // Outside the tables: no state, no nonterminal, a negative token.
  for (int state : {-1, 3}) EXPECT_EQ(t->Lookup(state, 'a'), Action{}) << state;
  EXPECT_EQ(t->Lookup(0, -97), Action{});
  for (int nonterminal : {0, 2, -1}) EXPECT_EQ(t->Goto(0, nonterminal), -1) << nonterminal;
  EXPECT_EQ(t->Goto(7, 1), -1);
}

// Open() does not inspect the words of action, so these tables open and the lookups must turn the
// bad entries away themselves.
TEST(ParserTables, LeadNowhereWhereTheirEntriesAreNoStates) {
  Words w;
  w.action[0] = 99;  // a shift to no state
  w.action[1] = -1;  // the mark of a nonterminal without gotos
  std::optional<ParserTables> t = w.Open();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Lookup(0, 'a'), Action{});
  EXPECT_EQ(t->Goto(0, 1), -1);
}

TEST(ParserTables, RefuseTablesThatDisagree) {
  struct Case {
    const char *what;
    std::function<void(Words &)> change;
  } cases[] = {
      {"per-state tables differ", [](Words &w) { w.check.pop_back(); }},
      {"per-rule tables differ", [](Words &w) { w.rhs_length.push_back(0); }},
      {"no nonterminals", [](Words &w) { w.goto_base.pop_back(); }},
      {"rule 1 is out of range", [](Words &w) { w.left_side[1] = 2; }},
      {"reduces by no rule", [](Words &w) { w.default_reduction[2] = 2; }},
      {"does not start with -1", [](Words &w) { w.exceptions[0] = 5; }},
      {"for no state", [](Words &w) { w.exceptions[1] = 3; }},
      {"two exception entries", [](Words &w) { w.exceptions = {-1, 1, -2, 0, -1, 1, -2, 0, 0}; }},
      {"runs off",
       [](Words &w) {
         // After the pair (0, -1) the index is 4, the list's length, with no default pair seen.
         w.exceptions = {-1, 1, 0, -1};
       }},
      {"no end word", [](Words &w) { w.exceptions.pop_back(); }},
      {"a bad exception pair", [](Words &w) { w.exceptions[3] = 2; }},
      {"a default exception action by no rule", [](Words &w) { w.exceptions[5] = 2; }},
      {"disagree", [](Words &w) { w.default_reduction[2] = -2; }},
      {"disagree", [](Words &w) { w.exceptions = {-1, 1, 0, -1, -2, 0, -1, 2, -2, 1, 0}; }},
  };
  // A new Words for each case keeps the changes apart, and the message shows that the intended
  // check caught it.
  for (const Case &c : cases) {
    Words w;
    c.change(w);
    std::string why;
    EXPECT_FALSE(w.Open(&why)) << c.what;
    EXPECT_NE(why.find(c.what), std::string::npos) << why;
  }
}

// Keeps the events in one string, so a comparison covers their order as well as their content.
class Recorder : public sqlparse::ParseListener {
 public:
  void Shifted(const Lexeme &l) override { events += "shift " + std::to_string(l.token) + "; "; }
  void Reduced(int rule, const sqlparse::Span &s) override {
    events += "reduce " + std::to_string(rule) + " [" + std::to_string(s.begin) + "," + std::to_string(s.end) +
              ") at " + std::to_string(s.line) + ":" + std::to_string(s.column) + "; ";
  }
  std::string events;
};

// For "a", state 2 reduces before any further token is read; state 1 then reads the end token at
// offset 1 and accepts. For "aa" the same reduction is reported before the second 'a' is refused.
TEST(Parse, WalksTheTablesToTheAcceptOrTheTokenNoActionTakes) {
  const Words w;
  const std::optional<ParserTables> t = w.Open();
  ASSERT_TRUE(t);
  struct Case {
    const char *input;
    ParseResult::Status status;
    uint32_t at;  // the lookahead's offset
    const char *events;
  } cases[] = {
      {"a", ParseResult::kAccepted, 1, "shift 97; reduce 1 [0,1) at 1:1; "},
      {"b", ParseResult::kSyntaxError, 0, ""},
      {"aa", ParseResult::kSyntaxError, 1, "shift 97; reduce 1 [0,1) at 1:1; "},
      {"", ParseResult::kSyntaxError, 0, ""},
  };
  for (const Case &c : cases) {
    Tokens tokens(c.input);
    Recorder r;
    ParseResult result = sqlparse::Parse(*t, tokens, &r);
    EXPECT_EQ(result.status, c.status) << c.input;
    EXPECT_EQ(result.at.offset, c.at) << c.input;
    EXPECT_EQ(r.events, c.events) << c.input;
  }
}

TEST(Parse, StopsWhereTheTablesLeadNowhereOrTheStackGrowsTooDeep) {
  Words pops_too_much;
  // Open() accepts this, since a length need only be nonnegative; the parse then meets a rule of 2
  // symbols with 2 entries on the stack, the bottom one included.
  pops_too_much.rhs_length[1] = 2;
  Words no_goto;
  // The reduction asks for Goto(0, 1), which now gives -1.
  no_goto.action[1] = -1;
  for (const Words *broken : {&pops_too_much, &no_goto}) {
    std::optional<ParserTables> t = broken->Open();
    ASSERT_TRUE(t);
    Tokens tokens("a");
    EXPECT_EQ(sqlparse::Parse(*t, tokens).status, ParseResult::kBadTables);
  }
  const Words w;
  std::optional<ParserTables> t = w.Open();
  Tokens tokens("a");
  // The bottom entry alone reaches a depth of 1, so the first shift is refused.
  EXPECT_EQ(sqlparse::Parse(*t, tokens, nullptr, {{}, 1}).status, ParseResult::kTooDeep);
}

}  // namespace
