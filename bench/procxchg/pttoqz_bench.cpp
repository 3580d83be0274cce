// Read (with the index build and the sort by activity), sort in each key
// order, walk every arrow and write, for documents at 10%, 50% and 100% of
// the limits; the literal build and selection sort run on the same documents
// for comparison. Files live in memory (/dev/shm) when it exists, so the
// figures are the library's own work.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <map>
#include <string>

#include "ptx_model.h"

namespace {

using namespace ptxtest;

struct Silence {
  Silence() {
    Win16User quiet{[](void *, HWND, LPCSTR, LPCSTR, UINT) -> INT16 { return IDOK; }, nullptr, nullptr, nullptr};
    Win16SetUser(&quiet);
  }
} silence;

std::string Dir() {
  static const std::string dir = [] {
    char shm[] = "/dev/shm/pttoqz_bench.XXXXXX", tmp[] = "/tmp/pttoqz_bench.XXXXXX";
    const char *made = mkdtemp(shm);
    if (!made) made = mkdtemp(tmp);
    return std::string(made ? made : "/tmp");
  }();
  return dir;
}

// The file of a document at percent of the limits, written once.
std::string FileAt(int percent) {
  static std::map<int, std::string> files;
  auto it = files.find(percent);
  if (it != files.end()) return it->second;
  std::string path = Dir() + "/doc" + std::to_string(percent) + ".ptx";
  WriteFile(path, RandomModel(2024u + static_cast<uint32_t>(percent), percent / 100.0).Serialize());
  return files[percent] = path;
}

Doc Open(int percent) { return Hold(READ_PTX(0, FileAt(percent).c_str())); }

void Counters(benchmark::State &state, const EXCHANGE_DOC *doc) {
  state.counters["entries"] = doc->cursors->entry_count;
  state.counters["associations"] = doc->arrow_assoc_count + doc->act_ent_assoc_count + doc->act_att_assoc_count;
}

void BM_ReadIndexSort(benchmark::State &state) {
  const std::string path = FileAt(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Doc doc = Hold(READ_PTX(0, path.c_str()));
    benchmark::DoNotOptimize(doc.get());
  }
  Counters(state, Open(static_cast<int>(state.range(0))).get());
}

void BM_LiteralReadIndexSort(benchmark::State &state) {
  const std::string path = FileAt(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Doc doc = Hold(READ_PTX(0, path.c_str()));
    LiteralIndex index = LiteralBuild(*doc);
    benchmark::DoNotOptimize(index.entries.data());
  }
}

void BM_Sort(benchmark::State &state) {
  Doc doc = Open(static_cast<int>(state.range(0)));
  const INT16 order = static_cast<INT16>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    SORT_IST(order == 1 ? 2 : 1);  // start from another order each time
    state.ResumeTiming();
    SORT_IST(order);
  }
  Counters(state, doc.get());
}

void BM_LiteralSort(benchmark::State &state) {
  Doc doc = Open(static_cast<int>(state.range(0)));
  const int order = static_cast<int>(state.range(1));
  SORT_IST(order == 1 ? 2 : 1);
  const std::vector<IST_ENTRY> start(doc->ist, doc->ist + doc->cursors->entry_count);
  for (auto _ : state) {
    std::vector<IST_ENTRY> entries = start;
    LiteralSort(*doc, entries, order);
    benchmark::DoNotOptimize(entries.data());
  }
}

void BM_WalkEveryArrow(benchmark::State &state) {
  Doc doc = Open(static_cast<int>(state.range(0)));
  int64_t reported = 0;
  for (auto _ : state) {
    LONG arrow, e, t, position;
    while (NEXT_ARRID(doc.get(), &arrow))
      while (NEXT_ARR_ASSOC(doc.get(), arrow, &e, &t, &position)) ++reported;
  }
  state.counters["reported"] = benchmark::Counter(static_cast<double>(reported), benchmark::Counter::kAvgIterations);
}

void BM_Write(benchmark::State &state) {
  Doc doc = Open(static_cast<int>(state.range(0)));
  const std::string out = Dir() + "/out.ptx";
  for (auto _ : state) WRITE_PTX(0, doc.get(), out.c_str());
  unlink(out.c_str());
}

void Sizes(benchmark::internal::Benchmark *b) {
  for (int percent : {10, 50, 100}) b->Arg(percent);
  b->Unit(benchmark::kMillisecond);
}

void SizesAndOrders(benchmark::internal::Benchmark *b) {
  for (int percent : {10, 50, 100})
    for (int order : {1, 2, 3}) b->Args({percent, order});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadIndexSort)->Apply(Sizes);
BENCHMARK(BM_LiteralReadIndexSort)->Apply(Sizes);
BENCHMARK(BM_Sort)->Apply(SizesAndOrders);
BENCHMARK(BM_LiteralSort)->Apply(SizesAndOrders);
BENCHMARK(BM_WalkEveryArrow)->Apply(Sizes);
BENCHMARK(BM_Write)->Apply(Sizes);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  RemoveTree(Dir());
  return 0;
}
