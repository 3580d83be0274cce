// Index files, read only: the header and tag information of FoxPro compound
// (.CDX) and single (.IDX) indexes, dBASE IV multiple indexes (.MDX), Clipper
// (.NTX) and dBASE III (.NDX) indexes. Keys are not read; expressions are
// handed out as stored.
#include <cstring>
#include <memory>

#include "internal.h"

using namespace xbase4;

namespace {

// Places in the files.
constexpr uint32_t kCdxPage = 512;
constexpr uint32_t kCdxTagHeader = 1024;
constexpr uint32_t kMdxPage = 512;
constexpr uint32_t kMdxTagTable = 544;
constexpr uint32_t kMdxExpr = 24;
constexpr uint32_t kMdxFilter = 246;
constexpr uint32_t kMdxExprMax = 220;
constexpr uint32_t kNtxPage = 1024;
constexpr uint32_t kNdxPage = 512;
constexpr int kMaxDepth = 64;

std::string CString(const uint8_t *p, size_t max) {
  size_t n = 0;
  while (n < max && p[n] != 0) ++n;
  return std::string(reinterpret_cast<const char *>(p), n);
}

std::string TagName(std::string name) {
  while (!name.empty() && (name.back() == ' ' || name.back() == 0)) name.pop_back();
  if (name.size() > 10) name.resize(10);
  for (char &c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

char *CopyText(const std::string &s) {
  char *p = new char[s.size() + 1];
  std::memcpy(p, s.c_str(), s.size() + 1);
  return p;
}

void AddTag(INDEX4 *ix, const std::string &name, const std::string &expr, const std::string &filter,
            uint8_t typeCode, int16_t unique, int16_t descending) {
  auto *t = new TAG4;
  t->index = ix;
  std::string alias = TagName(name);
  std::memcpy(t->alias, alias.c_str(), alias.size() + 1);
  t->expr = CopyText(expr);
  t->filter = filter.empty() ? nullptr : CopyText(filter);
  t->typeCode = typeCode;
  t->unique = unique;
  t->descending = descending;
  if (ix->tags.last != nullptr)
    ix->tags.last->next = t;
  else
    ix->tags.first = t;
  ix->tags.last = t;
  ++ix->tags.nLink;
}

void FreeIndex(INDEX4 *ix) {
  for (LINK4 *l = ix->tags.first; l != nullptr;) {
    auto *t = static_cast<TAG4 *>(l);
    l = l->next;
    delete[] t->expr;
    delete[] t->filter;
    delete t;
  }
  delete[] ix->fileName;
  delete ix;
}

// --- FoxPro ---

// One compact or plain index header at `off`.
bool ReadFoxTag(BufFile &f, uint64_t off, INDEX4 *ix, const std::string &name) {
  uint8_t h[kCdxTagHeader];
  if (!f.Read(off, h, kCdxPage)) return false;
  uint8_t options = h[14];
  if (options & 0x20) {
    if (!f.Read(off + kCdxPage, h + kCdxPage, kCdxPage)) return false;
    const uint8_t *pool = h + kCdxPage;
    std::string expr = CString(pool, kCdxPage);
    std::string filter;
    size_t at = expr.size() + 1;
    if (((options & 0x08) || Le16(h + 506) != 0) && at < kCdxPage) filter = CString(pool + at, kCdxPage - at);
    AddTag(ix, name, expr, filter, options, options & 0x01, static_cast<int16_t>(Le16(h + 502)));
  } else {
    AddTag(ix, name, CString(h + 16, 220), CString(h + 236, 220), options, options & 0x01, 0);
  }
  return true;
}

// Walks the leaves of the tag directory: each key is a tag name, its record
// number the offset of that tag's header.
bool ReadFoxDirectory(BufFile &f, const uint8_t *head, INDEX4 *ix) {
  uint32_t keyLen = Le16(head + 12);
  if (keyLen == 0 || keyLen > kCdxPage - 12 - 8) return false;
  uint64_t size = f.Size();
  uint32_t node = Le32(head);
  uint8_t n[kCdxPage];
  for (int depth = 0;; ++depth) {
    if (depth > kMaxDepth || node % kCdxPage != 0 || node < kCdxTagHeader || !f.Read(node, n, sizeof n))
      return false;
    if (Le16(n) & 0x02) break;
    if (Le16(n + 2) == 0) return false;
    node = Be32(n + 12 + keyLen + 4);
  }
  std::vector<std::pair<std::string, uint32_t>> tags;
  for (uint64_t guard = size / kCdxPage + 1;; --guard) {
    if (guard == 0) return false;
    uint32_t count = Le16(n + 2), recMask = Le32(n + 14);
    uint32_t dupMask = n[18], trailMask = n[19], recBits = n[20], dupBits = n[21], width = n[23];
    if (width == 0 || width > 8 || recBits + dupBits > 64 || 24 + count * width > kCdxPage) return false;
    std::string prev(keyLen, ' ');
    size_t keyEnd = kCdxPage;
    for (uint32_t i = 0; i < count; ++i) {
      uint64_t v = 0;
      for (uint32_t b = 0; b < width; ++b) v |= static_cast<uint64_t>(n[24 + i * width + b]) << (8 * b);
      uint32_t rec = static_cast<uint32_t>(v & recMask);
      uint32_t dup = recBits < 64 ? static_cast<uint32_t>((v >> recBits) & dupMask) : 0;
      uint32_t shift = recBits + dupBits;
      uint32_t trail = shift < 64 ? static_cast<uint32_t>((v >> shift) & trailMask) : 0;
      if (dup + trail > keyLen) return false;
      uint32_t stored = keyLen - dup - trail;
      if (keyEnd < 24 + count * width + stored) return false;
      keyEnd -= stored;
      std::string key = prev.substr(0, dup);
      key.append(reinterpret_cast<const char *>(n + keyEnd), stored);
      key.append(trail, ' ');
      prev = key;
      tags.emplace_back(key, rec);
    }
    uint32_t right = Le32(n + 8);
    if (right == 0xFFFFFFFFu) break;
    if (right % kCdxPage != 0 || right < kCdxTagHeader || !f.Read(right, n, sizeof n)) return false;
  }
  for (auto &[name, off] : tags) {
    if (static_cast<uint64_t>(off) + kCdxTagHeader > size || !ReadFoxTag(f, off, ix, name)) return false;
  }
  return true;
}

bool ReadFox(BufFile &f, INDEX4 *ix) {
  uint8_t head[kCdxPage];
  if (!f.Read(0, head, sizeof head)) return false;
  if (head[14] & 0x40) {
    if (!(head[14] & 0x20) || f.Size() < kCdxTagHeader) return false;
    return ReadFoxDirectory(f, head, ix);
  }
  return ReadFoxTag(f, 0, ix, BaseTagName(ix->fileName));
}

// --- dBASE IV ---

bool ReadMdx(BufFile &f, INDEX4 *ix) {
  uint8_t head[kMdxTagTable];
  if (!f.Read(0, head, sizeof head)) return false;
  uint32_t entryLen = head[26] != 0 ? head[26] : 32;
  uint32_t tags = Le16(head + 28);
  if (entryLen < 21 || (head[25] != 0 && tags > head[25])) return false;
  std::vector<uint8_t> table(static_cast<size_t>(tags) * entryLen);
  if (!f.Read(kMdxTagTable, table.data(), table.size())) return false;
  for (uint32_t i = 0; i < tags; ++i) {
    const uint8_t *e = table.data() + static_cast<size_t>(i) * entryLen;
    uint64_t page = Le32(e);
    uint8_t th[kMdxPage];
    if (page == 0 || !f.Read(page * kMdxPage, th, sizeof th)) return false;
    AddTag(ix, CString(e + 4, 11), CString(th + kMdxExpr, kMdxExprMax), CString(th + kMdxFilter, kMdxExprMax),
           th[8], static_cast<int16_t>(Le16(th + 22)), 0);
  }
  return true;
}

// --- Clipper and dBASE III: one tag named after the file ---

bool ReadNtx(BufFile &f, INDEX4 *ix) {
  uint8_t h[kNtxPage];
  if (!f.Read(0, h, sizeof h)) return false;
  uint32_t sig = Le16(h), root = Le32(h + 4), item = Le16(h + 12), key = Le16(h + 14);
  if ((sig != 3 && sig != 6 && sig != 7) || key == 0 || key > 256 || item != key + 8) return false;
  if (root % kNtxPage != 0 || root < kNtxPage || static_cast<uint64_t>(root) + kNtxPage > f.Size()) return false;
  AddTag(ix, BaseTagName(ix->fileName), CString(h + 22, 256), CString(h + 282, 256), 0,
         static_cast<int16_t>(Le16(h + 278)), 0);
  return true;
}

bool ReadNdx(BufFile &f, INDEX4 *ix) {
  uint8_t h[kNdxPage];
  if (!f.Read(0, h, sizeof h)) return false;
  uint32_t root = Le32(h), key = Le16(h + 12), perPage = Le16(h + 14), type = Le16(h + 16);
  uint32_t group = Le16(h + 18);
  if (key == 0 || key > 100 || type > 1 || group < key + 8 || perPage == 0 || 4 + perPage * group > kNdxPage)
    return false;
  if (root == 0 || (static_cast<uint64_t>(root) + 1) * kNdxPage > f.Size()) return false;
  AddTag(ix, BaseTagName(ix->fileName), CString(h + 24, 488), std::string(), 0,
         static_cast<int16_t>(Le16(h + 22)), 0);
  return true;
}

enum class IndexKind { Fox, Mdx, Ntx, Ndx };

INDEX4 *OpenIndex(DATA4 *d, const char *name, IndexKind kind) {
  CODE4 *cb = d->codeBase;
  if (cb->errorCode < 0 || name == nullptr) return nullptr;
  static const char *const kExt[] = {".CDX", ".MDX", ".NTX", ".NDX"};
  std::string fileName = WithDefaultExtension(name, kExt[static_cast<int>(kind)]);
  BufFile f;
  int fd = OpenReadWrite(fileName);
  if (fd < 0 || !f.Attach(fd)) {
    if (cb->errOpen != 0) ReportFile(cb, e4open, fileName);
    return nullptr;
  }
  auto *ix = new INDEX4;
  ix->data = d;
  ix->codeBase = cb;
  ix->fileName = CopyText(fileName);
  bool ok = false;
  switch (kind) {
    case IndexKind::Fox: ok = ReadFox(f, ix); break;
    case IndexKind::Mdx: ok = ReadMdx(f, ix); break;
    case IndexKind::Ntx: ok = ReadNtx(f, ix); break;
    case IndexKind::Ndx: ok = ReadNdx(f, ix); break;
  }
  if (!ok) {
    Report(cb, e4index, fileName.c_str());
    FreeIndex(ix);
    return nullptr;
  }
  return ix;
}

}  // namespace

INDEX4 *I4OPEN(DATA4 *d, const char *name) {
  switch (d->codeBase->dialect) {
    case Dialect4::FoxPro: return OpenIndex(d, name, IndexKind::Fox);
    case Dialect4::DBase4: return OpenIndex(d, name, IndexKind::Mdx);
    case Dialect4::Clipper: return OpenIndex(d, name, IndexKind::Ntx);
    case Dialect4::DBase3: return OpenIndex(d, name, IndexKind::Ndx);
  }
  return nullptr;
}

TAG4 *T4OPEN(DATA4 *d, INDEX4 *index, const char *name) {
  if (index != nullptr) {
    Report(d->codeBase, e4parm, name);
    return nullptr;
  }
  IndexKind kind = d->codeBase->dialect == Dialect4::Clipper ? IndexKind::Ntx : IndexKind::Ndx;
  INDEX4 *ix = OpenIndex(d, name, kind);
  return ix != nullptr ? static_cast<TAG4 *>(ix->tags.first) : nullptr;
}

int32_t I4CLOSE(INDEX4 *index) {
  if (index != nullptr) FreeIndex(index);
  return 0;
}
