// Write and read 100,000 rows of a 17-column table (numbers, characters, a
// date, a logical, a memo) through the xBase table library, and of the same
// table without its memo column; in the same run, the memo-less table through
// shapelib, and the bytes of both tables written with plain buffered writes.
#include <benchmark/benchmark.h>
#include <shapefil.h>
#include <stdlib.h>
#include <unistd.h>
#include <win16/bytes.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "xbase/xbase.h"

namespace {

constexpr int kRows = 100000;

enum Kind : char { Int = 'I', Dec = 'E', Text = 'C', Date = 'D', Logical = 'L', Memo = 'M' };

struct Column {
  const char *name;
  Kind kind;
  int width, dec;
};

const Column kColumns[] = {
    {"ID", Int, 10, 0},      {"NAME", Text, 30, 0},   {"CODE", Text, 10, 0},    {"QTY", Int, 8, 0},
    {"PRICE", Dec, 12, 2},   {"TOTAL", Dec, 14, 2},   {"DESCR", Text, 60, 0},   {"CITY", Text, 20, 0},
    {"ZIP", Text, 8, 0},     {"COUNTRY", Text, 20, 0}, {"RATE", Dec, 8, 3},     {"STOCK", Int, 8, 0},
    {"BORN", Date, 8, 0},    {"ACTIVE", Logical, 1, 0}, {"REMARK", Text, 40, 0}, {"SCORE", Int, 5, 0},
    {"NOTES", Memo, 10, 0},
};
constexpr int kAllColumns = sizeof kColumns / sizeof kColumns[0];

// Values drawn from small pools, so that the runs measure the table code.
struct Pools {
  std::vector<std::string> texts, memos, dates;
  Pools() {
    for (int i = 0; i < 64; ++i) {
      texts.push_back("value " + std::to_string(i * 7919) + " of the sample table");
      std::string m;
      for (int k = 0; k < 50 + (i * 37) % 400; ++k) m += static_cast<char>('a' + (k + i) % 26);
      memos.push_back(m);
      char d[16];
      std::snprintf(d, sizeof d, "%04d%02d%02d", 1950 + i, 1 + i % 12, 1 + i % 28);
      dates.push_back(d);
    }
  }
};
const Pools &Values() {
  static const Pools pools;
  return pools;
}

double DecValue(int row, int col) { return (row % 100000) * 0.25 + col; }
int IntValue(int row, int col) { return row * 3 + col; }

class Dir {
 public:
  Dir() {
    char tmpl[] = "/tmp/xbase-bench-XXXXXX";
    path_ = mkdtemp(tmpl);
  }
  ~Dir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const char *name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

Dir &Scratch() {
  static Dir dir;
  return dir;
}

int Columns(bool memo) { return memo ? kAllColumns : kAllColumns - 1; }

std::string TablePath(bool memo) { return Scratch().File(memo ? "MEMO" : "PLAIN"); }

void LibraryWrite(bool memo) {
  BasicHooks4 hooks;
  CODE4 cb;
  cb.dialect = Dialect4::FoxPro;
  cb.hooks = &hooks;
  D4INIT(&cb);
  cb.safety = 0;
  std::vector<FIELD4INFO> fields;
  for (int c = 0; c < Columns(memo); ++c) {
    const Column &col = kColumns[c];
    char type = col.kind == Int || col.kind == Dec ? 'N' : static_cast<char>(col.kind);
    fields.push_back({col.name, type, static_cast<uint16_t>(col.width), static_cast<uint16_t>(col.dec)});
  }
  fields.push_back({nullptr, 0, 0, 0});
  DATA4 *d = D4CREATE(&cb, TablePath(memo).c_str(), fields.data(), nullptr);
  if (d == nullptr) std::abort();
  std::vector<FIELD4 *> f;
  for (int c = 0; c < Columns(memo); ++c) f.push_back(D4FIELD_J(d, c + 1));
  const Pools &v = Values();
  D4APPEND_START(d, 0);
  char buf[32];
  for (int row = 0; row < kRows; ++row) {
    for (int c = 0; c < Columns(memo); ++c) {
      switch (kColumns[c].kind) {
        case Int: F4ASSIGN_LONG(f[c], IntValue(row, c)); break;
        case Dec:
          std::snprintf(buf, sizeof buf, "%.*f", kColumns[c].dec, DecValue(row, c));
          F4ASSIGN(f[c], buf);
          break;
        case Text: F4ASSIGN(f[c], v.texts[(row + c) % 64].c_str()); break;
        case Date: F4ASSIGN(f[c], v.dates[row % 64].c_str()); break;
        case Logical: F4ASSIGN_CHAR(f[c], row % 2 ? 'T' : 'F'); break;
        case Memo: M4ASSIGN(f[c], v.memos[row % 64].c_str()); break;
      }
    }
    D4APPEND(d);
    D4APPEND_START(d, 0);
  }
  D4CLOSE(d);
  D4INIT_UNDO(&cb);
}

void LibraryRead(bool memo, benchmark::State &state) {
  BasicHooks4 hooks;
  CODE4 cb;
  cb.hooks = &hooks;
  D4INIT(&cb);
  DATA4 *d = D4OPEN(&cb, TablePath(memo).c_str());
  if (d == nullptr) std::abort();
  std::vector<FIELD4 *> f;
  for (int c = 0; c < Columns(memo); ++c) f.push_back(D4FIELD_J(d, c + 1));
  int rows = 0;
  size_t sum = 0;
  for (int rc = D4TOP(d); rc == 0; rc = D4SKIP(d, 1), ++rows) {
    for (int c = 0; c < Columns(memo); ++c) {
      switch (kColumns[c].kind) {
        case Int: sum += static_cast<size_t>(F4INT(f[c])); break;
        case Dec: sum += static_cast<size_t>(std::strtod(M4STR(f[c]), nullptr)); break;
        case Logical: sum += static_cast<size_t>(F4CHAR(f[c])); break;
        default: sum += std::string(M4STR(f[c])).size(); break;
      }
    }
  }
  benchmark::DoNotOptimize(sum);
  if (rows != kRows) state.SkipWithError("wrong row count");
  D4CLOSE(d);
  D4INIT_UNDO(&cb);
}

void ShapelibWrite() {
  DBFHandle h = DBFCreate(Scratch().File("shapes.dbf").c_str());
  if (h == nullptr) std::abort();
  for (int c = 0; c < Columns(false); ++c) {
    const Column &col = kColumns[c];
    DBFFieldType type = col.kind == Int ? FTInteger : col.kind == Dec ? FTDouble
                        : col.kind == Logical ? FTLogical : col.kind == Date ? FTDate : FTString;
    DBFAddField(h, col.name, type, col.width, col.dec);
  }
  const Pools &v = Values();
  for (int row = 0; row < kRows; ++row) {
    for (int c = 0; c < Columns(false); ++c) {
      switch (kColumns[c].kind) {
        case Int: DBFWriteIntegerAttribute(h, row, c, IntValue(row, c)); break;
        case Dec: DBFWriteDoubleAttribute(h, row, c, DecValue(row, c)); break;
        case Text: DBFWriteStringAttribute(h, row, c, v.texts[(row + c) % 64].c_str()); break;
        case Date: DBFWriteAttributeDirectly(h, row, c, const_cast<char *>(v.dates[row % 64].c_str())); break;
        case Logical: DBFWriteLogicalAttribute(h, row, c, row % 2 ? 'T' : 'F'); break;
        case Memo: break;
      }
    }
  }
  DBFClose(h);
}

void ShapelibRead(benchmark::State &state) {
  DBFHandle h = DBFOpen(Scratch().File("shapes.dbf").c_str(), "rb");
  if (h == nullptr) std::abort();
  int rows = DBFGetRecordCount(h);
  size_t sum = 0;
  for (int row = 0; row < rows; ++row) {
    for (int c = 0; c < Columns(false); ++c) {
      switch (kColumns[c].kind) {
        case Int: sum += static_cast<size_t>(DBFReadIntegerAttribute(h, row, c)); break;
        case Dec: sum += static_cast<size_t>(DBFReadDoubleAttribute(h, row, c)); break;
        case Logical: sum += static_cast<size_t>(DBFReadLogicalAttribute(h, row, c)[0]); break;
        default: sum += std::string(DBFReadStringAttribute(h, row, c)).size(); break;
      }
    }
  }
  benchmark::DoNotOptimize(sum);
  if (rows != kRows) state.SkipWithError("wrong row count");
  DBFClose(h);
}

std::vector<char> Slurp(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The library's files written again with stdio, one record (and one memo
// block run) at a time.
void PlainWrite(bool memo, const std::vector<char> &data, const std::vector<char> &memo_bytes) {
  const auto *bytes = reinterpret_cast<const uint8_t *>(data.data());
  size_t header = win16::GetU16(bytes + 8), record = win16::GetU16(bytes + 10);
  FILE *out = std::fopen(Scratch().File("plain.dbf").c_str(), "wb");
  FILE *mout = memo ? std::fopen(Scratch().File("plain.fpt").c_str(), "wb") : nullptr;
  std::fwrite(data.data(), 1, header, out);
  if (mout != nullptr) std::fwrite(memo_bytes.data(), 1, 512, mout);
  size_t memo_at = 512;
  const Pools &v = Values();
  for (int row = 0; row < kRows; ++row) {
    std::fwrite(data.data() + header + row * record, 1, record, out);
    if (mout != nullptr) {
      size_t len = (8 + v.memos[row % 64].size() + 63) / 64 * 64;
      std::fwrite(memo_bytes.data() + memo_at, 1, len, mout);
      memo_at += len;
    }
  }
  std::fwrite(data.data() + data.size() - 1, 1, 1, out);
  std::fclose(out);
  if (mout != nullptr) std::fclose(mout);
}

void Rows(benchmark::State &state) {
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(kRows) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LibraryWrite(benchmark::State &state) {
  for (auto _ : state) LibraryWrite(state.range(0) != 0);
  Rows(state);
}
void BM_LibraryRead(benchmark::State &state) {
  LibraryWrite(state.range(0) != 0);
  for (auto _ : state) LibraryRead(state.range(0) != 0, state);
  Rows(state);
}
void BM_ShapelibWrite(benchmark::State &state) {
  for (auto _ : state) ShapelibWrite();
  Rows(state);
}
void BM_ShapelibRead(benchmark::State &state) {
  ShapelibWrite();
  for (auto _ : state) ShapelibRead(state);
  Rows(state);
}
void BM_PlainWrite(benchmark::State &state) {
  bool memo = state.range(0) != 0;
  LibraryWrite(memo);
  std::vector<char> data = Slurp(TablePath(memo) + ".DBF");
  std::vector<char> memo_bytes = memo ? Slurp(TablePath(true) + ".FPT") : std::vector<char>();
  for (auto _ : state) PlainWrite(memo, data, memo_bytes);
  Rows(state);
}

// Argument: 1 with the memo column, 0 without.
BENCHMARK(BM_LibraryWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LibraryRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ShapelibWrite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ShapelibRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
