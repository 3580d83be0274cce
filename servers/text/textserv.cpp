// TEXTSERV, the text table server: writes each table the host sends as a
// comma-separated text file, one line per row, optionally headed by one of
// the module's commented table-creation scripts.
//
// Every byte goes through a buffered stream that is written out when it fills
// and when the table is closed; no newline translation takes place. A write
// that fails (disk full, an I/O error) breaks the stream for good: nothing
// more is written to that file, every later row call reports 2 and so does
// the close. A row sent with the wrong number of columns is taken back: the
// file ends where it ended before the row's first value.
//
// Every export runs its body through win16::Guarded, so that whatever escapes
// it (no memory above all) becomes the export's failure result.
#include <qorva/appres_ids.h>
#include <qorva/textserv.h>
#include <win16/guard.h>
#include <win16/module.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "textserv_block.h"

namespace {

constexpr const char *kCaption = "Vendrel Qorva";
constexpr size_t kStreamBuffer = 16384;
constexpr size_t kMessageSize = 1024;  // the most wsprintf writes
constexpr INT16 kStringSize = 256;     // a string resource holds at most 255 characters

HINSTANCE module_instance = 0;
HINSTANCE resource_module = 0;

// ---- The output stream ----
class Stream {
 public:
  Stream(HFILE file, std::string path) : file_(file), path_(std::move(path)) {}
  Stream(const Stream &) = delete;
  Stream &operator=(const Stream &) = delete;
  ~Stream() {
    if (file_ != HFILE_ERROR) _lclose(file_);
  }

  void Put(char c) {
    if (used_ == kStreamBuffer) Flush();
    buffer_[used_++] = c;
  }
  void Put(const char *p, size_t n) {
    if (n <= kStreamBuffer - used_) {
      std::memcpy(buffer_ + used_, p, n);
      used_ += n;
      return;
    }
    while (n) {
      if (used_ == kStreamBuffer) Flush();
      size_t take = std::min(n, kStreamBuffer - used_);
      std::memcpy(buffer_ + used_, p, take);
      used_ += take;
      p += take;
      n -= take;
    }
  }
  // Room for n bytes (n at most the buffer size) written straight into the
  // buffer, then handed back with Commit.
  char *Reserve(size_t n) {
    if (n > kStreamBuffer - used_) Flush();
    return buffer_ + used_;
  }
  void Commit(const char *end) { used_ = static_cast<size_t>(end - buffer_); }
  bool Failed() const { return failed_; }
  // The path, taken out of the stream (no copy is made).
  std::string TakePath() { return std::move(path_); }

  // Called before each value: the first value after the file's start or the
  // last row's end marks where the row begins.
  void StartValue() {
    if (!in_row_) row_start_ = Position();
    in_row_ = true;
  }
  void EndRow() { in_row_ = false; }
  // Drops what the row being written has put out since its first value; a
  // part already in the file is cut off it. A file that cannot be cut breaks
  // the stream.
  void TakeBackRow() {
    if (!in_row_) return;
    in_row_ = false;
    if (row_start_ >= flushed_) {
      used_ = static_cast<size_t>(row_start_ - flushed_);
      return;
    }
    used_ = 0;
    // A write of no bytes sets the file's end at the file position.
    if (failed_ || _llseek(file_, static_cast<LONG>(row_start_), 0) != static_cast<LONG>(row_start_) ||
        _lwrite(file_, "", 0) != 0)
      failed_ = true;
    flushed_ = row_start_;
  }

  // Writes the buffer out and closes the file; false when anything written
  // to it was lost.
  bool Close() {
    Flush();
    bool closed = _lclose(file_) == 0;
    file_ = HFILE_ERROR;
    return closed && !failed_;
  }

 private:
  // After a failure the buffer is dropped: a file with a gap in it is worse
  // than a file cut short.
  void Flush() {
    if (!failed_ && used_ && _hwrite(file_, buffer_, static_cast<LONG>(used_)) != static_cast<LONG>(used_))
      failed_ = true;
    flushed_ += used_;
    used_ = 0;
  }
  uint64_t Position() const { return flushed_ + used_; }

  HFILE file_;
  std::string path_;  // as the create was given it, for the failure box
  bool failed_ = false;
  uint64_t flushed_ = 0;  // bytes handed to the file
  bool in_row_ = false;
  uint64_t row_start_ = 0;
  size_t used_ = 0;
  char buffer_[kStreamBuffer];
};

// Streams are named in the database block by a 32-bit id: slot + 1.
std::vector<std::unique_ptr<Stream>> streams;

// An empty slot for a stream, made before the file is, so that a stream
// once there always finds its place.
size_t FreeStreamSlot() {
  for (size_t i = 0; i < streams.size(); ++i)
    if (!streams[i]) return i;
  streams.emplace_back();
  return streams.size() - 1;
}

Stream *StreamOf(const TextServerBlock &b) {
  return b.stream && b.stream <= streams.size() ? streams[b.stream - 1].get() : nullptr;
}

// Closes the block's stream, if any; false when its file could not be
// written out and closed.
bool CloseStream(TextServerBlock &b) {
  Stream *s = StreamOf(b);
  if (!s) return true;
  bool ok = s->Close();
  streams[b.stream - 1].reset();
  b.stream = 0;
  return ok;
}

// ---- Export scripts ----
// The texts of ExportScripts point into the script resources of one block;
// each block keeps its own hold, and the table is refilled from the block
// that asks when it was filled from another.
const char *ExportScripts[TEXTSERV_SCRIPT_COUNT];

struct ScriptHold {
  HGLOBAL pair;  // the script handle pair of a block
  const char *data[2];
  DWORD size[2];
};
std::vector<ScriptHold> holds;
HGLOBAL scripts_from = 0;  // the pair ExportScripts was filled from

const ScriptHold *HoldOf(HGLOBAL pair) {
  for (const ScriptHold &h : holds)
    if (h.pair == pair) return &h;
  return nullptr;
}

// Each resource is a run of zero-terminated texts ended by an empty one.
// A text without its terminator inside the resource ends the run.
void FillExportScripts(const ScriptHold &hold) {
  size_t slot = 0;
  for (int r = 0; r < 2; ++r) {
    const char *p = hold.data[r];
    size_t left = hold.size[r];
    while (slot < TEXTSERV_SCRIPT_COUNT && left && *p) {
      const void *end = std::memchr(p, 0, left);
      if (!end) break;
      size_t len = static_cast<size_t>(static_cast<const char *>(end) - p) + 1;
      ExportScripts[slot++] = p;
      p += len;
      left -= len;
    }
  }
  while (slot < TEXTSERV_SCRIPT_COUNT) ExportScripts[slot++] = nullptr;
  scripts_from = hold.pair;
}

void ReleaseScripts(HGLOBAL pair) {
  if (auto *handles = static_cast<WORD *>(GlobalLock(pair))) {
    for (int r = 0; r < 2; ++r)
      if (handles[r]) {
        UnlockResource(handles[r]);
        FreeResource(handles[r]);
      }
    GlobalUnlock(pair);
  }
  GlobalFree(pair);
  for (auto it = holds.begin(); it != holds.end(); ++it)
    if (it->pair == pair) {
      holds.erase(it);
      break;
    }
  if (scripts_from == pair) {
    for (const char *&s : ExportScripts) s = nullptr;
    scripts_from = 0;
  }
}

// Loads both script resources into the pair; false when either cannot be
// found or loaded. What it loaded is in the pair either way.
bool LoadInto(HGLOBAL pair, ScriptHold &hold) {
  auto *handles = static_cast<WORD *>(GlobalLock(pair));
  if (!handles) return false;
  // Unlocked however the loading ends: a locked pair could not be freed.
  struct Unlock {
    HGLOBAL pair;
    ~Unlock() { GlobalUnlock(pair); }
  } unlock{pair};
  bool ok = true;
  const UINT ids[2] = {TEXTSERV_SCRIPTS_FIRST, TEXTSERV_SCRIPTS_SECOND};
  for (int r = 0; ok && r < 2; ++r) {
    HRSRC found = FindResource(module_instance, MAKEINTRESOURCE(ids[r]), RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(module_instance, found) : 0;
    const char *data = loaded ? static_cast<const char *>(LockResource(loaded)) : nullptr;
    if (loaded && !data) FreeResource(loaded);
    if (!data) {
      ok = false;
      break;
    }
    handles[r] = loaded;
    hold.data[r] = data;
    hold.size[r] = SizeofResource(module_instance, found);
  }
  return ok;
}

// Loads the two script resources into a new script handle pair; 0 when
// either cannot be found or loaded.
HGLOBAL LoadScripts() {
  holds.reserve(holds.size() + 1);
  HGLOBAL pair = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4);
  if (!pair) return 0;
  ScriptHold hold{pair, {nullptr, nullptr}, {0, 0}};
  bool ok;
  try {
    ok = LoadInto(pair, hold);
  } catch (...) {
    ReleaseScripts(pair);
    throw;
  }
  if (!ok) {
    ReleaseScripts(pair);
    return 0;
  }
  holds.push_back(hold);  // room was made above
  FillExportScripts(holds.back());
  return pair;
}

// ---- The database block ----
// The blocks this server has opened and not yet closed. Each stays locked
// from its open to its close, so that a column call costs no lock calls and
// an open block cannot be freed or moved behind the server's back. Any other
// handle is refused.
struct OpenBlock {
  HGLOBAL handle;
  TextServerBlock *data;
};
std::vector<OpenBlock> open_blocks;

TextServerBlock *BlockOf(HGLOBAL h) {
  for (const OpenBlock &b : open_blocks)
    if (b.handle == h) return b.data;
  return nullptr;
}

LONG Wrapping(LONG v, int32_t add) { return static_cast<LONG>(static_cast<uint32_t>(v) + static_cast<uint32_t>(add)); }

// Bytes written straight into reserved room of the stream's buffer.
struct Raw {
  char *at;
  void Put(char c) { *at++ = c; }
  void Put(const char *p, size_t n) {
    while (n--) *at++ = *p++;
  }
};

// The separator rule shared by every column call, then the column's bytes,
// then the count. Without an open file the call only counts. A column that
// fits the buffer is written into reserved room without a check per byte.
template <class Writer>
INT16 Column(HGLOBAL db, const Writer &w) {
  TextServerBlock *b = BlockOf(db);
  if (!b) return SERVER_FAILURE;
  if (Stream *s = StreamOf(*b)) {
    s->StartValue();
    bool comma = b->counter != 0;
    size_t bound = w.Bound() + 1;
    if (bound <= kStreamBuffer) {
      Raw out{s->Reserve(bound)};
      if (comma) out.Put(',');
      w.Write(out);
      s->Commit(out.at);
    } else {
      if (comma) s->Put(',');
      w.Write(*s);
    }
  }
  b->counter = Wrapping(b->counter, 1);
  return SERVER_SUCCESS;
}

template <class Out>
void PutWithoutCR(Out &out, const char *text) {
  if (!text) return;
  for (const char *p = text; *p; ++p)
    if (*p != '\r') out.Put(*p);
}

struct NumberColumn {
  LONG value;
  size_t Bound() const { return 11; }
  template <class Out>
  void Write(Out &out) const {
    char text[11];
    char *end = text + sizeof text, *p = end;
    uint32_t v = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    do *--p = static_cast<char>('0' + v % 10);
    while (v /= 10);
    if (value < 0) *--p = '-';
    out.Put(p, static_cast<size_t>(end - p));
  }
};

struct TextColumn {
  const char *text;
  bool quote;
  size_t length;
  TextColumn(const char *t, bool q) : text(t), quote(q), length(t ? std::strlen(t) : 0) {}
  size_t Bound() const { return length + 2; }
  template <class Out>
  void Write(Out &out) const {
    if (quote) out.Put('"');
    PutWithoutCR(out, text);
    if (quote) out.Put('"');
  }
};

// Two bytes that form one double-byte character.
bool IsDoubleBytePair(unsigned char lead, unsigned char trail) {
  if (((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) &&
      ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC)))
    return true;
  return lead >= 0xA1 && lead <= 0xFE && trail >= 0xA1 && trail <= 0xFE;
}

// Bytes that need a closer look in a replace-text column: the two escaped
// ones, the special characters and every possible lead byte.
class Watched {
 public:
  explicit Watched(const char *specials) {
    for (const char *p = specials ? specials : ""; *p; ++p) {
      auto c = static_cast<unsigned char>(*p);
      bits_[c >> 6] |= uint64_t{1} << (c & 63);
    }
  }
  bool operator()(unsigned char c) const { return bits_[c >> 6] >> (c & 63) & 1; }

 private:
  // '"' (0x22) and '\\' (0x5C), then 0x81 to 0xFE.
  uint64_t bits_[4] = {uint64_t{1} << 0x22, uint64_t{1} << (0x5C - 64), ~uint64_t{0} << 1,
                       ~uint64_t{0} >> 1};
};

struct ReplaceColumn {
  const char *text;
  bool quote;
  const char *specials;
  const BYTE *replacements;
  size_t length;
  ReplaceColumn(const char *t, bool q, const char *sp, const BYTE *r)
      : text(t), quote(q), specials(r ? sp : nullptr), replacements(r), length(t ? std::strlen(t) : 0) {}
  // Every byte may come out as two.
  size_t Bound() const { return 2 * length + 2; }

  template <class Out>
  void Write(Out &out) const {
    if (quote) out.Put('"');
    if (text) Escape(out);
    if (quote) out.Put('"');
  }

  template <class Out>
  void Escape(Out &out) const {
    const Watched watched(specials);
    const char *p = text;
    for (;;) {
      const char *run = p;
      while (*p && !watched(static_cast<unsigned char>(*p))) ++p;
      out.Put(run, static_cast<size_t>(p - run));
      if (!*p) return;
      auto c = static_cast<unsigned char>(*p);
      if (IsDoubleBytePair(c, static_cast<unsigned char>(p[1]))) {
        out.Put(p, 2);
        p += 2;
        continue;
      }
      if (c == '"' || c == '\\') {
        out.Put('\\');
        out.Put(static_cast<char>(c));
      } else if (const char *hit = specials ? std::strchr(specials, c) : nullptr) {
        BYTE r = replacements[hit - specials];
        if (r != 1) {
          out.Put('\\');
          out.Put(static_cast<char>(r));
        }
      } else {
        out.Put(static_cast<char>(c));
      }
      ++p;
    }
  }
};

// A box whose text is a string of the resource module formatted with the
// path; a text without a place for the path gets it at its end.
INT16 BoxWithPath(UINT string_id, LPCSTR path, UINT style) {
  char format[kStringSize + 2] = "";
  LoadString(resource_module, string_id, format, kStringSize);
  if (!std::strstr(format, "%s")) lstrcat(format, "%s");
  char text[kMessageSize];
  wsprintf(text, format, path);
  return MessageBox(0, text, kCaption, style);
}

}  // namespace

extern "C" {

INT16 WINAPI LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
  return win16::Guarded<INT16>(0, [&]() -> INT16 {
    module_instance = instance;
    return 1;
  });
}

INT16 WINAPI ASCII_SERVERINIT(WORD, WORD) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [] { return INT16{SERVER_SUCCESS}; });
}

INT16 WINAPI ASCII_SERVERCLEANUP(void) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [] { return INT16{SERVER_SUCCESS}; });
}

HINSTANCE WINAPI ASCII_SET_RC_HANDLE(HINSTANCE module) {
  return win16::Guarded<HINSTANCE>(0, [&] {
    resource_module = module;
    return module;
  });
}

LONG WINAPI ASCII_SERVERVERSION(void) {
  return win16::Guarded<LONG>(TEXTSERV_LIBRARY_VERSION, [] { return LONG{TEXTSERV_LIBRARY_VERSION}; });
}

HGLOBAL WINAPI ASCII_SERVEROPENDATABASE(LPVOID, LPCSTR, DWORD, WORD, INT16 no_scripts) {
  return win16::Guarded<HGLOBAL>(0, [&]() -> HGLOBAL {
    open_blocks.reserve(open_blocks.size() + 1);
    HGLOBAL db = GlobalAlloc(GMEM_SHARE | GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(TextServerBlock));
    auto *b = db ? static_cast<TextServerBlock *>(GlobalLock(db)) : nullptr;
    auto give_up = [&] {
      if (b) GlobalUnlock(db);
      if (db) GlobalFree(db);
    };
    HGLOBAL pair = 0;
    try {
      if (!b || (no_scripts == 0 && !(pair = LoadScripts()))) {
        give_up();
        return 0;
      }
    } catch (...) {
      give_up();
      throw;
    }
    b->no_scripts = static_cast<WORD>(no_scripts);
    b->scripts = pair;
    open_blocks.push_back({db, b});  // room was made above
    return db;
  });
}

INT16 WINAPI ASCII_SERVERCLOSEDATABASE(HGLOBAL db) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&]() -> INT16 {
    TextServerBlock *b = BlockOf(db);
    if (!b) return SERVER_FAILURE;
    bool ok = CloseStream(*b);
    if (b->no_scripts == 0 && b->scripts) ReleaseScripts(b->scripts);
    b->scripts = 0;
    for (auto it = open_blocks.begin(); it != open_blocks.end(); ++it)
      if (it->handle == db) {
        open_blocks.erase(it);
        break;
      }
    GlobalUnlock(db);
    GlobalFree(db);
    return ok ? SERVER_SUCCESS : SERVER_FAILURE;
  });
}

INT16 WINAPI ASCII_SERVERCLOSETABLE(HGLOBAL db) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&]() -> INT16 {
    TextServerBlock *b = BlockOf(db);
    if (!b) return SERVER_FAILURE;
    return CloseStream(*b) ? SERVER_SUCCESS : SERVER_FAILURE;
  });
}

INT16 WINAPI ASCII_SERVERCREATETABLE(HGLOBAL db, LPCSTR path, const SERVER_COLUMN_DESC *, LONG count) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&]() -> INT16 {
    TextServerBlock *b = BlockOf(db);
    if (!b) return SERVER_FAILURE;
    b->count = count;
    b->counter = 0;
    // A table left open is written out before its stream is given up; a file
    // that cannot be written out is reported here, and no new table begins.
    if (Stream *open = StreamOf(*b)) {
      std::string lost = open->TakePath();
      if (!CloseStream(*b)) {
        BoxWithPath(IDS_COULDNT_OPEN_OUTPUT, lost.c_str(), MB_OK);
        return SERVER_FAILURE;
      }
    }

    if (path && Win16Stat(path, nullptr) == 0) {
      INT16 answer = BoxWithPath(IDS_REPLACE_EXISTING, path, MB_YESNOCANCEL | MB_ICONQUESTION);
      if (answer == IDNO) return SERVER_SUCCESS;
      if (answer != IDYES) return SERVER_FAILURE;
    }

    // Everything the stream needs is made before the file is.
    size_t slot = FreeStreamSlot();
    std::string name = path ? path : "";
    OFSTRUCT of;
    HFILE file = OpenFile(path, &of, OF_CREATE | OF_WRITE | OF_SHARE_COMPAT);
    if (file != HFILE_ERROR) {
      streams[slot].reset(new (std::nothrow) Stream(file, std::move(name)));
      if (!streams[slot]) _lclose(file);
    }
    if (!streams[slot]) {
      BoxWithPath(IDS_COULDNT_OPEN_OUTPUT, path, MB_OK);
      return SERVER_FAILURE;
    }
    b->stream = static_cast<DWORD>(slot + 1);
    return SERVER_SUCCESS;
  });
}

INT16 WINAPI ASCII_SERVERSETNUMCOLUMN(HGLOBAL db, LONG value) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&] { return Column(db, NumberColumn{value}); });
}

INT16 WINAPI ASCII_SERVERSETSTRCOLUMN(HGLOBAL db, LPCSTR text, INT16 quote) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&] { return Column(db, TextColumn(text, quote != 0)); });
}

INT16 WINAPI ASCII_SERVERSETLONGCOLUMN(HGLOBAL db, LPCSTR text) { return ASCII_SERVERSETSTRCOLUMN(db, text, 0); }

// Without replacement bytes no special character can be looked up.
INT16 WINAPI ASCII_SERVERSETSTRREPLACECOLUMN(HGLOBAL db, LPCSTR text, INT16 quote, LPCSTR specials,
                                             const BYTE *replacements) {
  return win16::Guarded<INT16>(SERVER_FAILURE,
                               [&] { return Column(db, ReplaceColumn(text, quote != 0, specials, replacements)); });
}

INT16 WINAPI ASCII_SERVERSENDROW(HGLOBAL db) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&]() -> INT16 {
    TextServerBlock *b = BlockOf(db);
    if (!b) return SERVER_FAILURE;
    bool wrong_count = b->count != 0 && b->counter != b->count;
    b->counter = 0;
    Stream *s = StreamOf(*b);
    if (!s) return SERVER_SUCCESS;
    if (wrong_count) {
      s->TakeBackRow();
      char text[kStringSize + 2] = "";
      LoadString(resource_module, IDS_WRONG_COLUMN_COUNT, text, kStringSize);
      MessageBox(0, text, nullptr, MB_TASKMODAL | MB_ICONHAND);
      return SERVER_FAILURE;
    }
    s->Put('\n');
    s->EndRow();
    return s->Failed() ? SERVER_FAILURE : SERVER_SUCCESS;
  });
}

INT16 WINAPI ASCII_SERVERAPPENDEXPORTINIT(HGLOBAL db, LONG index) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&]() -> INT16 {
    TextServerBlock *b = BlockOf(db);
    if (!b) return SERVER_FAILURE;
    Stream *s = StreamOf(*b);
    WORD n = LOWORD(index);
    if (!s || b->no_scripts || n >= TEXTSERV_SCRIPT_COUNT) return SERVER_SUCCESS;
    if (scripts_from != b->scripts)
      if (const ScriptHold *hold = HoldOf(b->scripts)) FillExportScripts(*hold);
    if (scripts_from == b->scripts) PutWithoutCR(*s, ExportScripts[n]);
    return SERVER_SUCCESS;
  });
}

INT16 WINAPI ASCII_SERVERSETNUMCURRCOL(HGLOBAL db, LONG value) {
  return win16::Guarded<INT16>(SERVER_FAILURE, [&]() -> INT16 {
    TextServerBlock *b = BlockOf(db);
    if (!b) return SERVER_FAILURE;
    b->counter = value;
    return SERVER_SUCCESS;
  });
}

}  // extern "C"
