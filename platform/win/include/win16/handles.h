/* Handles of the other platform libraries (the OLE stand-in and the like):
 * their objects get 16-bit handles from the Windows layer's one handle
 * table, so that every handle a caller holds is unique and a stale, foreign
 * or made-up one is refused, as the layer's own are. A library registers a
 * kind once by name and uses the kind number it is given; the layer keeps
 * the pointers and never reads or frees the objects. Not for hosts. */
#ifndef WIN16_HANDLES_H
#define WIN16_HANDLES_H
#include <win16/types.h>

WIN16_EXTERN_C_BEGIN

/* The kind registered under name (its first call registers it; the same
 * name always gives the same kind, for the life of the process); 0 for an
 * empty name or when no kind is left. */
WIN16_API WORD WINAPI Win16RegisterHandleKind(LPCSTR name);
/* A new handle for object, of a registered kind; 0 when the kind is not
 * registered, object is null or no handle is left. */
WIN16_API HANDLE WINAPI Win16AddHandle(WORD kind, LPVOID object);
/* The object behind a live handle of that kind; null otherwise. */
WIN16_API LPVOID WINAPI Win16HandleObject(HANDLE handle, WORD kind);
/* Releases a live handle of that kind; FALSE otherwise. A released handle
 * is refused from then on and handed out again as late as possible. */
WIN16_API BOOL WINAPI Win16RemoveHandle(HANDLE handle, WORD kind);

WIN16_EXTERN_C_END
#endif
