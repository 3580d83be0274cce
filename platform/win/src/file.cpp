// Files: the Windows file calls over POSIX, with a fault injector for tests.
//
// File handles come from the layer's own table (state.h). Paths are used as
// the caller gives them.
//
// An armed fault fails one call as the real failure would: the call returns its
// error value, errno and the last file errno are set, and OpenFile reports the
// DOS-style code. Call-counted faults (open, create, seek, close, rename,
// remove, stat, sync) let `after` matching calls pass. Read and write faults
// watch the bytes moved on a handle since it was opened: the call that crosses
// the mark moves the bytes up to the mark and then fails with a short count; a
// call at the mark fails outright. A read that meets the end of the file before
// the mark leaves the fault armed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "state.h"

namespace win16 {
namespace {

thread_local int last_errno = 0;

FileTable &Files() { return State().files; }
std::vector<Fault> &Faults() { return State().file_faults; }

// A call-counted fault: the errno of the fault that fires on this call, or 0.
int CountedFault(Win16FileOp op, const std::string &path, const std::string &other = std::string()) {
  auto &faults = Faults();
  int fired = 0;
  for (auto it = faults.begin(); it != faults.end();) {
    if (!it->Matches(op, path) && (other.empty() || !it->Matches(op, other))) {
      ++it;
    } else if (!fired && it->seen >= it->after) {
      fired = it->errno_value;
      it = faults.erase(it);
    } else {
      ++it->seen;
      ++it;
    }
  }
  return fired;
}

// A read or write fault due within this call of `bytes` on a handle that has
// moved `moved` bytes: how many bytes may move before it fires.
struct ByteFault {
  bool due = false;
  uint64_t allowed = 0;
  size_t index = 0;
};

ByteFault FindByteFault(Win16FileOp op, const OpenFileEntry &file, uint64_t moved, uint64_t bytes) {
  auto &faults = Faults();
  for (size_t i = 0; i < faults.size(); ++i) {
    const Fault &f = faults[i];
    if (!f.Matches(op, file.path)) continue;
    if (moved >= f.after || moved + bytes > f.after) return {true, moved >= f.after ? 0 : f.after - moved, i};
  }
  return {};
}

int Fire(const ByteFault &due) {
  int e = Faults()[due.index].errno_value;
  Faults().erase(Faults().begin() + static_cast<std::ptrdiff_t>(due.index));
  return e;
}

// ---- Errors ----
void Fail(int e) {
  last_errno = e;
  errno = e;
}

bool ParentMissing(const std::string &path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return false;
  std::string dir = slash == 0 ? "/" : path.substr(0, slash);
  struct stat st;
  return ::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
}

// The DOS error code for a POSIX error on path.
UINT DosError(int e, const std::string &path) {
  switch (e) {
    case ENOENT: return ParentMissing(path) ? 3 : 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY: return 5;
    case EBADF: return 6;
    case EINVAL: return 87;
    case ENOSPC:
    case EDQUOT: return 39;
    case EXDEV: return 17;
    case EBUSY: return 32;
    case EEXIST: return 80;
    default: return 31;  // general failure
  }
}

// The full path of a name as OF_PARSE reports it: the current directory put
// before a relative name, "." and ".." resolved by name. Empty when too long.
std::string FullPath(const std::string &path) {
  std::string joined;
  if (path.empty() || path[0] != '/') {
    char cwd[WIN16_MAX_PATH];
    if (!::getcwd(cwd, sizeof cwd)) return std::string();
    joined = cwd;
    joined += '/';
  }
  joined += path;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= joined.size()) {
    size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    std::string part = joined.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string full;
  for (const auto &p : parts) full += "/" + p;
  if (full.empty()) full = "/";
  if (full.size() >= WIN16_MAX_PATH) return std::string();
  return full;
}

// Opens path with POSIX flags and gives it a handle; HFILE_ERROR with the
// last errno set on failure. A directory is refused as DOS refused it.
HFILE OpenPath(const std::string &path, int flags, mode_t mode, Win16FileOp fault_op) {
  if (int e = CountedFault(fault_op, path)) {
    Fail(e);
    return HFILE_ERROR;
  }
  // The entry is made before the file is opened, so that no descriptor is
  // left open when there is no memory for it.
  auto entry = std::make_unique<OpenFileEntry>();
  entry->path = path;
  int fd;
  do fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    Fail(errno);
    return HFILE_ERROR;
  }
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    Fail(EISDIR);
    return HFILE_ERROR;
  }
  entry->fd = fd;  // closed with the entry from here on
  HFILE h = Files().Add(std::move(entry));
  if (h == HFILE_ERROR) Fail(EMFILE);
  return h;
}

int AccessFlags(int mode) {
  switch (mode & 3) {
    case OF_READ: return O_RDONLY;
    case OF_WRITE: return O_WRONLY;
    case OF_READWRITE: return O_RDWR;
    default: return -1;
  }
}

OpenFileEntry *Lookup(HFILE file) {
  OpenFileEntry *f = Files().Get(file);
  if (!f) Fail(EBADF);
  return f;
}

// Reads up to bytes; a short count on an error after some bytes, -1 when
// nothing could be read on an error.
int64_t Read(OpenFileEntry &f, void *buffer, uint64_t bytes) {
  uint64_t limit = bytes;
  ByteFault due = FindByteFault(WIN16_FAULT_READ, f, f.bytes_read, bytes);
  if (due.due) limit = due.allowed;
  uint64_t done = 0;
  auto *p = static_cast<char *>(buffer);
  while (done < limit) {
    ssize_t n = ::read(f.fd, p + done, limit - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Fail(errno);
      f.bytes_read += done;
      return done ? static_cast<int64_t>(done) : -1;
    }
    if (n == 0) break;
    done += static_cast<uint64_t>(n);
  }
  f.bytes_read += done;
  if (due.due && done == limit) {
    Fail(Fire(due));
    return done ? static_cast<int64_t>(done) : -1;
  }
  return static_cast<int64_t>(done);
}

// Writes bytes; zero bytes cut the file at the current position. A short
// count on an error after some bytes, -1 when nothing could be written.
int64_t Write(OpenFileEntry &f, const void *buffer, uint64_t bytes) {
  ByteFault due = FindByteFault(WIN16_FAULT_WRITE, f, f.bytes_written, bytes);
  uint64_t limit = due.due ? due.allowed : bytes;
  if (bytes == 0 && !due.due) {
    off_t here = ::lseek(f.fd, 0, SEEK_CUR);
    if (here < 0 || ::ftruncate(f.fd, here) != 0) {
      Fail(errno);
      return -1;
    }
    return 0;
  }
  uint64_t done = 0;
  const auto *p = static_cast<const char *>(buffer);
  while (done < limit) {
    ssize_t n = ::write(f.fd, p + done, limit - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail(n < 0 ? errno : ENOSPC);
      f.bytes_written += done;
      return done ? static_cast<int64_t>(done) : -1;
    }
    done += static_cast<uint64_t>(n);
  }
  f.bytes_written += done;
  if (due.due) {
    Fail(Fire(due));
    return done ? static_cast<int64_t>(done) : -1;
  }
  return static_cast<int64_t>(done);
}

// A POSIX call on paths, through the fault injector: 0, or -1 with the
// last errno set. A null path is not found.
template <class F>
int PathCall(Win16FileOp op, LPCSTR path, LPCSTR other, F &&call) {
  return Guarded<int>(-1, [&] {
    int e = path && other ? CountedFault(op, path, other) : ENOENT;
    if (!e && call() != 0) e = errno;
    if (e) Fail(e);
    return e ? -1 : 0;
  });
}

}  // namespace

OpenFileEntry::~OpenFileEntry() {
  if (fd >= 0) ::close(fd);
}

HFILE FileTable::Add(std::unique_ptr<OpenFileEntry> entry) {
  HFILE h;
  bool fresh = next_ <= kLastHandle;
  if (fresh) h = static_cast<HFILE>(next_);
  else if (!freed_.empty()) h = freed_.front();
  else return HFILE_ERROR;
  if (static_cast<size_t>(h) >= files_.size()) files_.resize(static_cast<size_t>(h) + 1);
  if (fresh) ++next_;
  else freed_.pop_front();
  files_[static_cast<size_t>(h)] = std::move(entry);
  ++count_;
  return h;
}

OpenFileEntry *FileTable::Get(HFILE h) const {
  if (h < kFirstHandle || static_cast<size_t>(h) >= files_.size()) return nullptr;
  return files_[static_cast<size_t>(h)].get();
}

void FileTable::Remove(HFILE h) {
  if (!Get(h)) return;
  files_[static_cast<size_t>(h)].reset();
  --count_;
  // Out of memory the number is not handed out again, which only keeps a
  // stale handle refused for longer.
  Guarded([&] { freed_.push_back(h); });
}

}  // namespace win16

using namespace win16;

extern "C" {

namespace {
HFILE OpenFileBody(LPCSTR path, LPOFSTRUCT of, UINT style) {
  std::string name;
  if (style & OF_REOPEN) {
    if (!of) {
      Fail(EINVAL);
      return HFILE_ERROR;
    }
    name.assign(of->szPathName, strnlen(of->szPathName, sizeof of->szPathName));
  } else {
    name = path ? path : "";
  }
  auto fail = [&](int e) {
    Fail(e);
    if (of) of->nErrCode = DosError(e, name);
    return HFILE_ERROR;
  };
  if (of) {
    of->cBytes = 0xFF;  // the record is larger than its size byte can say
    of->fFixedDisk = 1;
    of->nErrCode = 0;
  }
  std::string full = FullPath(name);
  if (name.empty()) return fail(ENOENT);
  if (full.empty()) return fail(ENAMETOOLONG);
  if (of) std::snprintf(of->szPathName, sizeof of->szPathName, "%s", full.c_str());
  if (style & OF_PARSE) return 0;

  if (style & OF_DELETE) {
    if (int e = CountedFault(WIN16_FAULT_REMOVE, name)) return fail(e);
    if (::unlink(name.c_str()) != 0) return fail(errno);
    return 1;
  }

  int flags;
  HFILE h;
  if (style & OF_CREATE) {
    // Creation opens for reading and writing unless writing alone was asked.
    flags = ((style & 3) == OF_WRITE ? O_WRONLY : O_RDWR) | O_CREAT | O_TRUNC;
    h = OpenPath(name, flags, 0666, WIN16_FAULT_CREATE);
  } else {
    flags = AccessFlags(style);
    if (flags < 0) return fail(EINVAL);
    h = OpenPath(name, flags, 0, WIN16_FAULT_OPEN);
  }
  if (h == HFILE_ERROR) return fail(last_errno);
  if (style & OF_EXIST) _lclose(h);
  return h;
}
}  // namespace

HFILE WINAPI OpenFile(LPCSTR path, LPOFSTRUCT of, UINT style) {
  return Guarded<HFILE>(HFILE_ERROR, [&] { return OpenFileBody(path, of, style); });
}

HFILE WINAPI _lopen(LPCSTR path, INT16 mode) {
  return Guarded<HFILE>(HFILE_ERROR, [&]() -> HFILE {
    int flags = AccessFlags(mode);
    if (!path || flags < 0) {
      Fail(path ? EINVAL : ENOENT);
      return HFILE_ERROR;
    }
    return OpenPath(path, flags, 0, WIN16_FAULT_OPEN);
  });
}

HFILE WINAPI _lcreat(LPCSTR path, INT16 attribute) {
  return Guarded<HFILE>(HFILE_ERROR, [&]() -> HFILE {
    if (!path) {
      Fail(ENOENT);
      return HFILE_ERROR;
    }
    mode_t mode = (attribute & 1) ? 0444 : 0666;  // attribute 1: read-only
    return OpenPath(path, O_RDWR | O_CREAT | O_TRUNC, mode, WIN16_FAULT_CREATE);
  });
}

UINT WINAPI _lread(HFILE file, LPVOID buffer, UINT bytes) {
  OpenFileEntry *f = Lookup(file);
  if (!f) return static_cast<UINT>(HFILE_ERROR);
  int64_t n = Read(*f, buffer, bytes);
  return n < 0 ? static_cast<UINT>(HFILE_ERROR) : static_cast<UINT>(n);
}

UINT WINAPI _lwrite(HFILE file, LPCVOID buffer, UINT bytes) {
  OpenFileEntry *f = Lookup(file);
  if (!f) return static_cast<UINT>(HFILE_ERROR);
  int64_t n = Write(*f, buffer, bytes);
  return n < 0 ? static_cast<UINT>(HFILE_ERROR) : static_cast<UINT>(n);
}

LONG WINAPI _hread(HFILE file, LPVOID buffer, LONG bytes) {
  OpenFileEntry *f = Lookup(file);
  if (!f) return -1;
  if (bytes < 0) {
    Fail(EINVAL);
    return -1;
  }
  return static_cast<LONG>(Read(*f, buffer, static_cast<uint64_t>(bytes)));
}

LONG WINAPI _hwrite(HFILE file, LPCVOID buffer, LONG bytes) {
  OpenFileEntry *f = Lookup(file);
  if (!f) return -1;
  if (bytes < 0) {
    Fail(EINVAL);
    return -1;
  }
  return static_cast<LONG>(Write(*f, buffer, static_cast<uint64_t>(bytes)));
}

LONG WINAPI _llseek(HFILE file, LONG offset, INT16 origin) {
  OpenFileEntry *f = Lookup(file);
  if (!f) return -1;
  static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (origin < 0 || origin > 2) {
    Fail(EINVAL);
    return -1;
  }
  if (int e = CountedFault(WIN16_FAULT_SEEK, f->path)) {
    Fail(e);
    return -1;
  }
  off_t before = ::lseek(f->fd, 0, SEEK_CUR);
  off_t pos = ::lseek(f->fd, offset, whence[origin]);
  if (pos < 0) {
    Fail(errno);
    return -1;
  }
  if (pos > 0x7FFFFFFF) {  // beyond what a LONG can report: stay where we were
    ::lseek(f->fd, before, SEEK_SET);
    Fail(EOVERFLOW);
    return -1;
  }
  return static_cast<LONG>(pos);
}

HFILE WINAPI _lclose(HFILE file) {
  OpenFileEntry *f = Lookup(file);
  if (!f) return HFILE_ERROR;
  int e = CountedFault(WIN16_FAULT_CLOSE, f->path);
  // The descriptor is released even when the close reports an error.
  if (::close(f->fd) != 0 && !e) e = errno;
  f->fd = -1;
  Files().Remove(file);
  if (e) {
    Fail(e);
    return HFILE_ERROR;
  }
  return 0;
}

int WINAPI Win16LastFileErrno(void) { return last_errno; }

int WINAPI Win16FileDescriptor(HFILE file) {
  OpenFileEntry *f = Files().Get(file);
  return f ? f->fd : -1;
}

void WINAPI Win16InjectFileFault(Win16FileOp op, LPCSTR path_part, DWORD after, int errno_value) {
  Guarded([&] { Faults().push_back({op, path_part == nullptr, path_part ? path_part : "", after, errno_value}); });
}

void WINAPI Win16ClearFileFaults(void) { Faults().clear(); }

int WINAPI Win16Rename(LPCSTR from, LPCSTR to) {
  return PathCall(WIN16_FAULT_RENAME, from, to, [&] { return ::rename(from, to); });
}

HFILE WINAPI Win16CreateNew(LPCSTR path) {
  return Guarded<HFILE>(HFILE_ERROR, [&]() -> HFILE {
    if (!path) {
      Fail(ENOENT);
      return HFILE_ERROR;
    }
    return OpenPath(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666, WIN16_FAULT_CREATE);
  });
}

int WINAPI Win16Remove(LPCSTR path) {
  return PathCall(WIN16_FAULT_REMOVE, path, "", [&] { return ::remove(path); });
}

int WINAPI Win16Stat(LPCSTR path, void *posix_stat) {
  return PathCall(WIN16_FAULT_STAT, path, "", [&] {
    struct stat local;
    return ::stat(path, posix_stat ? static_cast<struct stat *>(posix_stat) : &local);
  });
}

int WINAPI Win16Sync(HFILE file) {
  OpenFileEntry *f = Lookup(file);
  if (!f) return -1;
  if (int e = CountedFault(WIN16_FAULT_SYNC, f->path)) {
    Fail(e);
    return -1;
  }
  if (::fsync(f->fd) != 0) {
    Fail(errno);
    return -1;
  }
  return 0;
}

DWORD WINAPI Win16OpenFileCount(void) { return Files().Count(); }

}  // extern "C"
