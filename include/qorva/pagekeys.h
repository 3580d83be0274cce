/* PAGEKEYS: one system-wide keyboard hook that hands the keys of each
 * registered task to that task's callback before they arrive. */
#ifndef QORVA_PAGEKEYS_H
#define QORVA_PAGEKEYS_H
#include <win16.h>

WIN16_EXTERN_C_BEGIN

/* Sees each key meant for the calling task: the window with the focus (may be
 * 0), the virtual-key code and the key data. Non-zero swallows the key. */
typedef INT16 (CALLBACK *NOTEBOOKKEYPROC)(HWND focus, WORD vkey, DWORD key_data);

#define PAGEKEYS_MAX_REGISTRATIONS 64

/* Registers a callback for the calling task; the 65th registration is dropped. */
void WINAPI INITNOTEBOOKHOOK(NOTEBOOKKEYPROC callback);
/* Removes every registration of the calling task. Call once per INITNOTEBOOKHOOK. */
void WINAPI EXITNOTEBOOKHOOK(void);
/* The keyboard hook procedure. */
LRESULT CALLBACK NOTEBOOKKEYHOOKPROC(INT16 code, WPARAM vkey, LPARAM key_data);

WIN16_EXTERN_C_END
#endif
