// The module-wide state of the Windows layer, in one record: the handle
// table and what its handles stand for, global memory, modules, tasks and
// the user, the resources loaded, classes and windows, message queues, the
// clock and its timers, hooks, input, focus, GDI objects, files and file
// faults. Win16ResetLayer replaces it with a fresh one. Internal to libwin16.
#pragma once
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "resource_internal.h"
#include "window_internal.h"

namespace win16 {

// ---- Global memory ----
struct Block {
  BYTE *data = nullptr;  // malloc'd, at least one byte
  DWORD size = 0;
  UINT flags = 0;
  unsigned locks = 0;
  ~Block() { std::free(data); }
};

// ---- Timers ----
struct Timer {
  HWND wnd;
  UINT id;
  DWORD elapse;
  TIMERPROC proc;
  HTASK task;
  DWORD due;
  uint64_t order;
};

struct Clock {
  DWORD now = 0;
  uint64_t order = 0;
  UINT next_free_id = 1;
  std::vector<Timer> timers;
};

// ---- Hooks ----
struct Hook {
  HHOOK handle;
  INT16 type;
  HOOKPROC proc;
  HTASK task;  // 0: every task
  bool live;
};

struct Hooks {
  std::list<Hook> hooks;  // all types, newest first
  int running = 0;
  DWORD serial = 0;
};

// ---- Input ----
struct Input {
  INT16 metrics[SM_CMETRICS] = {
      640, 480, 17, 17, 20, 1, 1, 4, 4, 17,    // screen, scroll bars, caption, borders, dialog frame, thumb
      17, 32, 32, 32, 32, 18, 640, 460, 0, 1,  // thumb, icon, cursor, menu, full screen, mouse present
      17, 17, 0, 0, 0, 0, 0, 0, 100, 24,       // scroll arrows, minimum size
      18, 18, 4, 4, 100, 24, 4,                // size box, frame, minimum tracking size, double click
  };
  POINT cursor{0, 0};
  HCURSOR cursor_shape = 0;
  INT16 cursor_count = 0;
  BYTE keys[256] = {};   // as the messages read so far left them: 0x80 down, 0x01 toggled
  BYTE async[256] = {};  // as the devices are now
};

struct Focus {
  HWND focus = 0;
  HWND active = 0;
  HWND capture = 0;
};

// ---- GDI ----
struct Font {
  LOGFONT lf{};
  bool stock = false;
};

struct Brush {
  COLORREF color = 0;
  bool stock = false;
};

struct DC {
  HWND wnd = 0;
  bool memory = false;
  HFONT font = 0;
  HBRUSH brush = 0;
  HBITMAP bitmap = 0;
  COLORREF text = RGB(0, 0, 0);
  COLORREF back = RGB(255, 255, 255);
};

// The stock objects, made with the record and never freed.
struct Stock {
  explicit Stock(HandleTable &handles);
  Font fonts[6];
  Brush brushes[6];
  HGDIOBJ objects[17] = {};
};

// ---- Files ----
struct OpenFileEntry {
  int fd = -1;       // closed with the entry unless already closed
  std::string path;  // as opened, for fault matching
  uint64_t bytes_read = 0;
  uint64_t bytes_written = 0;
  OpenFileEntry() = default;
  OpenFileEntry(const OpenFileEntry &) = delete;
  OpenFileEntry &operator=(const OpenFileEntry &) = delete;
  ~OpenFileEntry();
};

// File handles are small positive numbers from this table, not descriptors.
// Fresh numbers are handed out first and released ones are reused last, so
// a stale handle is refused for as long as possible.
class FileTable {
 public:
  static constexpr INT16 kFirstHandle = 5;  // DOS kept 0 to 4 for the standard devices
  static constexpr INT16 kLastHandle = 0x7FFF;

  HFILE Add(std::unique_ptr<OpenFileEntry> entry);  // HFILE_ERROR when every number is in use
  OpenFileEntry *Get(HFILE h) const;
  void Remove(HFILE h);
  DWORD Count() const { return count_; }

 private:
  std::vector<std::unique_ptr<OpenFileEntry>> files_;
  std::deque<HFILE> freed_;
  int next_ = kFirstHandle;  // int: past kLastHandle it must not wrap to a negative handle
  DWORD count_ = 0;
};

struct Fault {
  Win16FileOp op;
  bool any_path;
  std::string path_part;
  DWORD after;
  int errno_value;
  DWORD seen = 0;

  bool Matches(Win16FileOp o, const std::string &path) const {
    return op == o && (any_path || path.find(path_part) != std::string::npos);
  }
};

// ---- The record ----
struct Layer {
  Layer();
  ~Layer();  // frees every object the layer owns; other libraries' objects stay theirs
  Layer(const Layer &) = delete;
  Layer &operator=(const Layer &) = delete;

  HandleTable handles;
  std::vector<std::string> kinds;  // names of the registered kinds, from kFirstRegistered on
  // Objects behind handles that go with their handles: resource handles,
  // menus, accelerator tables, icons, cursors and bitmaps.
  std::map<HANDLE, std::unique_ptr<void, void (*)(void *)>> owned;

  std::map<uintptr_t, HGLOBAL> blocks;  // global blocks by address
  std::vector<std::unique_ptr<Module>> modules;  // in the order they were registered
  std::map<FARPROC, HANDLE> proc_tokens;  // each procedure's token; its handle points to the key
  HTASK current_task = 0;
  Win16User user;

  // One handle per resource: resource handles, accelerator tables, icons and cursors.
  ResourceHandles found, accelerators, icons, cursors;
  std::map<WORD, HANDLE> system_icons, system_cursors;
  std::set<HGLOBAL> loaded_resources;  // blocks LoadResource handed out

  std::vector<std::unique_ptr<Class>> classes;
  ATOM next_atom = 0xC000;
  Window *desktop = nullptr;
  int call_depth = 0;              // calls into procedures under way
  Window *graveyard = nullptr;     // destroyed windows freed once those calls return
  std::vector<HWND> modal_dialogs;  // innermost last
  std::map<HTASK, std::deque<MSG>> queues;
  Clock clock;
  Hooks hooks;
  Input input;
  Focus focus;

  FontMetrics system_font{8, 16};
  std::vector<HDC> live_dcs;
  Stock stock;

  FileTable files;
  std::vector<Fault> file_faults;

  DWORD commdlg_error = 0;
};

Layer &State();

// What task handles stand for: tasks carry no state of their own.
void *TaskObject();
// The user installed at start and by Win16SetUser(null).
Win16User DefaultUser();

}  // namespace win16
