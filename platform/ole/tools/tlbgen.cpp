// qorva-tlbgen DESCRIPTION OUTPUT
//
// Writes a type library file from its text description, one statement a
// line, '#' to the end of a line a comment:
//
//   library NAME {GUID} MAJOR.MINOR LOCALE
//   interface NAME {GUID}
//     method NAME(TYPE, ...) RESULT
//
// A method belongs to the interface above it; methods take the interface's
// slots in the order written, after IUnknown's. Argument types are i2, i4,
// bool, bstr and dispatch; the result is void, i2, i4 or bool. The locale is
// a number (0x0409). Member identifiers are numbered from 0x60000000 in each
// interface.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "typelib_format.h"

namespace {

constexpr MEMBERID kFirstMemberId = 0x60000000;

// Thrown by the parsing code and caught in main, which puts the description's path in front of the
// text.
struct Failure {
  std::string what;
};

// Callers rely on this not returning: ParseType, for one, uses its iterator right after the check.
[[noreturn]] void Fail(int line, const std::string &what) {
  throw Failure{"line " + std::to_string(line) + ": " + what};
}

GUID ParseGuid(int line, const std::string &text) {
  GUID g{};
  unsigned long d1;
  unsigned d2, d3, b[8];
  char close = 0;
  // The widths are upper limits, so twelve conversions can succeed with a group too short. Hence
  // the length check: 32 digits, 4 hyphens and 2 braces make 38.
  if (std::sscanf(text.c_str(), "{%8lx-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x%c", &d1, &d2, &d3, &b[0], &b[1], &b[2], &b[3],
                  &b[4], &b[5], &b[6], &b[7], &close) != 12 ||
      close != '}' || text.size() != 38)
    Fail(line, "not an identifier: " + text);
  g.Data1 = static_cast<DWORD>(d1);
  g.Data2 = static_cast<WORD>(d2);
  g.Data3 = static_cast<WORD>(d3);
  // The fourth group's two bytes and the fifth group's six fill Data4 in the order written.
  for (int i = 0; i < 8; ++i) g.Data4[i] = static_cast<BYTE>(b[i]);
  return g;
}

// One table serves arguments and results, and the flag chooses which check applies: bstr is found
// either way but refused as a result.
VARTYPE ParseType(int line, const std::string &word, bool result) {
  static const std::map<std::string, VARTYPE> kTypes = {{"void", VT_EMPTY}, {"i2", VT_I2},
                                                        {"i4", VT_I4},      {"bool", VT_BOOL},
                                                        {"bstr", VT_BSTR},  {"dispatch", VT_DISPATCH}};
  auto it = kTypes.find(word);
  if (it == kTypes.end() || (result ? !ole2::IsResultType(it->second) : !ole2::IsArgumentType(it->second)))
    Fail(line, "not a" + std::string(result ? " result" : "n argument") + " type: " + word);
  return it->second;
}

unsigned long ParseNumber(int line, const std::string &text, unsigned long max) {
  char *end = nullptr;
  // Base 0 takes the notation from the prefix: 0x0409 is 1033, and a leading zero means octal, so
  // 010 is 8.
  unsigned long v = std::strtoul(text.c_str(), &end, 0);
  // Empty text needs its own test, as strtoul gives 0 for it and stops at the terminator; the
  // version "1." has such a minor part.
  if (text.empty() || *end || v > max) Fail(line, "not a number up to " + std::to_string(max) + ": " + text);
  return v;
}

// "NAME(TYPE, ...)" into the method's name and argument types.
void ParseSignature(int line, const std::string &text, ole2::MethodDesc &m) {
  // The caller cuts the text after its last ')', so once a '(' is found it lies before close and
  // the lengths below cannot wrap around.
  auto open = text.find('('), close = text.rfind(')');
  if (open == std::string::npos || close != text.size() - 1) Fail(line, "a method reads NAME(TYPES) RESULT");
  m.name = text.substr(0, open);
  std::stringstream args(text.substr(open + 1, close - open - 1));
  std::string word;
  // Empty parentheses give no words and so no arguments, while a gap between two commas gives an
  // empty word, which ParseType refuses.
  while (std::getline(args, word, ',')) {
    word.erase(0, word.find_first_not_of(" \t"));
    // For a word of blanks the search returns npos, and adding 1 makes it 0, so the erase stays in
    // range.
    word.erase(word.find_last_not_of(" \t") + 1);
    m.arguments.push_back(ParseType(line, word, false));
  }
}

ole2::LibraryDesc Parse(std::istream &in) {
  ole2::LibraryDesc lib;
  bool have_library = false;
  std::string text;
  // Blank and comment lines are counted too, so the numbers in messages match the file.
  for (int line = 1; std::getline(in, text); ++line) {
    if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::stringstream words(text);
    std::string keyword;
    if (!(words >> keyword)) continue;
    // The rest of the line is kept whole because a method's argument list may contain spaces; the
    // other two statements split it into words.
    std::string rest;
    std::getline(words, rest);
    rest.erase(0, rest.find_first_not_of(" \t"));
    std::stringstream fields(rest);
    if (keyword == "library") {
      std::string name, guid, version, locale, extra;
      // Reading extra is meant to fail; when it succeeds, the line has a word too many.
      if (have_library || !(fields >> name >> guid >> version >> locale) || (fields >> extra))
        Fail(line, "one library line: library NAME {GUID} MAJOR.MINOR LOCALE");
      auto dot = version.find('.');
      if (dot == std::string::npos) Fail(line, "a version reads MAJOR.MINOR");
      lib.name = name;
      lib.libid = ParseGuid(line, guid);
      lib.major = static_cast<WORD>(ParseNumber(line, version.substr(0, dot), 0xFFFF));
      lib.minor = static_cast<WORD>(ParseNumber(line, version.substr(dot + 1), 0xFFFF));
      lib.lcid = static_cast<LCID>(ParseNumber(line, locale, 0xFFFFFFFF));
      have_library = true;
    } else if (keyword == "interface") {
      std::string name, guid, extra;
      if (!have_library || !(fields >> name >> guid) || (fields >> extra))
        Fail(line, "after the library line: interface NAME {GUID}");
      auto &itf = lib.interfaces.emplace_back();
      itf.name = name;
      itf.iid = ParseGuid(line, guid);
    } else if (keyword == "method") {
      // The last ')' separates signature and result: "Negate(i2) i2" becomes "Negate(i2)" and "
      // i2".
      auto close = rest.rfind(')');
      if (lib.interfaces.empty() || close == std::string::npos)
        Fail(line, "in an interface: method NAME(TYPES) RESULT");
      auto &itf = lib.interfaces.back();
      auto &m = itf.methods.emplace_back();
      ParseSignature(line, rest.substr(0, close + 1), m);
      std::stringstream tail(rest.substr(close + 1));
      std::string result, extra;
      if (!(tail >> result) || (tail >> extra)) Fail(line, "a method reads NAME(TYPES) RESULT");
      m.result = ParseType(line, result, true);
      // The new method is already in the list, hence the minus 1: the first gets 0x60000000, the
      // third 0x60000002.
      m.memid = kFirstMemberId + static_cast<MEMBERID>(itf.methods.size() - 1);
    } else {
      Fail(line, "unknown statement: " + keyword);
    }
  }
  if (!have_library) throw Failure{"no library line"};
  // Mistakes that show up across lines, such as two methods whose names differ just in case, are
  // found here once everything is read, so the message has no line number.
  if (std::string e = ole2::Validate(lib); !e.empty()) throw Failure{e};
  return lib;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qorva-tlbgen DESCRIPTION OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "qorva-tlbgen: cannot read %s\n", argv[1]);
    return 1;
  }
  try {
    // Parsing and encoding finish before the output is opened, so a faulty description leaves an
    // existing output file as it was.
    std::vector<uint8_t> bytes = ole2::Encode(Parse(in));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Writes are buffered and a failed open leaves the stream in error, so this one test after the
    // flush catches a failure to open as well as to write.
    if (!out.flush()) {
      std::fprintf(stderr, "qorva-tlbgen: cannot write %s\n", argv[2]);
      return 1;
    }
  } catch (const Failure &f) {
    std::fprintf(stderr, "%s: %s\n", argv[1], f.what.c_str());
    return 1;
  }
  return 0;
}
