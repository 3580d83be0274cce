/* CLICKSPY: one system-wide mouse hook that closes the host's open drop-down
 * popup on a click outside it and tells whether the closing release fell
 * inside the popup. */
#ifndef QORVA_CLICKSPY_H
#define QORVA_CLICKSPY_H
#include <win16.h>

WIN16_EXTERN_C_BEGIN

/* Arms the watch: presses on any window but `accepting` close `popup`, and so
 * do releases outside `exempt` (screen coordinates; null exempts nothing).
 * Returns `accepting`. */
HWND WINAPI SETMENUMOUSEHOOK(HWND popup, HWND accepting, const RECT *exempt);
/* Disarms it; 1 when the closing release was inside the popup, else 0 (also
 * when nothing was armed). */
INT16 WINAPI RESETMENUMOUSEHOOK(void);
/* The mouse hook procedure; lParam points to a MOUSEHOOKSTRUCT. */
LRESULT CALLBACK MENUMOUSEHOOK(INT16 code, WPARAM message, LPARAM hook_struct);

WIN16_EXTERN_C_END
#endif
