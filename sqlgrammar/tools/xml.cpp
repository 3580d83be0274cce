/*
 * Reads an XML text into a tree of elements by recursive descent. ParseXml runs one Parser over
 * the text: Document passes over what surrounds the root, Element reads a tag and calls itself for
 * each child, and Text gathers attribute values and character data. They share one cursor, pos_,
 * which only moves forward, so each step starts where the last one stopped. Syntax errors throw
 * with the cursor's byte offset, while the lookups that throw on a finished tree name the element
 * instead.
 */
#include "xml.h"

#include <stdexcept>

namespace sqlgram_gen {

namespace {

// Deeper nesting than any report bison writes is taken for a broken file.
constexpr int kMaxDepth = 64;

[[noreturn]] void Malformed(size_t at, const std::string &what) {
  throw std::runtime_error("XML at byte " + std::to_string(at) + ": " + what);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == ':';
}

// Encodes one code point in one to four bytes, the lead byte carrying the top bits and each later
// byte six more. 0xE9 takes the second branch: 0xC0 | 3 gives C3 and 0x80 | 0x29 gives A9. Text
// has already limited code to 1 through 0x10FFFF, so four bytes are enough.
void AppendUtf8(std::string &out, unsigned long code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

class Parser {
 public:
  explicit Parser(std::string_view doc) : doc_(doc) {}

  XmlElement Document() {
    SkipMisc();
    if (!Peek("<")) Malformed(pos_, "no root element");
    XmlElement root = Element(0);
    SkipMisc();
    if (pos_ != doc_.size()) Malformed(pos_, "content after the root element");
    return root;
  }

 private:
  // Near the end substr yields a shorter view, which compares unequal, so callers need no length
  // check of their own. This relies on pos_ never passing the end of doc_.
  bool Peek(std::string_view s) const { return doc_.substr(pos_, s.size()) == s; }
  void Expect(std::string_view s) {
    if (!Peek(s)) Malformed(pos_, "expected '" + std::string(s) + "'");
    pos_ += s.size();
  }
  void SkipSpace() {
    while (pos_ < doc_.size() && IsSpace(doc_[pos_])) ++pos_;
  }
  void SkipPast(std::string_view end) {
    size_t at = doc_.find(end, pos_);
    if (at == std::string_view::npos) Malformed(pos_, "unterminated '" + std::string(end) + "'");
    pos_ = at + end.size();
  }
  // Blanks, declarations, processing instructions and comments.
  void SkipMisc() {
    for (;;) {
      SkipSpace();
      // The comment test has to precede the plain "<!" test: a comment also starts with "<!", and
      // a '>' inside it would otherwise end the skip early.
      if (Peek("<?")) {
        SkipPast("?>");
      } else if (Peek("<!--")) {
        SkipPast("-->");
      } else if (Peek("<!")) {
        SkipPast(">");
      } else {
        return;
      }
    }
  }

  std::string Name() {
    size_t start = pos_;
    while (pos_ < doc_.size() && IsNameChar(doc_[pos_])) ++pos_;
    if (pos_ == start) Malformed(pos_, "expected a name");
    return std::string(doc_.substr(start, pos_ - start));
  }

  // Character data up to (not including) the first of `stops`, entities resolved.
  std::string Text(std::string_view stops) {
    std::string out;
    while (pos_ < doc_.size() && stops.find(doc_[pos_]) == std::string_view::npos) {
      if (doc_[pos_] != '&') {
        out += doc_[pos_++];
        continue;
      }
      size_t semi = doc_.find(';', pos_);
      // The longest valid form, such as &#x10FFFF;, has its semicolon 9 bytes after the '&'. The
      // limit also leaves at most 8 decimal or 7 hex digits, so stoul below cannot overflow.
      if (semi == std::string_view::npos || semi - pos_ > 10) Malformed(pos_, "unterminated entity");
      std::string_view entity = doc_.substr(pos_ + 1, semi - pos_ - 1);
      if (entity == "lt") {
        out += '<';
      } else if (entity == "gt") {
        out += '>';
      } else if (entity == "amp") {
        out += '&';
      } else if (entity == "quot") {
        out += '"';
      } else if (entity == "apos") {
        out += '\'';
      } else if (entity.size() > 1 && entity[0] == '#') {
        bool hex = entity[1] == 'x';
        std::string digits(entity.substr(hex ? 2 : 1));
        // stoul alone would accept blanks, a sign or trailing junk, so the digits are checked
        // first.
        if (digits.empty() ||
            digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
          Malformed(pos_, "bad character reference");
        unsigned long code = std::stoul(digits, nullptr, hex ? 16 : 10);
        if (code == 0 || code > 0x10FFFF) Malformed(pos_, "bad character reference");
        AppendUtf8(out, code);
      } else {
        Malformed(pos_, "unknown entity &" + std::string(entity) + ";");
      }
      pos_ = semi + 1;
    }
    // Running out of input is not an error here. Element notices it, through the missing closing
    // quote or its own end check.
    return out;
  }

  XmlElement Element(int depth) {
    // The root has depth 0, so depth 64 is still accepted and 65 is not. This bounds the
    // recursion, and with it the stack a document can use.
    if (depth > kMaxDepth) Malformed(pos_, "nested too deeply");
    Expect("<");
    XmlElement e;
    e.name = Name();
    for (;;) {
      SkipSpace();
      if (Peek("/>")) {
        pos_ += 2;
        return e;
      }
      if (Peek(">")) {
        ++pos_;
        break;
      }
      std::string key = Name();
      SkipSpace();
      Expect("=");
      SkipSpace();
      if (pos_ >= doc_.size() || (doc_[pos_] != '"' && doc_[pos_] != '\'')) Malformed(pos_, "expected a quote");
      char quote = doc_[pos_++];
      // The other kind of quote is ordinary data inside a value. A raw '<' stops the text too, and
      // the Expect below then rejects it.
      std::string value = Text(quote == '"' ? "\"<" : "'<");
      Expect(std::string_view(&quote, 1));
      e.attributes.emplace_back(std::move(key), std::move(value));
    }
    for (;;) {
      // Pieces of text between children are joined: <a>x<b/>y</a> gives a the text "xy" and the
      // child b, without recording where b stood.
      e.text += Text("<");
      if (pos_ >= doc_.size()) Malformed(pos_, "unterminated <" + e.name + ">");
      if (Peek("</")) {
        pos_ += 2;
        if (Name() != e.name) Malformed(pos_, "mismatched end tag in <" + e.name + ">");
        SkipSpace();
        Expect(">");
        return e;
      }
      // Whatever none of these tests matches is read as a child, so any other "<!" fails in
      // Element for want of a name.
      if (Peek("<!--")) {
        SkipPast("-->");
      } else if (Peek("<?")) {
        SkipPast("?>");
      } else if (Peek("<![CDATA[")) {
        pos_ += 9;
        size_t end = doc_.find("]]>", pos_);
        if (end == std::string_view::npos) Malformed(pos_, "unterminated CDATA");
        // CDATA is copied as it stands: &lt; inside it remains four characters.
        e.text += doc_.substr(pos_, end - pos_);
        pos_ = end + 3;
      } else {
        e.children.push_back(Element(depth + 1));
      }
    }
  }

  std::string_view doc_;
  size_t pos_ = 0;
};

}  // namespace

const std::string &XmlElement::Attribute(std::string_view key) const {
  for (const auto &[k, v] : attributes)
    if (k == key) return v;
  throw std::runtime_error("<" + name + "> has no attribute " + std::string(key));
}

// The pointer leads into this element's own children, so it is good only while they are neither
// changed nor destroyed. The same holds for what Need and Children return.
const XmlElement *XmlElement::Child(std::string_view child) const {
  for (const XmlElement &c : children)
    if (c.name == child) return &c;
  return nullptr;
}

const XmlElement &XmlElement::Need(std::string_view child) const {
  if (const XmlElement *c = Child(child)) return *c;
  throw std::runtime_error("<" + name + "> has no <" + std::string(child) + ">");
}

std::vector<const XmlElement *> XmlElement::Children(std::string_view child) const {
  std::vector<const XmlElement *> out;
  for (const XmlElement &c : children)
    if (c.name == child) out.push_back(&c);
  return out;
}

// The tree holds its own copies of all strings, so document has to last only for this call.
XmlElement ParseXml(std::string_view document) { return Parser(document).Document(); }

}  // namespace sqlgram_gen
