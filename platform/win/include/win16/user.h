/* USER: windows, messages, dialogs, controls, menus, accelerators, icons and
 * cursors, hooks, timers, message boxes and input. */
#ifndef WIN16_USER_H
#define WIN16_USER_H
#include <win16/types.h>

WIN16_EXTERN_C_BEGIN

/* ---- Messages ---- */
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_SHOWWINDOW 0x0018
#define WM_SETCURSOR 0x0020
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCHITTEST 0x0084
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
#define WM_NCMBUTTONDOWN 0x00A7
#define WM_NCMBUTTONUP 0x00A8
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_GETDLGCODE 0x0087
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_USER 0x0400

/* WM_ACTIVATE states, in wParam; the other window is in the low word of lParam. */
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

/* Key and button flags in the wParam of client-area mouse messages. */
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

/* WM_SYSCOMMAND commands and the system menu's items. */
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_RESTORE 0xF120

/* ---- Window styles ---- */
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_TOPMOST 0x00000008L

#define CW_USEDEFAULT ((INT16)0x8000)

/* ---- Dialog styles and codes ---- */
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

/* ---- Class styles and class records ---- */
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

typedef struct tagWNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  INT16 cbClsExtra;
  INT16 cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
} WNDCLASS, *LPWNDCLASS;

/* The lParam of WM_CREATE and WM_NCCREATE points to this. */
typedef struct tagCREATESTRUCT {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  INT16 cy, cx, y, x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
} CREATESTRUCT, *LPCREATESTRUCT;

WIN16_API ATOM WINAPI RegisterClass(const WNDCLASS *wc);
WIN16_API BOOL WINAPI UnregisterClass(LPCSTR class_name, HINSTANCE instance);
WIN16_API BOOL WINAPI GetClassInfo(HINSTANCE instance, LPCSTR class_name, LPWNDCLASS wc);
WIN16_API INT16 WINAPI GetClassName(HWND wnd, LPSTR buffer, INT16 size);

WIN16_API HWND WINAPI CreateWindow(LPCSTR class_name, LPCSTR text, DWORD style, INT16 x, INT16 y, INT16 cx,
                                   INT16 cy, HWND parent, HMENU menu_or_id, HINSTANCE instance, LPVOID param);
WIN16_API HWND WINAPI CreateWindowEx(DWORD ex_style, LPCSTR class_name, LPCSTR text, DWORD style, INT16 x, INT16 y,
                                     INT16 cx, INT16 cy, HWND parent, HMENU menu_or_id, HINSTANCE instance,
                                     LPVOID param);
WIN16_API BOOL WINAPI DestroyWindow(HWND wnd);
WIN16_API BOOL WINAPI IsWindow(HWND wnd);
WIN16_API BOOL WINAPI IsWindowVisible(HWND wnd);
WIN16_API BOOL WINAPI IsWindowEnabled(HWND wnd);
WIN16_API BOOL WINAPI EnableWindow(HWND wnd, BOOL enable);
WIN16_API BOOL WINAPI ShowWindow(HWND wnd, INT16 show);
WIN16_API BOOL WINAPI IsIconic(HWND wnd);
WIN16_API BOOL WINAPI IsChild(HWND parent, HWND wnd);
WIN16_API HWND WINAPI GetParent(HWND wnd);
WIN16_API HWND WINAPI SetParent(HWND wnd, HWND parent);
WIN16_API HWND WINAPI GetWindow(HWND wnd, UINT relation);
WIN16_API HWND WINAPI GetDesktopWindow(void);
WIN16_API HWND WINAPI FindWindow(LPCSTR class_name, LPCSTR text);
WIN16_API HTASK WINAPI GetWindowTask(HWND wnd);
WIN16_API void WINAPI SetWindowText(HWND wnd, LPCSTR text);
WIN16_API INT16 WINAPI GetWindowText(HWND wnd, LPSTR buffer, INT16 size);
WIN16_API INT16 WINAPI GetWindowTextLength(HWND wnd);
WIN16_API LONG WINAPI GetWindowLong(HWND wnd, INT16 index);
WIN16_API LONG WINAPI SetWindowLong(HWND wnd, INT16 index, LONG value);
WIN16_API WORD WINAPI GetWindowWord(HWND wnd, INT16 index);
WIN16_API WORD WINAPI SetWindowWord(HWND wnd, INT16 index, WORD value);
/* Window procedures are pointers; these carry them at full width. */
WIN16_API WNDPROC WINAPI Win16GetWindowProc(HWND wnd);
WIN16_API WNDPROC WINAPI Win16SetWindowProc(HWND wnd, WNDPROC proc);
WIN16_API LPARAM WINAPI Win16GetWindowData(HWND wnd);
WIN16_API LPARAM WINAPI Win16SetWindowData(HWND wnd, LPARAM value);
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID (-12)
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

WIN16_API void WINAPI MoveWindow(HWND wnd, INT16 x, INT16 y, INT16 cx, INT16 cy, BOOL repaint);
WIN16_API BOOL WINAPI SetWindowPos(HWND wnd, HWND after, INT16 x, INT16 y, INT16 cx, INT16 cy, UINT flags);
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
WIN16_API void WINAPI GetWindowRect(HWND wnd, LPRECT rect);   /* screen coordinates */
WIN16_API void WINAPI GetClientRect(HWND wnd, LPRECT rect);   /* 0,0 origin */
/* Grows a client rectangle to the window rectangle of that style: frame on
 * each side (thick frame SM_CXFRAME, dialog frame or WS_CAPTION
 * SM_CXDLGFRAME, WS_BORDER SM_CXBORDER), caption and menu bands on top. */
WIN16_API void WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
WIN16_API BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD ex_style);
WIN16_API void WINAPI ScreenToClient(HWND wnd, LPPOINT pt);
WIN16_API void WINAPI ClientToScreen(HWND wnd, LPPOINT pt);
WIN16_API void WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT count);
WIN16_API HWND WINAPI WindowFromPoint(POINT pt);
WIN16_API void WINAPI InvalidateRect(HWND wnd, LPCRECT rect, BOOL erase);
WIN16_API void WINAPI UpdateWindow(HWND wnd);

WIN16_API LRESULT WINAPI SendMessage(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
WIN16_API BOOL WINAPI PostMessage(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
WIN16_API LRESULT WINAPI CallWindowProc(WNDPROC proc, HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
WIN16_API LRESULT WINAPI DefWindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
WIN16_API void WINAPI PostQuitMessage(INT16 code);

typedef struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
} MSG, *LPMSG;
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
WIN16_API BOOL WINAPI PeekMessage(LPMSG msg, HWND wnd, UINT first, UINT last, UINT remove);
WIN16_API BOOL WINAPI GetMessage(LPMSG msg, HWND wnd, UINT first, UINT last); /* never blocks: FALSE when empty */
WIN16_API LRESULT WINAPI DispatchMessage(const MSG *msg);
WIN16_API BOOL WINAPI TranslateMessage(const MSG *msg);

WIN16_API BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM lp);
WIN16_API BOOL WINAPI EnumTaskWindows(HTASK task, WNDENUMPROC proc, LPARAM lp);
WIN16_API BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lp);

WIN16_API HWND WINAPI SetFocus(HWND wnd);
WIN16_API HWND WINAPI GetFocus(void);
WIN16_API HWND WINAPI SetActiveWindow(HWND wnd);
WIN16_API HWND WINAPI GetActiveWindow(void);
WIN16_API HWND WINAPI SetCapture(HWND wnd);
WIN16_API void WINAPI ReleaseCapture(void);
WIN16_API HWND WINAPI GetCapture(void);

/* ---- System metrics ---- */
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CMETRICS 37
WIN16_API INT16 WINAPI GetSystemMetrics(INT16 index);
WIN16_API DWORD WINAPI GetDialogBaseUnits(void);

WIN16_API BOOL WINAPI GetCursorPos(LPPOINT pt);
WIN16_API void WINAPI SetCursorPos(INT16 x, INT16 y);
WIN16_API HCURSOR WINAPI SetCursor(HCURSOR cursor);
WIN16_API INT16 WINAPI ShowCursor(BOOL show);

/* ---- Rectangles ---- */
WIN16_API BOOL WINAPI PtInRect(LPCRECT rect, POINT pt);
WIN16_API void WINAPI SetRect(LPRECT rect, INT16 left, INT16 top, INT16 right, INT16 bottom);
WIN16_API void WINAPI OffsetRect(LPRECT rect, INT16 dx, INT16 dy);
WIN16_API void WINAPI InflateRect(LPRECT rect, INT16 dx, INT16 dy);
WIN16_API BOOL WINAPI IsRectEmpty(LPCRECT rect);
WIN16_API void WINAPI CopyRect(LPRECT dst, LPCRECT src);
WIN16_API BOOL WINAPI IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b);

/* ---- Dialogs ---- */
WIN16_API INT16 WINAPI DialogBox(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc);
WIN16_API INT16 WINAPI DialogBoxParam(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc,
                                      LPARAM init);
/* The template is the handle of a global block holding the 16-bit dialog
 * template (a loaded dialog resource, or any block the caller filled). */
WIN16_API INT16 WINAPI DialogBoxIndirect(HINSTANCE instance, HGLOBAL dialog_template, HWND parent, DLGPROC proc);
WIN16_API INT16 WINAPI DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL dialog_template, HWND parent,
                                              DLGPROC proc, LPARAM init);
WIN16_API HWND WINAPI CreateDialog(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc);
WIN16_API HWND WINAPI CreateDialogParam(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc,
                                        LPARAM init);
/* Takes the locked template bytes, as on Windows. */
WIN16_API HWND WINAPI CreateDialogIndirect(HINSTANCE instance, LPCVOID dialog_template, HWND parent, DLGPROC proc);
WIN16_API HWND WINAPI CreateDialogIndirectParam(HINSTANCE instance, LPCVOID dialog_template, HWND parent,
                                                DLGPROC proc, LPARAM init);
WIN16_API void WINAPI EndDialog(HWND dlg, INT16 result);
WIN16_API LRESULT WINAPI DefDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
WIN16_API HWND WINAPI GetDlgItem(HWND dlg, INT16 id);
WIN16_API INT16 WINAPI GetDlgCtrlID(HWND wnd);
WIN16_API LRESULT WINAPI SendDlgItemMessage(HWND dlg, INT16 id, UINT msg, WPARAM wp, LPARAM lp);
WIN16_API void WINAPI SetDlgItemText(HWND dlg, INT16 id, LPCSTR text);
WIN16_API INT16 WINAPI GetDlgItemText(HWND dlg, INT16 id, LPSTR buffer, INT16 size);
WIN16_API void WINAPI SetDlgItemInt(HWND dlg, INT16 id, UINT value, BOOL is_signed);
WIN16_API UINT WINAPI GetDlgItemInt(HWND dlg, INT16 id, BOOL *translated, BOOL is_signed);
WIN16_API void WINAPI CheckDlgButton(HWND dlg, INT16 id, UINT check);
WIN16_API UINT WINAPI IsDlgButtonChecked(HWND dlg, INT16 id);
WIN16_API void WINAPI MapDialogRect(HWND dlg, LPRECT rect);
WIN16_API BOOL WINAPI IsDialogMessage(HWND dlg, LPMSG msg);
WIN16_API void WINAPI SetDialogBkColor(COLORREF back, COLORREF text);
/* The next (or, with previous, the preceding) visible, enabled control
 * with WS_TABSTOP after ctl, wrapping around; ctl 0 starts at the first. */
WIN16_API HWND WINAPI GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous);
/* Window words of every dialog window (at least DLGWINDOWEXTRA bytes). The
 * dialog procedure itself is kept by the layer, not in DWL_DLGPROC. */
#define DLGWINDOWEXTRA 30
#define DWL_MSGRESULT 0
#define DWL_DLGPROC 4
#define DWL_USER 8
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B
/* WM_GETDLGCODE answers of the controls. */
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

/* ---- Standard controls ---- */
#define BS_PUSHBUTTON 0x00L
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_3STATE 0x05L
#define BS_AUTO3STATE 0x06L
#define BS_GROUPBOX 0x07L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_OWNERDRAW 0x0BL
#define BS_LEFTTEXT 0x20L
#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)
#define BM_SETSTYLE (WM_USER + 4)
#define BN_CLICKED 0
#define BST_UNCHECKED 0
#define BST_CHECKED 1

#define SS_LEFT 0x00L
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L
#define SS_BLACKRECT 0x04L
#define SS_GRAYRECT 0x05L
#define SS_WHITERECT 0x06L
#define SS_BLACKFRAME 0x07L
#define SS_GRAYFRAME 0x08L
#define SS_WHITEFRAME 0x09L
#define SS_SIMPLE 0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
#define SS_NOPREFIX 0x80L
#define STM_SETICON (WM_USER + 0)
#define STM_GETICON (WM_USER + 1)

#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define EM_GETSEL (WM_USER + 0)
#define EM_SETSEL (WM_USER + 1)
#define EM_LIMITTEXT (WM_USER + 21)
#define EM_GETLINECOUNT (WM_USER + 10)
#define EM_REPLACESEL (WM_USER + 18)
#define EM_SETREADONLY (WM_USER + 31)
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300

#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_NOREDRAW 0x0004L
#define LBS_MULTIPLESEL 0x0008L
#define LBS_OWNERDRAWFIXED 0x0010L
#define LBS_HASSTRINGS 0x0040L
#define LBS_USETABSTOPS 0x0080L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_EXTENDEDSEL 0x0800L
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)
#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)
#define LB_ADDSTRING (WM_USER + 1)
#define LB_INSERTSTRING (WM_USER + 2)
#define LB_DELETESTRING (WM_USER + 3)
#define LB_RESETCONTENT (WM_USER + 5)
#define LB_SETSEL (WM_USER + 6)
#define LB_SETCURSEL (WM_USER + 7)
#define LB_GETSEL (WM_USER + 8)
#define LB_GETCURSEL (WM_USER + 9)
#define LB_GETTEXT (WM_USER + 10)
#define LB_GETTEXTLEN (WM_USER + 11)
#define LB_GETCOUNT (WM_USER + 12)
#define LB_SELECTSTRING (WM_USER + 13)
#define LB_GETTOPINDEX (WM_USER + 15)
#define LB_FINDSTRING (WM_USER + 16)
#define LB_GETSELCOUNT (WM_USER + 17)
#define LB_GETSELITEMS (WM_USER + 18)
#define LB_SETTABSTOPS (WM_USER + 19)
#define LB_SETTOPINDEX (WM_USER + 24)
#define LB_GETITEMDATA (WM_USER + 26)
#define LB_SETITEMDATA (WM_USER + 27)
#define LB_FINDSTRINGEXACT (WM_USER + 35)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2

#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define CB_GETEDITSEL (WM_USER + 0)
#define CB_LIMITTEXT (WM_USER + 1)
#define CB_SETEDITSEL (WM_USER + 2)
#define CB_ADDSTRING (WM_USER + 3)
#define CB_DELETESTRING (WM_USER + 4)
#define CB_GETCOUNT (WM_USER + 6)
#define CB_GETCURSEL (WM_USER + 7)
#define CB_GETLBTEXT (WM_USER + 8)
#define CB_GETLBTEXTLEN (WM_USER + 9)
#define CB_INSERTSTRING (WM_USER + 10)
#define CB_RESETCONTENT (WM_USER + 11)
#define CB_FINDSTRING (WM_USER + 12)
#define CB_SELECTSTRING (WM_USER + 13)
#define CB_SETCURSEL (WM_USER + 14)
#define CB_SHOWDROPDOWN (WM_USER + 15)
#define CB_GETITEMDATA (WM_USER + 16)
#define CB_SETITEMDATA (WM_USER + 17)
#define CB_FINDSTRINGEXACT (WM_USER + 24)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_EDITCHANGE 5

/* ---- Message boxes ---- */
#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_TYPEMASK 0x000F
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x00F0
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_DEFMASK 0x0F00
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000
#define MB_NOFOCUS 0x8000
WIN16_API INT16 WINAPI MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
WIN16_API void WINAPI MessageBeep(UINT type);

/* ---- Menus ---- */
#define MF_INSERT 0x0000
#define MF_CHANGE 0x0080
#define MF_APPEND 0x0100
#define MF_DELETE 0x0200
#define MF_REMOVE 0x1000
#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
#define MF_STRING 0x0000
#define MF_BITMAP 0x0004
#define MF_OWNERDRAW 0x0100
#define MF_POPUP 0x0010
#define MF_MENUBARBREAK 0x0020
#define MF_MENUBREAK 0x0040
#define MF_HELP 0x4000
#define MF_END 0x0080
WIN16_API HMENU WINAPI LoadMenu(HINSTANCE instance, LPCSTR name);
WIN16_API HMENU WINAPI LoadMenuIndirect(LPCVOID menu_template);
WIN16_API HMENU WINAPI CreateMenu(void);
WIN16_API HMENU WINAPI CreatePopupMenu(void);
WIN16_API BOOL WINAPI DestroyMenu(HMENU menu);
WIN16_API BOOL WINAPI IsMenu(HMENU menu);
WIN16_API INT16 WINAPI GetMenuItemCount(HMENU menu);
WIN16_API UINT WINAPI GetMenuItemID(HMENU menu, INT16 pos); /* (UINT)-1 for a popup or a bad position */
WIN16_API HMENU WINAPI GetSubMenu(HMENU menu, INT16 pos);
WIN16_API INT16 WINAPI GetMenuString(HMENU menu, UINT item, LPSTR buffer, INT16 size, UINT flags);
WIN16_API UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags); /* (UINT)-1 when absent */
WIN16_API BOOL WINAPI AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR text);
WIN16_API BOOL WINAPI InsertMenu(HMENU menu, UINT item, UINT flags, UINT id, LPCSTR text);
WIN16_API BOOL WINAPI ModifyMenu(HMENU menu, UINT item, UINT flags, UINT id, LPCSTR text);
WIN16_API BOOL WINAPI RemoveMenu(HMENU menu, UINT item, UINT flags);
WIN16_API BOOL WINAPI DeleteMenu(HMENU menu, UINT item, UINT flags);
WIN16_API BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT flags);
WIN16_API BOOL WINAPI CheckMenuItem(HMENU menu, UINT item, UINT flags);
WIN16_API HMENU WINAPI GetMenu(HWND wnd);
WIN16_API BOOL WINAPI SetMenu(HWND wnd, HMENU menu);
WIN16_API HMENU WINAPI GetSystemMenu(HWND wnd, BOOL revert);

/* ---- Accelerators ---- */
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10
WIN16_API HACCEL WINAPI LoadAccelerators(HINSTANCE instance, LPCSTR name);
/* Non-zero when the message matched an entry and WM_COMMAND went to wnd. */
WIN16_API INT16 WINAPI TranslateAccelerator(HWND wnd, HACCEL accel, LPMSG msg);

/* ---- Icons, cursors and bitmaps ---- */
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
WIN16_API HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name);
WIN16_API HCURSOR WINAPI LoadCursor(HINSTANCE instance, LPCSTR name);
WIN16_API BOOL WINAPI DestroyIcon(HICON icon);
WIN16_API BOOL WINAPI DestroyCursor(HCURSOR cursor);

/* ---- Hooks ---- */
#define WH_MSGFILTER (-1)
#define WH_JOURNALRECORD 0
#define WH_JOURNALPLAYBACK 1
#define WH_KEYBOARD 2
#define WH_GETMESSAGE 3
#define WH_CALLWNDPROC 4
#define WH_CBT 5
#define WH_SYSMSGFILTER 6
#define WH_MOUSE 7
#define HC_ACTION 0
#define HC_GETNEXT 1
#define HC_SKIP 2
#define HC_NOREMOVE 3
#define HC_NOREM HC_NOREMOVE
typedef struct tagMOUSEHOOKSTRUCT {
  POINT pt;          /* screen coordinates */
  HWND hwnd;         /* the window that will receive the message */
  UINT wHitTestCode;
  DWORD dwExtraInfo;
} MOUSEHOOKSTRUCT, *LPMOUSEHOOKSTRUCT;
#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTMENU 5
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTBORDER 18
/* task 0 installs a hook for all tasks. */
WIN16_API HHOOK WINAPI SetWindowsHookEx(INT16 id, HOOKPROC proc, HINSTANCE instance, HTASK task);
WIN16_API BOOL WINAPI UnhookWindowsHookEx(HHOOK hook);
WIN16_API LRESULT WINAPI CallNextHookEx(HHOOK hook, INT16 code, WPARAM wp, LPARAM lp);

/* ---- Timers ---- */
WIN16_API UINT WINAPI SetTimer(HWND wnd, UINT id, UINT elapse_ms, TIMERPROC proc);
WIN16_API BOOL WINAPI KillTimer(HWND wnd, UINT id);

/* ---- Keyboard ---- */
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
WIN16_API INT16 WINAPI GetKeyState(INT16 vkey);
WIN16_API INT16 WINAPI GetAsyncKeyState(INT16 vkey);

WIN16_EXTERN_C_END
#endif
