// Walks arbitrary bytes as a keyword table, record by record, held in a buffer
// of exactly their length so that any read past the end is caught.
#include <qorva/sqlgram.h>

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::vector<uint8_t> copy(data, data + size);
  const uint8_t *p = copy.empty() ? nullptr : copy.data();
  uint32_t n = static_cast<uint32_t>(copy.size());
  volatile uint32_t sink = 0;
  SqlgramKeyword k;
  uint32_t at = 0;
  while (sqlgram_read_keyword(p, n, at, &k) == 1) {
    sink = sink + k.token + k.length + static_cast<uint8_t>(k.word[k.length ? k.length - 1 : 0]);
    at = k.next;
  }
  (void)sink;
  return 0;
}
