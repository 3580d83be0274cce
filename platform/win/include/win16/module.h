/* What a module library carries for the Windows layer: its ordinal table,
 * its imports, its resource directory, and its load and exit entries, all in
 * one exported record, qorva_module_info. The build generates it from the
 * module's .def file and resource script. */
#ifndef WIN16_MODULE_H
#define WIN16_MODULE_H
#include <win16/types.h>

WIN16_EXTERN_C_BEGIN

#define QORVA_MODULE_MAGIC 0x51524D44u /* "QRMD" */
#define QORVA_MODULE_ABI 1u

typedef struct QorvaOrdinal {
  WORD ordinal;
  const char *name;
} QorvaOrdinal;

/* An import by ordinal, bound by the layer before the load entry runs. */
typedef struct QorvaImport {
  const char *module;
  WORD ordinal;
  FARPROC *slot;
} QorvaImport;

/* One resource. A type or name given by integer id has a null string; a
 * string type or name is stored upper case. Entries are sorted by type, then
 * name: integer ids before strings, ids ascending, strings by strcmp. */
typedef struct QorvaResource {
  WORD type_id;
  const char *type_name;
  WORD name_id;
  const char *name;
  const BYTE *data;
  DWORD size;
  WORD flags; /* memory flags of the resource script: MOVEABLE 0x10, PURE 0x20, PRELOAD 0x40, DISCARDABLE 0x1000 */
} QorvaResource;

typedef INT16 (WINAPI *QorvaLibMain)(HINSTANCE instance, WORD data_segment, WORD heap_size, LPSTR command_line);
typedef INT16 (WINAPI *QorvaWep)(INT16 exit_type);

typedef struct QorvaModuleInfo {
  DWORD magic;
  DWORD abi;
  const char *module_name;
  const QorvaOrdinal *ordinals;
  DWORD ordinal_count;
  QorvaImport *imports;
  DWORD import_count;
  const QorvaResource *resources;
  DWORD resource_count;
  QorvaLibMain lib_main; /* null: the module has no load entry */
  QorvaWep wep;          /* null: the module has no exit procedure */
  WORD heap_size;        /* HEAPSIZE of the .def file; handed to the load entry */
} QorvaModuleInfo;

#define WEP_SYSTEM_EXIT 1
#define WEP_FREE_DLL 0

/* The module instance the layer gave the calling module's library, found by
 * the address of its qorva_module_info. */
WIN16_API HINSTANCE WINAPI Win16InstanceOfModule(const QorvaModuleInfo *info);
/* The record a loaded module carries (null for a bad handle); lets a host
 * list a module's exports and resources. */
WIN16_API const QorvaModuleInfo *WINAPI Win16GetModuleInfo(HINSTANCE instance);
/* Registers a module linked into the calling program (tests and tools that
 * embed resources without a library); returns its instance. */
WIN16_API HINSTANCE WINAPI Win16RegisterStaticModule(const QorvaModuleInfo *info);

WIN16_EXTERN_C_END
#endif
