/*
 * Cuts a script into tokens on demand, and takes a whole stretch of it as one token when the
 * parser asks. Next() draws on Take(), which empties the pending_ stack before Scan() reads new
 * text. Body() puts the token just delivered back on that stack, then gathers a run, token by
 * token in TokenRun() or as raw text in LineRest(); what ended the run is delivered by the next
 * call. Position, line, column and line_start_ change together, in Advance() and GoBack() alone.
 * Lexemes hold offsets into text_, not copies.
 */
#include <qorva/sqlgram.h>
#include <sqlparse/lexer.h>

#include <algorithm>

namespace sqlparse {

namespace {

// Folds ASCII letters only and ignores the locale; bytes above 127 stay as they are.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char &c : out) c = Upper(c);
  return out;
}

// Only `text` is folded, so `upper_word` must already be in upper case.
bool EqualsWord(std::string_view text, std::string_view upper_word) {
  if (text.size() != upper_word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (Upper(text[i]) != upper_word[i]) return false;
  return true;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Words after END that close a construct of their own (END IF), not a block.
bool ClosesOwnConstruct(std::string_view word) {
  // CASE is left out because TokenRun() counts it as a block and handles END CASE itself.
  for (std::string_view w : {"IF", "LOOP", "WHILE", "FOR", "REPEAT", "FOREACH", "EXCEPTION"})
    if (EqualsWord(word, w)) return true;
  return false;
}

}  // namespace

// The reader gives 1 for each word, a negative value for malformed bytes, and otherwise has
// reached the end record, whose token serves unlisted words. If two words differ only in case, the
// first one wins lookups, while records_ keeps both.
std::optional<Keywords> Keywords::Read(const void *data, uint32_t size) {
  Keywords k;
  SqlgramKeyword record;
  uint32_t at = 0;
  int r;
  while ((r = sqlgram_read_keyword(data, size, at, &record)) == 1) {
    std::string word(record.word, record.length);
    k.by_word_.emplace(UpperCase(word), record.token);
    k.records_.emplace_back(std::move(word), record.token);
    at = record.next;
  }
  if (r < 0) return std::nullopt;
  k.unlisted_ = record.token;
  return k;
}

int Keywords::Token(std::string_view word) const {
  auto it = by_word_.find(UpperCase(word));
  return it == by_word_.end() ? unlisted_ : it->second;
}

Lexer::Lexer(std::string_view text, const Dialect &dialect, const Keywords &keywords)
    : text_(text),
      dialect_(dialect),
      keywords_(keywords),
      symbols_(SymbolsOf(dialect.grammar)),
      number_token_(symbols_.Token("NUMBER")),
      string_token_(symbols_.Token("STRING")),
      body_token_(symbols_.Token("BODY")),
      statement_rest_token_(symbols_.Token("STATEMENT_REST")),
      line_rest_token_(symbols_.Token("LINE_REST")) {
  // Named tokens start at 257, so the range test picks out the character tokens and leaves out the
  // end of input, 0.
  for (const Terminal &t : symbols_.terminals)
    if (t.token > 0 && t.token < 256) chars_[static_cast<size_t>(t.token)] = true;
}

bool Lexer::HasChar(int c) const { return c > 0 && c < 256 && chars_[static_cast<size_t>(c)]; }

bool Lexer::IsWordStart(char c) const { return IsLetter(c) || c == '_' || c == '@' || c == '#'; }

bool Lexer::IsWordChar(size_t at) const {
  if (at >= text_.size()) return false;
  char c = text_[at];
  return IsLetter(c) || IsDigit(c) || c == '_' || c == '@' || c == '#' || c == '$';
}

void Lexer::Advance(size_t count) {
  for (size_t end = std::min(pos_ + count, text_.size()); pos_ < end; ++pos_) {
    char c = text_[pos_];
    if (c == '\n') {
      ++line_;
      column_ = 1;
      line_start_ = true;
    } else {
      ++column_;
      if (!IsBlank(c)) line_start_ = false;
    }
  }
}

void Lexer::GoBack(const Place &p) {
  pos_ = p.pos;
  line_ = p.line;
  column_ = p.column;
  line_start_ = p.line_start;
}

// The newline itself stays unread; passing it later is what sets line_start_ for the next line.
void Lexer::SkipToLineEnd() {
  size_t end = text_.find('\n', pos_);
  Advance((end == std::string_view::npos ? text_.size() : end) - pos_);
}

// The number scan asks this too, so that "10." before a blank gives the number 10 and then a
// statement end.
bool Lexer::EndsStatement(size_t dot) const {
  return dialect_.dot_ends && (dot + 1 == text_.size() || IsBlank(text_[dot + 1]));
}

bool Lexer::RestOfLineBlank(size_t from) const {
  for (size_t i = from; i < text_.size() && text_[i] != '\n'; ++i)
    if (!IsBlank(text_[i])) return false;
  return true;
}

// Call it after Advance() has passed the token, since the length is measured from `begin` to pos_.
Lexeme Lexer::Make(int token, size_t begin, uint32_t line, uint32_t column) const {
  return {token, static_cast<uint32_t>(begin), static_cast<uint32_t>(pos_ - begin), line, column, nullptr};
}

Lexeme Lexer::Error(const char *what, size_t begin, uint32_t line, uint32_t column) const {
  Lexeme l = Make(-1, begin, line, column);
  l.error = what;
  return l;
}

bool Lexer::SkipBlanksAndComments(Lexeme &error) {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    const std::string_view rest = text_.substr(pos_);
    if (IsBlank(c)) {
      Advance(1);
    } else if (rest.starts_with("--")) {
      SkipToLineEnd();
    } else if (rest.starts_with("/*") || (dialect_.brace_comments && c == '{')) {
      const std::string_view close = c == '{' ? "}" : "*/";
      size_t end = text_.find(close, pos_ + (c == '{' ? 1 : 2));
      if (end == std::string_view::npos) {
        // Built before the Advance(), so the error has length 0 and points at the opener. The rest
        // of the text is then used up, and the next scan meets the end of input.
        error = Error("a comment is not closed", pos_, line_, column_);
        Advance(text_.size() - pos_);
        return false;
      }
      Advance(end + close.size() - pos_);
    } else if (line_start_ && dialect_.bang_lines && c == '!') {
      SkipToLineEnd();
    } else if (dialect_.backslash_go && (rest.starts_with("\\p") || rest.starts_with("\\P"))) {
      Advance(2);
    } else {
      break;
    }
  }
  return true;
}

Lexer::Scanned Lexer::Scan() {
  Scanned s;
  // Must be saved before blanks are skipped: LineRest() returns here to find the line the previous
  // token stood on.
  s.before = Here();
  if (!SkipBlanksAndComments(s.lexeme)) return s;
  const size_t begin = pos_;
  const uint32_t line = line_, column = column_;
  s.starts_line = line_start_;
  if (pos_ >= text_.size()) {
    s.lexeme = Make(0, begin, line, column);
    return s;
  }
  const char c = text_[pos_];
  if (s.starts_line && dialect_.slash_lines && c == '/' && RestOfLineBlank(pos_ + 1)) {
    Advance(1);
    s.lexeme = Make(';', begin, line, column);
    // Lets TokenRun() tell this ';' from a typed one, which does not end a kSlashLine body.
    s.line_end = true;
  } else if (c == '.' && EndsStatement(pos_)) {
    Advance(1);
    s.lexeme = Make(';', begin, line, column);
  } else if (dialect_.backslash_go && c == '\\') {
    if (pos_ + 1 < text_.size() && Upper(text_[pos_ + 1]) == 'G') {
      Advance(2);
      s.lexeme = Make(';', begin, line, column);
    } else {
      Advance(1);
      s.lexeme = Error("a terminal monitor command other than \\p or \\g", begin, line, column);
    }
  } else if (IsWordStart(c)) {
    size_t end = pos_ + 1;
    for (;;) {
      if (IsWordChar(end)) {
        ++end;
      } else if (dialect_.hyphen_words && end < text_.size() && text_[end] == '-' && IsWordChar(end + 1) &&
                 text_[end + 1] != '$') {
        // Takes the hyphen and the character after it. "A--B" stops at A, because a second hyphen
        // is no word character, and the rest is then a comment.
        end += 2;
      } else {
        break;
      }
    }
    Advance(end - pos_);
    std::string_view word = text_.substr(begin, end - begin);
    int token = keywords_.Token(word);
    // The character token overrides whatever the keyword table gave for the letter.
    if (word.size() == 1 && IsLetter(word[0]) && HasChar(Upper(word[0]))) token = Upper(word[0]);
    s.lexeme = Make(token, begin, line, column);
  } else if (IsDigit(c)) {
    size_t end = pos_;
    while (end < text_.size() && IsDigit(text_[end])) ++end;
    if (end < text_.size() && text_[end] == '.' && !EndsStatement(end)) {
      ++end;
      while (end < text_.size() && IsDigit(text_[end])) ++end;
    }
    if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
      // The exponent counts only if a digit follows: "2E+3" is one number, but "2E" ends after the
      // 2 and leaves E to be scanned as a word.
      size_t digits = end + 1 < text_.size() && (text_[end + 1] == '+' || text_[end + 1] == '-') ? end + 2 : end + 1;
      if (digits < text_.size() && IsDigit(text_[digits])) {
        end = digits;
        while (end < text_.size() && IsDigit(text_[end])) ++end;
      }
    }
    // The suffix must not run on into a word: "10K" is one number, "10KB" is the number 10 and the
    // word KB.
    if (dialect_.size_suffixes && end < text_.size() && (Upper(text_[end]) == 'K' || Upper(text_[end]) == 'M') &&
        !IsWordChar(end + 1))
      ++end;
    Advance(end - pos_);
    s.lexeme = number_token_ >= 0 ? Make(number_token_, begin, line, column)
                                  : Error("a number where the language has none", begin, line, column);
  } else if (c == '\'' || c == '"') {
    size_t end = pos_ + 1;
    for (;;) {
      // In 'it''s' the first find stops at the doubled quote, both characters are stepped over,
      // and the second find gives the closing quote.
      end = text_.find(c, end);
      if (end == std::string_view::npos || end + 1 >= text_.size() || text_[end + 1] != c) break;
      end += 2;  // a doubled quote
    }
    if (end == std::string_view::npos) {
      Advance(text_.size() - pos_);
      s.lexeme = Error("a quoted text is not closed", begin, line, column);
    } else {
      Advance(end + 1 - pos_);
      int token = HasChar(c) ? c : string_token_;
      s.lexeme = token >= 0 ? Make(token, begin, line, column)
                            : Error("a quoted text where the language has none", begin, line, column);
    }
  } else {
    Advance(1);
    // The cast keeps bytes above 127 positive where char is signed, so they can be looked up as
    // codes 128 to 255.
    const int code = static_cast<unsigned char>(c);
    s.lexeme = HasChar(code) ? Make(code, begin, line, column)
                             : Error("a character that stands for no token", begin, line, column);
  }
  return s;
}

// The stack's back is the next token, so tokens are put back in reverse order.
Lexer::Scanned Lexer::Take() {
  if (pending_.empty()) return Scan();
  Scanned s = pending_.back();
  pending_.pop_back();
  return s;
}

Lexeme Lexer::Next() {
  last_ = Take();
  return last_->lexeme;
}

Lexeme Lexer::Body(int body_token, const Lexeme &first) {
  // A token the grammar lacks is -1, and the first test keeps it from matching.
  auto is = [&](int token) { return token >= 0 && body_token == token; };
  if (dialect_.no_bodies && is(body_token_)) return first;
  // Next() has already consumed this token, so it goes back for the run to include it. Clearing
  // last_ afterwards keeps a second Body() call from putting it back twice.
  if (last_ && last_->lexeme.offset == first.offset && last_->lexeme.token == first.token)
    pending_.push_back(*last_);  // the run starts with it
  last_.reset();
  if (is(line_rest_token_)) return LineRest(body_token);
  return TokenRun(body_token, is(statement_rest_token_));
}

// Takes the text up to the newline without its outer blanks. For "ECHO ON ;" the lexeme is "ECHO
// ON" and the ';' is left for the next scan.
Lexeme Lexer::LineRest(int token) {
  if (!pending_.empty()) {  // a token scanned ahead: the text starts before its blanks and comments
    // The top entry is the earliest, so its place lies before all that is dropped. With "REM"
    // alone on a line, the token scanned ahead is from the next line; going back gives an empty
    // rest here and keeps that line whole.
    GoBack(pending_.back().before);
    pending_.clear();
  }
  size_t end = text_.find('\n', pos_);
  if (end == std::string_view::npos) end = text_.size();
  size_t first = pos_, last = end;
  while (first < end && IsBlank(text_[first])) ++first;
  while (last > first && IsBlank(text_[last - 1])) --last;
  const bool ends_statement = last > first && text_[last - 1] == ';';
  size_t text_end = ends_statement ? last - 1 : last;
  while (text_end > first && IsBlank(text_[text_end - 1])) --text_end;
  Advance(first - pos_);
  const uint32_t line = line_, column = column_;
  Advance(text_end - pos_);
  Lexeme rest = Make(token, first, line, column);
  if (!ends_statement) {  // the line's end stands for the ';'
    Advance(end - pos_);
    Scanned semicolon;
    semicolon.before = Here();
    // Has length 0 and sits at the newline or the end of the text.
    semicolon.lexeme = Make(';', pos_, line_, column_);
    pending_.push_back(semicolon);
  }
  return rest;
}

// Counts open parentheses and blocks in `depth`, and stretches the body to the end of each token
// it accepts. Blanks and comments before the ending token therefore stay outside it.
Lexeme Lexer::TokenRun(int body_token, bool statement_rest) {
  // The end of input ends any run. The GO and "/" rules ignore depth, so they end a body even
  // inside an open block.
  auto ends_body = [&](const Scanned &s, int depth) {
    if (s.lexeme.token == 0) return true;
    if (statement_rest && s.lexeme.token == ';' && depth == 0) return true;
    switch (dialect_.body_end) {
      case BodyEnd::kSemicolon:
        return s.lexeme.token == ';' && depth == 0;
      case BodyEnd::kGoLine:
        return s.starts_line && EqualsWord(TextOf(s.lexeme), "GO");
      case BodyEnd::kSlashLine:
        return s.line_end;
      case BodyEnd::kEndOfText:
      case BodyEnd::kUnmatched:
        return false;
    }
    return false;
  };
  const bool unmatched_ends = dialect_.unmatched_ends_body || dialect_.body_end == BodyEnd::kUnmatched;
  Lexeme body = {body_token, 0, 0, 1, 1, nullptr};
  bool empty = true;
  int depth = 0;
  bool declarations = false;  // in the declarations that open the body's block
  for (;;) {
    Scanned s = Take();
    // The error is returned in place of the body, and the tokens gathered so far are not put back.
    if (s.lexeme.error) return s.lexeme;
    if (empty) {  // a body starts where its first token does, an empty one at its end
      body.offset = s.lexeme.offset;
      body.line = s.lexeme.line;
      body.column = s.lexeme.column;
    }
    if (ends_body(s, depth)) {
      pending_.push_back(s);
      return body;
    }
    const bool first = empty;
    // A quoted text keeps its quotes here, so 'END' in a literal is not taken for the word.
    std::string_view text = TextOf(s.lexeme);
    if (first && dialect_.declare_blocks && EqualsWord(text, "DECLARE")) {
      // For DECLARE ... BEGIN ... END the depth goes to 1 at DECLARE, stays 1 at BEGIN and returns
      // to 0 at END. A ';' between declarations thus does not end the body.
      declarations = true;  // the block opens here; its BEGIN opens nothing more
      ++depth;
    } else if (declarations && EqualsWord(text, "BEGIN")) {
      declarations = false;
    } else if (text == "(" || EqualsWord(text, "BEGIN") || EqualsWord(text, "CASE")) {
      ++depth;
    } else if (text == ")") {
      if (depth == 0 && unmatched_ends) {
        pending_.push_back(s);
        return body;
      }
      // Kept from going below 0: at -1 a later ';' would not be seen as outside all blocks.
      depth = depth > 0 ? depth - 1 : 0;
    } else if (EqualsWord(text, "END")) {
      // What END closes depends on the next word, so one token is read ahead.
      Scanned after = Take();
      const std::string_view next = TextOf(after.lexeme);
      if (after.lexeme.error || ClosesOwnConstruct(next)) {
        // Depth stays as it is, since IF, LOOP and the like never raised it. An error put back
        // here is reported on the next turn.
        pending_.push_back(after);
      } else if (depth == 0 && unmatched_ends) {  // it closes what holds the body
        pending_.push_back(after);
        // Pushed last so that END comes out first, then the token after it.
        pending_.push_back(s);
        return body;
      } else {
        if (depth > 0) --depth;
        if (EqualsWord(next, "CASE")) {  // END CASE closes the CASE
          // The CASE is consumed here, as it would otherwise open a new block; `continue` skips
          // the shared update below, so the length is set to reach its end.
          empty = false;
          body.length = after.lexeme.offset + after.lexeme.length - body.offset;
          continue;
        }
        pending_.push_back(after);
      }
    }
    empty = false;
    body.length = s.lexeme.offset + s.lexeme.length - body.offset;
  }
}

}  // namespace sqlparse
