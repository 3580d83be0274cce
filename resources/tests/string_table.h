// Shared by the tests of APPRES's string table: runs of identifiers, loading
// a string, and checking the arguments of a format string by formatting it
// with wsprintf as the host does.
#pragma once

#include <gtest/gtest.h>
#include <qorva/appres.h>
#include <win16.h>

#include <cstring>
#include <string>
#include <vector>

#include "with_appres.h"

namespace string_table {

using appres_test::WithAppres;

// A run of identifiers that all hold a string.
struct Run {
  UINT first, last;
};

// Every id of the table that holds a string, by topic run; no other id holds
// one.
constexpr Run kRuns[] = {
    {0, 78},      {80, 80},     {82, 102},    {110, 133},   {138, 162},   {165, 165},   {167, 175},   {200, 216},
    {219, 225},   {400, 419},   {422, 442},   {500, 520},   {700, 728},   {750, 752},   {800, 845},   {900, 912},
    {1000, 1001}, {1100, 1102}, {1201, 1254}, {1300, 1320}, {1322, 1329}, {1400, 1404}, {1406, 1411}, {1500, 1521},
    {1800, 1822}, {1900, 1906}, {2000, 2001}, {2051, 2057}, {2059, 2070}, {2072, 2075}, {2077, 2087}, {2089, 2103},
    {2105, 2129}, {2160, 2160}, {2201, 2335}, {2339, 2381}, {2383, 2470}, {2471, 2515}, {2516, 2559}, {2560, 2603},
    {2605, 2668}, {2672, 2695}, {2697, 2705}, {2707, 2809}, {2811, 2857}, {2859, 2999}, {3000, 3001}, {3003, 3035},
    {3037, 3072}, {4001, 4025}, {4027, 4043}, {4046, 4104}, {4200, 4204}, {4300, 4321}, {4400, 4412}, {4500, 4539},
    {4541, 4550},
};

inline bool InRuns(UINT id) {
  for (const Run &r : kRuns)
    if (id >= r.first && id <= r.last) return true;
  return false;
}

// The ids of the runs that lie within [first, last].
inline std::vector<UINT> RunIds(UINT first = 0, UINT last = 0xFFFF) {
  std::vector<UINT> ids;
  for (const Run &r : kRuns)
    for (UINT id = r.first; id <= r.last; ++id)
      if (id >= first && id <= last) ids.push_back(id);
  return ids;
}

// The text of a string through the export; empty when it has none.
inline std::string Load(UINT id) {
  char buffer[256];
  INT16 n = QORVARC_LOADSTRING(0, id, buffer, sizeof buffer);
  EXPECT_EQ(static_cast<size_t>(n), std::strlen(buffer)) << id;
  return buffer;
}

// An id answers a text exactly when it lies in a run; the servers, which load
// straight from APPRES's instance, get the same text, and APPRES2, which
// holds no strings, answers nothing.
inline void ExpectHeldOnlyInRuns(HINSTANCE appres, UINT id, bool in_runs) {
  char through_export[256] = "x", direct[256] = "x", second[256] = "x";
  INT16 n = QORVARC_LOADSTRING(0, id, through_export, sizeof through_export);
  if (in_runs) {
    EXPECT_GT(n, 0) << id;
  } else {
    EXPECT_EQ(n, 0) << id;
  }
  EXPECT_EQ(LoadString(appres, id, direct, sizeof direct), n) << id;
  EXPECT_STREQ(direct, through_export) << id;
  EXPECT_EQ(QORVARC2_LOADSTRING(0, id, second, sizeof second), 0) << id;
}

// A conversion of a wsprintf format: where it stands and the argument it
// takes ("s", "d", "ld", "c", ...; "%" for a %% that takes none).
struct Conversion {
  size_t at, length;
  std::string kind;
};

// Follows the formatter's syntax: %[-][#][0][width][.precision][l|h]type with
// type one of d i u x X c s; after any other letter the % is not a conversion.
inline std::vector<Conversion> Conversions(const std::string &format) {
  std::vector<Conversion> found;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    size_t j = i + 1;
    if (j < format.size() && format[j] == '%') {
      found.push_back({i, 2, "%"});
      i = j;
      continue;
    }
    while (j < format.size() && std::strchr("-#0", format[j])) ++j;
    while (j < format.size() && ((format[j] >= '0' && format[j] <= '9') || format[j] == '.')) ++j;
    std::string size;
    if (j < format.size() && (format[j] == 'l' || format[j] == 'h')) size = format[j++];
    if (j < format.size() && std::strchr("diuxXcs", format[j])) {
      found.push_back({i, j + 1 - i, (size == "l" ? size : "") + format[j]});
      i = j;
    }
  }
  return found;
}

// The n-th argument of each kind and how the formatter prints it. The 32-bit
// values do not fit 16 bits, so one taken as a 16-bit number prints otherwise.
inline const char *TextArgument(size_t n) {
  static const char *const kTexts[] = {"<first>", "<second>", "<third>", "<fourth>", "<fifth>"};
  return kTexts[n];
}
inline int ShortArgument(size_t n) { return 1001 + static_cast<int>(n); }
inline LONG LongArgument(size_t n) { return 7000001 + static_cast<LONG>(n); }
inline int CharArgument(size_t n) { return '#' + static_cast<int>(n); }

inline std::string Printed(const std::string &kind, size_t n) {
  if (kind == "s") return TextArgument(n);
  if (kind == "d") return std::to_string(ShortArgument(n));
  if (kind == "c") return std::string(1, static_cast<char>(CharArgument(n)));
  return std::to_string(LongArgument(n));
}

constexpr size_t kMostArguments = 5;

// Calls wsprintf with one argument per kind, in order, as the host does.
template <typename... Args>
INT16 FormatWith(LPSTR out, LPCSTR format, const std::vector<std::string> &kinds, Args... args) {
  constexpr size_t n = sizeof...(Args);
  if constexpr (n < kMostArguments) {
    if (n < kinds.size()) {
      if (kinds[n] == "s") return FormatWith(out, format, kinds, args..., TextArgument(n));
      if (kinds[n] == "d") return FormatWith(out, format, kinds, args..., ShortArgument(n));
      if (kinds[n] == "ld") return FormatWith(out, format, kinds, args..., LongArgument(n));
      if (kinds[n] == "c") return FormatWith(out, format, kinds, args..., CharArgument(n));
      ADD_FAILURE() << "no argument of kind " << kinds[n];
      return -1;
    }
  }
  return wsprintf(out, format, args...);
}

// The string takes the arguments of kinds, in order (none when kinds is
// empty), and wsprintf prints each in its place.
inline void ExpectArguments(UINT id, const std::vector<std::string> &kinds) {
  std::string format = Load(id);
  std::vector<std::string> taken;
  for (const Conversion &c : Conversions(format))
    if (c.kind != "%") taken.push_back(c.kind);
  EXPECT_EQ(taken, kinds) << id << ": " << format;
  if (kinds.empty() || taken != kinds) return;
  std::string expected;
  size_t from = 0, argument = 0;
  for (const Conversion &c : Conversions(format)) {
    expected += format.substr(from, c.at - from);
    expected += c.kind == "%" ? "%" : Printed(c.kind, argument++);
    from = c.at + c.length;
  }
  expected += format.substr(from);
  char out[1024];
  INT16 n = FormatWith(out, format.c_str(), kinds);
  EXPECT_EQ(out, expected) << id;
  EXPECT_EQ(n, static_cast<INT16>(expected.size())) << id;
}

}  // namespace string_table
