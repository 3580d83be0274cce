// Replay driver for fuzz targets where libFuzzer is not available: runs every
// seed file given (files or directories), then a fixed number of deterministic
// mutations of each seed (bit flips, byte changes, cuts and splices), so a
// target's code paths are exercised the same way on every run.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

void Collect(const std::string &path, std::vector<std::vector<uint8_t>> &seeds) {
  struct stat st{};
  if (stat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    if (DIR *d = opendir(path.c_str())) {
      std::vector<std::string> names;
      while (dirent *e = readdir(d))
        if (e->d_name[0] != '.') names.push_back(e->d_name);
      closedir(d);
      std::sort(names.begin(), names.end());
      for (auto &n : names) Collect(path + "/" + n, seeds);
    }
    return;
  }
  std::ifstream in(path, std::ios::binary);
  seeds.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char **argv) {
  std::vector<std::vector<uint8_t>> seeds;
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] != '-') Collect(argv[i], seeds);
  if (seeds.empty()) seeds.push_back({});
  std::mt19937 rng(12345);
  size_t runs = 0;
  for (const auto &seed : seeds) {
    LLVMFuzzerTestOneInput(seed.data(), seed.size());
    ++runs;
    for (int round = 0; round < 3000; ++round) {
      std::vector<uint8_t> m = seed;
      int edits = 1 + static_cast<int>(rng() % 4);
      for (int e = 0; e < edits; ++e) {
        switch (rng() % 5) {
          case 0:
            if (!m.empty()) m[rng() % m.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
            break;
          case 1:
            if (!m.empty()) m[rng() % m.size()] = static_cast<uint8_t>(rng());
            break;
          case 2:
            if (!m.empty()) m.resize(rng() % m.size());
            break;
          case 3: {
            static const uint8_t special[] = {0x00, 0xFF, 0x7F, 0x80, 0x01};
            if (!m.empty()) m[rng() % m.size()] = special[rng() % sizeof special];
            break;
          }
          default:
            m.insert(m.begin() + static_cast<std::ptrdiff_t>(m.empty() ? 0 : rng() % m.size()),
                     static_cast<uint8_t>(rng()));
        }
      }
      LLVMFuzzerTestOneInput(m.data(), m.size());
      ++runs;
    }
  }
  std::printf("replayed %zu inputs\n", runs);
  return 0;
}
