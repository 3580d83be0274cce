/*
 * Turns the dialog manifest, a text with one template per row and '|' between fields, into
 * Template records. Read loads the file and hands its text to Parse, which skips blank and # rows
 * and gives each other row to a LineParser. The field checks run from left to right and stop at
 * the first that fails, and the message travels back through the shared error string, gaining the
 * line number and then the path. One bad row ends the whole parse.
 */
#include "dialog_manifest.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <set>

namespace dialog_manifest {
namespace {

constexpr uint32_t kSetFont = 0x40;  // DS_SETFONT
const char *const kRoles[] = {"OK", "Cancel", "Close", "Yes", "No"};
const char *const kClasses[] = {"QorvaDialog", "QorvaEditSysMenuDlg"};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Quotes mean nothing here, so a separator inside a quoted text still splits it. Empty parts are
// kept: "a,,b" gives three, and an empty `s` gives one empty part, which is why Buttons and
// Editors test for an empty field first.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  for (;;) {
    size_t at = s.find(sep);
    parts.push_back(Trim(s.substr(0, at)));
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + 1);
  }
}

// The whole of `s` must be digits of `base`. Trailing characters, a leading blank or "0x" fail,
// and so does a value too big for T, such as 70000 for a uint16_t.
template <class T>
bool Number(std::string_view s, T &value, int base = 10) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

bool Id(std::string_view s, uint16_t &id) { return Number(s, id) && id != 0; }

// A quoted text at the end of `s` ("..." with "" for a quote); what comes
// before it is left in `s`.
bool TakeQuoted(std::string_view &s, std::string &text) {
  if (s.empty() || s.back() != '"') return false;
  // The first quote opens the text and the last character closes it; a lone quote is both, and is
  // refused. With `OK 1 "a ""b"""` the body is `a ""b""`, `text` becomes `a "b"` and `s` is left
  // as `OK 1`.
  size_t open = s.find('"');
  if (open == s.size() - 1) return false;
  std::string_view body = s.substr(open + 1, s.size() - open - 2);
  text.clear();
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '"') {
      if (i + 1 >= body.size() || body[i + 1] != '"') return false;
      ++i;
    }
    text += body[i];
  }
  s = Trim(s.substr(0, open));
  return true;
}

class LineParser {
 public:
  LineParser(int line, std::string &error) : line_(line), error_(error) {}

  bool Row(std::string_view text, Template &t) {
    std::vector<std::string_view> f = Split(text, '|');
    // Empty fields count too, so a row needs exactly eight bars even when it has no buttons or
    // editors.
    if (f.size() != 9) return Fail("9 fields separated by '|' expected, found " + std::to_string(f.size()));
    t.line = line_;
    t.caption = f[2];
    // Style must come before Font, which tests the font bit in t.style.
    return Library(f[0], t) && Name(f[1], t) && Class(f[3], t) && Style(f[4], t) && Font(f[5], t) && Size(f[6], t) &&
           Buttons(f[7], t) && Editors(f[8], t);
  }

 private:
  bool Fail(const std::string &what) {
    error_ = "line " + std::to_string(line_) + ": " + what;
    return false;
  }
  bool Library(std::string_view s, Template &t) {
    if (s != "APPRES" && s != "APPRES2") return Fail("library '" + std::string(s) + "' is neither APPRES nor APPRES2");
    t.library = s;
    return true;
  }
  bool Name(std::string_view s, Template &t) {
    uint16_t id;
    bool numbered = !s.empty() && std::isdigit(static_cast<unsigned char>(s[0]));
    bool named = !s.empty() && std::isupper(static_cast<unsigned char>(s[0]));
    for (char c : s)
      named = named &&
              (std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_');
    if (numbered ? !Id(s, id) : !named)
      return Fail("id '" + std::string(s) + "' is neither a number from 1 to 65535 nor an upper-case name");
    t.name = s;
    return true;
  }
  // "-" leaves class_name empty, and the generated header then has no CLASS clause.
  bool Class(std::string_view s, Template &t) {
    if (s == "-") return true;
    for (const char *c : kClasses)
      if (s == c) {
        t.class_name = s;
        return true;
      }
    return Fail("class '" + std::string(s) + "' is none of QorvaDialog, QorvaEditSysMenuDlg and -");
  }
  bool Style(std::string_view s, Template &t) {
    if (s.size() != 8 || !Number(s, t.style, 16)) return Fail("style '" + std::string(s) + "' is not 8 hex digits");
    return true;
  }
  bool Font(std::string_view s, Template &t) {
    if (s == "system") {
      if (t.style & kSetFont) return Fail("the style names a font but the font is system");
      return true;
    }
    // The last space divides face from size, so a face may hold spaces: "MS Sans Serif 8" gives
    // "MS Sans Serif" and 8.
    size_t space = s.rfind(' ');
    if (space == std::string_view::npos || !Number(s.substr(space + 1), t.points) || t.points == 0)
      return Fail("font '" + std::string(s) + "' is neither system nor a face and a point size");
    t.face = Trim(s.substr(0, space));
    if (!(t.style & kSetFont)) return Fail("a font is named but the style lacks the font bit 40");
    return true;
  }
  // "330x140" gives cx 330 and cy 140, with no blanks around the x. Both must lie between 1 and
  // 32767.
  bool Size(std::string_view s, Template &t) {
    if (s == "-") return true;
    size_t x = s.find('x');
    if (x == std::string_view::npos || !Id(s.substr(0, x), t.cx) || !Id(s.substr(x + 1), t.cy) || t.cx > 0x7FFF ||
        t.cy > 0x7FFF)
      return Fail("size '" + std::string(s) + "' is neither WIDTHxHEIGHT nor -");
    return true;
  }
  bool Buttons(std::string_view s, Template &t) {
    if (s.empty()) return true;
    std::set<std::string> roles;
    for (std::string_view item : Split(s, ',')) {
      Button b;
      if (!item.empty() && item.back() == '"' && !TakeQuoted(item, b.text))
        return Fail("button '" + std::string(item) + "' has a bad text");
      size_t space = item.find(' ');
      std::string_view role = item.substr(0, space);
      bool known = false;
      for (const char *r : kRoles) known = known || role == r;
      // The npos test has to precede substr(space), which would throw for an item without a space.
      if (!known || space == std::string_view::npos || !Id(Trim(item.substr(space)), b.id))
        return Fail("button '" + std::string(item) + "' is not ROLE ID with a role of OK, Cancel, Close, Yes, No");
      b.role = role;
      if (!roles.insert(b.role).second) return Fail("button role " + b.role + " given twice");
      t.buttons.push_back(b);
    }
    return true;
  }
  bool Editors(std::string_view s, Template &t) {
    if (s.empty()) return true;
    for (std::string_view item : Split(s, ';')) {
      Editor e;
      // The suffix is cut first because TakeQuoted needs the closing quote at the very end. A text
      // that itself ends in notab is unaffected, as its item ends in a quote.
      if (item.size() > 6 && item.substr(item.size() - 6) == " notab") {
        e.tab_stop = false;
        item = Trim(item.substr(0, item.size() - 6));
      }
      if (!TakeQuoted(item, e.text) || !Id(item, e.id))
        return Fail("editor '" + std::string(item) + "' is not ID \"TEXT\" [notab]");
      t.editors.push_back(e);
    }
    return true;
  }

  int line_;
  std::string &error_;
};

}  // namespace

// 0 means the template has a name instead of a number; Name refuses 0 as a number, so the two
// can't be confused.
uint16_t Template::id() const {
  uint16_t v = 0;
  return numbered() && Number(std::string_view(name), v) ? v : 0;
}

// On failure `out` keeps the rows read before the bad one, so use it only after true.
bool Parse(std::string_view text, std::vector<Template> &out, std::string &error) {
  out.clear();
  std::set<std::string> names;
  int line = 0;
  while (!text.empty()) {
    // Counted before blank and # rows are skipped, so messages give the line's true place in the
    // file.
    ++line;
    size_t end = text.find('\n');
    std::string_view row = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (row.empty() || row[0] == '#') continue;
    Template t;
    if (!LineParser(line, error).Row(row, t)) return false;
    if (!names.insert(t.name).second) {
      error = "line " + std::to_string(line) + ": template " + t.name + " is listed twice";
      return false;
    }
    out.push_back(std::move(t));
  }
  return true;
}

bool Read(const std::string &path, std::vector<Template> &out, std::string &error) {
  // Binary mode may leave a carriage return at a line's end; Trim drops it from the row.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::string text(std::istreambuf_iterator<char>(in), {});
  if (!Parse(text, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace dialog_manifest
