/* SQLGRAM: the grammar-table library. It joins the parser tables a host names
 * in a list into one locked block and writes each table's address into the
 * host's variables, and it hands out any of its resources (the keyword tables
 * among them) by name. The inline reader below decodes a keyword table; it
 * takes the resource's stored length and never reads past it. */
#ifndef QORVA_SQLGRAM_H
#define QORVA_SQLGRAM_H
#include <stddef.h>
#include <stdint.h>
#include <string.h>
#include <win16/le.h>
#include <win16/types.h>

WIN16_EXTERN_C_BEGIN

/* ---- The table list ----
 * An array of records in the host's memory, ended by a record whose
 * resource_id is 0. After a load, *table of every record before the end holds
 * the address of its table inside the block, and block_handle of the first
 * record (the end record itself for an empty list) holds the block; every
 * other record's block_handle is 0. A load that fails leaves no block, every
 * *table null and every block_handle 0. A record whose table is null has its
 * table loaded but no address written; a null list is left alone. */
typedef struct GrammarTableEntry {
  DWORD resource_id;    /* the table's index resource (RCDATA); the low word is the id */
  const INT16 **table;  /* the host's variable that receives the table's address */
  HGLOBAL block_handle; /* written by the load */
} GrammarTableEntry;

#ifdef __cplusplus
#define SQLGRAM_LAYOUT(cond) static_assert(cond, #cond)
#else
#define SQLGRAM_LAYOUT(cond) _Static_assert(cond, #cond)
#endif
SQLGRAM_LAYOUT(sizeof(void *) == 8);
SQLGRAM_LAYOUT(sizeof(GrammarTableEntry) == 24 && offsetof(GrammarTableEntry, resource_id) == 0 &&
               offsetof(GrammarTableEntry, table) == 8 && offsetof(GrammarTableEntry, block_handle) == 16);
#undef SQLGRAM_LAYOUT

/* ---- Exports ---- */
/* Joins the tables of the list into one block, locked until the discard
 * call. A list of 65535 bytes or more is loaded in full too, after a box with
 * strings 3003 and 3004 of the resource module. */
void WINAPI SQLTAB_LOAD_RESOURCES(GrammarTableEntry *list); /* ordinal 1 */
/* Frees the block of a loaded list: 0 when freed, else the block's handle.
 * The host's variables are left as they are; their addresses are invalid. */
HGLOBAL WINAPI SQLTAB_DISCARD_RESOURCES(GrammarTableEntry *list); /* ordinal 2 */
/* LoadResource and FindResource in this library, whatever the instance given.
 * The caller locks the loaded handle to read it and frees it when done. */
HGLOBAL WINAPI SQLTAB_LOADRESOURCE(HINSTANCE instance, HRSRC resource);         /* ordinal 3 */
HRSRC WINAPI SQLTAB_FINDRESOURCE(HINSTANCE instance, LPCSTR name, LPCSTR type); /* ordinal 4 */
DWORD WINAPI SQLTAB_VERSION(void);                                              /* ordinal 5 */
/* The module whose string table the size box comes from; returns it. */
HINSTANCE WINAPI SQLGRAM_SET_RC_HANDLE(HINSTANCE resource_module); /* ordinal 6 */

typedef void(WINAPI *SQLTAB_LOAD_RESOURCES_PROC)(GrammarTableEntry *);
typedef HGLOBAL(WINAPI *SQLTAB_DISCARD_RESOURCES_PROC)(GrammarTableEntry *);
typedef HGLOBAL(WINAPI *SQLTAB_LOADRESOURCE_PROC)(HINSTANCE, HRSRC);
typedef HRSRC(WINAPI *SQLTAB_FINDRESOURCE_PROC)(HINSTANCE, LPCSTR, LPCSTR);
typedef DWORD(WINAPI *SQLTAB_VERSION_PROC)(void);
typedef HINSTANCE(WINAPI *SQLGRAM_SET_RC_HANDLE_PROC)(HINSTANCE);

#define SQLTAB_VERSION_VALUE 224

/* ---- Resource identifiers ---- */
/* Index resources of the two parser table sets, eight tables each. */
#define SQLGRAM_SQL_FIRST_INDEX 12015
#define SQLGRAM_MODEL_FIRST_INDEX 12023
#define SQLGRAM_TABLES_PER_SET 8
/* Keyword tables: 12000 to 12007, 12009, 12010, 12013 and 12031 to 12037;
 * 12031 is the model-description language's, the others SQL dialects'. */
#define SQLGRAM_MODEL_KEYWORDS 12031
/* The token of a word a keyword table does not list. */
#define SQLGRAM_SQL_IDENTIFIER 673
#define SQLGRAM_MODEL_IDENTIFIER 301

/* ---- Keyword tables ----
 * Records of a zero-terminated word and a little-endian 16-bit token, with no
 * alignment; the last record has an empty word and the token of any word the
 * table does not list. Zero bytes pad the resource to a multiple of 16. */
typedef struct SqlgramKeyword {
  const char *word; /* points into the resource; empty for the end record */
  uint32_t length;
  uint16_t token;
  uint32_t next; /* offset of the following record */
} SqlgramKeyword;

/* Reads the record at `offset`: 1 for a word, 0 for the end record, -1 when
 * the record runs past `size`. */
static inline int sqlgram_read_keyword(const void *data, uint32_t size, uint32_t offset, SqlgramKeyword *out) {
  const uint8_t *p = (const uint8_t *)data;
  if (!p || offset >= size) return -1;
  const uint8_t *nul = (const uint8_t *)memchr(p + offset, 0, size - offset);
  if (!nul) return -1;
  uint32_t at = (uint32_t)(nul - p) + 1;
  if (size - at < 2) return -1;
  out->word = (const char *)p + offset;
  out->length = at - 1 - offset;
  out->token = win16_le16(p + at);
  out->next = at + 2;
  return out->length ? 1 : 0;
}

WIN16_EXTERN_C_END
#endif
