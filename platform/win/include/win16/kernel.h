/* KERNEL: global memory, modules, resources, text, tasks and files. */
#ifndef WIN16_KERNEL_H
#define WIN16_KERNEL_H
#include <win16/types.h>

WIN16_EXTERN_C_BEGIN

/* ---- Global memory ---- */
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_NOT_BANKED 0x1000
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GMEM_NOTIFY 0x4000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
/* GlobalFlags: low byte is the lock count. */
#define GMEM_DISCARDED 0x4000
#define GMEM_LOCKCOUNT 0x00FF

WIN16_API HGLOBAL WINAPI GlobalAlloc(UINT flags, DWORD bytes);
WIN16_API HGLOBAL WINAPI GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags);
WIN16_API HGLOBAL WINAPI GlobalFree(HGLOBAL mem); /* 0 on success, else the handle */
WIN16_API LPVOID WINAPI GlobalLock(HGLOBAL mem);
WIN16_API BOOL WINAPI GlobalUnlock(HGLOBAL mem); /* non-zero while still locked */
WIN16_API DWORD WINAPI GlobalSize(HGLOBAL mem);
WIN16_API UINT WINAPI GlobalFlags(HGLOBAL mem);
/* The handle of the block that holds ptr (anywhere inside it), in the low word. */
WIN16_API DWORD WINAPI GlobalHandle(LPCVOID ptr);
/* Number of live global blocks; for leak checks in tests. */
WIN16_API DWORD WINAPI Win16GlobalCount(void);
WIN16_API void WINAPI UnlockSegment(UINT segment);
WIN16_API void WINAPI LockSegment(UINT segment);
#define UnlockData(dummy) UnlockSegment((UINT)-1)
#define LockData(dummy) LockSegment((UINT)-1)

/* ---- Modules ---- */
/* LoadLibrary's results below WIN16_LOAD_FIRST_MODULE are error codes, as on
 * Windows: no such library on the module path; out of memory (or of
 * handles); a library that is not a module (no module record, or a resource
 * directory out of order); the load entry refused or an import failed. */
#define WIN16_LOAD_FILE_NOT_FOUND 2
#define WIN16_LOAD_OUT_OF_MEMORY 8
#define WIN16_LOAD_NOT_A_MODULE 11
#define WIN16_LOAD_REFUSED 20
#define WIN16_LOAD_FIRST_MODULE 32
WIN16_API HINSTANCE WINAPI LoadLibrary(LPCSTR module_name);
WIN16_API void WINAPI FreeLibrary(HINSTANCE module);
WIN16_API HMODULE WINAPI GetModuleHandle(LPCSTR module_name);
WIN16_API INT16 WINAPI GetModuleFileName(HINSTANCE module, LPSTR buffer, INT16 size);
WIN16_API INT16 WINAPI GetModuleUsage(HINSTANCE module);
/* By name, or by ordinal with MAKEINTRESOURCE(ordinal). */
WIN16_API FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name);
WIN16_API FARPROC WINAPI MakeProcInstance(FARPROC proc, HINSTANCE instance);
WIN16_API void WINAPI FreeProcInstance(FARPROC proc);
/* A procedure that travels in a 32-bit value (a callback in a VT_I4) goes as
 * a token: the same procedure always gets the same token, never 0; 0 for a
 * null procedure or when no handle is left. */
WIN16_API DWORD WINAPI Win16ProcToken(FARPROC proc);
/* The procedure behind a token; null for 0 and any other value that is no
 * token. */
WIN16_API FARPROC WINAPI Win16TokenProc(DWORD token);

/* ---- Resources ---- */
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

WIN16_API HRSRC WINAPI FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type);
WIN16_API HGLOBAL WINAPI LoadResource(HINSTANCE instance, HRSRC resource);
WIN16_API LPVOID WINAPI LockResource(HGLOBAL loaded);
WIN16_API BOOL WINAPI UnlockResource(HGLOBAL loaded);
WIN16_API BOOL WINAPI FreeResource(HGLOBAL loaded);
WIN16_API DWORD WINAPI SizeofResource(HINSTANCE instance, HRSRC resource);
WIN16_API INT16 WINAPI LoadString(HINSTANCE instance, UINT id, LPSTR buffer, INT16 size);

/* ---- Text ---- */
WIN16_API INT16 WINAPI lstrlen(LPCSTR s);
WIN16_API LPSTR WINAPI lstrcpy(LPSTR dst, LPCSTR src);
WIN16_API LPSTR WINAPI lstrcpyn(LPSTR dst, LPCSTR src, INT16 size);
WIN16_API LPSTR WINAPI lstrcat(LPSTR dst, LPCSTR src);
WIN16_API INT16 WINAPI lstrcmp(LPCSTR a, LPCSTR b);
WIN16_API INT16 WINAPI lstrcmpi(LPCSTR a, LPCSTR b);
WIN16_API LPSTR WINAPI AnsiUpper(LPSTR s); /* a character in the low word when IS_INTRESOURCE */
WIN16_API LPSTR WINAPI AnsiLower(LPSTR s);
WIN16_API LPSTR WINAPI AnsiNext(LPCSTR s);
WIN16_API BOOL WINAPI IsDBCSLeadByte(BYTE c);
/* Windows conversion rules: %[-][#][0][width][.prec][l|h]{d,i,u,x,X,c,s} and
 * %%; no floating point, no '*' width; an unknown type letter is copied.
 * Without 'l' an integer argument is 16 bits (the promoted int is cut), with
 * 'l' 32 bits (LONG, DWORD). %s takes a pointer, null prints "(null)". The
 * output is cut at 1024 bytes including the terminator and always ends with
 * one; the result is the count of characters written. */
WIN16_API INT16 wsprintf(LPSTR out, LPCSTR format, ...);
/* args points to an array of LPARAM slots, one per argument: integers and
 * pointers each take one slot. */
WIN16_API INT16 WINAPI wvsprintf(LPSTR out, LPCSTR format, const void *args);
/* The va_list form for C and C++ callers on Linux. */
WIN16_API INT16 WINAPI wvsprintfv(LPSTR out, LPCSTR format, __builtin_va_list args);

/* ---- Tasks ---- */
WIN16_API HTASK WINAPI GetCurrentTask(void);
WIN16_API void WINAPI OutputDebugString(LPCSTR text);
WIN16_API void WINAPI FatalAppExit(UINT action, LPCSTR text);
WIN16_API DWORD WINAPI GetTickCount(void);
WIN16_API BOOL WINAPI Yield(void);

/* ---- Files ---- */
#define HFILE_ERROR ((HFILE)-1)
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_COMPAT 0x0000
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
#define OF_SHARE_DENY_READ 0x0030
#define OF_SHARE_DENY_NONE 0x0040
#define OF_PARSE 0x0100
#define OF_DELETE 0x0200
#define OF_VERIFY 0x0400
#define OF_CANCEL 0x0800
#define OF_CREATE 0x1000
#define OF_PROMPT 0x2000
#define OF_EXIST 0x4000
#define OF_REOPEN 0x8000
#define READ 0
#define WRITE 1
#define READ_WRITE 2

#define OFS_MAXPATHNAME 128
/* On Linux the path field holds up to 4096 bytes; the record is ours alone. */
#define WIN16_MAX_PATH 4096
typedef struct tagOFSTRUCT {
  BYTE cBytes;
  BYTE fFixedDisk;
  UINT nErrCode; /* DOS-style code: 2 not found, 3 path not found, 5 access denied, 4 too many open files */
  BYTE reserved[4];
  char szPathName[WIN16_MAX_PATH];
} OFSTRUCT, *LPOFSTRUCT;

WIN16_API HFILE WINAPI OpenFile(LPCSTR path, LPOFSTRUCT of, UINT style);
WIN16_API HFILE WINAPI _lopen(LPCSTR path, INT16 mode);
WIN16_API HFILE WINAPI _lcreat(LPCSTR path, INT16 attribute);
WIN16_API UINT WINAPI _lread(HFILE file, LPVOID buffer, UINT bytes);
WIN16_API UINT WINAPI _lwrite(HFILE file, LPCVOID buffer, UINT bytes);
WIN16_API LONG WINAPI _hread(HFILE file, LPVOID buffer, LONG bytes);
WIN16_API LONG WINAPI _hwrite(HFILE file, LPCVOID buffer, LONG bytes);
WIN16_API LONG WINAPI _llseek(HFILE file, LONG offset, INT16 origin);
WIN16_API HFILE WINAPI _lclose(HFILE file);
/* The POSIX errno of the last failed file call on this thread. */
WIN16_API int WINAPI Win16LastFileErrno(void);
/* The descriptor behind a file handle, for modules that need a call the
 * 16-bit set lacks (fsync, ftruncate); -1 for a bad handle. */
WIN16_API int WINAPI Win16FileDescriptor(HFILE file);

/* The layer's wrappers of the POSIX calls the 16-bit set lacks; they go
 * through the same fault injector. 0 on success, -1 with errno set. */
WIN16_API int WINAPI Win16Rename(LPCSTR from, LPCSTR to);
/* Creates a new file for writing, only where nothing stands at the name: an
 * existing file, directory or symbolic link there fails it (EEXIST), and a
 * link is never followed. Goes through the create fault. */
WIN16_API HFILE WINAPI Win16CreateNew(LPCSTR path);
WIN16_API int WINAPI Win16Remove(LPCSTR path);
WIN16_API int WINAPI Win16Stat(LPCSTR path, void *posix_stat);
WIN16_API int WINAPI Win16Sync(HFILE file);

WIN16_EXTERN_C_END
#endif
