/*
 * Builds complete index files in memory as byte vectors, one builder per format, and moves such
 * vectors to and from disk. Each builder sizes a zero-filled buffer first and then pokes numbers
 * and texts at fixed offsets, so fields it skips stay zero and texts end in a zero byte without
 * one being written. The two FoxPro builders share the compact header and leaf writers; the others
 * lay out their single leaf themselves. Keys are stored in the order given, so the caller supplies
 * them sorted, and they must fit one leaf.
 */
#include "index_fixtures.h"

#include <win16/bytes.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace fixture {

namespace {

// Only the low 16 bits of v are stored; the wide parameter just saves casts at the calls.
void Le16(std::vector<uint8_t> &b, size_t at, uint32_t v) { win16::PutU16(b.data() + at, static_cast<uint16_t>(v)); }
void Le32(std::vector<uint8_t> &b, size_t at, uint32_t v) { win16::PutU32(b.data() + at, v); }
// Copies the bytes with no terminator and no bounds check, so the buffer must already reach at +
// s.size().
void Text(std::vector<uint8_t> &b, size_t at, const std::string &s) {
  std::memcpy(b.data() + at, s.data(), s.size());
}
// Cuts a longer text to len and fills a shorter one with blanks, so the result has exactly len
// bytes.
std::string Padded(const std::string &s, size_t len) {
  std::string out = s.substr(0, len);
  out.resize(len, ' ');
  return out;
}

// A compact leaf node (root and leaf) holding `keys`, the trailing blanks of
// each key left out and counted instead.
void CompactLeaf(std::vector<uint8_t> &b, size_t at, uint16_t key_len, const std::vector<Key> &keys) {
  // An entry packs the record number in bits 0-15, the duplicate count in 16-19 and the trailing
  // blank count in 20-23, three bytes in all. Record numbers must therefore stay below 65536 and a
  // key may drop at most 15 blanks.
  constexpr uint32_t rec_bits = 16, dup_bits = 4, trail_bits = 4, width = 3;
  Le16(b, at, 3);
  Le16(b, at + 2, static_cast<uint32_t>(keys.size()));
  Le32(b, at + 4, 0xFFFFFFFFu);
  Le32(b, at + 8, 0xFFFFFFFFu);
  Le32(b, at + 14, (1u << rec_bits) - 1);
  b[at + 18] = (1u << dup_bits) - 1;
  b[at + 19] = (1u << trail_bits) - 1;
  b[at + 20] = rec_bits;
  b[at + 21] = dup_bits;
  b[at + 22] = trail_bits;
  b[at + 23] = width;
  // Key texts fill the 512-byte node from its end downwards while the entries grow up from offset
  // 24, so the first key lies last.
  size_t key_end = at + 512;
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string k = Padded(keys[i].value, key_len);
    size_t kept = k.find_last_not_of(' ') + 1;
    if (k.find_last_not_of(' ') == std::string::npos) kept = 0;
    uint32_t trail = static_cast<uint32_t>(key_len - kept);
    // The duplicate count stays 0, so each key is stored without sharing a prefix with its
    // predecessor. ADAMS with record 3 and key length 10 drops 5 blanks: 3 | 5 << 20 is 0x500003,
    // stored as 03 00 50.
    uint32_t v = keys[i].record | (trail << (rec_bits + dup_bits));
    for (uint32_t byte = 0; byte < width; ++byte) b[at + 24 + i * width + byte] = static_cast<uint8_t>(v >> (8 * byte));
    key_end -= kept;
    Text(b, key_end, k.substr(0, kept));
  }
  // Free bytes between the last entry and the lowest key text. Three 5-letter keys leave 512 - 15
  // - 24 - 9 = 464.
  Le16(b, at + 12, static_cast<uint32_t>(key_end - (at + 24 + keys.size() * width)));
}

// A compact index header (512 bytes and its 512-byte expression pool) at `at`
// whose root node is at `root`.
void CompactHeader(std::vector<uint8_t> &b, size_t at, const Tag &t, uint32_t root, uint8_t extra_options) {
  Le32(b, at, root);
  Le32(b, at + 4, 0xFFFFFFFFu);
  Le16(b, at + 12, t.key_len);
  // The unique and filter bits follow the tag; a filtered, non-unique tag without extra options
  // gets 0x28.
  b[at + 14] = static_cast<uint8_t>(0x20 | extra_options | (t.unique ? 0x01 : 0) | (t.filter.empty() ? 0 : 0x08));
  b[at + 15] = 1;
  Le16(b, at + 502, t.descending ? 1 : 0);
  // Both lengths count the terminating zero, and the filter text starts right after that of the
  // expression. CITY with the filter CITY<>' ' gives 5 and 10, so 15 in total and the filter at
  // offset 517.
  uint32_t expr_len = static_cast<uint32_t>(t.expr.size() + 1);
  uint32_t for_len = t.filter.empty() ? 0 : static_cast<uint32_t>(t.filter.size() + 1);
  Le16(b, at + 504, expr_len + for_len);
  Le16(b, at + 506, for_len);
  Le16(b, at + 510, expr_len);
  Text(b, at + 512, t.expr);
  if (!t.filter.empty()) Text(b, at + 512 + expr_len, t.filter);
}

}  // namespace

std::vector<uint8_t> Cdx(std::vector<Tag> tags) {
  // The directory is itself a compact leaf keyed by tag name, so the tags are sorted before their
  // names become its keys. The vector is taken by value to allow this.
  std::sort(tags.begin(), tags.end(), [](const Tag &a, const Tag &b) { return a.name < b.name; });
  // Directory header at 0, directory leaf at 1024, then per tag its header
  // (1024 bytes) and its leaf (512 bytes).
  std::vector<uint8_t> b(1536 + tags.size() * 1536, 0);
  Tag dir;
  dir.key_len = 10;
  for (size_t i = 0; i < tags.size(); ++i) {
    // The directory stores this byte offset as the record number of the tag's key. The third tag
    // has its header at 4608 and its leaf at 5632.
    uint32_t header = static_cast<uint32_t>(1536 + i * 1536);
    dir.keys.push_back({tags[i].name, header});
    CompactHeader(b, header, tags[i], header + 1024, 0);
    CompactLeaf(b, header + 1024, tags[i].key_len, tags[i].keys);
  }
  CompactHeader(b, 0, dir, 1024, 0x40 | 0x80);
  CompactLeaf(b, 1024, 10, dir.keys);
  return b;
}

// Same header and leaf as a tag in the compound form, but placed at 0 and 1024 with no directory;
// the tag's name is not stored.
std::vector<uint8_t> FoxSingle(const Tag &tag) {
  std::vector<uint8_t> b(1536, 0);
  CompactHeader(b, 0, tag, 1024, 0);
  CompactLeaf(b, 1024, tag.key_len, tag.keys);
  return b;
}

std::vector<uint8_t> Mdx(const std::vector<Tag> &tags) {
  // Header and tag table in the first four pages; per tag a header page and
  // a block of two pages for its leaf.
  size_t pages = 4 + tags.size() * 3;
  std::vector<uint8_t> b(pages * 512, 0);
  b[0] = 2;
  b[1] = 95; b[2] = 1; b[3] = 1;
  Text(b, 4, "TABLE");
  Le16(b, 20, 2);
  Le16(b, 22, 1024);
  b[24] = 1;
  b[25] = 48;
  b[26] = 32;
  Le16(b, 28, static_cast<uint32_t>(tags.size()));
  Le32(b, 32, static_cast<uint32_t>(pages));
  Le32(b, 36, static_cast<uint32_t>(pages));
  for (size_t i = 0; i < tags.size(); ++i) {
    const Tag &t = tags[i];
    // Tag i owns pages 4 + 3i to 6 + 3i: its header page, then the two-page leaf block. The second
    // tag starts at page 7.
    uint32_t page = static_cast<uint32_t>(4 + i * 3);
    // Table entries are 32 bytes each and begin one entry's width into the second page.
    size_t e = 544 + i * 32;
    uint8_t format = static_cast<uint8_t>(0x10 | (t.descending ? 0x08 : 0) | (t.unique ? 0x40 : 0));
    Le32(b, e, page);
    Text(b, e + 4, t.name.substr(0, 10));
    b[e + 15] = format;
    b[e + 20] = 'C';
    size_t h = static_cast<size_t>(page) * 512;
    Le32(b, h, page + 1);
    Le32(b, h + 4, 3);
    b[h + 8] = format;
    b[h + 9] = 'C';
    Le16(b, h + 12, t.key_len);
    // Record number plus key, rounded up to a multiple of 4: a 10-byte key takes 16 bytes, and
    // 1016 / 16 = 63 of them fit a block.
    uint32_t item = (t.key_len + 4 + 3) & ~3u;
    Le16(b, h + 14, (1024 - 8) / item);
    Le16(b, h + 18, item);
    b[h + 23] = t.unique ? 1 : 0;
    Text(b, h + 24, t.expr);
    Text(b, h + 246, t.filter);
    // Leaf: key count, previous block, then record number and key per entry.
    size_t leaf = static_cast<size_t>(page + 1) * 512;
    Le32(b, leaf, static_cast<uint32_t>(t.keys.size()));
    for (size_t k = 0; k < t.keys.size(); ++k) {
      Le32(b, leaf + 8 + k * item, t.keys[k].record);
      Text(b, leaf + 12 + k * item, Padded(t.keys[k].value, t.key_len));
    }
  }
  return b;
}

std::vector<uint8_t> Ntx(const Tag &t) {
  std::vector<uint8_t> b(2048, 0);
  uint32_t item = t.key_len + 8u;
  // An item costs its own key_len + 8 bytes plus a 2-byte offset, and one slot is kept spare. For
  // 6-byte keys that is 1020 / 16 - 1 = 62.
  uint32_t max_items = 1020 / (t.key_len + 10u) - 1;
  Le16(b, 0, 6);
  Le16(b, 2, 1);
  Le32(b, 4, 1024);
  Le16(b, 12, item);
  Le16(b, 14, t.key_len);
  Le16(b, 18, max_items);
  Le16(b, 20, max_items / 2);
  Text(b, 22, t.expr);
  b[278] = t.unique ? 1 : 0;
  Text(b, 282, t.filter);
  // The page: item count, the offsets of every item slot, then the items.
  size_t page = 1024;
  size_t first = 2 + 2 * (max_items + 1);
  Le16(b, page, static_cast<uint32_t>(t.keys.size()));
  // Offsets count from the start of the page and are filled in for unused slots too. With 6-byte
  // keys the first item lies at 2 + 2 * 63 = 128 and the next at 142.
  for (uint32_t i = 0; i <= max_items; ++i) Le16(b, page + 2 + 2 * i, static_cast<uint32_t>(first + i * item));
  for (size_t k = 0; k < t.keys.size(); ++k) {
    size_t at = page + first + k * item;
    Le32(b, at, 0);
    Le32(b, at + 4, t.keys[k].record);
    Text(b, at + 8, Padded(t.keys[k].value, t.key_len));
  }
  return b;
}

std::vector<uint8_t> Ndx(const Tag &t) {
  std::vector<uint8_t> b(1024, 0);
  // Two 4-byte numbers and the key, rounded up to a multiple of 4: a 10-byte key takes 20 bytes,
  // so 508 / 20 = 25 fit the block.
  uint32_t group = (t.key_len + 8u + 3u) & ~3u;
  Le32(b, 0, 1);
  Le32(b, 4, 2);
  Le16(b, 12, t.key_len);
  Le16(b, 14, (512 - 4) / group);
  Le16(b, 16, 0);
  Le16(b, 18, group);
  b[23] = t.unique ? 1 : 0;
  Text(b, 24, t.expr);
  Le32(b, 512, static_cast<uint32_t>(t.keys.size()));
  for (size_t k = 0; k < t.keys.size(); ++k) {
    size_t at = 512 + 4 + k * group;
    Le32(b, at, 0);
    Le32(b, at + 4, t.keys[k].record);
    Text(b, at + 8, Padded(t.keys[k].value, t.key_len));
  }
  return b;
}

// Replaces an existing file. If the path cannot be opened the stream is already in a failed state,
// the write does nothing and the result is false.
bool WriteFile(const std::string &path, const std::vector<uint8_t> &bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace fixture
