/* The xBase table servers: FOXSERV (FoxPro), DB4SERV (dBASE IV), CLIPSERV
 * (Clipper) and DB3SERV (dBASE III). One interface, exported by each server
 * under its own prefix (FOXPRO_, DBASE4_, CLIPPER_, DBASE3_), through which a
 * host writes tables from column descriptions one column and one row at a
 * time, reads tables back, and reads the tags of index files.
 *
 * Calling order: SERVERINIT, SET_RC_HANDLE with the Resource module instance
 * (APPRES, which holds dialog 16370), SERVEROPENDATABASE once per directory
 * (the database string is put before every table name as it stands, so a
 * directory ends with '/'); per table SERVERCREATETABLE, one set call per
 * column and SERVERSENDROW per row, SERVERCLOSETABLE; or SERVEROPENTABLE,
 * SERVERFETCHROW until it returns nonzero with the get calls between, and
 * SERVERCLOSETABLE; then SERVERCLOSEDATABASE and SERVERCLEANUP.
 * SERVEROPENINDEX stands alone and leaves the server released.
 *
 * Results: SERVER_SUCCESS 0, SERVER_NO_MORE 1, SERVER_FAILURE 2; the number
 * and size reads give -1 on failure. Blocks handed to the host (column
 * descriptions, tag descriptions and expression texts) are global memory the
 * host frees. */
#ifndef QORVA_XBASESERV_H
#define QORVA_XBASESERV_H
#include <stdio.h>
#include <win16.h>
#include <qorva/appres_ids.h>
#include <qorva/server_records.h>

WIN16_EXTERN_C_BEGIN

/* Answers of the "Confirm File Overwrite" dialog 16370 besides IDYES, IDNO
 * and IDCANCEL, and its Yes To All button. */
#define IDYESTOALL 10
#define IDC_YESTOALL IDC_OVERWRITE_YESTOALL

/* Ordinals of every export, per server, as its .def gives them: for the two
 * dialog exports FOXSERV_ORDINAL_OVERWRITDLGWNDPROC, FOXSERV_ORDINAL_QORVADLGCENTER,
 * and likewise DB4SERV_, CLIPSERV_ and DB3SERV_. The build generates these
 * headers into its include directory. */
#include <qorva/ordinals/FOXSERV.h>
#include <qorva/ordinals/DB4SERV.h>
#include <qorva/ordinals/CLIPSERV.h>
#include <qorva/ordinals/DB3SERV.h>

#pragma pack(push, 1)

/* The database block, held by the host as a handle. The server keeps its open
 * tables in a table of its own; `table` is the id of the block's table there. */
typedef struct SERVER_DB_BLOCK {
  DWORD table;        /* 0 while no table is open or after a declined create */
  LONG counter;       /* columns set or stepped since the create, open, last send or fetch */
  LONG count;         /* columns of the table */
  HGLOBAL database;   /* copy of the database string; 0 when none was given */
  WORD zero;          /* 0 */
  WORD fetchStarted;  /* 1 once the first fetch after an open went to the first row */
  BYTE reserved[4];   /* 0 */
} SERVER_DB_BLOCK;

/* One tag of an index file, as SERVEROPENINDEX describes it. */
typedef struct SERVER_TAG_DESC {
  WORD format;     /* FoxPro: 1 for a compact tag; other dialects 1 */
  WORD unique;     /* nonzero: unique keys */
  WORD descending; /* FoxPro 1, dBASE IV 8 for a descending tag; else 0 */
  char name[11];   /* upper case, zero-terminated */
  HGLOBAL expr;    /* key expression text */
  HGLOBAL filter;  /* FOR expression text; 0 when the tag has none */
} SERVER_TAG_DESC;

#pragma pack(pop)

QORVA_STATIC_ASSERT(sizeof(SERVER_DB_BLOCK) == SERVER_DB_BLOCK_SIZE, "SERVER_DB_BLOCK is 22 bytes");
QORVA_STATIC_ASSERT(offsetof(SERVER_DB_BLOCK, counter) == SERVER_DB_COUNTER_OFFSET, "counter at 4");
QORVA_STATIC_ASSERT(offsetof(SERVER_DB_BLOCK, count) == SERVER_DB_COUNT_OFFSET, "count at 8");
QORVA_STATIC_ASSERT(offsetof(SERVER_DB_BLOCK, database) == 12, "database at 12");
QORVA_STATIC_ASSERT(offsetof(SERVER_DB_BLOCK, fetchStarted) == 16, "fetchStarted at 16");
QORVA_STATIC_ASSERT(offsetof(SERVER_DB_BLOCK, reserved) == 18, "reserved at 18");
QORVA_STATIC_ASSERT(sizeof(SERVER_TAG_DESC) == 21, "SERVER_TAG_DESC is 21 bytes");
QORVA_STATIC_ASSERT(offsetof(SERVER_TAG_DESC, name) == 6, "name at 6");
QORVA_STATIC_ASSERT(offsetof(SERVER_TAG_DESC, expr) == 17, "expr at 17");
QORVA_STATIC_ASSERT(offsetof(SERVER_TAG_DESC, filter) == 19, "filter at 19");

/* The server exports of one prefix, ordinals 1 to 20. */
#define XBASESERV_DECLARE_EXPORTS(P)                                                                        \
  INT16 WINAPI P##SERVERINIT(INT16 ignored, INT16 overwrite_all);                                         \
  INT16 WINAPI P##SERVERCLEANUP(void);                                                                    \
  INT16 WINAPI P##SERVEROPENDATABASE(HGLOBAL *block, LPCSTR database, const void *unused1,                \
                                     const void *unused2, const void *unused3);                           \
  INT16 WINAPI P##SERVERCLOSEDATABASE(HGLOBAL block);                                                     \
  INT16 WINAPI P##SERVERCLOSETABLE(HGLOBAL block);                                                        \
  INT16 WINAPI P##SERVERCREATETABLE(HGLOBAL block, LPCSTR table, const SERVER_COLUMN_DESC *columns,       \
                                    LONG count);                                                          \
  INT16 WINAPI P##SERVERSETNUMCOLUMN(HGLOBAL block, LONG value);                                          \
  INT16 WINAPI P##SERVERSETSTRCOLUMN(HGLOBAL block, LPCSTR text);                                         \
  INT16 WINAPI P##SERVERSETLONGCOLUMN(HGLOBAL block, LPCSTR text);                                        \
  INT16 WINAPI P##SERVERSENDROW(HGLOBAL block);                                                           \
  INT16 WINAPI P##SERVEROPENINDEX(LPCSTR index, INT16 unused, HGLOBAL *tags, LONG *count);                \
  INT16 WINAPI P##SERVEROPENTABLE(HGLOBAL block, LPCSTR table, HGLOBAL *columns, LONG *count);            \
  LONG WINAPI P##SERVERVERSION(void);                                                                     \
  INT16 WINAPI P##SERVERFETCHROW(HGLOBAL block);                                                          \
  LONG WINAPI P##SERVERGETNUMCOLUMN(HGLOBAL block, LONG column);                                          \
  INT16 WINAPI P##SERVERGETSTRCOLUMN(HGLOBAL block, LONG column, LPSTR buffer, LONG unused);              \
  LONG WINAPI P##SERVERGETCOLUMNSIZE(HGLOBAL block, LONG column);                                         \
  INT16 WINAPI P##SERVERNEXTCOL(HGLOBAL block);                                                           \
  INT16 WINAPI P##SERVERSETOVERWRITE(INT16 ignored, INT16 overwrite_all);                                 \
  HINSTANCE WINAPI P##SET_RC_HANDLE(HINSTANCE resources);

XBASESERV_DECLARE_EXPORTS(FOXPRO_)
XBASESERV_DECLARE_EXPORTS(DBASE4_)
XBASESERV_DECLARE_EXPORTS(CLIPPER_)
XBASESERV_DECLARE_EXPORTS(DBASE3_)

/* Exported by every server under the same names: its exit procedure
 * (ordinal 21, returns 1), the dialog procedure of dialog 16370, and the
 * helper that centres a window on the screen (nonzero when it was moved). */
INT16 WINAPI WEP(INT16 exit_type);
BOOL CALLBACK OVERWRITDLGWNDPROC(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
BOOL WINAPI QORVADLGCENTER(HWND wnd);

/* The exports of one server bound by name, as a host loads them. */
typedef struct XBASESERV_PROCS {
  INT16(WINAPI *init)(INT16, INT16);
  INT16(WINAPI *cleanup)(void);
  INT16(WINAPI *openDatabase)(HGLOBAL *, LPCSTR, const void *, const void *, const void *);
  INT16(WINAPI *closeDatabase)(HGLOBAL);
  INT16(WINAPI *closeTable)(HGLOBAL);
  INT16(WINAPI *createTable)(HGLOBAL, LPCSTR, const SERVER_COLUMN_DESC *, LONG);
  INT16(WINAPI *setNumColumn)(HGLOBAL, LONG);
  INT16(WINAPI *setStrColumn)(HGLOBAL, LPCSTR);
  INT16(WINAPI *setLongColumn)(HGLOBAL, LPCSTR);
  INT16(WINAPI *sendRow)(HGLOBAL);
  INT16(WINAPI *openIndex)(LPCSTR, INT16, HGLOBAL *, LONG *);
  INT16(WINAPI *openTable)(HGLOBAL, LPCSTR, HGLOBAL *, LONG *);
  LONG(WINAPI *version)(void);
  INT16(WINAPI *fetchRow)(HGLOBAL);
  LONG(WINAPI *getNumColumn)(HGLOBAL, LONG);
  INT16(WINAPI *getStrColumn)(HGLOBAL, LONG, LPSTR, LONG);
  LONG(WINAPI *getColumnSize)(HGLOBAL, LONG);
  INT16(WINAPI *nextCol)(HGLOBAL);
  INT16(WINAPI *setOverwrite)(INT16, INT16);
  HINSTANCE(WINAPI *setRcHandle)(HINSTANCE);
  BOOL(CALLBACK *overwriteDlgProc)(HWND, UINT, WPARAM, LPARAM);
  BOOL(WINAPI *dlgCenter)(HWND);
} XBASESERV_PROCS;

/* Binds the exports of a loaded server whose prefix is `prefix` ("FOXPRO_",
 * ...) by name; TRUE when every one was found. */
static inline BOOL XbaseServBind(HINSTANCE module, const char *prefix, XBASESERV_PROCS *procs) {
  static const char *const suffixes[] = {
      "SERVERINIT",        "SERVERCLEANUP",      "SERVEROPENDATABASE", "SERVERCLOSEDATABASE",
      "SERVERCLOSETABLE",  "SERVERCREATETABLE",  "SERVERSETNUMCOLUMN", "SERVERSETSTRCOLUMN",
      "SERVERSETLONGCOLUMN", "SERVERSENDROW",    "SERVEROPENINDEX",    "SERVEROPENTABLE",
      "SERVERVERSION",     "SERVERFETCHROW",     "SERVERGETNUMCOLUMN", "SERVERGETSTRCOLUMN",
      "SERVERGETCOLUMNSIZE", "SERVERNEXTCOL",    "SERVERSETOVERWRITE", "SET_RC_HANDLE"};
  FARPROC found[22];
  char name[64];
  size_t i;
  for (i = 0; i < 20; ++i) {
    snprintf(name, sizeof name, "%s%s", prefix, suffixes[i]);
    if (!(found[i] = GetProcAddress(module, name))) return FALSE;
  }
  if (!(found[20] = GetProcAddress(module, "OVERWRITDLGWNDPROC"))) return FALSE;
  if (!(found[21] = GetProcAddress(module, "QORVADLGCENTER"))) return FALSE;
  procs->init = (INT16(WINAPI *)(INT16, INT16))found[0];
  procs->cleanup = (INT16(WINAPI *)(void))found[1];
  procs->openDatabase = (INT16(WINAPI *)(HGLOBAL *, LPCSTR, const void *, const void *, const void *))found[2];
  procs->closeDatabase = (INT16(WINAPI *)(HGLOBAL))found[3];
  procs->closeTable = (INT16(WINAPI *)(HGLOBAL))found[4];
  procs->createTable = (INT16(WINAPI *)(HGLOBAL, LPCSTR, const SERVER_COLUMN_DESC *, LONG))found[5];
  procs->setNumColumn = (INT16(WINAPI *)(HGLOBAL, LONG))found[6];
  procs->setStrColumn = (INT16(WINAPI *)(HGLOBAL, LPCSTR))found[7];
  procs->setLongColumn = (INT16(WINAPI *)(HGLOBAL, LPCSTR))found[8];
  procs->sendRow = (INT16(WINAPI *)(HGLOBAL))found[9];
  procs->openIndex = (INT16(WINAPI *)(LPCSTR, INT16, HGLOBAL *, LONG *))found[10];
  procs->openTable = (INT16(WINAPI *)(HGLOBAL, LPCSTR, HGLOBAL *, LONG *))found[11];
  procs->version = (LONG(WINAPI *)(void))found[12];
  procs->fetchRow = (INT16(WINAPI *)(HGLOBAL))found[13];
  procs->getNumColumn = (LONG(WINAPI *)(HGLOBAL, LONG))found[14];
  procs->getStrColumn = (INT16(WINAPI *)(HGLOBAL, LONG, LPSTR, LONG))found[15];
  procs->getColumnSize = (LONG(WINAPI *)(HGLOBAL, LONG))found[16];
  procs->nextCol = (INT16(WINAPI *)(HGLOBAL))found[17];
  procs->setOverwrite = (INT16(WINAPI *)(INT16, INT16))found[18];
  procs->setRcHandle = (HINSTANCE(WINAPI *)(HINSTANCE))found[19];
  procs->overwriteDlgProc = (BOOL(CALLBACK *)(HWND, UINT, WPARAM, LPARAM))found[20];
  procs->dlgCenter = (BOOL(WINAPI *)(HWND))found[21];
  return TRUE;
}

WIN16_EXTERN_C_END
#endif
