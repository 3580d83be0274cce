// Memo files: dBASE III .DBT (text ended by 1A 1A), dBASE IV .DBT (blocks
// headed FF FF 08 00 and a length) and FoxPro .FPT (big-endian header and
// block headers). Clipper writes the dBASE III form.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "internal.h"

namespace xbase4 {

namespace {

constexpr uint32_t kHeader = kMemoHeaderSize;
constexpr uint32_t kFoxBlock = 64;
constexpr size_t kChunk = 4096;

uint32_t BlocksFor(uint64_t bytes, uint32_t block_size) {
  return static_cast<uint32_t>((bytes + block_size - 1) / block_size);
}

// The block number stored in a memo field: ten digits (blank: no memo), or a
// 4-byte binary number in a 4-byte field.
uint32_t BlockOf(const FIELD4 *f) {
  const char *p = f->data->record + f->offset;
  if (f->len == 4) return win16::GetU32(reinterpret_cast<const uint8_t *>(p));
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
    const char *end = static_cast<const char *>(std::memchr(buf, kMemoEnd, static_cast<size_t>(n)));
    if (end != nullptr) {
      out.append(buf, static_cast<size_t>(end - buf));
      return true;
    }
    out.append(buf, static_cast<size_t>(n));
    off += static_cast<uint64_t>(n);
  }
  return true;
}

// The memo of the field's current record; false when the file does not hold
// it whole.
bool ReadMemo(FIELD4 *f, std::string &text) {
  DATA4 *d = f->data;
  if (!d->memo_file.IsOpen() || d->rec_no == 0) return true;
  uint32_t block = BlockOf(f);
  if (block == 0) return true;
  BufFile &file = d->memo_file;
  uint64_t off = static_cast<uint64_t>(block) * d->memo_block_size;
  if (off >= file.Size()) return false;
  if (d->memo_kind == MemoKind::FoxPro) {
    constexpr size_t kHead = Layout<FoxMemoBlock>::kSize;
    FoxMemoBlock head;
    if (!ReadAt(file, off, head) || head.length > file.Size() - off - kHead) return false;
    text.resize(head.length);
    return file.Read(off + kHead, text.data(), text.size());
  }
  // Blocks headed FF FF 08 00 carry their length; others end at a 1A byte.
  constexpr size_t kHead = Layout<Db4MemoBlock>::kSize;
  Db4MemoBlock head;
  if (ReadAt(file, off, head) && head.mark == kDb4MemoMark) {
    if (head.length < kHead || head.length - kHead > file.Size() - off - kHead) return false;
    text.resize(head.length - kHead);
    return file.Read(off + kHead, text.data(), text.size());
  }
  return ReadUntilTerminator(file, off, text);
}

}  // namespace

std::vector<uint8_t> MemoNewHeader(MemoKind kind, const std::string &data_name) {
  std::vector<uint8_t> h(kHeader, 0);
  switch (kind) {
    case MemoKind::FoxPro:
      Encode(FoxMemoHeader{kHeader / kFoxBlock, kFoxBlock}, h.data());
      break;
    case MemoKind::DBase4:
      Encode(Db4MemoHeader{1, BaseTagName(data_name), kHeader}, h.data());
      break;
    default:
      Encode(Db3MemoHeader{1, 0x03}, h.data());
      break;
  }
  return h;
}

bool MemoOpen(DATA4 *d) {
  CODE4 *cb = d->code_base;
  int fd = OpenReadWrite(d->memo_name);
  if (fd < 0 || !d->memo_file.Attach(fd)) {
    ReportFile(cb, e4open, d->memo_name);
    return false;
  }
  // A header cut short after its first 8 bytes reads as zeros.
  uint8_t h[kHeader] = {};
  if (d->memo_file.ReadSome(0, h, sizeof h) < 8) {
    ReportFile(cb, e4read, d->memo_name);
    return false;
  }
  switch (d->memo_kind) {
    case MemoKind::FoxPro: {
      const auto fox = Decode<FoxMemoHeader>(h);
      d->memo_next_block = fox.next_block;
      d->memo_block_size = fox.block_size;
      break;
    }
    case MemoKind::DBase4: {
      const auto db4 = Decode<Db4MemoHeader>(h);
      d->memo_next_block = db4.next_block;
      d->memo_block_size = db4.block_size != 0 ? db4.block_size : kHeader;
      break;
    }
    default:
      d->memo_next_block = Decode<Db3MemoHeader>(h).next_block;
      d->memo_block_size = kHeader;
      break;
  }
  if (d->memo_block_size == 0) {
    ReportFile(cb, e4read, d->memo_name);
    return false;
  }
  return true;
}

bool MemoLoad(FIELD4 *f) {
  DATA4 *d = f->data;
  // The text is read aside and taken over only once it is whole, so that a
  // load cut short (no memory for the text) leaves the field as it was.
  std::string text;
  bool ok = ReadMemo(f, text);
  if (!ok) text.clear();
  f->memo = std::move(text);
  f->memo_loaded = true;
  if (!ok) ReportFile(d->code_base, e4read, d->memo_name);
  return ok;
}

bool MemoWritePending(DATA4 *d) {
  static const char kZeros[512] = {};
  for (FIELD4 &f : d->fields) {
    if (f.type != 'M' || !f.memo_assigned) continue;
    char *slot = d->record + f.offset;
    std::memset(slot, ' ', f.len);
    if (f.memo.empty() || !d->memo_file.IsOpen()) continue;
    uint32_t bs = d->memo_block_size;
    // New memos go behind everything the file holds, whatever its header says.
    uint32_t block = std::max(d->memo_next_block, BlocksFor(d->memo_file.Size(), bs));
    block = std::max(block, BlocksFor(kHeader, bs));
    // The memo goes out in pieces, its text straight from the field: a
    // block header, the text, an end mark, and zeros up to the block's end.
    uint64_t text_len = f.memo.size();
    uint8_t head[8] = {};
    size_t head_len = 0;
    static const char kDb3End[] = {static_cast<char>(kMemoEnd), static_cast<char>(kMemoEnd)};
    static const char kDb4End[] = {'\x1F'};
    std::string_view trailer;
    switch (d->memo_kind) {
      case MemoKind::FoxPro:
        Encode(FoxMemoBlock{kFoxMemoText, static_cast<uint32_t>(text_len)}, head);
        head_len = Layout<FoxMemoBlock>::kSize;
        break;
      case MemoKind::DBase4:
        head_len = Layout<Db4MemoBlock>::kSize;
        Encode(Db4MemoBlock{kDb4MemoMark, static_cast<uint32_t>(text_len + head_len)}, head);
        // Readers that take the length as the text's own and cut at 1F find
        // the text's end here; readers that honour the length never see it.
        trailer = {kDb4End, sizeof kDb4End};
        break;
      default:
        trailer = {kDb3End, sizeof kDb3End};
        break;
    }
    uint64_t used = head_len + text_len + trailer.size();
    uint64_t blocks = (used + bs - 1) / bs;
    uint64_t at = static_cast<uint64_t>(block) * bs;
    bool ok = text_len <= UINT32_MAX - 8 && block + blocks <= UINT32_MAX && d->memo_file.Write(at, head, head_len) &&
              d->memo_file.Write(at + head_len, f.memo.data(), text_len) &&
              d->memo_file.Write(at + head_len + text_len, trailer.data(), trailer.size());
    for (uint64_t pad = used; ok && pad < blocks * bs; pad += sizeof kZeros)
      ok = d->memo_file.Write(at + pad, kZeros,
                              static_cast<size_t>(std::min<uint64_t>(sizeof kZeros, blocks * bs - pad)));
    if (!ok) {
      Report(d->code_base, e4write, d->memo_name.c_str());
      return false;
    }
    d->memo_next_block = static_cast<uint32_t>(block + blocks);
    d->memo_dirty = true;
    char digits[16];
    int n = std::snprintf(digits, sizeof digits, "%u", block);
    if (f.len == 4) {
      win16::PutU32(reinterpret_cast<uint8_t *>(slot), block);
    } else if (n <= static_cast<int>(f.len)) {
      std::memcpy(slot + f.len - static_cast<size_t>(n), digits, static_cast<size_t>(n));
    }
  }
  return true;
}

bool MemoClose(DATA4 *d) {
  if (!d->memo_file.IsOpen()) return true;
  bool ok = true;
  if (d->memo_dirty) {
    // Only the next-block field, which leads each form's header, is
    // rewritten; the rest of the header stays as it is in the file.
    uint8_t h[kHeader];
    switch (d->memo_kind) {
      case MemoKind::FoxPro: Encode(FoxMemoHeader{d->memo_next_block, 0}, h); break;
      case MemoKind::DBase4: Encode(Db4MemoHeader{d->memo_next_block, {}, 0}, h); break;
      default: Encode(Db3MemoHeader{d->memo_next_block, 0}, h); break;
    }
    ok = d->memo_file.Write(0, h, kNextBlockSize);
  }
  return d->memo_file.Close() && ok;
}

}  // namespace xbase4
