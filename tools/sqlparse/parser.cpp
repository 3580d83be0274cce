/*
 * Drives a shift-reduce parse over ParserTables, with a stack of states and the text span each one
 * covers. Each turn of the loop takes the state on top, fetches a token if that state needs one,
 * may exchange it for a whole body, and carries out the action the tables give. The listener hears
 * of shifts and reductions as they happen, so it has seen part of the input even when the parse
 * then fails.
 */
#include <sqlparse/parser.h>

#include <vector>

namespace sqlparse {

namespace {

struct Entry {
  int state;
  Span span;
};

}  // namespace

ParseResult Parse(const ParserTables &tables, TokenSource &source, ParseListener *listener,
                  const ParseOptions &options) {
  std::vector<Entry> stack;
  stack.reserve(256);
  stack.push_back({0, {}});
  Lexeme lookahead;
  bool have_lookahead = false;
  bool lookahead_is_body = false;
  // Between two shifts a sound parser reduces a bounded number of times;
  // tables that keep it reducing are broken.
  const size_t max_reductions = options.max_depth + static_cast<size_t>(tables.states()) + 16;
  size_t reductions = 0;
  for (;;) {
    const int state = stack.back().state;
    // A state that needs no lookahead acts before the next token is read; lookahead then still
    // holds the last one shifted.
    if (tables.NeedsLookahead(state) && !have_lookahead) {
      lookahead = source.Next();
      have_lookahead = true;
      lookahead_is_body = false;
    }
    // A token this state cannot shift starts a body where the state shifts one.
    if (have_lookahead && !lookahead_is_body &&
        (lookahead.error || tables.Lookup(state, lookahead.token).kind != Action::kShift)) {
      for (int body : options.body_tokens) {
        if (tables.Lookup(state, body).kind != Action::kShift) continue;
        lookahead = source.Body(body, lookahead);
        lookahead_is_body = true;
        break;
      }
    }
    // Tested after the body attempt, since a lexeme with an error may still begin a body.
    if (have_lookahead && lookahead.error) return {ParseResult::kLexicalError, lookahead};
    const Action action = tables.Lookup(state, lookahead.token);
    switch (action.kind) {
      case Action::kAccept:
        return {ParseResult::kAccepted, lookahead};
      case Action::kError:
        return {ParseResult::kSyntaxError, lookahead};
      case Action::kShift: {
        if (stack.size() >= options.max_depth) return {ParseResult::kTooDeep, lookahead};
        Span span{lookahead.offset, lookahead.offset + lookahead.length, lookahead.line, lookahead.column};
        stack.push_back({action.value, span});
        if (listener) listener->Shifted(lookahead);
        have_lookahead = false;
        reductions = 0;
        break;
      }
      case Action::kReduce: {
        const int rule = action.value;
        const size_t length = static_cast<size_t>(tables.Length(rule));
        // The bottom entry must stay, so a rule as long as the stack is refused before anything is
        // popped.
        if (length >= stack.size() || ++reductions > max_reductions) return {ParseResult::kBadTables, lookahead};
        Span span;
        if (length == 0) {
          const Span &before = stack.back().span;
          span = {before.end, before.end, before.line, before.column};
        } else {
          span = stack[stack.size() - length].span;
          span.end = stack.back().span.end;
        }
        // With 5 entries and a rule of length 2, below is 3: Goto starts from entry 2 and the
        // result goes to index 3, leaving 4 entries.
        const size_t below = stack.size() - length;  // the entries under the rule's symbols
        const int next = tables.Goto(stack[below - 1].state, tables.LeftSide(rule));
        if (next < 0) return {ParseResult::kBadTables, lookahead};
        if (below >= options.max_depth) return {ParseResult::kTooDeep, lookahead};
        if (listener) listener->Reduced(rule, span);
        // The symbols give way to the nonterminal's entry.
        if (length == 0) {
          stack.push_back({next, span});
        } else {
          stack.resize(below + 1);
          stack[below] = {next, span};
        }
        break;
      }
    }
  }
}

}  // namespace sqlparse
