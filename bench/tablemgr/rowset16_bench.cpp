// ROWSET16 against SQLite in-memory tables, same data and same work in the
// same run: load, find by value (hit and miss, case-sensitive and not), find
// by two criteria, a filtered pass, sort (random, presorted, all equal) and a
// deep copy, over tables of five typed columns.
//
// SQLite tables have no index, as the table manager has none: both scan. Its
// statements are prepared once per benchmark; every row a query yields is
// stepped through, as every row of an iterator is fetched.
#include <benchmark/benchmark.h>
#include <qorva/rowset16.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

enum class Shape { kRandom, kPresorted, kEqual };

struct Row {
  INT16 qty;  // 0 to 9: a filter keeps about a tenth
  LONG id;    // the sort key, shaped as asked
  std::string name;
  RtmDateTime when;
  std::array<BYTE, 16> data;
};

std::vector<Row> MakeRows(int n, Shape shape) {
  std::mt19937 rng(1234 + n);
  std::vector<int> perm(n);
  std::iota(perm.begin(), perm.end(), 0);
  std::shuffle(perm.begin(), perm.end(), rng);
  std::vector<Row> rows(n);
  for (int i = 0; i < n; ++i) {
    Row &r = rows[i];
    r.qty = static_cast<INT16>(rng() % 10);
    r.id = shape == Shape::kRandom ? static_cast<LONG>(rng() % 1000000) : shape == Shape::kPresorted ? i : 7;
    char name[32];
    std::snprintf(name, sizeof name, "Customer-%06d", perm[i]);
    r.name = name;
    r.when = RtmDateTime{};
    r.when.year = static_cast<INT16>(90 + rng() % 10);
    r.when.yday = static_cast<INT16>(rng() % 365);
    r.when.hour = static_cast<INT16>(rng() % 24);
    for (BYTE &b : r.data) b = static_cast<BYTE>(rng());
  }
  return rows;
}

std::string Upper(std::string s) {
  for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// ---- ROWSET16 ----

enum Col : INT16 { kQty, kId, kName, kWhen, kData };

HRTM RtmLoad(const std::vector<Row> &rows) {
  HRTM h = rtm_create("bench");
  rtm_col_add(h, RTM_TYPE_SHORT, "qty");
  rtm_col_add(h, RTM_TYPE_LONG, "id");
  rtm_col_add(h, RTM_TYPE_STRING, "name");
  rtm_col_add(h, RTM_TYPE_DATETIME, "when");
  rtm_col_add(h, RTM_TYPE_BLOCK, "data");
  for (const Row &r : rows) {
    HRTMROW row = rtm_row_add(h);
    rtm_row_set(h, row, kQty, r.qty);
    rtm_row_set(h, row, kId, r.id);
    rtm_row_set(h, row, kName, reinterpret_cast<RtmValue>(r.name.c_str()));
    rtm_row_set(h, row, kWhen, reinterpret_cast<RtmValue>(&r.when));
    void *block = rtm_block_alloc(static_cast<UINT>(r.data.size()));
    std::copy(r.data.begin(), r.data.end(), static_cast<BYTE *>(block));
    rtm_row_set(h, row, kData, reinterpret_cast<RtmValue>(block));
  }
  return h;
}

// ---- SQLite ----

sqlite3 *Db() {
  static sqlite3 *db = [] {
    sqlite3 *d = nullptr;
    if (sqlite3_open(":memory:", &d) != SQLITE_OK) std::abort();
    return d;
  }();
  return db;
}

void Exec(const std::string &sql) {
  char *error = nullptr;
  if (sqlite3_exec(Db(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql.c_str(), error);
    std::abort();
  }
}

struct Statement {
  explicit Statement(const std::string &sql) {
    if (sqlite3_prepare_v2(Db(), sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(Db()));
      std::abort();
    }
  }
  ~Statement() { sqlite3_finalize(s); }
  // Steps through every row; the number of rows.
  int64_t Run() {
    int64_t rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      benchmark::DoNotOptimize(sqlite3_column_int64(s, 0));
      ++rows;
    }
    sqlite3_reset(s);
    return rows;
  }
  sqlite3_stmt *s = nullptr;
};

void SqlLoad(const std::string &table, const std::vector<Row> &rows) {
  Exec("CREATE TABLE " + table + " (qty INTEGER, id INTEGER, name TEXT, whn TEXT, data BLOB)");
  Exec("BEGIN");
  Statement insert("INSERT INTO " + table + " VALUES (?1, ?2, ?3, ?4, ?5)");
  for (const Row &r : rows) {
    char when[32];
    std::snprintf(when, sizeof when, "%04d-%03d %02d", 1900 + r.when.year, r.when.yday, r.when.hour);
    sqlite3_bind_int(insert.s, 1, r.qty);
    sqlite3_bind_int(insert.s, 2, r.id);
    sqlite3_bind_text(insert.s, 3, r.name.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert.s, 4, when, -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert.s, 5, r.data.data(), static_cast<int>(r.data.size()), SQLITE_STATIC);
    sqlite3_step(insert.s);
    sqlite3_reset(insert.s);
  }
  Exec("COMMIT");
}

// ---- Shared data: one table per size and shape in each store ----

struct Dataset {
  std::vector<Row> rows;
  HRTM rtm = 0;
  std::string sql;
};

const Dataset &Data(int n, Shape shape) {
  static std::map<std::pair<int, Shape>, std::unique_ptr<Dataset>> cache;
  auto &d = cache[{n, shape}];
  if (!d) {
    d = std::make_unique<Dataset>();
    d->rows = MakeRows(n, shape);
    d->rtm = RtmLoad(d->rows);
    d->sql = "t" + std::to_string(n) + "_" + std::to_string(static_cast<int>(shape));
    SqlLoad(d->sql, d->rows);
  }
  return *d;
}

int N(const benchmark::State &state) { return static_cast<int>(state.range(0)); }

// ---- Load ----

void Rtm_Load(benchmark::State &state) {
  const auto &rows = Data(N(state), Shape::kRandom).rows;
  for (auto _ : state) {
    HRTM h = RtmLoad(rows);
    state.PauseTiming();
    rtm_delete(h);
    state.ResumeTiming();
  }
}

void Sqlite_Load(benchmark::State &state) {
  const auto &rows = Data(N(state), Shape::kRandom).rows;
  for (auto _ : state) {
    SqlLoad("load", rows);
    state.PauseTiming();
    Exec("DROP TABLE load");
    state.ResumeTiming();
  }
}

// ---- Find by value ----

enum Find { kHit, kMiss, kHitNoCase, kMissNoCase };

std::string Target(const Dataset &d, Find find) {
  switch (find) {
    case kHit: return d.rows[d.rows.size() / 2].name;
    case kHitNoCase: return Upper(d.rows[d.rows.size() / 2].name);
    case kMiss: return "Nobody";
    default: return "NOBODY";
  }
}

template <Find find>
void Rtm_Find(benchmark::State &state) {
  const Dataset &d = Data(N(state), Shape::kRandom);
  std::string target = Target(d, find);
  auto value = reinterpret_cast<RtmValue>(target.c_str());
  bool no_case = find == kHitNoCase || find == kMissNoCase;
  for (auto _ : state)
    benchmark::DoNotOptimize(no_case ? rtm_find_row_no_case(d.rtm, kName, value) : rtm_find_row(d.rtm, kName, value));
}

template <Find find>
void Sqlite_Find(benchmark::State &state) {
  const Dataset &d = Data(N(state), Shape::kRandom);
  std::string target = Target(d, find);
  bool no_case = find == kHitNoCase || find == kMissNoCase;
  Statement q("SELECT rowid FROM " + d.sql + " WHERE name = ?1" + (no_case ? " COLLATE NOCASE" : "") + " LIMIT 1");
  sqlite3_bind_text(q.s, 1, target.c_str(), -1, SQLITE_STATIC);
  for (auto _ : state) benchmark::DoNotOptimize(q.Run());
}

// ---- Find by two criteria ----

void Rtm_FindTwo(benchmark::State &state) {
  const Dataset &d = Data(N(state), Shape::kRandom);
  const Row &r = d.rows[d.rows.size() / 2];
  const RtmCriterion criteria[] = {
      {kQty, r.qty}, {kName, reinterpret_cast<RtmValue>(r.name.c_str())}, {RTM_CRITERIA_END, 0}};
  for (auto _ : state) benchmark::DoNotOptimize(rtm_find_row_multi(d.rtm, criteria));
}

void Sqlite_FindTwo(benchmark::State &state) {
  const Dataset &d = Data(N(state), Shape::kRandom);
  const Row &r = d.rows[d.rows.size() / 2];
  Statement q("SELECT rowid FROM " + d.sql + " WHERE qty = ?1 AND name = ?2 LIMIT 1");
  sqlite3_bind_int(q.s, 1, r.qty);
  sqlite3_bind_text(q.s, 2, r.name.c_str(), -1, SQLITE_STATIC);
  for (auto _ : state) benchmark::DoNotOptimize(q.Run());
}

// ---- A filtered pass ----

void Rtm_Filtered(benchmark::State &state) {
  const Dataset &d = Data(N(state), Shape::kRandom);
  for (auto _ : state) {
    RtmIterator *it = rtm_iter_create(d.rtm);
    rtm_iter_add_int_filter(it, kQty, 3);
    int64_t rows = 0;
    while (rtm_iter_get(it)) ++rows;
    rtm_iter_destroy(it);
    benchmark::DoNotOptimize(rows);
  }
}

void Sqlite_Filtered(benchmark::State &state) {
  const Dataset &d = Data(N(state), Shape::kRandom);
  Statement q("SELECT rowid FROM " + d.sql + " WHERE qty = 3");
  for (auto _ : state) benchmark::DoNotOptimize(q.Run());
}

// ---- Sort ----

template <Shape shape>
void Rtm_Sort(benchmark::State &state) {
  const Dataset &d = Data(N(state), shape);
  for (auto _ : state) {
    RtmIterator *it = rtm_iter_create(d.rtm);
    rtm_iter_sort(it, kId);
    int64_t rows = 0;
    while (rtm_iter_get(it)) ++rows;
    rtm_iter_destroy(it);
    benchmark::DoNotOptimize(rows);
  }
  state.SetComplexityN(N(state));
}

template <Shape shape>
void Sqlite_Sort(benchmark::State &state) {
  const Dataset &d = Data(N(state), shape);
  Statement q("SELECT rowid FROM " + d.sql + " ORDER BY id");
  for (auto _ : state) benchmark::DoNotOptimize(q.Run());
  state.SetComplexityN(N(state));
}

// ---- Deep copy ----

void Rtm_Copy(benchmark::State &state) {
  const Dataset &d = Data(N(state), Shape::kRandom);
  for (auto _ : state) {
    HRTM copy = rtm_append(0, d.rtm);
    state.PauseTiming();
    rtm_delete(copy);
    state.ResumeTiming();
  }
}

void Sqlite_Copy(benchmark::State &state) {
  const Dataset &d = Data(N(state), Shape::kRandom);
  for (auto _ : state) {
    Exec("CREATE TABLE copy AS SELECT * FROM " + d.sql);
    state.PauseTiming();
    Exec("DROP TABLE copy");
    state.ResumeTiming();
  }
}

void Sizes(benchmark::internal::Benchmark *b) {
  for (int n : {1000, 10000, 65535}) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

void SortSizes(benchmark::internal::Benchmark *b) {
  Sizes(b);
  b->Complexity(benchmark::oNLogN);
}

}  // namespace

BENCHMARK(Rtm_Load)->Apply(Sizes);
BENCHMARK(Sqlite_Load)->Apply(Sizes);
BENCHMARK(Rtm_Find<kHit>)->Name("Rtm_FindHit")->Apply(Sizes);
BENCHMARK(Sqlite_Find<kHit>)->Name("Sqlite_FindHit")->Apply(Sizes);
BENCHMARK(Rtm_Find<kMiss>)->Name("Rtm_FindMiss")->Apply(Sizes);
BENCHMARK(Sqlite_Find<kMiss>)->Name("Sqlite_FindMiss")->Apply(Sizes);
BENCHMARK(Rtm_Find<kHitNoCase>)->Name("Rtm_FindHitNoCase")->Apply(Sizes);
BENCHMARK(Sqlite_Find<kHitNoCase>)->Name("Sqlite_FindHitNoCase")->Apply(Sizes);
BENCHMARK(Rtm_Find<kMissNoCase>)->Name("Rtm_FindMissNoCase")->Apply(Sizes);
BENCHMARK(Sqlite_Find<kMissNoCase>)->Name("Sqlite_FindMissNoCase")->Apply(Sizes);
BENCHMARK(Rtm_FindTwo)->Apply(Sizes);
BENCHMARK(Sqlite_FindTwo)->Apply(Sizes);
BENCHMARK(Rtm_Filtered)->Apply(Sizes);
BENCHMARK(Sqlite_Filtered)->Apply(Sizes);
BENCHMARK(Rtm_Sort<Shape::kRandom>)->Name("Rtm_SortRandom")->Apply(SortSizes);
BENCHMARK(Sqlite_Sort<Shape::kRandom>)->Name("Sqlite_SortRandom")->Apply(SortSizes);
BENCHMARK(Rtm_Sort<Shape::kPresorted>)->Name("Rtm_SortPresorted")->Apply(SortSizes);
BENCHMARK(Sqlite_Sort<Shape::kPresorted>)->Name("Sqlite_SortPresorted")->Apply(SortSizes);
BENCHMARK(Rtm_Sort<Shape::kEqual>)->Name("Rtm_SortEqual")->Apply(SortSizes);
BENCHMARK(Sqlite_Sort<Shape::kEqual>)->Name("Sqlite_SortEqual")->Apply(SortSizes);
BENCHMARK(Rtm_Copy)->Apply(Sizes);
BENCHMARK(Sqlite_Copy)->Apply(Sizes);

BENCHMARK_MAIN();
