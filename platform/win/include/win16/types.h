/* Integer widths, handles and helper macros of the 16-bit Windows interface. */
#ifndef WIN16_TYPES_H
#define WIN16_TYPES_H
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define WIN16_EXTERN_C_BEGIN extern "C" {
#define WIN16_EXTERN_C_END }
#else
#define WIN16_EXTERN_C_BEGIN
#define WIN16_EXTERN_C_END
#endif

/* Calling-convention and pointer-size words of the 16-bit interface carry no
 * meaning on Linux; they are kept so declarations read as they always did. */
#define WINAPI
#define CALLBACK
#define PASCAL
#define FAR
#define NEAR
#define WIN16_API __attribute__((visibility("default")))

typedef int16_t INT16;
typedef int16_t BOOL;
typedef uint16_t WORD;
typedef uint16_t UINT;
typedef uint8_t BYTE;
typedef int32_t LONG;
typedef uint32_t DWORD;
typedef uint16_t ATOM;
typedef char *LPSTR;
typedef const char *LPCSTR;
typedef void *LPVOID;
typedef const void *LPCVOID;
typedef BYTE *LPBYTE;
typedef WORD *LPWORD;
typedef DWORD *LPDWORD;
typedef uint32_t COLORREF;

/* The 16-bit message parameter stays 16 bits; the 32-bit one is pointer-sized
 * because pointers travel in it. Results that may carry them are too. */
typedef uint16_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;

/* Handles are 16-bit values from the layer's handle tables; 0 means none. */
typedef uint16_t HANDLE;
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
typedef HANDLE HINSTANCE;
typedef HANDLE HMODULE;
typedef HANDLE HRSRC;
typedef HANDLE HWND;
typedef HANDLE HMENU;
typedef HANDLE HICON;
typedef HANDLE HCURSOR;
typedef HANDLE HBITMAP;
typedef HANDLE HACCEL;
typedef HANDLE HTASK;
typedef HANDLE HDC;
typedef HANDLE HFONT;
typedef HANDLE HBRUSH;
typedef HANDLE HGDIOBJ;
typedef INT16 HFILE;
typedef uint32_t HHOOK;

typedef void (*FARPROC)(void);
typedef LRESULT (CALLBACK *WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL (CALLBACK *DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef LRESULT (CALLBACK *HOOKPROC)(INT16 code, WPARAM wParam, LPARAM lParam);
typedef void (CALLBACK *TIMERPROC)(HWND, UINT, UINT, DWORD);
typedef BOOL (CALLBACK *WNDENUMPROC)(HWND, LPARAM);

#define TRUE 1
#define FALSE 0
#ifndef NULL
#define NULL 0
#endif

#define LOBYTE(w) ((BYTE)((w) & 0xFF))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))
#define LOWORD(l) ((WORD)((DWORD)(l) & 0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | (((DWORD)((WORD)(hi))) << 16)))
#define MAKELPARAM(lo, hi) ((LPARAM)(DWORD)MAKELONG(lo, hi))
#define MAKEWORD(lo, hi) ((WORD)(((BYTE)(lo)) | ((WORD)((BYTE)(hi))) << 8))
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))

/* Resource names: a pointer to a zero-terminated name, or an integer id in
 * the low word with a zero high part. */
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)(WORD)(i))
#define IS_INTRESOURCE(p) (((uintptr_t)(p) >> 16) == 0)
#define MAKEINTATOM(i) MAKEINTRESOURCE(i)

typedef struct tagPOINT { INT16 x, y; } POINT, *LPPOINT;
typedef struct tagSIZE { INT16 cx, cy; } SIZE, *LPSIZE;
typedef struct tagRECT { INT16 left, top, right, bottom; } RECT, *LPRECT;
typedef const RECT *LPCRECT;

#endif
