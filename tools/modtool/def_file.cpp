// The module-definition reader. Statements: LIBRARY name, HEAPSIZE bytes,
// EXPORTS (then one `NAME @ordinal` per line), IMPORTS (then one
// `LOCAL = MODULE.ordinal` per line), and DESCRIPTION, EXETYPE, CODE, DATA,
// STACKSIZE, STUB and PROTMODE, which end a list and are otherwise ignored.
// `;` starts a comment. Anything else is refused with its line.
#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "modtool.h"

namespace modtool {
namespace {

// Turns the text of a module-definition file into a ModuleDef, or throws a DefError with the file
// and line. Reader takes one line at a time, cuts the comment and lets the first word decide what
// the line is. EXPORTS and IMPORTS open a list, kept in list_, and lines that start with no
// keyword become its entries until another statement ends it. The first fault ends the reading, so
// a caller gets a complete definition or an exception.
constexpr std::string_view kIgnored[] = {"DESCRIPTION", "EXETYPE", "CODE", "DATA", "STACKSIZE", "STUB", "PROTMODE"};

// The carriage return counts as a blank, so files with CR LF line ends read the same. The newline
// is absent because Read has already split on it.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The words are views into s, whose text must outlive them. None is empty, which lets ExportEntry
// look at the first character of a word without a check.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsSpace(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !IsSpace(s[i])) ++i;
    // Trailing blanks leave start equal to i at the end, and no word is added for them.
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// A C identifier: export names become symbols, import names variables.
bool IsName(std::string_view s) {
  auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (s.empty() || !alpha(s[0])) return false;
  return std::all_of(s.begin(), s.end(), [&](char c) { return alpha(c) || digit(c); });
}

// A decimal number of 16 bits at least `low`.
std::optional<uint16_t> Word(std::string_view s, unsigned low) {
  // Only digits pass, so signs, blanks and forms such as "0x10" are refused, as is an empty text.
  if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  unsigned long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // A number too long for v is reported through ec, and one that fits is held to 16 bits here:
  // 65535 passes, 65536 does not. Callers pass 0 as low for a size and 1 for an ordinal.
  if (ec != std::errc() || end != s.data() + s.size() || v < low || v > 0xFFFF) return std::nullopt;
  return static_cast<uint16_t>(v);
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

class Reader {
 public:
  Reader(const std::string &file, const std::string &module) : file_(file), module_(module) {}

  ModuleDef Read(std::string_view text) {
    while (!text.empty()) {
      // Without a final newline, end is npos, so substr takes the rest of the text and the loop
      // ends after it.
      size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      // Counted before anything is skipped, so blank and comment lines keep the numbers in
      // messages true to the file.
      ++line_;
      if (size_t semi = line.find(';'); semi != std::string_view::npos) line = line.substr(0, semi);
      Statement(Trim(line));
    }
    if (def_.library.empty()) {
      line_ = 1;
      Fail("the file has no LIBRARY statement");
    }
    // The result is moved out, so a Reader serves for one Read.
    return std::move(def_);
  }

 private:
  enum class List { kNone, kExports, kImports };

  // It does not return, so code after a failed check may rely on the check, as the use of *size
  // after HEAPSIZE does.
  [[noreturn]] void Fail(const std::string &what) const {
    throw DefError(file_ + ":" + std::to_string(line_) + ": " + what);
  }

  void Statement(std::string_view line) {
    // A blank or comment line leaves an open list open. It also means that there is at least one
    // word below.
    if (line.empty()) return;
    std::vector<std::string_view> words = Words(line);
    std::string_view keyword = words[0];
    // Keywords are matched in capitals and before the lists, so inside EXPORTS a line that starts
    // with DATA ends the list and is not an entry.
    if (keyword == "LIBRARY") {
      Library(words);
    } else if (keyword == "EXPORTS" || keyword == "IMPORTS") {
      if (words.size() > 1)
        Fail(std::string(keyword) + " stands alone on its line; list the entries on the lines below");
      list_ = keyword == "EXPORTS" ? List::kExports : List::kImports;
    } else if (keyword == "HEAPSIZE") {
      std::optional<uint16_t> size = words.size() == 2 ? Word(words[1], 0) : std::nullopt;
      if (!size) Fail("HEAPSIZE takes one number of bytes, 0 to 65535");
      def_.heap_size = *size;
      list_ = List::kNone;
    } else if (std::find(std::begin(kIgnored), std::end(kIgnored), keyword) != std::end(kIgnored)) {
      list_ = List::kNone;
    } else if (list_ == List::kExports) {
      ExportEntry(words);
    } else if (list_ == List::kImports) {
      // Passed as the whole line, not as words, because blanks around the equals sign are
      // optional: "A=M.1" is a single word.
      ImportEntry(line);
    } else {
      Fail(Quoted(keyword) + " is not a module-definition statement");
    }
  }

  void Library(const std::vector<std::string_view> &words) {
    // A name that passed IsName is never empty, so a filled library shows that the statement was
    // already seen.
    if (!def_.library.empty())
      Fail("a second LIBRARY statement (the first is on line " + std::to_string(library_line_) + ")");
    if (words.size() < 2) Fail("LIBRARY needs the module name");
    if (!IsName(words[1])) Fail(Quoted(words[1]) + " is not a module name");
    if (words.size() > 2) Fail("unexpected " + Quoted(words[2]) + " after the module name");
    // The comparison is exact, letter case included.
    if (words[1] != module_) Fail("LIBRARY names " + std::string(words[1]) + ", but the module is " + module_);
    def_.library = words[1];
    library_line_ = line_;
    list_ = List::kNone;
  }

  void ExportEntry(const std::vector<std::string_view> &words) {
    std::string name(words[0]);
    if (!IsName(name)) Fail(Quoted(name) + " is not an export name");
    if (words.size() < 2) Fail("export " + name + " has no ordinal (write " + name + " @n)");
    // A lone "@" leaves no digits and is refused, so "NAME @ 5" fails as well: the number must
    // touch the sign.
    std::optional<uint16_t> ordinal = words[1][0] == '@' ? Word(words[1].substr(1), 1) : std::nullopt;
    if (!ordinal) Fail("the ordinal of " + name + " must read @n, n from 1 to 65535, not " + Quoted(words[1]));
    if (words.size() > 2) Fail("unexpected " + Quoted(words[2]) + " after the ordinal of " + name);
    if (auto it = export_lines_.find(name); it != export_lines_.end())
      Fail("export " + name + " is listed twice (first on line " + std::to_string(it->second) + ")");
    // Names and ordinals must both be unique. The owner's name and line are kept so that the
    // message can show both places.
    if (auto it = ordinal_owners_.find(*ordinal); it != ordinal_owners_.end())
      Fail("ordinal " + std::to_string(*ordinal) + " of " + name + " is taken by " + it->second.first + " on line " +
           std::to_string(it->second.second));
    export_lines_[name] = line_;
    ordinal_owners_[*ordinal] = {name, line_};
    def_.exports.push_back({name, *ordinal, line_});
  }

  void ImportEntry(std::string_view line) {
    size_t equals = line.find('=');
    // For "Show = USER.42" this gives local "Show", module "USER" and number "42". Without an
    // equals sign the target is empty, and without a dot the number is, so both fail the check
    // below.
    std::string_view local = Trim(line.substr(0, equals));
    std::string_view target = equals == std::string_view::npos ? std::string_view() : Trim(line.substr(equals + 1));
    size_t dot = target.find('.');
    std::string_view module = target.substr(0, dot);
    std::string_view number = dot == std::string_view::npos ? std::string_view() : target.substr(dot + 1);
    if (!IsName(local) || !IsName(module) || number.empty())
      Fail("an import must read LOCAL = MODULE.ordinal, not " + Quoted(line));
    // The split is at the first dot, so "A.B.3" leaves "B.3", which is no number.
    std::optional<uint16_t> ordinal = Word(number, 1);
    if (!ordinal) Fail("the ordinal " + Quoted(number) + " of import " + std::string(local) + " is not 1 to 65535");
    // Only the local name must be unique; two names may import the same ordinal of one module.
    if (auto it = import_lines_.find(std::string(local)); it != import_lines_.end())
      Fail("import " + std::string(local) + " is listed twice (first on line " + std::to_string(it->second) + ")");
    import_lines_[std::string(local)] = line_;
    def_.imports.push_back({std::string(local), std::string(module), *ordinal, line_});
  }

  // Both texts are held by reference and must outlive the Reader, as ParseDef's parameters do.
  const std::string &file_;
  const std::string &module_;
  ModuleDef def_;
  List list_ = List::kNone;
  int line_ = 0;
  int library_line_ = 0;
  std::map<std::string, int> export_lines_;
  std::map<uint16_t, std::pair<std::string, int>> ordinal_owners_;
  std::map<std::string, int> import_lines_;
};

}  // namespace

ModuleDef ParseDef(std::string_view text, const std::string &file, const std::string &module) {
  return Reader(file, module).Read(text);
}

}  // namespace modtool
