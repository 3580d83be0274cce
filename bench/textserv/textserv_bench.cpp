// 1,000,000 rows of six columns (two numbers, a plain quoted text, two
// escaped texts and a third number) written through TEXTSERV's exports, and
// the same bytes written by a plain buffered loop. Both files are compared
// once before timing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <qorva/textserv.h>
#include <unistd.h>
#include <win16.h>
#include <win16/bind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int kRows = 1000000;
const char *const kNames[] = {"CUSTOMER", "ORDER_LINE", "PRODUCT", "Shipping address", "x"};
const char *const kNotes[] = {"plain note", "say \"hi\"", "C:\\OUT\\FILE", "two\nlines", "tab\there and more text"};
const char kSpecials[] = "\n\t";
const BYTE kReplacements[] = {'n', 't'};

struct Server {
  win16::Library module{"TEXTSERV"};
  decltype(&ASCII_SERVEROPENDATABASE) open_database;
  decltype(&ASCII_SERVERCLOSEDATABASE) close_database;
  decltype(&ASCII_SERVERCREATETABLE) create_table;
  decltype(&ASCII_SERVERCLOSETABLE) close_table;
  decltype(&ASCII_SERVERSETNUMCOLUMN) set_num;
  decltype(&ASCII_SERVERSETSTRCOLUMN) set_str;
  decltype(&ASCII_SERVERSETSTRREPLACECOLUMN) set_replace;
  decltype(&ASCII_SERVERSENDROW) send_row;
};

Server &TheServer() {
  static Server s = [] {
    Server t{};
    win16::Library &m = t.module;
    if (!m) {
      std::fprintf(stderr, "TEXTSERV not loaded\n");
      std::exit(1);
    }
    if (!(m.Bind("ASCII_SERVEROPENDATABASE", t.open_database) &&
          m.Bind("ASCII_SERVERCLOSEDATABASE", t.close_database) && m.Bind("ASCII_SERVERCREATETABLE", t.create_table) &&
          m.Bind("ASCII_SERVERCLOSETABLE", t.close_table) && m.Bind("ASCII_SERVERSETNUMCOLUMN", t.set_num) &&
          m.Bind("ASCII_SERVERSETSTRCOLUMN", t.set_str) && m.Bind("ASCII_SERVERSETSTRREPLACECOLUMN", t.set_replace) &&
          m.Bind("ASCII_SERVERSENDROW", t.send_row))) {
      std::fprintf(stderr, "TEXTSERV has no %s\n", m.missing());
      std::exit(1);
    }
    return t;
  }();
  return s;
}

std::string Scratch(const char *name) {
  static std::string dir = [] {
    const char *tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/textserv_bench_XXXXXX";
    if (!mkdtemp(tmpl.data())) std::exit(1);
    return tmpl;
  }();
  return dir + "/" + name;
}

void ThroughExports(const std::string &path, int rows) {
  Server &s = TheServer();
  HGLOBAL db = s.open_database(nullptr, nullptr, 0, 0, 1);
  std::remove(path.c_str());
  s.create_table(db, path.c_str(), nullptr, 6);
  for (int i = 0; i < rows; ++i) {
    s.set_num(db, i);
    s.set_num(db, -7 * i);
    s.set_str(db, kNames[i % 5], 1);
    s.set_replace(db, kNotes[i % 5], 1, kSpecials, kReplacements);
    s.set_num(db, i % 1000);
    s.set_replace(db, kNames[(i + 2) % 5], 1, kSpecials, kReplacements);
    s.send_row(db);
  }
  s.close_table(db);
  s.close_database(db);
}

// The same rules written directly into a buffer.
class Plain {
 public:
  explicit Plain(const std::string &path) : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666)) {}
  ~Plain() {
    Flush();
    ::close(fd_);
  }
  void Put(char c) {
    if (used_ == sizeof buf_) Flush();
    buf_[used_++] = c;
  }
  void Number(LONG v) {
    char d[11];
    int n = 0;
    uint32_t u = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    do d[n++] = static_cast<char>('0' + u % 10);
    while (u /= 10);
    if (v < 0) Put('-');
    while (n) Put(d[--n]);
  }
  void Quoted(const char *s) {
    Put('"');
    for (; *s; ++s) Put(*s);
    Put('"');
  }
  // No double-byte text in this data, so only the escapes apply.
  void Escaped(const char *s) {
    Put('"');
    for (; *s; ++s) {
      if (*s == '"' || *s == '\\') {
        Put('\\');
        Put(*s);
      } else if (*s == '\n') {
        Put('\\');
        Put('n');
      } else if (*s == '\t') {
        Put('\\');
        Put('t');
      } else {
        Put(*s);
      }
    }
    Put('"');
  }

 private:
  void Flush() {
    if (used_ && ::write(fd_, buf_, used_) != static_cast<ssize_t>(used_)) std::abort();
    used_ = 0;
  }
  int fd_;
  size_t used_ = 0;
  char buf_[16384];
};

void PlainLoop(const std::string &path, int rows) {
  Plain out(path);
  for (int i = 0; i < rows; ++i) {
    out.Number(i);
    out.Put(',');
    out.Number(-7 * i);
    out.Put(',');
    out.Quoted(kNames[i % 5]);
    out.Put(',');
    out.Escaped(kNotes[i % 5]);
    out.Put(',');
    out.Number(i % 1000);
    out.Put(',');
    out.Escaped(kNames[(i + 2) % 5]);
    out.Put('\n');
  }
}

std::string Bytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void CheckSameBytes() {
  ThroughExports(Scratch("check_exports.txt"), 1000);
  PlainLoop(Scratch("check_plain.txt"), 1000);
  if (Bytes(Scratch("check_exports.txt")) != Bytes(Scratch("check_plain.txt"))) {
    std::fprintf(stderr, "the two writers differ\n");
    std::exit(1);
  }
}

void BM_TextServExports(benchmark::State &state) {
  for (auto _ : state) ThroughExports(Scratch("exports.txt"), kRows);
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_PlainBufferedLoop(benchmark::State &state) {
  for (auto _ : state) PlainLoop(Scratch("plain.txt"), kRows);
  state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_TextServExports)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainBufferedLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char **argv) {
  CheckSameBytes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(Scratch("exports.txt").c_str());
  std::remove(Scratch("plain.txt").c_str());
  std::remove(Scratch("check_exports.txt").c_str());
  std::remove(Scratch("check_plain.txt").c_str());
  ::rmdir(Scratch("").c_str());
  return 0;
}
