/* Controls of the simulated machine: the user, the clock, input, tasks,
 * metrics and file faults. Hosts and tests use these; modules never do. */
#ifndef WIN16_TESTING_H
#define WIN16_TESTING_H
#include <win16/types.h>
#include <win16/kernel.h>

WIN16_EXTERN_C_BEGIN

/* ---- The user ----
 * Message boxes and modal dialogs are answered by the installed user. The
 * default user writes each box to standard error and answers its default
 * button, and ends every dialog it is handed with IDCANCEL. */
typedef struct Win16User {
  /* Returns the button id (IDOK, IDYES, ...). */
  INT16 (*message_box)(void *ctx, HWND owner, LPCSTR text, LPCSTR caption, UINT style);
  /* Called once a modal dialog has had WM_INITDIALOG (common dialogs too)
   * and its loop has delivered what was posted meanwhile (see the clock
   * below). It may send the dialog messages and commands, post to it, and
   * let time pass with Win16AdvanceClock. When it returns, the loop delivers
   * what is still posted; if the dialog is still running then, it ends with
   * IDCANCEL. An exception it throws ends its turn. */
  void (*dialog)(void *ctx, HWND dialog);
  /* FatalAppExit: return to let the call return (tests); the default user
   * ends the process. */
  void (*fatal_exit)(void *ctx, LPCSTR text);
  void *ctx;
} Win16User;
/* Installs a user (null: the default one); returns the previous one. */
WIN16_API Win16User WINAPI Win16SetUser(const Win16User *user);
/* The default user's answer to a box with this style. */
WIN16_API INT16 WINAPI Win16DefaultButton(UINT style);

/* ---- Tasks ---- */
WIN16_API HTASK WINAPI Win16CreateTask(void);
WIN16_API void WINAPI Win16SetCurrentTask(HTASK task);

/* ---- Virtual clock and the message loops ----
 * Advances the clock; each due timer fires in order of due time (WM_TIMER to
 * its window, or its procedure called), as often as it falls due, in the
 * task that set it; posted messages are delivered after each firing and at
 * the end. GetTickCount reads this clock, which starts at 0 and moves only
 * here. A call made while a timer fires (a dialog it runs, whose user lets
 * time pass) may move the clock further; it never runs back.
 *
 * While a modal dialog is up its own loop runs: before the user's turn and
 * after it, it delivers what is posted and fires the timers due at the
 * present time, so a message posted or a timer set from the dialog's
 * procedure (or from a timer that opened the dialog) reaches it while it
 * runs. Time passes inside the dialog only when the user's dialog callback
 * lets it:
 *
 *   void Act(void *, HWND dlg) {
 *     Win16AdvanceClock(50);  // timers set at WM_INITDIALOG fire now
 *     PostMessage(GetDlgItem(dlg, 100), WM_KEYDOWN, VK_RETURN, 1);
 *   }                         // delivered before the dialog would be cancelled
 *
 * Posted keys and characters for a window of a running modal dialog go
 * through that dialog's IsDialogMessage, as its loop would pass them. */
WIN16_API void WINAPI Win16AdvanceClock(DWORD ms);
/* Delivers every posted message of every queue; returns how many. */
WIN16_API DWORD WINAPI Win16PumpMessages(void);
/* Number of timers set and not yet killed (a window's go with it); for
 * checks that nothing is left waiting. */
WIN16_API DWORD WINAPI Win16TimerCount(void);

/* ---- Input ----
 * Keys pass through the keyboard hooks (code HC_ACTION, or HC_NOREMOVE when
 * peeked), then go to the focus window unless a hook discarded them. Mouse
 * events pass through the mouse hooks with a MOUSEHOOKSTRUCT, then go to the
 * window under the point (or the capture). Return 1 when the event was
 * delivered, 0 when a hook discarded it.
 *
 * Keyboard hooks see WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN and WM_SYSKEYUP
 * (wParam the virtual key, lParam the key data), run in the task of the focus
 * window (else of the active window); WM_CHAR and WM_SYSCHAR are delivered
 * without hooks. A key for a window of a running modal dialog goes through
 * that dialog's IsDialogMessage (Tab, Enter, Esc). GetKeyState follows the
 * delivered keys, GetAsyncKeyState every HC_ACTION key.
 *
 * Mouse hooks run in the task of the target window. For WM_NC* messages
 * wParam is the hit-test code and lParam the screen point; for the others
 * wParam holds the MK_* flags and lParam the point in the target's client
 * coordinates. The cursor moves to the point first. A disabled target gets
 * nothing.
 *
 * With HC_NOREMOVE an event is only shown to the hooks, as a peek shows a
 * message that stays queued: nothing is delivered and no key state changes;
 * the result still tells whether a hook discarded it. Inject the event again
 * with HC_ACTION to deliver it. */
WIN16_API BOOL WINAPI Win16InjectKey(UINT message, WORD vkey, DWORD key_data, INT16 hook_code);
WIN16_API BOOL WINAPI Win16InjectMouse(UINT message, INT16 x, INT16 y, INT16 hook_code);

/* ---- What a scripted user does inside a dialog ----
 * Presses and releases the left button on control id of dlg, as a click
 * does (a push button sends BN_CLICKED; automatic check boxes and radio
 * buttons change state first); FALSE when there is no such control or it is
 * disabled. */
WIN16_API BOOL WINAPI Win16ClickButton(HWND dlg, INT16 id);
/* Sends each character of text to the window as WM_CHAR ('\b' deletes). */
WIN16_API BOOL WINAPI Win16TypeText(HWND wnd, LPCSTR text);
/* Selects item index of a list box or combo box as the user does, with
 * LBN_SELCHANGE (list boxes with LBS_NOTIFY) or CBN_SELCHANGE to the parent
 * when the selection changes; in a multiple-selection list box the item's
 * selection is toggled. FALSE for another window or a bad index. */
WIN16_API BOOL WINAPI Win16SelectListItem(HWND ctl, INT16 index);

/* ---- Metrics ---- */
WIN16_API void WINAPI Win16SetSystemMetric(INT16 index, INT16 value);
/* Advance and height of the system font, in pixels (defaults 8 and 16). */
WIN16_API void WINAPI Win16SetFontMetrics(INT16 advance, INT16 height);

/* ---- File faults ----
 * Each armed fault fires once, at the first matching call after `after`
 * matching calls have passed (for reads and writes: once `after` bytes have
 * moved on that handle). path_part null matches any path. errno_value is
 * what the call fails with. */
typedef enum Win16FileOp {
  WIN16_FAULT_OPEN = 1,
  WIN16_FAULT_CREATE,
  WIN16_FAULT_READ,
  WIN16_FAULT_WRITE,
  WIN16_FAULT_SEEK,
  WIN16_FAULT_CLOSE,
  WIN16_FAULT_RENAME,
  WIN16_FAULT_REMOVE,
  WIN16_FAULT_STAT,
  WIN16_FAULT_SYNC
} Win16FileOp;
WIN16_API void WINAPI Win16InjectFileFault(Win16FileOp op, LPCSTR path_part, DWORD after, int errno_value);
WIN16_API void WINAPI Win16ClearFileFaults(void);
/* Number of open file handles; for leak checks. */
WIN16_API DWORD WINAPI Win16OpenFileCount(void);

/* ---- Resources ----
 * Where a loaded icon, cursor or bitmap came from: its module (0 for the
 * system's icons and cursors) and resource name, an id in the low word or
 * the name upper case, valid while the picture lives. FALSE for a handle
 * that is no live icon, cursor or bitmap. */
WIN16_API BOOL WINAPI Win16PictureSource(HANDLE picture, HINSTANCE *module, LPCSTR *name);

/* ---- The whole state ----
 * Number of live handles of every kind (windows, blocks, menus, modules,
 * the first task and the desktop...); for checks that a failed call left
 * nothing behind. */
WIN16_API DWORD WINAPI Win16HandleCount(void);
/* Puts the layer back as it was when it was loaded: every window, class,
 * block, menu, picture, hook, timer, queued message, open file (closed),
 * file fault and module (its library closed, its exit procedure not run)
 * is forgotten without a message to anyone, and the clock, metrics, font,
 * key state, tasks and user are back to their defaults. Handle values start
 * over, so handles from before must not be used again. Kinds registered
 * through win16/handles.h stay. FALSE, and nothing changed, when called
 * from inside a procedure the layer is running or when memory runs out. */
WIN16_API BOOL WINAPI Win16ResetLayer(void);

WIN16_EXTERN_C_END
#endif
