// Writers of small index files for tests: one leaf of character keys per tag,
// laid out as the FoxPro (.CDX, single .IDX form), dBASE IV (.MDX), Clipper
// (.NTX) and dBASE III (.NDX) formats describe.
#ifndef XBASE_TESTS_INDEX_FIXTURES_H
#define XBASE_TESTS_INDEX_FIXTURES_H

#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

struct Key {
  std::string value;  // padded with blanks to the key length when written
  uint32_t record;
};

struct Tag {
  std::string name;
  std::string expr;
  std::string filter;  // empty: no FOR expression
  bool unique = false;
  bool descending = false;
  uint16_t key_len = 10;
  std::vector<Key> keys;
};

// A compound FoxPro index with a tag directory; tags are listed in the
// directory in name order, as FoxPro keeps them.
std::vector<uint8_t> Cdx(std::vector<Tag> tags);
// A FoxPro file that holds a single compact index.
std::vector<uint8_t> FoxSingle(const Tag &tag);
std::vector<uint8_t> Mdx(const std::vector<Tag> &tags);
std::vector<uint8_t> Ntx(const Tag &tag);
std::vector<uint8_t> Ndx(const Tag &tag);

bool WriteFile(const std::string &path, const std::vector<uint8_t> &bytes);
std::vector<uint8_t> ReadFile(const std::string &path);

}  // namespace fixture

#endif  // XBASE_TESTS_INDEX_FIXTURES_H
