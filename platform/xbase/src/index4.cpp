// Index files, read only: the header and tag information of FoxPro compound
// (.CDX) and single (.IDX) indexes, dBASE IV multiple indexes (.MDX), Clipper
// (.NTX) and dBASE III (.NDX) indexes. Keys are not read; expressions are
// handed out as stored.
#include <cstring>
#include <memory>

#include "internal.h"

using namespace xbase4;

namespace {

// Turns the headers of an index file into an INDEX4 with a linked list of TAG4 records. The open
// calls choose a format, and OpenIndex opens the file, runs the matching reader and lets the local
// BufFile close it on return, so no descriptor stays behind. Readers check the numbers they use as
// offsets and sizes, then pass each tag to AddTag. If one tag fails, the whole index is freed and
// null returned. A finished index belongs to the caller until I4CLOSE.
constexpr int kMaxDepth = 64;

// Padding is trimmed before the cut to 10 characters, so AddTag copies at most 11 bytes into the
// alias, the zero included.
std::string TagName(std::string name) {
  while (!name.empty() && (name.back() == ' ' || name.back() == 0)) name.pop_back();
  if (name.size() > 10) name.resize(10);
  for (char &c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

// Allocated with new[], which is why FreeIndex uses delete[] for the expression, the filter and
// the file name.
char *CopyText(const std::string &s) {
  char *p = new char[s.size() + 1];
  std::memcpy(p, s.c_str(), s.size() + 1);
  return p;
}

void AddTag(INDEX4 *ix, const std::string &name, const std::string &expr, const std::string &filter, uint8_t type_code,
            int16_t unique, int16_t descending) {
  // Everything is made before the tag is linked, so that a failed allocation
  // leaves nothing behind.
  std::string alias = TagName(name);
  std::unique_ptr<char[]> expr_copy(CopyText(expr));
  // A tag without a filter gets a null pointer, whereas an empty expression is still stored as an
  // empty string.
  std::unique_ptr<char[]> filter_copy(filter.empty() ? nullptr : CopyText(filter));
  auto *t = new TAG4;
  t->index = ix;
  std::memcpy(t->alias, alias.c_str(), alias.size() + 1);
  t->expr = expr_copy.release();
  t->filter = filter_copy.release();
  t->type_code = type_code;
  t->unique = unique;
  t->descending = descending;
  // Appending at the tail keeps the tags in file order.
  if (ix->tags.last != nullptr)
    ix->tags.last->next = t;
  else
    ix->tags.first = t;
  ix->tags.last = t;
  ++ix->tags.n_link;
}

void FreeIndex(INDEX4 *ix) {
  for (LINK4 *l = ix->tags.first; l != nullptr;) {
    auto *t = static_cast<TAG4 *>(l);
    // The link is read before its tag is deleted.
    l = l->next;
    delete[] t->expr;
    delete[] t->filter;
    delete t;
  }
  delete[] ix->file_name;
  delete ix;
}

// --- FoxPro ---

// A zero-terminated text of at most `max` bytes.
std::string PoolText(const uint8_t *p, size_t max) {
  size_t n = 0;
  while (n < max && p[n] != 0) ++n;
  return std::string(reinterpret_cast<const char *>(p), n);
}

// One compact or plain index header at `off`.
bool ReadFoxTag(BufFile &f, uint64_t off, INDEX4 *ix, const std::string &name) {
  FoxIndexHeader h;
  if (!ReadAt(f, off, h)) return false;
  if (h.options & kFoxCompact) {
    uint8_t pool[kFoxHeaderSize];
    // The pool directly follows the header; an index too short to hold all of it is refused.
    if (!f.Read(off + kFoxHeaderSize, pool, sizeof pool)) return false;
    std::string expr = PoolText(pool, sizeof pool);
    std::string filter;
    // The filter starts behind the expression's zero: after "NAME" at byte 5. An expression that
    // fills the pool leaves no room for one.
    size_t at = expr.size() + 1;
    if (((h.options & kFoxHasFilter) || h.filter_length != 0) && at < sizeof pool)
      filter = PoolText(pool + at, sizeof pool - at);
    AddTag(ix, name, expr, filter, h.options, h.options & kFoxUnique, static_cast<int16_t>(h.descending));
  } else {
    AddTag(ix, name, h.expr, h.filter, h.options, h.options & kFoxUnique, 0);
  }
  return true;
}

// Walks the leaves of the tag directory: each key is a tag name, its record
// number the offset of that tag's header.
bool ReadFoxDirectory(BufFile &f, const FoxIndexHeader &head, INDEX4 *ix) {
  constexpr uint32_t kFirstNode = 2 * kFoxHeaderSize;  // behind the header and its pool
  constexpr uint32_t kEntries = Layout<FoxLeafNode>::kSize;
  // The limit of 512 - 12 - 8 = 492 lets one interior entry, key and two numbers, fit in the page,
  // so the child offset below is read inside the node.
  uint32_t key_len = head.key_length;
  if (key_len == 0 || key_len > kFoxPageSize - Layout<FoxNode>::kSize - 8) return false;
  uint64_t size = f.Size();
  uint32_t node = head.root;
  uint8_t n[kFoxPageSize];
  for (int depth = 0;; ++depth) {
    // Nodes lie on page boundaries behind the header and its pool. The depth limit ends a descent
    // through child offsets that form a loop.
    if (depth > kMaxDepth || node % kFoxPageSize != 0 || node < kFirstNode || !f.Read(node, n, sizeof n)) return false;
    const auto interior = Decode<FoxNode>(n);
    if (interior.attributes & kFoxLeaf) break;
    // Without keys there is no first child to follow. With a key length of 10 its offset is read
    // at byte 12 + 10 + 4 = 26.
    if (interior.key_count == 0) return false;
    // The first entry's child: behind its key and its record number.
    node = GetBe32(n + Layout<FoxNode>::kSize + key_len + 4);
  }
  std::vector<std::pair<std::string, uint32_t>> tags;
  // The chain of leaves cannot be longer than the file has pages, so running out of the guard
  // means the right links form a loop.
  for (uint64_t guard = size / kFoxPageSize + 1;; --guard) {
    if (guard == 0) return false;
    const auto leaf = Decode<FoxLeafNode>(n);
    uint32_t count = leaf.key_count, width = leaf.entry_width;
    uint32_t rec_bits = leaf.record_bits, dup_bits = leaf.duplicate_bits;
    // An entry is gathered into 64 bits, hence at most 8 bytes wide, and all entries must fit in
    // the page behind the 24-byte node header.
    if (width == 0 || width > 8 || rec_bits + dup_bits > 64 || kEntries + count * width > kFoxPageSize) return false;
    // Key compression starts afresh in each leaf, so the first entry has only blanks to share.
    std::string prev(key_len, ' ');
    size_t key_end = kFoxPageSize;
    for (uint32_t i = 0; i < count; ++i) {
      uint64_t v = 0;
      for (uint32_t b = 0; b < width; ++b) v |= static_cast<uint64_t>(n[kEntries + i * width + b]) << (8 * b);
      uint32_t rec = static_cast<uint32_t>(v & leaf.record_mask);
      // Shifting a 64-bit value by 64 is undefined, so a part that would start there is taken as
      // 0; the same holds for the trailing count.
      uint32_t dup = rec_bits < 64 ? static_cast<uint32_t>((v >> rec_bits) & leaf.duplicate_mask) : 0;
      uint32_t shift = rec_bits + dup_bits;
      uint32_t trail = shift < 64 ? static_cast<uint32_t>((v >> shift) & leaf.trail_mask) : 0;
      if (dup + trail > key_len) return false;
      // For "CITY" after "CIDER" with a key length of 10, 2 bytes are shared and 6 blanks left
      // out, so 2 are stored: "TY".
      uint32_t stored = key_len - dup - trail;
      // Stored bytes are taken from the page end downwards: a first key storing 4 uses bytes 508
      // to 511. They must not reach into the entries.
      if (key_end < kEntries + count * width + stored) return false;
      key_end -= stored;
      std::string key = prev.substr(0, dup);
      key.append(reinterpret_cast<const char *>(n + key_end), stored);
      key.append(trail, ' ');
      prev = key;
      tags.emplace_back(key, rec);
    }
    if (leaf.right == kFoxNoNode) break;
    if (leaf.right % kFoxPageSize != 0 || leaf.right < kFirstNode || !f.Read(leaf.right, n, sizeof n)) return false;
  }
  for (auto &[name, off] : tags) {
    // A tag needs room for its header and pool, 1024 bytes from its offset on; the sum is made in
    // 64 bits so that it cannot wrap.
    if (static_cast<uint64_t>(off) + 2 * kFoxHeaderSize > size || !ReadFoxTag(f, off, ix, name)) return false;
  }
  return true;
}

bool ReadFox(BufFile &f, INDEX4 *ix) {
  FoxIndexHeader head;
  if (!ReadAt(f, 0, head)) return false;
  if (head.options & kFoxCompound) {
    // The directory walk understands only compact nodes, so a compound file without the compact
    // bit is refused.
    if (!(head.options & kFoxCompact) || f.Size() < 2 * kFoxHeaderSize) return false;
    return ReadFoxDirectory(f, head, ix);
  }
  return ReadFoxTag(f, 0, ix, BaseTagName(ix->file_name));
}

// --- dBASE IV ---

bool ReadMdx(BufFile &f, INDEX4 *ix) {
  MdxHeader head;
  if (!ReadAt(f, 0, head)) return false;
  uint32_t entry_len = head.tag_entry_length != 0 ? head.tag_entry_length : 32;
  uint32_t tags = head.tag_count;
  // Entries may be longer than the 21 bytes decoded, as the loop steps by the stored length. A
  // maximum of 0 turns the count check off.
  if (entry_len < Layout<MdxTagEntry>::kSize || (head.max_tags != 0 && tags > head.max_tags)) return false;
  std::vector<uint8_t> table(static_cast<size_t>(tags) * entry_len);
  // With no tags this reads zero bytes and succeeds, so the index opens with an empty list.
  if (!f.Read(Layout<MdxHeader>::kSize, table.data(), table.size())) return false;
  for (uint32_t i = 0; i < tags; ++i) {
    const auto e = Decode<MdxTagEntry>(table.data() + static_cast<size_t>(i) * entry_len);
    MdxTagHeader th;
    // Page 0 holds the file header and cannot be a tag's; page 4 is read at byte 2048.
    if (e.header_page == 0 || !ReadAt(f, static_cast<uint64_t>(e.header_page) * kMdxPageSize, th)) return false;
    AddTag(ix, e.name, th.expr, th.filter, th.key_format, static_cast<int16_t>(th.unique), 0);
  }
  return true;
}

// --- Clipper and dBASE III: one tag named after the file ---

bool ReadNtx(BufFile &f, INDEX4 *ix) {
  NtxHeader h;
  if (!ReadAt(f, 0, h)) return false;
  uint32_t sig = h.signature, root = h.root, item = h.item_size, key = h.key_size;
  // The item size must agree with the key: 20 bytes of key make an item of 28.
  if ((sig != 3 && sig != 6 && sig != 7) || key == 0 || key > 256 || item != key + 8) return false;
  if (root % kNtxPageSize != 0 || root < kNtxPageSize || static_cast<uint64_t>(root) + kNtxPageSize > f.Size())
    return false;
  AddTag(ix, BaseTagName(ix->file_name), h.expr, h.filter, 0, static_cast<int16_t>(h.unique), 0);
  return true;
}

bool ReadNdx(BufFile &f, INDEX4 *ix) {
  NdxHeader h;
  if (!ReadAt(f, 0, h)) return false;
  uint32_t root = h.root, key = h.key_length, per_page = h.keys_per_page, type = h.key_type;
  uint32_t group = h.group_length;
  // Entries must fit behind the page's first 4 bytes: 25 of 20 bytes end at 504, 26 would need
  // 524. Both factors come from 16-bit fields, so the product fits in 32 bits.
  if (key == 0 || key > 100 || type > 1 || group < key + 8 || per_page == 0 || 4 + per_page * group > kNdxPageSize)
    return false;
  // The root is a page number here, not an offset: root 1 needs a file of at least 1024 bytes.
  if (root == 0 || (static_cast<uint64_t>(root) + 1) * kNdxPageSize > f.Size()) return false;
  AddTag(ix, BaseTagName(ix->file_name), h.expr, std::string(), 0, static_cast<int16_t>(h.unique), 0);
  return true;
}

// The order must match kExt in OpenIndex, which is indexed by these values.
enum class IndexKind { Fox, Mdx, Ntx, Ndx };

INDEX4 *OpenIndex(DATA4 *d, const char *name, IndexKind kind) {
  CODE4 *cb = d->code_base;
  if (cb->error_code < 0 || name == nullptr) return nullptr;
  static const char *const kExt[] = {".CDX", ".MDX", ".NTX", ".NDX"};
  std::string file_name = WithDefaultExtension(name, kExt[static_cast<int>(kind)]);
  BufFile f;
  int fd = OpenReadWrite(file_name);
  if (fd < 0 || !f.Attach(fd)) {
    // A file that cannot be opened is reported only when err_open is set; one that opens but does
    // not parse is reported regardless.
    if (cb->err_open != 0) ReportFile(cb, e4open, file_name);
    return nullptr;
  }
  // FreeIndex as the deleter also releases the tags linked so far, on a failed read as well as on
  // an exception.
  std::unique_ptr<INDEX4, decltype(&FreeIndex)> ix(new INDEX4, FreeIndex);
  ix->data = d;
  ix->code_base = cb;
  ix->file_name = CopyText(file_name);
  bool ok = false;
  switch (kind) {
    case IndexKind::Fox: ok = ReadFox(f, ix.get()); break;
    case IndexKind::Mdx: ok = ReadMdx(f, ix.get()); break;
    case IndexKind::Ntx: ok = ReadNtx(f, ix.get()); break;
    case IndexKind::Ndx: ok = ReadNdx(f, ix.get()); break;
  }
  if (!ok) {
    Report(cb, e4index, file_name.c_str());
    return nullptr;
  }
  return ix.release();
}

}  // namespace

// The dialect alone picks the reader; the name's extension does not. Under FoxPro an .IDX file
// needs its extension spelled out, since .CDX is the default.
INDEX4 *I4OPEN(DATA4 *d, const char *name) {
  switch (d->code_base->dialect) {
    case Dialect4::FoxPro: return OpenIndex(d, name, IndexKind::Fox);
    case Dialect4::DBase4: return OpenIndex(d, name, IndexKind::Mdx);
    case Dialect4::Clipper: return OpenIndex(d, name, IndexKind::Ntx);
    case Dialect4::DBase3: return OpenIndex(d, name, IndexKind::Ndx);
  }
  return nullptr;
}

TAG4 *T4OPEN(DATA4 *d, INDEX4 *index, const char *name) {
  if (index != nullptr) {
    Report(d->code_base, e4parm, name);
    return nullptr;
  }
  // Every dialect but Clipper reads the file as .NDX. Both readers add exactly one tag, so the
  // first in the list is the one asked for, and its `index` leads to the INDEX4 to close.
  IndexKind kind = d->code_base->dialect == Dialect4::Clipper ? IndexKind::Ntx : IndexKind::Ndx;
  INDEX4 *ix = OpenIndex(d, name, kind);
  return ix != nullptr ? static_cast<TAG4 *>(ix->tags.first) : nullptr;
}

// Tags obtained from this index are freed with it, so pointers to them must not be used
// afterwards. Null is accepted.
int32_t I4CLOSE(INDEX4 *index) {
  if (index != nullptr) FreeIndex(index);
  return 0;
}
