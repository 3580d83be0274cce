/* GDI: device contexts, text measurement, fonts and bitmaps. The screen is a
 * fixed 640 x 480 with a system font of fixed advance and height. */
#ifndef WIN16_GDI_H
#define WIN16_GDI_H
#include <win16/types.h>

WIN16_EXTERN_C_BEGIN

#define LF_FACESIZE 32
typedef struct tagLOGFONT {
  INT16 lfHeight;
  INT16 lfWidth;
  INT16 lfEscapement;
  INT16 lfOrientation;
  INT16 lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];
} LOGFONT, *LPLOGFONT;

typedef struct tagTEXTMETRIC {
  INT16 tmHeight;
  INT16 tmAscent;
  INT16 tmDescent;
  INT16 tmInternalLeading;
  INT16 tmExternalLeading;
  INT16 tmAveCharWidth;
  INT16 tmMaxCharWidth;
  INT16 tmWeight;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  INT16 tmOverhang;
  INT16 tmDigitizedAspectX;
  INT16 tmDigitizedAspectY;
} TEXTMETRIC, *LPTEXTMETRIC;

typedef struct tagBITMAP {
  INT16 bmType;
  INT16 bmWidth;
  INT16 bmHeight;
  INT16 bmWidthBytes;
  BYTE bmPlanes;
  BYTE bmBitsPixel;
  LPVOID bmBits;
} BITMAP, *LPBITMAP;

#define SYSTEM_FONT 13
#define ANSI_VAR_FONT 12
#define ANSI_FIXED_FONT 11
#define DEFAULT_GUI_FONT SYSTEM_FONT
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define BLACK_BRUSH 4
#define NULL_BRUSH 5

WIN16_API HDC WINAPI GetDC(HWND wnd);
WIN16_API INT16 WINAPI ReleaseDC(HWND wnd, HDC dc);
WIN16_API HDC WINAPI CreateCompatibleDC(HDC dc);
WIN16_API BOOL WINAPI DeleteDC(HDC dc);
WIN16_API HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ obj);
WIN16_API BOOL WINAPI DeleteObject(HGDIOBJ obj);
WIN16_API HGDIOBJ WINAPI GetStockObject(INT16 index);
WIN16_API HFONT WINAPI CreateFontIndirect(const LOGFONT *font);
WIN16_API INT16 WINAPI GetObject(HGDIOBJ obj, INT16 size, LPVOID out);
WIN16_API BOOL WINAPI GetTextMetrics(HDC dc, LPTEXTMETRIC tm);
/* Width in the low word, height in the high word. */
WIN16_API DWORD WINAPI GetTextExtent(HDC dc, LPCSTR text, INT16 count);
WIN16_API DWORD WINAPI GetTabbedTextExtent(HDC dc, LPCSTR text, INT16 count, INT16 tab_count,
                                           const INT16 *tab_stops);
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_NOCLIP 0x0100
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800
/* Height of the drawn (or, with DT_CALCRECT, measured) text; with DT_CALCRECT
 * the rectangle grows to fit. Nothing is rendered. */
WIN16_API INT16 WINAPI DrawText(HDC dc, LPCSTR text, INT16 count, LPRECT rect, UINT format);
WIN16_API BOOL WINAPI TextOut(HDC dc, INT16 x, INT16 y, LPCSTR text, INT16 count);
WIN16_API COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
WIN16_API COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
WIN16_API INT16 WINAPI GetDeviceCaps(HDC dc, INT16 index);
#define HORZRES 8
#define VERTRES 10
#define LOGPIXELSX 88
#define LOGPIXELSY 90

WIN16_API HBITMAP WINAPI LoadBitmap(HINSTANCE instance, LPCSTR name);

WIN16_EXTERN_C_END
#endif
