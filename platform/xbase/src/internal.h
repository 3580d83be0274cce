// Internal records of the xBase table library.
#ifndef XBASE_INTERNAL_H
#define XBASE_INTERNAL_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "layout.h"
#include "xbase/xbase.h"

namespace xbase4 {

// A file with its own buffering: reads are served from a read-ahead window,
// contiguous writes are gathered and written in large pieces. The file size
// includes what is still pending. Without memory for its buffers it reads and
// writes directly; it never throws.
class BufFile {
 public:
  BufFile() = default;
  BufFile(const BufFile &) = delete;
  BufFile &operator=(const BufFile &) = delete;
  ~BufFile() { Close(); }

  // Takes over an open descriptor; false when its size cannot be determined.
  bool Attach(int fd);
  bool IsOpen() const { return fd_ >= 0; }
  uint64_t Size() const { return size_; }
  // Reads up to `len` bytes at `off`; returns how many were there, -1 on a
  // failed read.
  int64_t ReadSome(uint64_t off, void *buf, size_t len);
  // Reads exactly `len` bytes; false when the file is shorter or the read failed.
  bool Read(uint64_t off, void *buf, size_t len);
  bool Write(uint64_t off, const void *buf, size_t len);
  bool Flush();
  // Flushes and closes; false when the flush or the close failed.
  bool Close();

 private:
  // The read-ahead window, allocated on first use; false when there is no
  // memory for it.
  bool HaveReadBuffer();

  static constexpr size_t kWriteBuffer = 256 * 1024;
  static constexpr size_t kReadBuffer = 64 * 1024;
  int fd_ = -1;
  uint64_t size_ = 0;
  std::vector<char> wbuf_;
  uint64_t woff_ = 0;
  std::vector<char> rbuf_;
  uint64_t roff_ = 0;
  size_t rlen_ = 0;
};

enum class MemoKind : uint8_t { None, DBase3, DBase4, FoxPro };

// Reads and decodes one record of a file layout at `off`; false when the file
// is shorter or the read failed.
template <class Rec>
bool ReadAt(BufFile &file, uint64_t off, Rec &r) {
  uint8_t bytes[Layout<Rec>::kSize];
  if (!file.Read(off, bytes, sizeof bytes)) return false;
  r = Decode<Rec>(bytes);
  return true;
}

// Reports through the code base's hooks and makes sure the code is stored,
// even when the reporter runs out of memory.
int32_t Report(CODE4 *cb, int32_t code, const char *text1 = nullptr, const char *text2 = nullptr);
// Reports a failed read or open of a named file ("File Name:" and the name).
int32_t ReportFile(CODE4 *cb, int32_t code, const std::string &name);
Hooks4 &HooksOf(CODE4 *cb);

// The name with `ext` (".DBF", ...) added when its last component has none.
std::string WithDefaultExtension(const std::string &name, const char *ext);
// The name with its extension replaced by `ext`, in lower case when the
// extension it replaces is lower case.
std::string WithExtension(const std::string &name, const char *ext);
// The last component of a path without its extension, upper case, at most 10 characters.
std::string BaseTagName(const std::string &name);
// Opens an existing file read-write; -1 when it cannot be opened.
int OpenReadWrite(const std::string &name);

}  // namespace xbase4

struct FIELD4 {
  DATA4 *data = nullptr;
  char name[11] = {};
  char type = 'C';
  uint16_t len = 0;
  uint16_t dec = 0;
  uint32_t offset = 0;  // within the record, after the deletion flag
  // Memo of the current record: loaded on first use, or assigned for the
  // record being appended.
  std::string memo;
  bool memo_loaded = false;
  bool memo_assigned = false;
  std::string scratch;  // the field text handed out by M4STR
};

struct DATA4 {
  CODE4 *code_base = nullptr;
  DATA4 *next_open = nullptr;
  std::string file_name;
  xbase4::BufFile file;
  uint8_t version = 0x03;
  uint32_t header_len = 0;
  uint32_t record_len = 0;
  uint32_t rec_count = 0;
  int32_t rec_no = 0;  // 0 while no record is current
  bool header_dirty = false;
  std::vector<FIELD4> fields;
  char *record = nullptr;  // record_len bytes plus a terminating zero, from the hooks

  xbase4::MemoKind memo_kind = xbase4::MemoKind::None;
  std::string memo_name;
  xbase4::BufFile memo_file;
  uint32_t memo_block_size = 512;
  uint32_t memo_next_block = 1;
  bool memo_dirty = false;
};

namespace xbase4 {
// Memo file handling (memo4.cpp).
bool MemoOpen(DATA4 *d);
bool MemoLoad(FIELD4 *f);
// Writes the assigned memos of the record being appended and stores their block numbers.
bool MemoWritePending(DATA4 *d);
bool MemoClose(DATA4 *d);
// Writes the header of a new memo file of the given kind into `out`.
std::vector<uint8_t> MemoNewHeader(MemoKind kind, const std::string &data_name);
}  // namespace xbase4

#endif  // XBASE_INTERNAL_H
