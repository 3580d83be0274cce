// Buffered file access and the file-creation step.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "internal.h"

namespace xbase4 {

namespace {

// Reads and writes files at explicit offsets through two separate buffers, derives companion file
// and tag names, and creates new files. Contiguous writes gather until a gap, a full buffer, an
// overlapping read, a flush or the close sends them out through the loop below, which carries on
// after partial writes. Small reads are served from a window filled ahead, which a write drops
// where the two overlap. The tracked size counts gathered bytes as well, so reads are bounded by
// the length the file will have once they are written.
bool WriteAll(int fd, uint64_t off, const char *p, size_t len) {
  while (len > 0) {
    ssize_t n = pwrite(fd, p, len, static_cast<off_t>(off));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    off += static_cast<uint64_t>(n);
    len -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

// The descriptor belongs to this object from the call on: when fstat fails it is closed here, and
// the caller must not close it again.
bool BufFile::Attach(int fd) {
  Close();
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  size_ = static_cast<uint64_t>(st.st_size);
  return true;
}

int64_t BufFile::ReadSome(uint64_t off, void *buf, size_t len) {
  if (fd_ < 0) return -1;
  // Pending writes that overlap the range go to the file first.
  if (!wbuf_.empty() && off < woff_ + wbuf_.size() && woff_ < off + len && !Flush()) return -1;
  if (off >= size_ || len == 0) return 0;
  // With a size of 100, a request for 20 bytes at offset 90 is cut to 10.
  len = static_cast<size_t>(std::min<uint64_t>(len, size_ - off));
  char *out = static_cast<char *>(buf);
  // Large reads, and every read while there is no memory for the read-ahead
  // window, go straight into the caller's buffer.
  if (len > kReadBuffer || !HaveReadBuffer()) {
    size_t got = 0;
    while (got < len) {
      ssize_t n = pread(fd_, out + got, len - got, static_cast<off_t>(off + got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return -1;
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(got);
  }
  // The window serves a request only when it holds all of it. With bytes 0 to 65535 loaded, 10
  // bytes at 65530 reload the window from 65530 on.
  if (off < roff_ || off + len > roff_ + rlen_) {
    ssize_t n;
    do {
      n = pread(fd_, rbuf_.data(), kReadBuffer, static_cast<off_t>(off));
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      // The failed read may have disturbed the buffer, so its old contents no longer count as
      // valid.
      rlen_ = 0;
      return -1;
    }
    roff_ = off;
    rlen_ = static_cast<size_t>(n);
  }
  // pread may deliver less than the window's size, so the count is cut to what was loaded.
  size_t avail = static_cast<size_t>(std::min<uint64_t>(len, roff_ + rlen_ - off));
  std::memcpy(out, rbuf_.data() + (off - roff_), avail);
  return static_cast<int64_t>(avail);
}

bool BufFile::HaveReadBuffer() {
  if (rbuf_.size() == kReadBuffer) return true;
  try {
    rbuf_.resize(kReadBuffer);
  } catch (const std::bad_alloc &) {
    return false;
  }
  return true;
}

// A short count and the -1 of a failed read both differ from `len`, so both give false.
bool BufFile::Read(uint64_t off, void *buf, size_t len) {
  return ReadSome(off, buf, len) == static_cast<int64_t>(len);
}

bool BufFile::Write(uint64_t off, const void *buf, size_t len) {
  if (fd_ < 0) return false;
  if (len == 0) return true;
  // The read-ahead window no longer matches the file where it overlaps.
  if (rlen_ > 0 && off < roff_ + rlen_ && roff_ < off + len) rlen_ = 0;
  const char *p = static_cast<const char *>(buf);
  // Only bytes that directly follow the gathered ones join them. With 100 to 149 pending, a write
  // at 150 is added, while one at 120 flushes first and starts a new run.
  bool contiguous = !wbuf_.empty() && off == woff_ + wbuf_.size();
  if (!contiguous) {
    if (!Flush()) return false;
    woff_ = off;
  }
  if (wbuf_.size() + len > kWriteBuffer) {
    if (!Flush()) return false;
    woff_ = off;
    // A block that would fill the buffer by itself gains nothing from being copied and goes out
    // directly.
    if (len >= kWriteBuffer) {
      if (!WriteAll(fd_, off, p, len)) return false;
      size_ = std::max(size_, off + len);
      return true;
    }
  }
  // Reserving the full size once means the insert below never reallocates, and so cannot throw. A
  // failed reservation is handled by the capacity check that follows.
  if (wbuf_.capacity() < kWriteBuffer) {
    try {
      wbuf_.reserve(kWriteBuffer);
    } catch (const std::bad_alloc &) {
    }
  }
  if (wbuf_.size() + len > wbuf_.capacity()) {
    // No memory to gather in: the bytes go to the file at once.
    if (!Flush() || !WriteAll(fd_, off, p, len)) return false;
    size_ = std::max(size_, off + len);
    return true;
  }
  wbuf_.insert(wbuf_.end(), p, p + len);
  size_ = std::max(size_, off + len);
  return true;
}

// The gathered bytes are dropped even when writing them failed, so a failure is returned once and
// a following call finds nothing pending.
bool BufFile::Flush() {
  if (wbuf_.empty()) return true;
  bool ok = WriteAll(fd_, woff_, wbuf_.data(), wbuf_.size());
  woff_ += wbuf_.size();
  wbuf_.clear();
  return ok;
}

bool BufFile::Close() {
  if (fd_ < 0) return true;
  bool ok = Flush();
  if (close(fd_) != 0) ok = false;
  fd_ = -1;
  size_ = 0;
  rlen_ = 0;
  wbuf_.clear();
  // clear() alone would keep the capacity; a closed file gives its buffer memory back.
  wbuf_.shrink_to_fit();
  rbuf_.clear();
  rbuf_.shrink_to_fit();
  return ok;
}

int OpenReadWrite(const std::string &name) {
  int fd;
  do {
    fd = open(name.c_str(), O_RDWR | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

std::string WithDefaultExtension(const std::string &name, const char *ext) {
  size_t slash = name.find_last_of("/\\");
  size_t start = slash == std::string::npos ? 0 : slash + 1;
  // Only the last path component counts: "old.d/table" gains the extension, "table.x" stays as it
  // is.
  if (name.find('.', start) != std::string::npos) return name;
  return name + ext;
}

std::string WithExtension(const std::string &name, const char *ext) {
  size_t slash = name.find_last_of("/\\");
  size_t start = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || dot < start) return name + ext;
  // A lower-case extension ("table.dbf") gets a lower-case companion ("table.dbt").
  std::string out = name.substr(0, dot) + ext;
  bool lower = false, upper = false;
  for (size_t i = dot + 1; i < name.size(); ++i) {
    lower = lower || (name[i] >= 'a' && name[i] <= 'z');
    upper = upper || (name[i] >= 'A' && name[i] <= 'Z');
  }
  // Mixed case ("T.Dbf") and extensions without letters keep `ext` as given.
  if (lower && !upper)
    for (size_t i = dot; i < out.size(); ++i)
      if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] - 'A' + 'a');
  return out;
}

std::string BaseTagName(const std::string &name) {
  size_t slash = name.find_last_of("/\\");
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  // Cuts at the first dot, where WithExtension looks for the last: "my.old.ntx" gives "MY".
  size_t dot = base.find('.');
  if (dot != std::string::npos) base.resize(dot);
  if (base.size() > 10) base.resize(10);
  for (char &c : base)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return base;
}

}  // namespace xbase4

bool file4Exists(const char *name) {
  struct stat st {};
  return name != nullptr && stat(name, &st) == 0;
}

// An existing file is emptied by the open itself, so H4CREATE has to ask before it calls a creator
// like this one.
int32_t file4CreateHandle(const char *name) {
  int fd;
  do {
    fd = open(name, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int32_t H4CREATE(FILE4 *file, CODE4 *cb, const char *name, int32_t alloc,
                 int32_t (*ask)(void *ctx, const char *name), void *ctx, int32_t (*create)(const char *name)) {
  // Set before the first return, so that the record shows no open handle whichever way the call
  // ends.
  file->code_base = cb;
  file->name = nullptr;
  file->hand = -1;
  file->is_read_only = 0;
  file->do_alloc_free = 0;
  if (cb->error_code < 0) return -1;
  cb->error_code = 0;
  cb->err_create = 0;
  if (cb->safety != 0 && file4Exists(name)) {
    // Answers 6 and 10 go on to create the file; any other keeps it and returns r4noCreate, and 2
    // also stores e4create. Without a callback the answer is 7, so the existing file is kept.
    int32_t answer = ask != nullptr ? ask(ctx, name) : 7;
    if (answer == 2) cb->error_code = e4create;
    if (answer != 6 && answer != 10) return r4noCreate;
  }
  file->hand = create(name);
  // A file that cannot be made is a failure the user sees, unlike one kept.
  if (file->hand < 0) return xbase4::Report(cb, e4create, name);
  // With `alloc` the record owns a copy of the name, marked by do_alloc_free. Otherwise it keeps
  // the caller's pointer, which must stay valid as long as the record uses it.
  if (alloc != 0) {
    size_t n = std::strlen(name) + 1;
    char *copy = static_cast<char *>(xbase4::HooksOf(cb).Alloc(static_cast<uint32_t>(n)));
    if (copy == nullptr) {
      close(file->hand);
      file->hand = -1;
      return xbase4::Report(cb, e4memory);
    }
    std::memcpy(copy, name, n);
    file->name = copy;
    file->do_alloc_free = 1;
  } else {
    file->name = name;
  }
  return 0;
}
