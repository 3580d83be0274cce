// Data files: open, create, append, navigation and close.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>

#include "internal.h"

using namespace xbase4;

namespace {

constexpr uint32_t kMaxFields = 2046;
constexpr size_t kHeaderSize = Layout<DbfHeader>::kSize;
constexpr size_t kDescriptor = Layout<FieldDescriptor>::kSize;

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

void StampDate(DbfHeader &h) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  h.year = static_cast<uint8_t>(tm.tm_year);
  h.month = static_cast<uint8_t>(tm.tm_mon + 1);
  h.day = static_cast<uint8_t>(tm.tm_mday);
}

void Unlink(DATA4 *d) {
  for (DATA4 **p = &d->code_base->data_list; *p != nullptr; p = &(*p)->next_open) {
    if (*p == d) {
      *p = d->next_open;
      return;
    }
  }
}

void Discard(DATA4 *d) {
  d->file.Close();
  d->memo_file.Close();
  if (d->record != nullptr) HooksOf(d->code_base).Free(d->record);
  delete d;
}

// Reads and checks the header and field descriptors of an open data file.
bool ReadHeader(DATA4 *d) {
  DbfHeader h;
  if (!ReadAt(d->file, 0, h) || !KnownVersion(h.version)) return false;
  d->version = h.version;
  d->rec_count = h.record_count;
  d->header_len = h.header_length;
  d->record_len = h.record_length;
  if (d->header_len < kHeaderSize + 1 || d->record_len < 1 || d->file.Size() < d->header_len) return false;
  std::vector<uint8_t> desc(d->header_len - kHeaderSize);
  if (!d->file.Read(kHeaderSize, desc.data(), desc.size())) return false;
  uint32_t offset = 1;
  bool terminated = false;
  for (size_t at = 0; at < desc.size(); at += kDescriptor) {
    if (desc[at] == kDescriptorsEnd) {
      terminated = true;
      break;
    }
    if (at + kDescriptor > desc.size() || d->fields.size() >= kMaxFields) return false;
    const auto fd = Decode<FieldDescriptor>(desc.data() + at);
    FIELD4 f;
    f.data = d;
    std::memcpy(f.name, fd.name.data(), fd.name.size());
    f.type = static_cast<char>(fd.type);
    f.len = fd.width;
    f.dec = fd.decimals;
    if (f.type == 'C' && f.dec != 0) {
      f.len = static_cast<uint16_t>(fd.width | (fd.decimals << 8));
      f.dec = 0;
    }
    f.offset = offset;
    offset += f.len;
    if (offset > d->record_len) return false;
    d->fields.push_back(std::move(f));
  }
  // A header without its terminator is accepted only when the descriptors fill it.
  if (!terminated && desc.size() % kDescriptor != 0) return false;
  uint64_t room = (d->file.Size() - d->header_len) / d->record_len;
  if (d->rec_count > room) d->rec_count = static_cast<uint32_t>(room);
  d->memo_kind = MemoKindOf(d->version, h.table_flags);
  return true;
}

bool HasMemoField(const DATA4 *d) {
  for (const FIELD4 &f : d->fields)
    if (f.type == 'M') return true;
  return false;
}

bool ReadRecord(DATA4 *d, int32_t rec_no) {
  uint64_t off = d->header_len + static_cast<uint64_t>(rec_no - 1) * d->record_len;
  if (!d->file.Read(off, d->record, d->record_len)) {
    ReportFile(d->code_base, e4read, d->file_name);
    return false;
  }
  d->rec_no = rec_no;
  for (FIELD4 &f : d->fields) {
    f.memo_loaded = false;
    f.memo_assigned = false;
  }
  return true;
}

// Writes the date, the record count and the end-of-file byte; the rest of
// the header stays as it is in the file.
bool WriteHeader(DATA4 *d) {
  using L = Layout<DbfHeader>;
  DbfHeader h;
  StampDate(h);
  h.record_count = d->rec_count;
  uint8_t bytes[L::kSize];
  Encode(h, bytes);
  uint8_t eof = kDataFileEnd;
  uint64_t end = d->header_len + static_cast<uint64_t>(d->rec_count) * d->record_len;
  return d->file.Write(L::kUpdateAt, bytes + L::kUpdateAt, L::kUpdateSize) && d->file.Write(end, &eof, 1);
}

// Writes the first bytes of a file the creation step made, closes it and
// releases the file record's name copy.
bool WriteNewFile(Hooks4 &hooks, FILE4 &file, const std::vector<uint8_t> &bytes) {
  BufFile out;
  bool ok = out.Attach(file.hand) && out.Write(0, bytes.data(), bytes.size());
  if (!out.Close()) ok = false;
  if (file.do_alloc_free) hooks.Free(const_cast<char *>(file.name));
  file.hand = -1;
  return ok;
}

}  // namespace

DATA4 *D4OPEN(CODE4 *cb, const char *name) {
  if (cb->error_code < 0 || name == nullptr) return nullptr;
  // Released on every way out, a thrown one included, until it joins the
  // code base's open tables.
  std::unique_ptr<DATA4, decltype(&Discard)> d(new DATA4, Discard);
  d->code_base = cb;
  d->file_name = WithDefaultExtension(name, ".DBF");
  int fd = OpenReadWrite(d->file_name);
  if (fd < 0 || !d->file.Attach(fd)) {
    if (cb->err_open != 0) ReportFile(cb, e4open, d->file_name);
    return nullptr;
  }
  if (!ReadHeader(d.get())) {
    Report(cb, e4data, d->file_name.c_str());
    return nullptr;
  }
  d->record = static_cast<char *>(HooksOf(cb).Alloc(d->record_len + 1));
  if (d->record == nullptr) {
    Report(cb, e4memory);
    return nullptr;
  }
  std::memset(d->record, ' ', d->record_len);
  // The memo file is opened only while the program's memo switch allows it.
  if (d->memo_kind != MemoKind::None && HasMemoField(d.get()) && HooksOf(cb).OpenMemoFiles()) {
    d->memo_name = WithExtension(d->file_name, MemoExtension(d->memo_kind));
    if (!MemoOpen(d.get())) return nullptr;
  }
  d->next_open = cb->data_list;
  cb->data_list = d.get();
  return d.release();
}

DATA4 *D4CREATE(CODE4 *cb, const char *name, const FIELD4INFO *fields, const TAG4INFO *tags) {
  if (cb->error_code < 0 || name == nullptr || fields == nullptr) return nullptr;
  std::string file_name = WithDefaultExtension(name, ".DBF");
  if (tags != nullptr) {
    Report(cb, e4parm, file_name.c_str());
    return nullptr;
  }
  size_t n = 0;
  while (fields[n].name != nullptr) {
    if (++n > kMaxFields) {
      Report(cb, e4create, "Too Many Fields", file_name.c_str());
      return nullptr;
    }
  }
  // Field descriptors: names upper case and cut to 10 characters, fixed
  // widths for dates, logicals and memos.
  std::vector<uint8_t> header(kHeaderSize + kDescriptor * n + 1, 0);
  uint32_t record_len = 1;
  bool memo = false;
  for (size_t i = 0; i < n; ++i) {
    const FIELD4INFO &fi = fields[i];
    FieldDescriptor fd;
    for (size_t k = 0; k < Layout<FieldDescriptor>::kNameMax && fi.name[k] != 0; ++k) {
      char c = fi.name[k];
      fd.name += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    int32_t type = fi.type >= 'a' && fi.type <= 'z' ? fi.type - 'a' + 'A' : fi.type;
    uint32_t len = fi.len, dec = 0;
    switch (type) {
      case 'C':
        break;
      case 'N': case 'F':
        dec = fi.dec;
        if (len > 255 || (dec > 0 && dec + 1 >= len)) {
          Report(cb, e4parm, fd.name.c_str(), file_name.c_str());
          return nullptr;
        }
        break;
      case 'D': len = 8; break;
      case 'L': len = 1; break;
      case 'M': len = 10; memo = true; break;
      default:
        Report(cb, e4fieldType, fd.name.c_str(), file_name.c_str());
        return nullptr;
    }
    fd.type = static_cast<uint8_t>(type);
    fd.displacement = record_len;
    fd.width = static_cast<uint8_t>(len);
    // A character field's width above 255 has its high byte in the decimals byte.
    fd.decimals = static_cast<uint8_t>(type == 'C' ? len >> 8 : dec);
    Encode(fd, header.data() + kHeaderSize + kDescriptor * i);
    record_len += len;
    if (record_len >= 65535) {
      Report(cb, e4recordLen, file_name.c_str());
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
  DbfHeader h;
  h.version = version;
  StampDate(h);
  h.header_length = static_cast<uint16_t>(header.size());
  h.record_length = static_cast<uint16_t>(record_len);
  Encode(h, header.data());
  header.back() = kDescriptorsEnd;
  header.push_back(kDataFileEnd);

  Hooks4 &hooks = HooksOf(cb);
  FILE4 file;
  if (hooks.Create(&file, cb, file_name.c_str(), 0) != 0) {
    // Kept, cancelled or failed: no table. A kept table's memo file is left alone too.
    return nullptr;
  }
  if (!WriteNewFile(hooks, file, header)) {
    Report(cb, e4write, file_name.c_str());
    return nullptr;
  }
  if (memo) {
    // Everything the memo file needs is made before it is created, so that
    // nothing can fail while it is open but not yet written.
    std::string memo_name = WithExtension(file_name, MemoExtension(kind));
    std::vector<uint8_t> memo_header = MemoNewHeader(kind, file_name);
    FILE4 mfile;
    int32_t rc = hooks.Create(&mfile, cb, memo_name.c_str(), 0);
    if (rc != 0) {
      // A memo file the user kept (or that could not be made) cannot take the
      // new table's memo header.
      if (cb->error_code >= 0) Report(cb, e4write, memo_name.c_str());
      return nullptr;
    }
    if (!WriteNewFile(hooks, mfile, memo_header)) {
      Report(cb, e4write, memo_name.c_str());
      return nullptr;
    }
  }
  return D4OPEN(cb, file_name.c_str());
}

int32_t D4CLOSE(DATA4 *d) {
  if (d == nullptr) return 0;
  CODE4 *cb = d->code_base;
  int32_t rc = 0;
  if (d->header_dirty && !WriteHeader(d)) rc = Report(cb, e4write, d->file_name.c_str());
  if (!d->file.Close() && rc == 0) rc = Report(cb, e4write, d->file_name.c_str());
  if (!MemoClose(d) && rc == 0) rc = Report(cb, e4write, d->memo_name.c_str());
  Unlink(d);
  Discard(d);
  return rc;
}

int32_t D4APPEND_START(DATA4 *d, int32_t use_memo_entries) {
  if (d->code_base->error_code < 0) return d->code_base->error_code;
  // The record keeps the previous values; memo references are cleared unless asked otherwise.
  for (FIELD4 &f : d->fields) {
    if (f.type != 'M') continue;
    f.memo_assigned = false;
    f.memo_loaded = false;
    f.memo.clear();
    if (use_memo_entries == 0) std::memset(d->record + f.offset, ' ', f.len);
  }
  d->rec_no = 0;
  return 0;
}

int32_t D4APPEND(DATA4 *d) {
  CODE4 *cb = d->code_base;
  if (cb->error_code < 0) return cb->error_code;
  if (d->rec_count == UINT32_MAX) return Report(cb, e4write, d->file_name.c_str());
  if (!MemoWritePending(d)) return cb->error_code;
  d->record[0] = ' ';
  uint64_t off = d->header_len + static_cast<uint64_t>(d->rec_count) * d->record_len;
  if (!d->file.Write(off, d->record, d->record_len)) return Report(cb, e4write, d->file_name.c_str());
  ++d->rec_count;
  d->rec_no = static_cast<int32_t>(d->rec_count);
  d->header_dirty = true;
  for (FIELD4 &f : d->fields) f.memo_assigned = false;
  return 0;
}

int32_t D4TOP(DATA4 *d) {
  CODE4 *cb = d->code_base;
  if (cb->error_code < 0) return cb->error_code;
  if (d->rec_count == 0) {
    d->rec_no = 0;
    return r4eof;
  }
  return ReadRecord(d, 1) ? 0 : cb->error_code;
}

int32_t D4SKIP(DATA4 *d, int32_t n) {
  CODE4 *cb = d->code_base;
  if (cb->error_code < 0) return cb->error_code;
  int64_t target = static_cast<int64_t>(d->rec_no) + n;
  if (target > static_cast<int64_t>(d->rec_count)) {
    d->rec_no = static_cast<int32_t>(d->rec_count) + 1;
    return r4eof;
  }
  if (target < 1) return r4bof;
  return ReadRecord(d, static_cast<int32_t>(target)) ? 0 : cb->error_code;
}

int32_t D4NUM_FIELDS(DATA4 *d) { return static_cast<int32_t>(d->fields.size()); }

int32_t D4RECCOUNT(DATA4 *d) { return static_cast<int32_t>(d->rec_count); }

FIELD4 *D4FIELD_J(DATA4 *d, int32_t j) {
  if (d->code_base->error_code < 0) return nullptr;
  if (j < 1 || j > static_cast<int32_t>(d->fields.size())) {
    Report(d->code_base, e4parm, d->file_name.c_str());
    return nullptr;
  }
  return &d->fields[static_cast<size_t>(j - 1)];
}

DATA4 *d4scratch(CODE4 *cb) {
  auto *d = new DATA4;
  d->code_base = cb;
  return d;
}

void d4scratchFree(DATA4 *d) { delete d; }
