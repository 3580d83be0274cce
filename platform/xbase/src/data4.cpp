// Data files: open, create, append, navigation and close.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "internal.h"

using namespace xbase4;

namespace {

constexpr uint32_t kMaxFields = 2046;
constexpr size_t kDescriptor = 32;

// Version bytes whose files this library reads as data files: dBASE II to V
// with or without the memo bit, dBASE IV SQL tables, FoxPro and Visual FoxPro.
bool KnownVersion(uint8_t v) {
  switch (v & 0x7F) {
    case 0x02: case 0x03: case 0x04: case 0x05: case 0x0B: case 0x0E: case 0x43: case 0x4B: case 0x63:
      return true;
    default:
      return v == 0x30 || v == 0x31 || v == 0x32 || v == 0xF5 || v == 0xFB;
  }
}

MemoKind MemoKindOf(uint8_t version, uint8_t flags) {
  if (version == 0xF5 || version == 0xFB) return MemoKind::FoxPro;
  if (version >= 0x30 && version <= 0x32) return (flags & 0x02) ? MemoKind::FoxPro : MemoKind::None;
  if (!(version & 0x80)) return MemoKind::None;
  return (version & 0x07) >= 4 || (version & 0x0F) == 0x0B ? MemoKind::DBase4 : MemoKind::DBase3;
}

const char *MemoExtension(MemoKind kind) { return kind == MemoKind::FoxPro ? ".FPT" : ".DBT"; }

void StampDate(uint8_t *p) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  p[0] = static_cast<uint8_t>(tm.tm_year);
  p[1] = static_cast<uint8_t>(tm.tm_mon + 1);
  p[2] = static_cast<uint8_t>(tm.tm_mday);
}

void Unlink(DATA4 *d) {
  for (DATA4 **p = &d->codeBase->dataList; *p != nullptr; p = &(*p)->nextOpen) {
    if (*p == d) {
      *p = d->nextOpen;
      return;
    }
  }
}

void Discard(DATA4 *d) {
  d->file.Close();
  d->memoFile.Close();
  if (d->record != nullptr) HooksOf(d->codeBase).Free(d->record);
  delete d;
}

// Reads and checks the header and field descriptors of an open data file.
bool ReadHeader(DATA4 *d) {
  uint8_t h[32];
  if (!d->file.Read(0, h, sizeof h) || !KnownVersion(h[0])) return false;
  d->version = h[0];
  d->recCount = Le32(h + 4);
  d->headerLen = Le16(h + 8);
  d->recordLen = Le16(h + 10);
  if (d->headerLen < 33 || d->recordLen < 1 || d->file.Size() < d->headerLen) return false;
  std::vector<uint8_t> desc(d->headerLen - 32);
  if (!d->file.Read(32, desc.data(), desc.size())) return false;
  uint32_t offset = 1;
  bool terminated = false;
  for (size_t at = 0; at < desc.size(); at += kDescriptor) {
    if (desc[at] == 0x0D) {
      terminated = true;
      break;
    }
    if (at + kDescriptor > desc.size() || d->fields.size() >= kMaxFields) return false;
    const uint8_t *p = desc.data() + at;
    FIELD4 f;
    f.data = d;
    for (int i = 0; i < 10 && p[i] != 0; ++i) f.name[i] = static_cast<char>(p[i]);
    f.type = static_cast<char>(p[11]);
    f.len = p[16];
    f.dec = p[17];
    // Character fields wider than 255 keep the high byte of the width in the
    // decimals byte.
    if (f.type == 'C' && f.dec != 0) {
      f.len = static_cast<uint16_t>(p[16] | (p[17] << 8));
      f.dec = 0;
    }
    f.offset = offset;
    offset += f.len;
    if (offset > d->recordLen) return false;
    d->fields.push_back(std::move(f));
  }
  // A header without its terminator is accepted only when the descriptors fill it.
  if (!terminated && desc.size() % kDescriptor != 0) return false;
  uint64_t room = (d->file.Size() - d->headerLen) / d->recordLen;
  if (d->recCount > room) d->recCount = static_cast<uint32_t>(room);
  d->memoKind = MemoKindOf(d->version, h[28]);
  return true;
}

bool HasMemoField(const DATA4 *d) {
  for (const FIELD4 &f : d->fields)
    if (f.type == 'M') return true;
  return false;
}

bool ReadRecord(DATA4 *d, int32_t recNo) {
  uint64_t off = d->headerLen + static_cast<uint64_t>(recNo - 1) * d->recordLen;
  if (!d->file.Read(off, d->record, d->recordLen)) {
    ReportFile(d->codeBase, e4read, d->fileName);
    return false;
  }
  d->recNo = recNo;
  for (FIELD4 &f : d->fields) {
    f.memoLoaded = false;
    f.memoAssigned = false;
  }
  return true;
}

// Writes the record count, the date and the end-of-file byte.
bool WriteHeader(DATA4 *d) {
  uint8_t h[7];
  StampDate(h);
  PutLe32(h + 3, d->recCount);
  uint8_t eof = 0x1A;
  uint64_t end = d->headerLen + static_cast<uint64_t>(d->recCount) * d->recordLen;
  return d->file.Write(1, h, sizeof h) && d->file.Write(end, &eof, 1);
}

// Writes the first bytes of a file the creation step made, closes it and
// releases the file record's name copy.
bool WriteNewFile(Hooks4 &hooks, FILE4 &file, const std::vector<uint8_t> &bytes) {
  BufFile out;
  bool ok = out.Attach(file.hand) && out.Write(0, bytes.data(), bytes.size());
  if (!out.Close()) ok = false;
  if (file.doAllocFree) hooks.Free(const_cast<char *>(file.name));
  file.hand = -1;
  return ok;
}

}  // namespace

DATA4 *D4OPEN(CODE4 *cb, const char *name) {
  if (cb->errorCode < 0 || name == nullptr) return nullptr;
  auto *d = new DATA4;
  d->codeBase = cb;
  d->fileName = WithDefaultExtension(name, ".DBF");
  int fd = OpenReadWrite(d->fileName);
  if (fd < 0 || !d->file.Attach(fd)) {
    if (cb->errOpen != 0) ReportFile(cb, e4open, d->fileName);
    Discard(d);
    return nullptr;
  }
  if (!ReadHeader(d)) {
    Report(cb, e4data, d->fileName.c_str());
    Discard(d);
    return nullptr;
  }
  d->record = static_cast<char *>(HooksOf(cb).Alloc(d->recordLen + 1));
  if (d->record == nullptr) {
    Report(cb, e4memory);
    Discard(d);
    return nullptr;
  }
  std::memset(d->record, ' ', d->recordLen);
  // The memo file is opened only while the program's memo switch allows it.
  if (d->memoKind != MemoKind::None && HasMemoField(d) && HooksOf(cb).OpenMemoFiles()) {
    d->memoName = WithExtension(d->fileName, MemoExtension(d->memoKind));
    if (!MemoOpen(d)) {
      Discard(d);
      return nullptr;
    }
  }
  d->nextOpen = cb->dataList;
  cb->dataList = d;
  return d;
}

DATA4 *D4CREATE(CODE4 *cb, const char *name, const FIELD4INFO *fields, const TAG4INFO *tags) {
  if (cb->errorCode < 0 || name == nullptr || fields == nullptr) return nullptr;
  std::string fileName = WithDefaultExtension(name, ".DBF");
  if (tags != nullptr) {
    Report(cb, e4parm, fileName.c_str());
    return nullptr;
  }
  size_t n = 0;
  while (fields[n].name != nullptr) {
    if (++n > kMaxFields) {
      Report(cb, e4create, "Too Many Fields", fileName.c_str());
      return nullptr;
    }
  }
  // Field descriptors: names upper case and cut to 10 characters, fixed
  // widths for dates, logicals and memos.
  std::vector<uint8_t> header(32 + kDescriptor * n + 1, 0);
  uint32_t recordLen = 1;
  bool memo = false;
  for (size_t i = 0; i < n; ++i) {
    const FIELD4INFO &fi = fields[i];
    uint8_t *p = header.data() + 32 + kDescriptor * i;
    for (int k = 0; k < 10 && fi.name[k] != 0; ++k) {
      char c = fi.name[k];
      p[k] = static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    int32_t type = fi.type >= 'a' && fi.type <= 'z' ? fi.type - 'a' + 'A' : fi.type;
    uint32_t len = fi.len, dec = 0;
    switch (type) {
      case 'C':
        break;
      case 'N': case 'F':
        dec = fi.dec;
        if (len > 255 || (dec > 0 && dec + 1 >= len)) {
          Report(cb, e4parm, reinterpret_cast<const char *>(p), fileName.c_str());
          return nullptr;
        }
        break;
      case 'D': len = 8; break;
      case 'L': len = 1; break;
      case 'M': len = 10; memo = true; break;
      default:
        Report(cb, e4fieldType, reinterpret_cast<const char *>(p), fileName.c_str());
        return nullptr;
    }
    p[11] = static_cast<uint8_t>(type);
    PutLe32(p + 12, recordLen);  // the field's place in the record
    if (type == 'C') {
      PutLe16(p + 16, len);  // width above 255: high byte in the decimals byte
    } else {
      p[16] = static_cast<uint8_t>(len);
      p[17] = static_cast<uint8_t>(dec);
    }
    recordLen += len;
    if (recordLen >= 65535) {
      Report(cb, e4recordLen, fileName.c_str());
      return nullptr;
    }
  }
  uint8_t version = 0x03;
  MemoKind kind = MemoKind::None;
  if (memo) {
    switch (cb->dialect) {
      case Dialect4::FoxPro: version = 0xF5; kind = MemoKind::FoxPro; break;
      case Dialect4::DBase4: version = 0x8B; kind = MemoKind::DBase4; break;
      default: version = 0x83; kind = MemoKind::DBase3; break;
    }
  }
  header[0] = version;
  StampDate(header.data() + 1);
  PutLe16(header.data() + 8, static_cast<uint32_t>(header.size()));
  PutLe16(header.data() + 10, recordLen);
  header.back() = 0x0D;
  header.push_back(0x1A);

  Hooks4 &hooks = HooksOf(cb);
  FILE4 file;
  if (hooks.Create(&file, cb, fileName.c_str(), 0) != 0) {
    // Kept, cancelled or failed: no table. A kept table's memo file is left alone too.
    return nullptr;
  }
  if (!WriteNewFile(hooks, file, header)) {
    Report(cb, e4write, fileName.c_str());
    return nullptr;
  }
  if (memo) {
    std::string memoName = WithExtension(fileName, MemoExtension(kind));
    FILE4 mfile;
    int32_t rc = hooks.Create(&mfile, cb, memoName.c_str(), 0);
    if (rc != 0) {
      // A memo file the user kept (or that could not be made) cannot take the
      // new table's memo header.
      if (cb->errorCode >= 0) Report(cb, e4write, memoName.c_str());
      return nullptr;
    }
    if (!WriteNewFile(hooks, mfile, MemoNewHeader(kind, fileName))) {
      Report(cb, e4write, memoName.c_str());
      return nullptr;
    }
  }
  return D4OPEN(cb, fileName.c_str());
}

int32_t D4CLOSE(DATA4 *d) {
  if (d == nullptr) return 0;
  CODE4 *cb = d->codeBase;
  int32_t rc = 0;
  if (d->headerDirty && !WriteHeader(d)) rc = Report(cb, e4write, d->fileName.c_str());
  if (!d->file.Close() && rc == 0) rc = Report(cb, e4write, d->fileName.c_str());
  if (!MemoClose(d) && rc == 0) rc = Report(cb, e4write, d->memoName.c_str());
  Unlink(d);
  Discard(d);
  return rc;
}

int32_t D4APPEND_START(DATA4 *d, int32_t useMemoEntries) {
  if (d->codeBase->errorCode < 0) return d->codeBase->errorCode;
  // The record keeps the previous values; memo references are cleared unless asked otherwise.
  for (FIELD4 &f : d->fields) {
    if (f.type != 'M') continue;
    f.memoAssigned = false;
    f.memoLoaded = false;
    f.memo.clear();
    if (useMemoEntries == 0) std::memset(d->record + f.offset, ' ', f.len);
  }
  d->recNo = 0;
  return 0;
}

int32_t D4APPEND(DATA4 *d) {
  CODE4 *cb = d->codeBase;
  if (cb->errorCode < 0) return cb->errorCode;
  if (d->recCount == UINT32_MAX) return Report(cb, e4write, d->fileName.c_str());
  if (!MemoWritePending(d)) return cb->errorCode;
  d->record[0] = ' ';
  uint64_t off = d->headerLen + static_cast<uint64_t>(d->recCount) * d->recordLen;
  if (!d->file.Write(off, d->record, d->recordLen)) return Report(cb, e4write, d->fileName.c_str());
  ++d->recCount;
  d->recNo = static_cast<int32_t>(d->recCount);
  d->headerDirty = true;
  for (FIELD4 &f : d->fields) f.memoAssigned = false;
  return 0;
}

int32_t D4TOP(DATA4 *d) {
  CODE4 *cb = d->codeBase;
  if (cb->errorCode < 0) return cb->errorCode;
  if (d->recCount == 0) {
    d->recNo = 0;
    return r4eof;
  }
  return ReadRecord(d, 1) ? 0 : cb->errorCode;
}

int32_t D4SKIP(DATA4 *d, int32_t n) {
  CODE4 *cb = d->codeBase;
  if (cb->errorCode < 0) return cb->errorCode;
  int64_t target = static_cast<int64_t>(d->recNo) + n;
  if (target > static_cast<int64_t>(d->recCount)) {
    d->recNo = static_cast<int32_t>(d->recCount) + 1;
    return r4eof;
  }
  if (target < 1) return r4bof;
  return ReadRecord(d, static_cast<int32_t>(target)) ? 0 : cb->errorCode;
}

int32_t D4NUM_FIELDS(DATA4 *d) { return static_cast<int32_t>(d->fields.size()); }

int32_t D4RECCOUNT(DATA4 *d) { return static_cast<int32_t>(d->recCount); }

FIELD4 *D4FIELD_J(DATA4 *d, int32_t j) {
  if (d->codeBase->errorCode < 0) return nullptr;
  if (j < 1 || j > static_cast<int32_t>(d->fields.size())) {
    Report(d->codeBase, e4parm, d->fileName.c_str());
    return nullptr;
  }
  return &d->fields[static_cast<size_t>(j - 1)];
}

DATA4 *d4scratch(CODE4 *cb) {
  auto *d = new DATA4;
  d->codeBase = cb;
  return d;
}

void d4scratchFree(DATA4 *d) { delete d; }
