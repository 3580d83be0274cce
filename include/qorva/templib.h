/* TEMPLIB: the template library. Its two exports hand out data resources by
 * identifier; the inline readers below decode them. Every reader takes the
 * resource's stored length and never reads past it. */
#ifndef QORVA_TEMPLIB_H
#define QORVA_TEMPLIB_H
#include <stdint.h>
#include <string.h>
#include <win16/le.h>
#include <win16/types.h>

WIN16_EXTERN_C_BEGIN

/* ---- Exports ---- */
/* The loaded RCDATA resource `id` of this library, or 0; `instance` is ignored.
 * The caller locks the handle to read it and frees it when done. */
HGLOBAL WINAPI TEMPLIB_LOADTEMPLATE(HINSTANCE instance, WORD id); /* ordinal 1 */
INT16 WINAPI TEMPLIB_VERSION(void);                               /* ordinal 2 */
typedef HGLOBAL(WINAPI *TEMPLIB_LOADTEMPLATE_PROC)(HINSTANCE, WORD);
typedef INT16(WINAPI *TEMPLIB_VERSION_PROC)(void);

#define TEMPLIB_VERSION_VALUE 224

/* ---- Template kind codes ---- */
/* 10000 + 4 x event + action for the referential-integrity kinds. */
enum {
  TEMPLIB_KIND_PARENT_UPDATE_RESTRICT = 10000,
  TEMPLIB_KIND_PARENT_UPDATE_CASCADE = 10001,
  TEMPLIB_KIND_PARENT_UPDATE_SET_NULL = 10002,
  TEMPLIB_KIND_PARENT_UPDATE_SET_DEFAULT = 10003,
  TEMPLIB_KIND_PARENT_DELETE_RESTRICT = 10004,
  TEMPLIB_KIND_PARENT_DELETE_CASCADE = 10005,
  TEMPLIB_KIND_PARENT_DELETE_SET_NULL = 10006,
  TEMPLIB_KIND_PARENT_DELETE_SET_DEFAULT = 10007,
  TEMPLIB_KIND_CHILD_INSERT_RESTRICT = 10008,
  TEMPLIB_KIND_CHILD_INSERT_CASCADE = 10009,
  TEMPLIB_KIND_CHILD_INSERT_SET_NULL = 10010,
  TEMPLIB_KIND_CHILD_INSERT_SET_DEFAULT = 10011,
  TEMPLIB_KIND_CHILD_UPDATE_RESTRICT = 10012,
  TEMPLIB_KIND_CHILD_UPDATE_CASCADE = 10013,
  TEMPLIB_KIND_CHILD_UPDATE_SET_NULL = 10014,
  TEMPLIB_KIND_CHILD_UPDATE_SET_DEFAULT = 10015,
  TEMPLIB_KIND_CHILD_DELETE_RESTRICT = 10016,
  TEMPLIB_KIND_CHILD_DELETE_CASCADE = 10017,
  TEMPLIB_KIND_CHILD_DELETE_SET_NULL = 10018,
  TEMPLIB_KIND_CHILD_DELETE_SET_DEFAULT = 10019,
  TEMPLIB_KIND_PARENT_INSERT_RESTRICT = 10020,
  TEMPLIB_KIND_PARENT_INSERT_CASCADE = 10021,
  TEMPLIB_KIND_PARENT_INSERT_SET_NULL = 10022,
  TEMPLIB_KIND_PARENT_INSERT_SET_DEFAULT = 10023,
  TEMPLIB_KIND_UPDATE_HEADER = 10024,
  TEMPLIB_KIND_UPDATE_FOOTER = 10025,
  TEMPLIB_KIND_DELETE_HEADER = 10026,
  TEMPLIB_KIND_DELETE_FOOTER = 10027,
  TEMPLIB_KIND_INSERT_HEADER = 10028,
  TEMPLIB_KIND_INSERT_FOOTER = 10029,
  TEMPLIB_KIND_CUSTOM_TRIGGER_HEADER = 10030,
  TEMPLIB_KIND_CUSTOM_TRIGGER_FOOTER = 10031,
  TEMPLIB_KIND_CUSTOM_TRIGGER_DEFAULT_BODY = 10032,
  TEMPLIB_KIND_RAISE_EXCEPTION_PROC = 10033
};
#define TEMPLIB_CODE_STORED_PROCEDURE 0
#define TEMPLIB_CODE_PHYSICAL_OBJECT 65535

/* ---- Resource identifiers ---- */
#define TEMPLIB_SCOPE_TABLE 2000
#define TEMPLIB_SCOPE_BIT_HELP 3000
#define TEMPLIB_MAP_FIRST 4000
#define TEMPLIB_MAP_LAST 4021
#define TEMPLIB_MAP_EXCEPTIONS 4022
#define TEMPLIB_MAP_GENERIC_NAMES 4023
#define TEMPLIB_MAP_ROWS 54
#define TEMPLIB_MACRO_COUNT 141 /* macro indexes 0 to 140; 141 ends a list */

/* What a resource identifier of the catalogue holds. */
typedef enum TemplibResourceKind {
  TEMPLIB_RES_NONE = 0,     /* no such resource */
  TEMPLIB_RES_HEADER,       /* family header: one identifier word */
  TEMPLIB_RES_TEMPLATE,     /* template record */
  TEMPLIB_RES_HELP,         /* macro help records */
  TEMPLIB_RES_SCOPE,        /* macro scope pairs */
  TEMPLIB_RES_SCOPE_HELP,   /* scope-bit help records */
  TEMPLIB_RES_MAP           /* 54 datatype rows */
} TemplibResourceKind;

static inline int templib_is_trigger_family(unsigned base) {
  return base == 300 || base == 500 || base == 600 || base == 700 || base == 1000 || base == 1400 ||
         base == 1600 || base == 1700 || base == 1800;
}

static inline int templib_is_procedure_family(unsigned base) {
  return base == 21350 || base == 21450 || base == 21550 || base == 21650 || base == 21750 ||
         base == 21950 || base == 22150 || base == 22200 || base == 22210;
}

static inline TemplibResourceKind templib_resource_kind(unsigned id) {
  if (id == TEMPLIB_SCOPE_TABLE) return TEMPLIB_RES_SCOPE;
  if (id == TEMPLIB_SCOPE_BIT_HELP) return TEMPLIB_RES_SCOPE_HELP;
  if (id >= TEMPLIB_MAP_FIRST && id <= TEMPLIB_MAP_GENERIC_NAMES) return TEMPLIB_RES_MAP;
  if ((id >= 5000 && id <= 5003) || (id >= 5010 && id <= 5013)) return TEMPLIB_RES_TEMPLATE;
  if (id >= 1000 && id <= 1040) { /* family 1000 has 1034 and its help moved to 1037 */
    unsigned off = id - 1000;
    if (off == 0) return TEMPLIB_RES_HEADER;
    if (off <= 34) return TEMPLIB_RES_TEMPLATE;
    if (off >= 37) return TEMPLIB_RES_HELP;
    return TEMPLIB_RES_NONE;
  }
  if (id < 21000) {
    unsigned base = id / 100 * 100, off = id % 100;
    if (!templib_is_trigger_family(base)) return TEMPLIB_RES_NONE;
    if (off == 0) return TEMPLIB_RES_HEADER;
    if (off <= 33) return TEMPLIB_RES_TEMPLATE;
    if (off >= 35 && off <= 38) return TEMPLIB_RES_HELP;
    return TEMPLIB_RES_NONE;
  }
  {
    unsigned base = id / 10 * 10, off = id % 10;
    if (!templib_is_procedure_family(base)) return TEMPLIB_RES_NONE;
    if (off == 0) return TEMPLIB_RES_HEADER;
    if (off <= 3) return TEMPLIB_RES_TEMPLATE;
    return TEMPLIB_RES_NONE;
  }
}

/* ---- Readers ---- */
/* The length of the zero-terminated text at `offset`, or -1 when its zero
 * lies at or past `size`. */
static inline long templib_text_at(const void *data, uint32_t size, uint32_t offset) {
  if (offset >= size) return -1;
  const void *nul = memchr((const uint8_t *)data + offset, 0, size - offset);
  return nul ? (long)((const uint8_t *)nul - ((const uint8_t *)data + offset)) : -1;
}

/* A little-endian word at `offset`; a word that lies wholly or partly past
 * `size` reads as 0. */
static inline uint16_t templib_word_at(const void *data, uint32_t size, uint32_t offset) {
  const uint8_t *p = (const uint8_t *)data;
  if (offset > size || size - offset < 2) return 0;
  return win16_le16(p + offset);
}

static inline uint32_t templib_dword_at(const void *data, uint32_t size, uint32_t offset) {
  const uint8_t *p = (const uint8_t *)data;
  if (offset > size || size - offset < 4) return 0;
  return win16_le32(p + offset);
}

/* Family header: the identifier word it names. */
static inline uint16_t templib_header_word(const void *data, uint32_t size) {
  return templib_word_at(data, size, 0);
}

/* Template record: name, body and code. The texts point into the resource. */
typedef struct TemplibTemplate {
  const char *name;
  uint32_t name_length;
  const char *body;
  uint32_t body_length;
  uint16_t code; /* 0 when the code word is cut short by the end of the resource */
} TemplibTemplate;

/* 1 on success; 0 when the name or the body has no terminating zero within
 * the resource. */
static inline int templib_read_template(const void *data, uint32_t size, TemplibTemplate *out) {
  long name = templib_text_at(data, size, 0);
  if (name < 0) return 0;
  uint32_t body_at = (uint32_t)name + 1;
  long body = templib_text_at(data, size, body_at);
  if (body < 0) return 0;
  out->name = (const char *)data;
  out->name_length = (uint32_t)name;
  out->body = (const char *)data + body_at;
  out->body_length = (uint32_t)body;
  out->code = templib_word_at(data, size, body_at + (uint32_t)body + 1);
  return 1;
}

/* Macro help record. An end record has an empty name and index 141. */
typedef struct TemplibHelp {
  const char *name;
  uint16_t index;
  const char *call_form;
  const char *help_text;
  const char *example;
  uint32_t next; /* offset of the following record */
} TemplibHelp;

/* Reads the help record at `offset`: 1 for a macro record, 0 for the end
 * record, -1 when the record runs past the resource. */
static inline int templib_read_help(const void *data, uint32_t size, uint32_t offset, TemplibHelp *out) {
  const char *base = (const char *)data;
  long n = templib_text_at(data, size, offset);
  if (n < 0 || size - offset - (uint32_t)n - 1 < 2) return -1;
  out->name = base + offset;
  uint32_t at = offset + (uint32_t)n + 1;
  out->index = templib_word_at(data, size, at);
  at += 2;
  if (n == 0) {
    out->call_form = out->help_text = out->example = base + offset;
    out->next = at;
    return 0;
  }
  const char **fields[3] = {&out->call_form, &out->help_text, &out->example};
  for (int i = 0; i < 3; ++i) {
    long len = templib_text_at(data, size, at);
    if (len < 0) return -1;
    *fields[i] = base + at;
    at += (uint32_t)len + 1;
  }
  out->next = at;
  return 1;
}

/* Macro scope table: pairs {macro index, scope mask}, ended by index 141. */
typedef struct TemplibScopePair {
  uint16_t index;
  uint16_t mask;
} TemplibScopePair;

/* The pair at `position`; 0 when it lies past the resource. */
static inline int templib_read_scope_pair(const void *data, uint32_t size, uint32_t position,
                                          TemplibScopePair *out) {
  if (position >= size / 4) return 0;
  out->index = templib_word_at(data, size, position * 4);
  out->mask = templib_word_at(data, size, position * 4 + 2);
  return 1;
}

/* The scope mask of macro `index`; 0 when the table has no pair for it. */
static inline uint16_t templib_scope_mask(const void *data, uint32_t size, uint16_t index) {
  TemplibScopePair pair;
  for (uint32_t i = 0; templib_read_scope_pair(data, size, i, &pair) && pair.index != TEMPLIB_MACRO_COUNT; ++i)
    if (pair.index == index) return pair.mask;
  return 0;
}

/* Scope-bit help record {bit, text}; the record with bit 16 ends the list. */
typedef struct TemplibScopeHelp {
  uint16_t bit;
  const char *text;
  uint32_t next;
} TemplibScopeHelp;

/* 1 on success, 0 when the record runs past the resource. */
static inline int templib_read_scope_help(const void *data, uint32_t size, uint32_t offset, TemplibScopeHelp *out) {
  if (offset > size || size - offset < 2) return 0;
  long n = templib_text_at(data, size, offset + 2);
  if (n < 0) return 0;
  out->bit = templib_word_at(data, size, offset);
  out->text = (const char *)data + offset + 2;
  out->next = offset + 2 + (uint32_t)n + 1;
  return 1;
}

/* Datatype map row {type text, flag word}. Maps, the exception list and the
 * generic names hold exactly 54 rows and no end marker; an empty text is a
 * row like any other. */
typedef struct TemplibMapRow {
  const char *text;
  uint32_t flags;
  uint32_t next;
} TemplibMapRow;

/* 1 on success, 0 when the row runs past the resource. */
static inline int templib_read_map_row(const void *data, uint32_t size, uint32_t offset, TemplibMapRow *out) {
  long n = templib_text_at(data, size, offset);
  if (n < 0 || size - offset - (uint32_t)n - 1 < 4) return 0;
  out->text = (const char *)data + offset;
  out->flags = templib_dword_at(data, size, offset + (uint32_t)n + 1);
  out->next = offset + (uint32_t)n + 5;
  return 1;
}

WIN16_EXTERN_C_END
#endif
