/* The Windows layer: the 16-bit Windows calls the modules and their host use,
 * implemented headless and deterministic on Linux. One shared library
 * (libwin16.so) holds the whole process-wide state. */
#ifndef WIN16_H
#define WIN16_H
#include <win16/types.h>
#include <win16/kernel.h>
#include <win16/user.h>
#include <win16/gdi.h>
#include <win16/commdlg.h>
#endif
