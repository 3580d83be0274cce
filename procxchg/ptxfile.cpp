// Reading PTX files into documents, writing them back through a temporary
// .TTX file, and releasing them.

#include <sys/stat.h>
#include <win16/guard.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "codec.h"
#include "document.h"

namespace pttoqz {
namespace {

constexpr UINT kChunk = 32768;  // bytes moved per _lread or _lwrite
constexpr INT16 kMaxCount = 32767;

const char kNotSaved[] = "WARNING -- MODEL NOT SAVED\n\nCould not open file.";
const char kWriteError[] = "WARNING -- PTX file NOT Updated\n\nWrite error.  Partially written file has extension .TTX.";

// Buffered reads through the Windows file calls. A read that cannot be
// satisfied in full fails. An _lread that returns fewer bytes than asked has
// met the end of the file or an error, so nothing is read after it.
class Reader {
 public:
  explicit Reader(HFILE file) : file_(file), buffer_(kChunk) {}

  bool ReadI16(INT16 &v) {
    uint8_t b[2];
    if (!Read(b, sizeof b)) return false;
    v = win16::ByteReader(b, sizeof b).I16();
    return true;
  }

  bool Read(void *out, size_t bytes) {
    auto *dst = static_cast<uint8_t *>(out);
    while (bytes > 0) {
      if (pos_ == len_ && !Fill()) return false;
      size_t take = std::min(bytes, len_ - pos_);
      std::memcpy(dst, buffer_.data() + pos_, take);
      pos_ += take;
      dst += take;
      bytes -= take;
    }
    return true;
  }

  // A counted string: a 16-bit count, then that many bytes, kept with a
  // terminating zero added. A count of 0 is an absent text.
  bool ReadText(TextArena &arena, LPCSTR &text) {
    INT16 n = 0;
    if (!ReadI16(n) || n < 0) return false;
    text = nullptr;
    if (n == 0) return true;
    char *t = arena.Allocate(static_cast<size_t>(n) + 1);
    if (!Read(t, static_cast<size_t>(n))) return false;
    text = t;
    return true;
  }

 private:
  bool Fill() {
    if (ended_) return false;
    UINT got = _lread(file_, buffer_.data(), kChunk);
    if (got == static_cast<UINT>(HFILE_ERROR) || got > kChunk) got = 0;
    ended_ = got < kChunk;
    pos_ = 0;
    len_ = got;
    return got > 0;
  }

  HFILE file_;
  std::vector<uint8_t> buffer_;
  size_t pos_ = 0;
  size_t len_ = 0;
  bool ended_ = false;
};

// Buffered writes; every _lwrite must take all its bytes, and the first that
// does not fails this and every later call.
class Writer {
 public:
  explicit Writer(HFILE file) : file_(file) {}

  bool Put(const void *data, size_t bytes) {
    auto *src = static_cast<const uint8_t *>(data);
    while (bytes > 0 && !failed_) {
      size_t take = std::min(bytes, sizeof buffer_ - used_);
      std::memcpy(buffer_ + used_, src, take);
      used_ += take;
      src += take;
      bytes -= take;
      if (used_ == sizeof buffer_) Flush();
    }
    return !failed_;
  }

  bool PutI16(int16_t v) {
    uint8_t b[2];
    win16::PutI16(b, v);
    return Put(b, 2);
  }

  // The count is the length plus one, and the zero is written; an absent
  // text is the count 0 alone. A text too long for its count fails.
  bool PutText(LPCSTR text) {
    if (!text) return PutI16(0);
    size_t n = std::strlen(text) + 1;
    if (n > static_cast<size_t>(kMaxCount)) {
      Flush();
      failed_ = true;
      return false;
    }
    return PutI16(static_cast<int16_t>(n)) && Put(text, n);
  }

  bool Flush() {
    if (failed_ || used_ == 0) return !failed_;
    UINT put = _lwrite(file_, buffer_, static_cast<UINT>(used_));
    if (put != used_) failed_ = true;
    used_ = 0;
    return !failed_;
  }

 private:
  HFILE file_;
  uint8_t buffer_[kChunk];
  size_t used_ = 0;
  bool failed_ = false;
};

enum class Outcome { kOk, kReadError, kNotPelta, kNewer };

bool CountsValid(const EXCHANGE_DOC &d) {
  auto ok = [](INT16 count, int limit) { return count >= 0 && count <= limit; };
  return ok(d.activity_count, PTX_MAX_ACTIVITIES) && ok(d.arrow_count, PTX_MAX_ARROWS) &&
         ok(d.entity_count, PTX_MAX_ENTITIES) && ok(d.entity_attribute_count, PTX_MAX_ENTITY_ATTRIBUTES) &&
         ok(d.arrow_assoc_count, PTX_MAX_ARROW_ASSOCS) && ok(d.act_ent_assoc_count, PTX_MAX_ACT_ENT_ASSOCS) &&
         ok(d.act_att_assoc_count, PTX_MAX_ACT_ATT_ASSOCS) &&
         d.arrow_assoc_count + d.act_ent_assoc_count + d.act_att_assoc_count <= PTX_MAX_ASSOCS;
}

// Every index that the cursors, the index build, the walks and the sort keys
// follow must name a record of its table.
bool IndexesValid(const Document &d) {
  auto in = [](INT16 index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; };
  const size_t activities = d.activities.size(), arrows = d.arrows.size(), entities = d.entities.size(),
               attributes = d.entity_attributes.size();
  for (const EA_REC &ea : d.entity_attributes)
    if (ea.in_use && !in(ea.entity_index, entities)) return false;
  for (const ACT_ATT_ASSOC_REC &a : d.act_att_assocs) {
    if (a.arrow == -1) continue;
    if (!in(a.arrow, arrows) || !in(a.activity, activities) || !in(a.attribute, attributes) ||
        !in(d.entity_attributes[a.attribute].entity_index, entities))
      return false;
  }
  for (const ACT_ENT_ASSOC_REC &a : d.act_ent_assocs) {
    if (a.arrow == -1) continue;
    if (!in(a.arrow, arrows) || !in(a.activity, activities) || !in(a.entity, entities)) return false;
  }
  for (const ARR_ASSOC_REC &a : d.arrow_assocs) {
    if (a.arrow == -1) continue;
    if (!in(a.arrow, arrows) || !in(a.entity, entities) || (a.attribute != -1 && !in(a.attribute, attributes)))
      return false;
  }
  return true;
}

// The texts a record carries in the file, in file order, each with the
// length field that says whether the file has it.
template <class P>
struct TextSlot {
  P text;
  INT16 length;
};
template <class R>
auto Texts(R &r) -> std::array<TextSlot<decltype(&r.name)>, 2> {  // activities, arrows, entities
  return {{{&r.name, r.name_length}, {&r.second_text, r.second_length}}};
}
template <class R>
auto Texts(R &r) -> std::array<TextSlot<decltype(&r.role_name)>, 3> {  // entity attributes
  return {{{&r.role_name, r.role_length}, {&r.base_name, r.base_length}, {&r.third_text, r.third_length}}};
}

// Activities and arrows are in use by their flags byte, the others by their
// in-use byte.
template <class R>
bool InUse(const R &r) {
  if constexpr (requires { r.flags; }) return r.flags != 0;
  else return r.in_use != 0;
}

// Reads count records; for a table with texts, then the texts of each record
// in use. Marks are cleared once a record has been judged in use, so none
// survives a read.
template <class Rec>
bool ReadTable(Reader &in, Document &d, std::vector<Rec> &records, INT16 count) {
  records.assign(static_cast<size_t>(count), Rec{});
  RecordBytes<Rec> b;
  for (Rec &r : records)
    if (!in.Read(b, sizeof b) || !Decode(b, r)) return false;
  if constexpr (requires(Rec &r) { Texts(r); }) {
    for (Rec &r : records) {
      if (!InUse(r)) continue;
      if constexpr (requires { r.flags; }) r.flags &= static_cast<BYTE>(~PTX_MARK);
      for (auto slot : Texts(r))
        if (slot.length && !in.ReadText(d.texts, *slot.text)) return false;
    }
  }
  return true;
}

Outcome ReadDocument(Reader &in, Document &d, INT16 &revision) {
  char magic[kMagicSize];
  if (!in.Read(magic, kMagicSize)) return Outcome::kReadError;
  if (std::memcmp(magic, kMagicWritten, kMagicSize) != 0 && std::memcmp(magic, kMagicOther, kMagicSize) != 0)
    return Outcome::kNotPelta;
  if (!in.ReadI16(revision)) return Outcome::kReadError;
  if (revision > 0) return Outcome::kNewer;
  RecordBytes<EXCHANGE_DOC> b;
  EXCHANGE_DOC &doc = d.doc;
  if (!in.Read(b, sizeof b) || !Decode(b, doc)) return Outcome::kReadError;
  if (!CountsValid(doc)) return Outcome::kReadError;
  doc.header_text_flag = kHeaderTextFlagRead;
  if (!in.ReadText(d.texts, doc.header_text)) return Outcome::kReadError;
  if (!ReadTable(in, d, d.activities, doc.activity_count) || !ReadTable(in, d, d.arrows, doc.arrow_count) ||
      !ReadTable(in, d, d.entities, doc.entity_count) ||
      !ReadTable(in, d, d.entity_attributes, doc.entity_attribute_count) ||
      !ReadTable(in, d, d.arrow_assocs, doc.arrow_assoc_count) ||
      !ReadTable(in, d, d.act_ent_assocs, doc.act_ent_assoc_count) ||
      !ReadTable(in, d, d.act_att_assocs, doc.act_att_assoc_count) || !IndexesValid(d))
    return Outcome::kReadError;

  d.cursors = DOC_CURSORS{};
  d.cursors.entity_cursor = d.cursors.entity_attribute_cursor = -1;
  d.cursors.activity_cursor = d.cursors.arrow_cursor = d.cursors.index_cursor = -1;
  d.Attach();
  return Outcome::kOk;
}

// The records as held; for a table with texts, then the texts of each record
// in use that its length fields call for.
template <class Rec>
bool WriteTable(Writer &out, const std::vector<Rec> &records) {
  RecordBytes<Rec> b;
  for (const Rec &r : records) {
    Encode(r, b);
    if (!out.Put(b, sizeof b)) return false;
  }
  if constexpr (requires(const Rec &r) { Texts(r); }) {
    for (const Rec &r : records) {
      if (!InUse(r)) continue;
      for (auto slot : Texts(r))
        if (slot.length && !out.PutText(*slot.text)) return false;
    }
  }
  return true;
}

bool WriteDocument(Writer &out, const Document &d) {
  const EXCHANGE_DOC &doc = d.doc;
  RecordBytes<EXCHANGE_DOC> header;
  Encode(doc, header);
  if (!out.Put(kMagicWritten, kMagicSize) || !out.PutI16(0) || !out.Put(header, sizeof header)) return false;
  if (doc.header_text_flag && !out.PutText(doc.header_text)) return false;
  return WriteTable(out, d.activities) && WriteTable(out, d.arrows) && WriteTable(out, d.entities) &&
         WriteTable(out, d.entity_attributes) && WriteTable(out, d.arrow_assocs) &&
         WriteTable(out, d.act_ent_assocs) && WriteTable(out, d.act_att_assocs) && out.Flush();
}

// The target with its third character from the end replaced by 'T'. Refused
// (false) when the last path component has no three-letter extension or the
// temporary name would be the target itself.
bool TemporaryPath(const std::string &target, std::string &temp) {
  size_t slash = target.find_last_of('/');
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  size_t n = name.size();
  if (n < 5 || name[n - 4] != '.' || name.find('.', n - 3) != std::string::npos) return false;
  temp = target;
  temp[temp.size() - 3] = 'T';
  return temp != target;
}

const char *RenameReason(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "Not Found";
    case EACCES:
    case EPERM:
      return "Permission Denied";
    case EXDEV:
      return "Not on same device.";
    default:
      return "";
  }
}

// Closes the file when the read or write ends, however it ends.
class OpenedFile {
 public:
  explicit OpenedFile(HFILE file) : file_(file) {}
  OpenedFile(const OpenedFile &) = delete;
  OpenedFile &operator=(const OpenedFile &) = delete;
  ~OpenedFile() {
    // A close that itself runs out of memory must not throw from here.
    if (file_ != HFILE_ERROR) win16::Guarded([this] { _lclose(file_); });
  }
  HFILE get() const { return file_; }
  // Closes it now; false when the close reports an error.
  bool Close() {
    HFILE file = file_;
    file_ = HFILE_ERROR;
    return _lclose(file) != HFILE_ERROR;
  }

 private:
  HFILE file_;
};

EXCHANGE_DOC *Read(HWND owner, const std::string &path) {
  if (path.size() < 5 || lstrcmpi(path.c_str() + path.size() - 4, ".ptx") != 0) {
    Warn(owner, path + " is not a .PTX file!");
    return nullptr;
  }
  OFSTRUCT of{};
  OpenedFile file(OpenFile(path.c_str(), &of, OF_READ));
  if (file.get() == HFILE_ERROR) {
    Warn(owner, "Can't OPEN " + path + "!");
    return nullptr;
  }
  auto d = std::make_unique<Document>();
  INT16 revision = 0;
  Outcome outcome;
  try {
    Reader in(file.get());
    outcome = ReadDocument(in, *d, revision);
  } catch (const std::bad_alloc &) {
    outcome = Outcome::kReadError;
  }
  switch (outcome) {
    case Outcome::kNotPelta:
      file.Close();
      Warn(owner, path + " is not a Pelta .PTX file!");
      return nullptr;
    case Outcome::kNewer:
      file.Close();
      Warn(owner, "Data Revision " + std::to_string(revision) + " Newer than DLL!");
      return nullptr;
    case Outcome::kReadError:
      Warn(owner, "File Read Error!");
      return nullptr;
    case Outcome::kOk:
      break;
  }
  file.Close();
  try {
    BuildIndex(*d);
  } catch (const std::bad_alloc &) {
    Warn(owner, "File Read Error!");
    return nullptr;
  }
  return Adopt(std::move(d));
}

// The temporary file, made afresh: whatever stands at its name (a file left
// by an earlier failure, or a link that would lead the write into another
// file) is taken away first, and the new file is created only where nothing
// stands, so no link is ever followed. It takes the permission bits of the
// target it will replace. Nothing that can fail comes after the create, so
// the new file's handle is never lost.
HFILE CreateTemporary(const std::string &temp, const std::string &target) {
  struct stat replaced;
  const bool target_exists = Win16Stat(target.c_str(), &replaced) == 0;
  OFSTRUCT of{};
  OpenFile(temp.c_str(), &of, OF_DELETE);  // nothing there is fine; what stays makes the create fail
  HFILE file = Win16CreateNew(temp.c_str());
  if (file != HFILE_ERROR && target_exists) fchmod(Win16FileDescriptor(file), replaced.st_mode & 07777);
  return file;
}

void Write(HWND owner, const Document &d, const std::string &target) {
  std::string temp;
  if (!TemporaryPath(target, temp)) {
    Warn(owner, kNotSaved);
    return;
  }
  OpenedFile file(CreateTemporary(temp, target));
  if (file.get() == HFILE_ERROR) {
    Warn(owner, kNotSaved);
    return;
  }
  // The temporary file must be complete and on disk before it replaces the
  // target, so that no failure leaves the target missing or half written.
  // The writer allocates nothing, so nothing below throws with the file
  // open.
  Writer out(file.get());
  if (!WriteDocument(out, d) || Win16Sync(file.get()) != 0) {
    Warn(owner, kWriteError);
    return;  // the file is closed on the way out
  }
  if (!file.Close()) {
    Warn(owner, kWriteError);
    return;
  }
  if (Win16Rename(temp.c_str(), target.c_str()) != 0) {
    const char *reason = RenameReason(errno);
    Warn(owner,
         "Could not rename file:\n  " + temp + "\nTo:  " + target + "\n" + reason + "\nFile saved as:\n  " + temp);
  }
}

// Results that carry no document and no meaning.
constexpr EXCHANGE_DOC *kNoDocument = nullptr;
constexpr INT16 kWriteResult = 0;
constexpr INT16 kLoadAccepted = 1;
constexpr INT16 kLoadRefused = 0;
constexpr INT16 kExitDone = 1;

}  // namespace
}  // namespace pttoqz

using namespace pttoqz;

extern "C" {

INT16 WINAPI LibMain(HINSTANCE, WORD, WORD heap_size, LPSTR) {
  return win16::Guarded(kLoadRefused, [&] {
    if (heap_size > 0) UnlockData(0);
    return kLoadAccepted;
  });
}

INT16 WINAPI WEP(INT16) { return kExitDone; }

EXCHANGE_DOC *WINAPI READ_PTX(HWND owner, LPCSTR path) {
  return win16::Guarded(kNoDocument, [&] { return Read(owner, path ? path : ""); });
}

INT16 WINAPI WRITE_PTX(HWND owner, EXCHANGE_DOC *doc, LPCSTR path) {
  return win16::Guarded(kWriteResult, [&] {
    const Document *d = Find(doc);
    if (!d) {
      Warn(owner, kNotSaved);
      return kWriteResult;
    }
    try {
      Write(owner, *d, path ? path : "");
    } catch (const std::bad_alloc &) {
      Warn(owner, kNotSaved);
    }
    return kWriteResult;
  });
}

void WINAPI FLUSH_PTX(EXCHANGE_DOC *doc) {
  win16::Guarded([&] {
    Document *d = Find(doc);
    if (!d) return;
    if (CurrentDocument() == d) CurrentDocument() = nullptr;
    Release(doc);
  });
}

}  // extern "C"
