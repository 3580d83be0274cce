// Our parser on the packed tables against bison's own parser of the same
// grammar, on the same token strings: every sample script, as the lexer cuts
// it, and 10,000 seeded random strings for each grammar (sentences of the
// grammar, most of them then damaged a little) must give the same
// reductions in the same order and stop at the same token.
#include <random>

#include "parser_proof.h"

namespace {

using proof::Subject;
using sqlgram_gen::Automaton;

struct Outcome {
  bool accepted = false;
  std::vector<int> rules;
  long error_index = -1;  // the token the parse stopped at, when it did not accept
  int error_token = 0;
  bool operator==(const Outcome &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Outcome &o) {
  out << (o.accepted ? "accepted"
                     : "stopped at token " + std::to_string(o.error_index) + " (" + std::to_string(o.error_token) + ")")
      << " after " << o.rules.size() << " reductions:";
  for (int r : o.rules) out << ' ' << r;
  return out;
}

class Reductions : public sqlparse::ParseListener {
 public:
  void Reduced(int rule, const sqlparse::Span &) override { rules.push_back(rule); }
  std::vector<int> rules;
};

// Our parse of what `source` hands out; `read` tells how many tokens it has
// handed out, the last of them the one a syntax error stops at.
template <class Read>
Outcome Ours(const Subject &s, sqlparse::TokenSource &source, Read read) {
  Reductions reductions;
  sqlparse::ParseResult r = sqlparse::Parse(*s.tables, source, &reductions, {s.body_tokens});
  EXPECT_TRUE(r.status == sqlparse::ParseResult::kAccepted || r.status == sqlparse::ParseResult::kSyntaxError)
      << r.status;
  Outcome o{r.accepted(), std::move(reductions.rules)};
  if (!o.accepted) {
    o.error_index = static_cast<long>(read()) - 1;
    o.error_token = r.at.token;
  }
  return o;
}

Outcome Bisons(const Subject &s, const std::vector<int> &tokens) {
  std::vector<int> rules(1 << 16);
  BisonRun run{};
  run.tokens = tokens.data();
  run.count = tokens.size();
  run.rules = rules.data();
  run.rule_capacity = rules.size();
  run.trace = 1;
  int status = s.bison(&run);
  EXPECT_NE(status, 2) << "bison's parser ran out of stack";
  EXPECT_LE(run.rule_count, run.rule_capacity);
  rules.resize(run.rule_count);
  Outcome o{status == 0, rules};
  if (!o.accepted) {
    o.error_index = run.error_index;
    o.error_token = run.error_token;
  }
  return o;
}

// Sentences of a grammar from random derivations, cut short by always
// taking a shortest rule once deep enough or long enough, and then mostly
// damaged by a few random edits; now and then a string of random terminals.
class RandomStrings {
 public:
  RandomStrings(const Automaton &a, uint32_t seed) : a_(a), rng_(seed) {
    rules_of_.resize(a.nonterminals.size());
    for (size_t r = 1; r < a.rules.size(); ++r)
      rules_of_[static_cast<size_t>(a.rules[r].lhs)].push_back(static_cast<int>(r));
    // The fewest terminals each nonterminal and rule derives, to a fixpoint.
    shortest_.assign(a.nonterminals.size(), kFar);
    rule_length_.assign(a.rules.size(), kFar);
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t r = 1; r < a.rules.size(); ++r) {
        long n = 0;
        for (sqlgram_gen::Symbol sym : a.rules[r].rhs)
          n += sym.terminal ? 1 : shortest_[static_cast<size_t>(sym.index)];
        n = std::min(n, kFar);
        rule_length_[r] = n;
        long &best = shortest_[static_cast<size_t>(a.rules[r].lhs)];
        if (n < best) {
          best = n;
          changed = true;
        }
      }
    }
    for (const sqlgram_gen::Terminal &t : a.terminals)
      if (t.token != 0 && t.name != "error") terminals_.push_back(t.token);
  }

  std::vector<int> Next() {
    std::vector<int> out;
    if (Chance(10)) {
      size_t n = Pick(20) + 1;
      for (size_t i = 0; i < n; ++i) out.push_back(RandomTerminal());
      return out;
    }
    Expand(a_.rules[0].rhs[0].index, 0, out);
    if (Chance(60)) {
      for (size_t edits = Pick(3) + 1; edits > 0; --edits) {
        size_t at = Pick(out.size() + 1);
        switch (Pick(3)) {
          case 0:
            if (at < out.size()) out.erase(out.begin() + static_cast<long>(at));
            break;
          case 1:
            out.insert(out.begin() + static_cast<long>(at), RandomTerminal());
            break;
          default:
            if (at < out.size()) out[at] = RandomTerminal();
        }
      }
    }
    return out;
  }

 private:
  static constexpr long kFar = 1 << 20;
  static constexpr int kDeep = 10;
  static constexpr size_t kLong = 120;

  size_t Pick(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng_) : 0; }
  bool Chance(int percent) { return static_cast<int>(Pick(100)) < percent; }
  int RandomTerminal() { return terminals_[Pick(terminals_.size())]; }

  void Expand(int nonterminal, int depth, std::vector<int> &out) {
    const std::vector<int> &choices = rules_of_[static_cast<size_t>(nonterminal)];
    int rule = choices[Pick(choices.size())];
    if (depth > kDeep || out.size() > kLong)
      for (int r : choices)
        if (rule_length_[static_cast<size_t>(r)] < rule_length_[static_cast<size_t>(rule)]) rule = r;
    for (sqlgram_gen::Symbol sym : a_.rules[static_cast<size_t>(rule)].rhs) {
      if (sym.terminal)
        out.push_back(a_.terminals[static_cast<size_t>(sym.index)].token);
      else
        Expand(sym.index, depth + 1, out);
    }
  }

  const Automaton &a_;
  std::mt19937 rng_;
  std::vector<std::vector<int>> rules_of_;
  std::vector<long> shortest_, rule_length_;
  std::vector<int> terminals_;
};

TEST(AgainstBisonsParser, TenThousandRandomTokenStringsPerGrammar) {
  for (const Subject &s : proof::Subjects()) {
    SCOPED_TRACE(s.name);
    RandomStrings strings(*s.automaton, 18u);
    int accepted = 0, failures = 0;
    for (int i = 0; i < 10000 && failures < 5; ++i) {
      std::vector<int> tokens = strings.Next();
      proof::TokenString source(tokens);
      Outcome ours = Ours(s, source, [&] { return source.read(); });
      Outcome theirs = Bisons(s, tokens);
      if (ours != theirs) {
        ++failures;
        std::string shown;
        for (int t : tokens) shown += " " + std::to_string(t);
        ADD_FAILURE() << "string " << i << ":" << shown << "\n ours:   " << ours << "\n bison's: " << theirs;
      }
      accepted += ours.accepted;
    }
    // Both outcomes must be well represented for the comparison to mean much.
    EXPECT_GT(accepted, 1000);
    EXPECT_LT(accepted, 9000);
  }
}

TEST(AgainstBisonsParser, EverySampleScript) {
  ASSERT_TRUE(proof::Sets().ok()) << proof::Sets().error();
  std::vector<Subject> subjects = proof::Subjects();
  size_t compared = 0;
  for (const proof::Sample &sample : proof::Samples()) {
    SCOPED_TRACE(sample.path);
    const Subject &s = subjects[sample.dialect->grammar == sqlparse::Grammar::kSql ? 0 : 1];
    sqlparse::Lexer lexer(sample.text, *sample.dialect, proof::KeywordsOf(*sample.dialect));
    proof::Recorded source(lexer);
    Outcome ours = Ours(s, source, [&] { return source.lexemes.size(); });
    ASSERT_FALSE(!source.lexemes.empty() && source.lexemes.back().error) << source.lexemes.back().error;
    std::vector<int> tokens;
    for (const sqlparse::Lexeme &l : source.lexemes)
      if (l.token != 0) tokens.push_back(l.token);
    EXPECT_EQ(ours, Bisons(s, tokens));
    EXPECT_EQ(ours.accepted, !sample.broken);
    ++compared;
  }
  EXPECT_GT(compared, 20u);
}

}  // namespace
