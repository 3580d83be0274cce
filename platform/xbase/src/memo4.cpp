// Memo files: dBASE III .DBT (text ended by 1A 1A), dBASE IV .DBT (blocks
// headed FF FF 08 00 and a length) and FoxPro .FPT (big-endian header and
// block headers). Clipper writes the dBASE III form.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "internal.h"

namespace xbase4 {

namespace {

constexpr uint32_t kHeader = 512;
constexpr uint32_t kFoxBlock = 64;
constexpr size_t kChunk = 4096;

uint32_t BlocksFor(uint64_t bytes, uint32_t blockSize) {
  return static_cast<uint32_t>((bytes + blockSize - 1) / blockSize);
}

// The block number stored in a memo field: ten digits (blank: no memo), or a
// 4-byte binary number in a 4-byte field.
uint32_t BlockOf(const FIELD4 *f) {
  const char *p = f->data->record + f->offset;
  if (f->len == 4) return Le32(reinterpret_cast<const uint8_t *>(p));
  uint64_t v = 0;
  for (size_t i = 0; i < f->len; ++i) {
    if (p[i] == ' ' || p[i] == 0) continue;
    if (p[i] < '0' || p[i] > '9') return 0;
    v = v * 10 + static_cast<uint64_t>(p[i] - '0');
    if (v > UINT32_MAX) return 0;
  }
  return static_cast<uint32_t>(v);
}

// Reads text from `off` up to the first 1A byte or the end of the file.
bool ReadUntilTerminator(BufFile &file, uint64_t off, std::string &out) {
  char buf[kChunk];
  while (off < file.Size()) {
    int64_t n = file.ReadSome(off, buf, sizeof buf);
    if (n <= 0) return n == 0;
    const char *end = static_cast<const char *>(std::memchr(buf, 0x1A, static_cast<size_t>(n)));
    if (end != nullptr) {
      out.append(buf, static_cast<size_t>(end - buf));
      return true;
    }
    out.append(buf, static_cast<size_t>(n));
    off += static_cast<uint64_t>(n);
  }
  return true;
}

}  // namespace

std::vector<uint8_t> MemoNewHeader(MemoKind kind, const std::string &dataName) {
  std::vector<uint8_t> h(kHeader, 0);
  switch (kind) {
    case MemoKind::FoxPro:
      PutBe32(h.data(), kHeader / kFoxBlock);
      PutBe16(h.data() + 6, kFoxBlock);
      break;
    case MemoKind::DBase4: {
      PutLe32(h.data(), 1);
      std::string base = BaseTagName(dataName);
      std::memcpy(h.data() + 8, base.data(), std::min<size_t>(base.size(), 8));
      PutLe16(h.data() + 20, kHeader);
      break;
    }
    default:
      PutLe32(h.data(), 1);
      h[16] = 0x03;
      break;
  }
  return h;
}

bool MemoOpen(DATA4 *d) {
  CODE4 *cb = d->codeBase;
  int fd = OpenReadWrite(d->memoName);
  if (fd < 0 || !d->memoFile.Attach(fd)) {
    ReportFile(cb, e4open, d->memoName);
    return false;
  }
  uint8_t h[32] = {};
  if (d->memoFile.ReadSome(0, h, sizeof h) < 8) {
    ReportFile(cb, e4read, d->memoName);
    return false;
  }
  switch (d->memoKind) {
    case MemoKind::FoxPro:
      d->memoNextBlock = Be32(h);
      d->memoBlockSize = Be16(h + 6);
      break;
    case MemoKind::DBase4:
      d->memoNextBlock = Le32(h);
      d->memoBlockSize = Le16(h + 20) != 0 ? Le16(h + 20) : kHeader;
      break;
    default:
      d->memoNextBlock = Le32(h);
      d->memoBlockSize = kHeader;
      break;
  }
  if (d->memoBlockSize == 0) {
    ReportFile(cb, e4read, d->memoName);
    return false;
  }
  return true;
}

bool MemoLoad(FIELD4 *f) {
  DATA4 *d = f->data;
  f->memo.clear();
  f->memoLoaded = true;
  if (!d->memoFile.IsOpen() || d->recNo == 0) return true;
  uint32_t block = BlockOf(f);
  if (block == 0) return true;
  BufFile &file = d->memoFile;
  uint64_t off = static_cast<uint64_t>(block) * d->memoBlockSize;
  uint8_t h[8];
  bool ok = off < file.Size();
  if (ok && d->memoKind == MemoKind::FoxPro) {
    ok = file.Read(off, h, sizeof h);
    uint32_t len = ok ? Be32(h + 4) : 0;
    ok = ok && len <= file.Size() - off - sizeof h;
    if (ok) {
      f->memo.resize(len);
      ok = file.Read(off + sizeof h, f->memo.data(), len);
    }
  } else if (ok) {
    // Blocks headed FF FF 08 00 carry their length; others end at a 1A byte.
    bool headed = file.Read(off, h, sizeof h) && h[0] == 0xFF && h[1] == 0xFF && h[2] == 0x08 && h[3] == 0x00;
    if (headed) {
      uint32_t len = Le32(h + 4);
      ok = len >= sizeof h && len - sizeof h <= file.Size() - off - sizeof h;
      if (ok) {
        f->memo.resize(len - sizeof h);
        ok = file.Read(off + sizeof h, f->memo.data(), f->memo.size());
      }
    } else {
      ok = ReadUntilTerminator(file, off, f->memo);
    }
  }
  if (!ok) {
    f->memo.clear();
    ReportFile(d->codeBase, e4read, d->memoName);
    return false;
  }
  return true;
}

bool MemoWritePending(DATA4 *d) {
  for (FIELD4 &f : d->fields) {
    if (f.type != 'M' || !f.memoAssigned) continue;
    char *slot = d->record + f.offset;
    std::memset(slot, ' ', f.len);
    if (f.memo.empty() || !d->memoFile.IsOpen()) continue;
    uint32_t bs = d->memoBlockSize;
    // New memos go behind everything the file holds, whatever its header says.
    uint32_t block = std::max(d->memoNextBlock, BlocksFor(d->memoFile.Size(), bs));
    block = std::max(block, BlocksFor(kHeader, bs));
    std::string out;
    uint64_t textLen = f.memo.size();
    switch (d->memoKind) {
      case MemoKind::FoxPro: {
        uint8_t h[8];
        PutBe32(h, 1);  // text
        PutBe32(h + 4, static_cast<uint32_t>(textLen));
        out.assign(reinterpret_cast<char *>(h), sizeof h);
        out += f.memo;
        break;
      }
      case MemoKind::DBase4: {
        uint8_t h[8] = {0xFF, 0xFF, 0x08, 0x00};
        PutLe32(h + 4, static_cast<uint32_t>(textLen + 8));
        out.assign(reinterpret_cast<char *>(h), sizeof h);
        out += f.memo;
        // Readers that take the length as the text's own and cut at 1F find
        // the text's end here; readers that honour the length never see it.
        out += '\x1F';
        break;
      }
      default:
        out = f.memo;
        out += "\x1A\x1A";
        break;
    }
    uint32_t blocks = BlocksFor(out.size(), bs);
    out.resize(static_cast<size_t>(blocks) * bs, '\0');
    if (textLen > UINT32_MAX - 8 || static_cast<uint64_t>(block) + blocks > UINT32_MAX ||
        !d->memoFile.Write(static_cast<uint64_t>(block) * bs, out.data(), out.size())) {
      Report(d->codeBase, e4write, d->memoName.c_str());
      return false;
    }
    d->memoNextBlock = block + blocks;
    d->memoDirty = true;
    char digits[16];
    int n = std::snprintf(digits, sizeof digits, "%u", block);
    if (f.len == 4) {
      PutLe32(reinterpret_cast<uint8_t *>(slot), block);
    } else if (n <= static_cast<int>(f.len)) {
      std::memcpy(slot + f.len - static_cast<size_t>(n), digits, static_cast<size_t>(n));
    }
  }
  return true;
}

bool MemoClose(DATA4 *d) {
  if (!d->memoFile.IsOpen()) return true;
  bool ok = true;
  if (d->memoDirty) {
    uint8_t next[4];
    if (d->memoKind == MemoKind::FoxPro)
      PutBe32(next, d->memoNextBlock);
    else
      PutLe32(next, d->memoNextBlock);
    ok = d->memoFile.Write(0, next, sizeof next);
  }
  return d->memoFile.Close() && ok;
}

}  // namespace xbase4
