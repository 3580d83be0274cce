/* Records and codes shared by the table servers: the xBase servers (FOXSERV,
 * DB4SERV, CLIPSERV, DB3SERV) and the text server TEXTSERV. */
#ifndef QORVA_SERVER_RECORDS_H
#define QORVA_SERVER_RECORDS_H
#include <stddef.h>
#include <win16.h>

#ifdef __cplusplus
#define QORVA_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define QORVA_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

/* Results of the table-server calls. */
#define SERVER_SUCCESS 0
#define SERVER_NO_MORE 1 /* no more rows or columns */
#define SERVER_FAILURE 2

/* What every server's version call returns. */
#define SERVER_LIBRARY_VERSION 224

/* Caption of the servers' message boxes. */
#define SERVER_MESSAGE_CAPTION "Vendrel Qorva"

/* Column kind codes, as the export table definitions use them too. */
#define SERVER_KIND_NUMERIC 0
#define SERVER_KIND_CHARACTER 1
#define SERVER_KIND_MEMO 2 /* memo or long text */
#define SERVER_KIND_DATE 3
#define SERVER_KIND_FLOAT 4
#define SERVER_KIND_LOGICAL 5
#define SERVER_KIND_OTHER 6 /* reported only */

#pragma pack(push, 1)

/* One column of a table: the host builds an array of them for a create call;
 * the xBase servers build one for the host when they open a table. */
typedef struct SERVER_COLUMN_DESC {
  WORD reserved0; /* not read by the servers; written as 0 */
  WORD kind;      /* SERVER_KIND_* */
  WORD reserved4; /* not read by the servers; written as 0 */
  WORD width;     /* in characters */
  WORD decimals;
  char name[30]; /* zero-terminated */
} SERVER_COLUMN_DESC;

#pragma pack(pop)

QORVA_STATIC_ASSERT(sizeof(SERVER_COLUMN_DESC) == 40, "SERVER_COLUMN_DESC is 40 bytes");
QORVA_STATIC_ASSERT(offsetof(SERVER_COLUMN_DESC, kind) == 2, "kind at 2");
QORVA_STATIC_ASSERT(offsetof(SERVER_COLUMN_DESC, reserved4) == 4, "word 4 at 4");
QORVA_STATIC_ASSERT(offsetof(SERVER_COLUMN_DESC, width) == 6, "width at 6");
QORVA_STATIC_ASSERT(offsetof(SERVER_COLUMN_DESC, decimals) == 8, "decimals at 8");
QORVA_STATIC_ASSERT(offsetof(SERVER_COLUMN_DESC, name) == 10, "name at 10");

/* Every server's database block is a 22-byte global memory block held by the
 * host as a handle; the column counter and the column count sit at the same
 * places in all of them. */
#define SERVER_DB_BLOCK_SIZE 22
#define SERVER_DB_COUNTER_OFFSET 4 /* 32 bits, signed */
#define SERVER_DB_COUNT_OFFSET 8   /* 32 bits, signed */

#endif
