/* KEYFEED, the keystroke feeder: a module loaded by name (libKEYFEED.so)
 * that types a key text into the window with the focus. Its keystroke entry
 * is ordinal 2.
 *
 * FEEDKEYS types the keys of the text one after the other into the window
 * that has the focus when it is called, each delivered (through the keyboard
 * hooks, as input is) before the next and all of them before it returns:
 *   - a plain character is typed as itself (WM_CHAR);
 *   - {up} and {down} (letter case not counting) press and release the arrow
 *     keys (WM_KEYDOWN, WM_KEYUP);
 *   - {{} and {}} type a brace; a brace in any other place is an error.
 * The number is kept in the record (keyfeed/testing.h) and changes nothing.
 * Result: 1 once every key was typed; 0, with nothing typed, for a null
 * text, a text with an error, or when no window has the focus. */
#ifndef KEYFEED_H
#define KEYFEED_H
#include <win16.h>

WIN16_EXTERN_C_BEGIN

INT16 WINAPI FEEDKEYS(LPCSTR keys, INT16 number);

WIN16_EXTERN_C_END
#endif
