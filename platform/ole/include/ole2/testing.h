/* Controls of the OLE layer for hosts, tests and platform stand-ins: what is
 * live, and the registration table that LoadRegTypeLib reads. Modules never
 * include this. */
#ifndef OLE2_TESTING_H
#define OLE2_TESTING_H
#include <ole2.h>

WIN16_EXTERN_C_BEGIN

/* Blocks of the task allocator not yet freed. The layer's own objects (type
 * libraries, type information, standard dispatch objects) come from it too. */
OLE2_API DWORD WINAPI Ole2TaskBlockCount(void);
/* Strings from SysAllocString not yet freed. */
OLE2_API DWORD WINAPI Ole2StringCount(void);

/* Registers the type library file at path (kept as given) under the
 * identifier, version and locale, replacing an earlier registration of the
 * same four; E_INVALIDARG for a null identifier or path. */
OLE2_API HRESULT WINAPI Ole2RegisterTypeLib(REFGUID library_id, WORD major, WORD minor, LCID locale,
                                            LPCSTR path);
/* Removes every registration. */
OLE2_API void WINAPI Ole2ClearTypeLibRegistrations(void);

WIN16_EXTERN_C_END
#endif
