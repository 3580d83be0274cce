// Internals of the xBase table servers. The same sources are built once per
// dialect; XBASESERV_DIALECT picks the dialect, the export prefix and the
// index format.
#ifndef XBASESERV_SERVER_INTERNAL_H
#define XBASESERV_SERVER_INTERNAL_H

#include <qorva/xbaseserv.h>
#include <win16/guard.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "xbase/xbase.h"

#define XBASESERV_FOXPRO 1
#define XBASESERV_DBASE4 2
#define XBASESERV_CLIPPER 3
#define XBASESERV_DBASE3 4

#define XBASESERV_PASTE(a, b) a##b
#define XBASESERV_NAME_WITH(prefix, suffix) XBASESERV_PASTE(prefix, suffix)

#if XBASESERV_DIALECT == XBASESERV_FOXPRO
#define XBASESERV_PREFIX FOXPRO_
#define XBASESERV_LIBRARY_DIALECT Dialect4::FoxPro
#elif XBASESERV_DIALECT == XBASESERV_DBASE4
#define XBASESERV_PREFIX DBASE4_
#define XBASESERV_LIBRARY_DIALECT Dialect4::DBase4
#elif XBASESERV_DIALECT == XBASESERV_CLIPPER
#define XBASESERV_PREFIX CLIPPER_
#define XBASESERV_LIBRARY_DIALECT Dialect4::Clipper
#elif XBASESERV_DIALECT == XBASESERV_DBASE3
#define XBASESERV_PREFIX DBASE3_
#define XBASESERV_LIBRARY_DIALECT Dialect4::DBase3
#else
#error "XBASESERV_DIALECT must name one of the four dialects"
#endif

// The export of this server's prefix: XBASESERV_EXPORT(SERVERINIT) is
// FOXPRO_SERVERINIT in FOXSERV.
#define XBASESERV_EXPORT(suffix) XBASESERV_NAME_WITH(XBASESERV_PREFIX, suffix)

namespace xbaseserv {

// The result of the number and size reads when there is no value to give.
constexpr LONG kNoValue = -1;

// A global memory block held by the server until it hands it on: freed when
// the holder goes out of scope, however that happens, unless released.
class OwnedGlobal {
 public:
  explicit OwnedGlobal(HGLOBAL handle) : handle_(handle) {}
  ~OwnedGlobal() {
    if (handle_ != 0) GlobalFree(handle_);
  }
  OwnedGlobal(const OwnedGlobal &) = delete;
  OwnedGlobal &operator=(const OwnedGlobal &) = delete;
  HGLOBAL get() const { return handle_; }
  HGLOBAL release() { return std::exchange(handle_, HGLOBAL{0}); }

 private:
  HGLOBAL handle_;
};

// A global memory block locked for one scope; empty when the handle is not a
// block of at least `need` bytes.
template <class T>
class Locked {
 public:
  explicit Locked(HGLOBAL handle, size_t need = sizeof(T)) : handle_(handle) {
    if (handle != 0 && GlobalSize(handle) >= need) data_ = static_cast<T *>(GlobalLock(handle));
  }
  ~Locked() {
    if (data_ != nullptr) GlobalUnlock(handle_);
  }
  Locked(const Locked &) = delete;
  Locked &operator=(const Locked &) = delete;
  explicit operator bool() const { return data_ != nullptr; }
  T *operator->() const { return data_; }
  T *get() const { return data_; }

 private:
  HGLOBAL handle_;
  T *data_ = nullptr;
};

// Runs its function when the scope ends, however it ends.
template <class F>
class AtScopeEnd {
 public:
  explicit AtScopeEnd(F f) : f_(std::move(f)) {}
  ~AtScopeEnd() { f_(); }
  AtScopeEnd(const AtScopeEnd &) = delete;
  AtScopeEnd &operator=(const AtScopeEnd &) = delete;

 private:
  F f_;
};

// The library's functions that the server carries in its own form.
class ServerHooks : public Hooks4 {
 public:
  int32_t Create(FILE4 *file, CODE4 *cb, const char *name, int32_t alloc) override;
  int32_t Report(CODE4 *cb, int32_t code, const char *text1, const char *text2) override;
  void ReportSevere(int32_t code, const char *text1, const char *text2) override;
  void *Alloc(uint32_t size) override;
  void Free(void *block) override;
  bool OpenMemoFiles() override;
};

// The server's module-wide state, shared by every caller.
struct ServerState {
  ServerState() {
    code_base.dialect = XBASESERV_LIBRARY_DIALECT;
    code_base.hooks = &hooks;
  }
  ServerState(const ServerState &) = delete;
  ServerState &operator=(const ServerState &) = delete;
  ServerHooks hooks;
  CODE4 code_base;
  // Nonzero: existing files are replaced without asking.
  INT16 OverwriteAll = 0;
  // While 0, tables are opened and closed without their memo files.
  INT16 OpenMemoFiles = 1;
  // The module whose dialog 16370 asks before a file is replaced.
  HINSTANCE resource_instance = 0;
  // The server's own module instance, recorded at load.
  HINSTANCE module_instance = 0;
  // Open tables by the id that database blocks hold. Ids are never reused, so
  // a block whose table was released finds nothing.
  std::map<DWORD, DATA4 *> tables;
  DWORD next_table_id = 1;
};
ServerState &State();

// Starts a fresh code base, closing whatever the previous one still held;
// every table id is released.
int32_t InitCodeBase();
// Closes every table and releases the table ids; the error code stays.
void ReleaseCodeBase();

// --- Overwrite confirmation ---

// The file-creation step: asks through dialog 16370 before an existing file
// is replaced. 0 the file was created and is open; -1 the error code was
// already negative; r4noCreate the file was kept or the question cancelled
// (error code e4create); a negative code after a reported failure.
int32_t H4CREATE(FILE4 *file, CODE4 *cb, const char *name, int32_t alloc);
// Runs dialog 16370 with the question; the answer widened without sign, so
// -1 (the dialog could not run) arrives as 65535.
int32_t AskOverwrite(HWND owner, LPCSTR question);
// Runs the dialog template `id` of the Resource module instance with `proc`;
// its result, or -1 when it cannot be run.
INT16 RunModalDialog(HWND owner, DLGPROC proc, int32_t id, LPCSTR unused, LPARAM init);
void LayoutOverwriteDialog(HWND dlg, LPCSTR question);
// Sets *widest to the widest line of `text` and *total to the sum of the line
// heights, lines ending at line feeds.
void MeasureMultilineText(LPCSTR text, HDC dc, LONG *widest, LONG *total, BOOL tabbed, INT16 tab_count,
                          INT16 unused, const INT16 *tab_stops);
// Modes of MoveWindowEdge.
enum EdgeMode : INT16 { kEdgeLeft = 0, kEdgeTop = 1, kEdgeWidth = 2, kEdgeHeight = 3, kEdgeRight = 4 };
// Moves one edge of a window, or sets its width or height, keeping the rest.
// Coordinates are the parent's client coordinates when `relative` is set,
// else screen coordinates.
void MoveWindowEdge(HWND wnd, INT16 mode, BOOL relative, INT16 value, INT16 unused, BOOL repaint);
// The window's rectangle in its parent's client coordinates, or on the screen
// when it has no parent.
void GetChildWindowRect(HWND wnd, LPRECT rect);

// --- Error reporting and memory ---

// Shows the error with up to two extra texts (null where absent) in a box
// captioned "Vendrel Qorva"; stores the code in the code base and returns it.
int32_t ReportTableError(CODE4 *cb, int32_t code, const char *text1 = nullptr, const char *text2 = nullptr);
// Shows the error and ends the application.
void ReportFatalTableError(int32_t code, const char *text1 = nullptr, const char *text2 = nullptr);
// Zero-filled memory from a global block that records its own handle; null
// for 65536 bytes or more, or when Windows gives no block.
void *U4ALLOC(uint32_t size);
int32_t U4FREE(void *p);

}  // namespace xbaseserv

#endif  // XBASESERV_SERVER_INTERNAL_H
