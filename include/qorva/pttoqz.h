/* PTTOQZ: reader and writer of the process modeller's PTX exchange files, the
 * in-memory exchange document built from one, its id cursors, lookups, marks
 * and list-box fillers, and its association index.
 *
 * PTTOQZ owns every document it returns from READ_PTX, and every text in it,
 * until FLUSH_PTX. The host reads the records below in place; it changes only
 * the new ids and host values (through NEW_QZENT_ID and NEW_QZEA_ID) and the
 * marks (through the mark exports). Text pointers stay valid until the
 * document is flushed and are never freed by the host.
 *
 * The records have a native layout (pointers at full width), pinned below.
 * The exchange file holds the same fields in its own packed little-endian
 * layout, with 4-byte reference slots where the records hold pointers. */
#ifndef QORVA_PTTOQZ_H
#define QORVA_PTTOQZ_H
#include <win16.h>

WIN16_EXTERN_C_BEGIN

/* Flags byte of an activity or arrow: non-zero in use; bit 7 is the mark
 * (a marked record therefore also counts as in use). */
#define PTX_MARK 0x80
/* Data-model ids: bit 30 set marks a new entity or attribute, whose
 * effective id is then the new id that the host records. An id with bits 30
 * and 31 clear is an existing one. */
#define PTX_ID_NEW 0x40000000L

/* Largest tables of one document. */
#define PTX_MAX_ACTIVITIES 4369
#define PTX_MAX_ARROWS 5041
#define PTX_MAX_ENTITIES 2621
#define PTX_MAX_ENTITY_ATTRIBUTES 1680
#define PTX_MAX_ARROW_ASSOCS 10922
#define PTX_MAX_ACT_ENT_ASSOCS 8191
#define PTX_MAX_ACT_ATT_ASSOCS 8191
#define PTX_MAX_ASSOCS 16383 /* the three association tables together */

/* Kinds of an association index entry. */
#define IST_ACT_ENT 0 /* an ACT_ENT_ASSOC_REC */
#define IST_ACT_ATT 1 /* an ACT_ATT_ASSOC_REC */
#define IST_ARR 2     /* an ARR_ASSOC_REC */

/* Sort keys, as the work record lists them. */
#define PTX_KEY_ACTIVITY_NAME 1
#define PTX_KEY_ROLE_RANK 2
#define PTX_KEY_ARROW_NAME 3
#define PTX_KEY_ENTITY_NAME 4
#define PTX_KEY_ATTRIBUTE_NAME 5

/* Key orders of SORT_IST: 2 arrow, entity, attribute; 3 arrow, role, activity,
 * entity, attribute; any other value (1 after reading) activity, role, arrow,
 * entity, attribute. */
#define PTX_ORDER_BY_ACTIVITY 1
#define PTX_ORDER_BY_ARROW 2
#define PTX_ORDER_BY_ARROW_ROLE 3

/* A text is zero-terminated, or null when absent. The length fields only say
 * whether the file carries the text. */
typedef struct ACT_REC {
  LPCSTR name;
  LPCSTR second_text;
  INT16 parent;        /* index of the parent activity */
  INT16 name_length;   /* non-zero: the file carries the name */
  INT16 second_length; /* non-zero: the file carries the second text */
  BYTE flags;          /* non-zero: in use; PTX_MARK: marked */
} ACT_REC;

typedef struct ARROW_REC {
  LPCSTR name;
  LPCSTR second_text;
  INT16 name_length;
  INT16 second_length;
  BYTE flags;
} ARROW_REC;

typedef struct ENT_REC {
  LPCSTR name;
  LPCSTR second_text;
  LONG id;     /* data-model id; PTX_ID_NEW: a new entity */
  LONG new_id; /* the id the host assigned to a new entity */
  INT16 name_length;
  INT16 second_length;
  INT16 host_value1; /* recorded by the host with the new id */
  INT16 host_value2;
  BYTE in_use;
} ENT_REC;

typedef struct EA_REC {
  LPCSTR role_name; /* when absent, the base name stands for the attribute in sorting */
  LPCSTR base_name;
  LPCSTR third_text;
  LONG entity_id;    /* data-model id of the owning entity */
  LONG attribute_id; /* data-model id of the attribute */
  LONG new_entity_id;
  LONG new_attribute_id;
  INT16 base_length;
  INT16 role_length;
  INT16 third_length;
  INT16 entity_index; /* the owning entity in the entity array */
  INT16 host_value;
  BYTE in_use;
} EA_REC;

/* An arrow that carries an entity (attribute -1) or one of its attributes. */
typedef struct ARR_ASSOC_REC {
  INT16 arrow; /* -1: empty, ignored */
  INT16 entity;
  INT16 attribute; /* entity-attribute index, or -1 */
} ARR_ASSOC_REC;

/* An activity's use of an entity. */
typedef struct ACT_ENT_ASSOC_REC {
  INT16 arrow; /* -1: no arrow; never enters the index */
  INT16 activity;
  INT16 entity;
  BYTE code; /* low 4 bits: the code; the high half is cleared on reading */
  char role; /* role letter: 'I', 'C', 'O', 'M' */
} ACT_ENT_ASSOC_REC;

/* An activity's use of an entity attribute. */
typedef struct ACT_ATT_ASSOC_REC {
  INT16 arrow; /* -1: never enters the index */
  INT16 activity;
  INT16 attribute; /* entity-attribute index */
  BYTE code;       /* low 4 bits: own code; high 4 bits: the matching activity-entity code */
  char role;
} ACT_ATT_ASSOC_REC;

typedef struct IST_ENTRY {
  INT16 index; /* record index in the table the kind names */
  WORD kind;   /* IST_ACT_ENT, IST_ACT_ATT or IST_ARR (low two bits) */
} IST_ENTRY;

/* The work record of a document: the cursors and the state of the index. A
 * cursor of -1 stands before the first record. */
typedef struct DOC_CURSORS {
  LONG entry_count; /* filled IST entries */
  LONG key_count;   /* keys of the last sort */
  LONG keys[8];     /* PTX_KEY_..., most significant first */
  LONG entity_cursor;           /* VERIFY_QZENT and NEW_QZENT */
  LONG entity_attribute_cursor; /* VERIFY_QZEA and NEW_QZEA */
  LONG activity_cursor;         /* NEXT_ACTID */
  LONG arrow_cursor;            /* NEXT_ARRID */
  LONG index_cursor;            /* NEXT_ARR_ASSOC and NEXT_ACT_ARR_ASSOC */
} DOC_CURSORS;

/* The exchange document: the file header's fields in the file's order, with
 * live pointers where the file has reference slots. */
typedef struct EXCHANGE_DOC {
  ACT_REC *activities;
  ARROW_REC *arrows;
  ARR_ASSOC_REC *arrow_assocs;
  ACT_ENT_ASSOC_REC *act_ent_assocs;
  ACT_ATT_ASSOC_REC *act_att_assocs;
  ENT_REC *entities;
  EA_REC *entity_attributes;
  LPCSTR header_text;
  DOC_CURSORS *cursors;
  IST_ENTRY *ist; /* room for all association records; cursors->entry_count filled */
  INT16 header_text_flag; /* non-zero: the header text is written; 0x5555 after reading */
  BYTE reserved[14];      /* kept as read, never interpreted */
  INT16 activity_count;
  INT16 arrow_count;
  INT16 arrow_assoc_count;
  INT16 act_ent_assoc_count;
  INT16 act_att_assoc_count;
  INT16 entity_count;
  INT16 entity_attribute_count;
} EXCHANGE_DOC;

#ifdef __cplusplus
#define PTTOQZ_LAYOUT(cond) static_assert(cond, #cond)
#else
#define PTTOQZ_LAYOUT(cond) _Static_assert(cond, #cond)
#endif
PTTOQZ_LAYOUT(sizeof(void *) == 8);
PTTOQZ_LAYOUT(sizeof(ACT_REC) == 24 && offsetof(ACT_REC, parent) == 16 && offsetof(ACT_REC, flags) == 22);
PTTOQZ_LAYOUT(sizeof(ARROW_REC) == 24 && offsetof(ARROW_REC, name_length) == 16 && offsetof(ARROW_REC, flags) == 20);
PTTOQZ_LAYOUT(sizeof(ENT_REC) == 40 && offsetof(ENT_REC, id) == 16 && offsetof(ENT_REC, name_length) == 24 &&
              offsetof(ENT_REC, in_use) == 32);
PTTOQZ_LAYOUT(sizeof(EA_REC) == 56 && offsetof(EA_REC, entity_id) == 24 && offsetof(EA_REC, base_length) == 40 &&
              offsetof(EA_REC, entity_index) == 46 && offsetof(EA_REC, in_use) == 50);
PTTOQZ_LAYOUT(sizeof(ARR_ASSOC_REC) == 6 && offsetof(ARR_ASSOC_REC, attribute) == 4);
PTTOQZ_LAYOUT(sizeof(ACT_ENT_ASSOC_REC) == 8 && offsetof(ACT_ENT_ASSOC_REC, code) == 6 &&
              offsetof(ACT_ENT_ASSOC_REC, role) == 7);
PTTOQZ_LAYOUT(sizeof(ACT_ATT_ASSOC_REC) == 8 && offsetof(ACT_ATT_ASSOC_REC, code) == 6 &&
              offsetof(ACT_ATT_ASSOC_REC, role) == 7);
PTTOQZ_LAYOUT(sizeof(IST_ENTRY) == 4 && offsetof(IST_ENTRY, kind) == 2);
PTTOQZ_LAYOUT(sizeof(DOC_CURSORS) == 60 && offsetof(DOC_CURSORS, keys) == 8 &&
              offsetof(DOC_CURSORS, entity_cursor) == 40 && offsetof(DOC_CURSORS, index_cursor) == 56);
PTTOQZ_LAYOUT(sizeof(EXCHANGE_DOC) == 112 && offsetof(EXCHANGE_DOC, ist) == 72 &&
              offsetof(EXCHANGE_DOC, header_text_flag) == 80 && offsetof(EXCHANGE_DOC, reserved) == 82 &&
              offsetof(EXCHANGE_DOC, activity_count) == 96 && offsetof(EXCHANGE_DOC, entity_attribute_count) == 108);
#undef PTTOQZ_LAYOUT

/* ---- Files (every failure is shown in a "Vendrel Pelta" box) ---- */
/* Null after a warning. The document is the current one of the index sort. */
EXCHANGE_DOC *WINAPI READ_PTX(HWND owner, LPCSTR path);
/* Writes through a temporary file (third character from the end of the path
 * replaced by 'T') that then replaces the target; the result carries no
 * meaning. */
INT16 WINAPI WRITE_PTX(HWND owner, EXCHANGE_DOC *doc, LPCSTR path);
/* Releases the document (null allowed); its text pointers become invalid. */
void WINAPI FLUSH_PTX(EXCHANGE_DOC *doc);

/* ---- Cursors: 1 with the next matching record in the out arguments, 0 at
 * the end of the walk (the next call starts again at the first record) ---- */
INT16 WINAPI NEXT_ACTID(EXCHANGE_DOC *doc, LONG *activity);
INT16 WINAPI NEXT_ARRID(EXCHANGE_DOC *doc, LONG *arrow);
/* Entities in use with an existing id. Shares its cursor with NEW_QZENT. */
INT16 WINAPI VERIFY_QZENT(EXCHANGE_DOC *doc, LONG *id, LPCSTR *name);
/* New entities in use. */
INT16 WINAPI NEW_QZENT(EXCHANGE_DOC *doc, LONG *entity, LPCSTR *name, LPCSTR *second_text);
/* Entity attributes in use whose attribute id and owning entity's id are
 * existing. Shares its cursor with NEW_QZEA. */
INT16 WINAPI VERIFY_QZEA(EXCHANGE_DOC *doc, LONG *entity_id, LONG *attribute_id, LPCSTR *role_name,
                         LPCSTR *base_name);
/* New entity attributes in use; entity_id is the owning entity's effective id. */
INT16 WINAPI NEW_QZEA(EXCHANGE_DOC *doc, LONG *entity_attribute, LONG *entity_id, LPCSTR *role_name,
                      LPCSTR *base_name, LPCSTR *third_text);

/* ---- Setters ---- */
void WINAPI NEW_QZENT_ID(EXCHANGE_DOC *doc, LONG entity, LONG new_id, INT16 host_value1, INT16 host_value2);
void WINAPI NEW_QZEA_ID(EXCHANGE_DOC *doc, LONG entity_attribute, LONG new_entity_id, LONG new_attribute_id,
                        INT16 host_value);

/* ---- Lookups (null or -1 for an index out of range) ---- */
LPCSTR WINAPI GET_ACTNAME(EXCHANGE_DOC *doc, LONG activity);
LPCSTR WINAPI GET_ARROWNAME(EXCHANGE_DOC *doc, LONG arrow);
LPCSTR WINAPI GET_ENTITYNAME(EXCHANGE_DOC *doc, LONG entity);
/* First record in use whose name equals name, ignoring case; -1 if none. */
LONG WINAPI GET_ACTID(EXCHANGE_DOC *doc, LPCSTR name);
LONG WINAPI GET_ARROWID(EXCHANGE_DOC *doc, LPCSTR name);
/* Effective ids. */
LONG WINAPI GET_ENT_ID(EXCHANGE_DOC *doc, LONG entity);
LONG WINAPI GET_EAENT_ID(EXCHANGE_DOC *doc, LONG entity_attribute);
LONG WINAPI GET_ATT_ID(EXCHANGE_DOC *doc, LONG entity_attribute);

/* ---- Marks ---- */
void WINAPI MARK_ARROW(EXCHANGE_DOC *doc, INT16 arrow);
void WINAPI CLEAR_ARROWS(EXCHANGE_DOC *doc);
/* Marks the activity and, when descend is non-zero, every unmarked
 * descendant in use. */
void WINAPI MARK_SUBTREE(EXCHANGE_DOC *doc, LONG activity, INT16 descend);
void WINAPI CLEAR_ACTS(EXCHANGE_DOC *doc);
/* Changes nothing. */
void WINAPI CLEAR_ISTS(EXCHANGE_DOC *doc);

/* ---- List and combo boxes (combo non-zero: a combo box) ---- */
/* Empties the control and adds the name of every activity (arrow) in use
 * that has one, with its index attached; returns the number added. */
INT16 WINAPI FILL_ACTS_LB(EXCHANGE_DOC *doc, HWND dialog, INT16 control, INT16 combo);
INT16 WINAPI FILL_ARROWS_LB(EXCHANGE_DOC *doc, HWND dialog, INT16 control, INT16 combo);
/* The record index of the selected item, or -1. */
LONG WINAPI GET_SEL_ID(HWND dialog, INT16 control, INT16 combo);

/* ---- Association index. Each of these makes its document the current one;
 * SORT_IST sorts the current one. ---- */
INT16 WINAPI SORT_IST(INT16 key_order);
/* The entries of one arrow in index order; attribute_id -1 stands for the
 * entity as a whole. Returns 1 or, at the end of the walk, 0. */
LONG WINAPI NEXT_ARR_ASSOC(EXCHANGE_DOC *doc, LONG arrow, LONG *entity_id, LONG *attribute_id, LONG *position);
/* The activity entries of marked activities in index order; the end of the
 * walk clears every activity mark. */
LONG WINAPI NEXT_ACT_ARR_ASSOC(EXCHANGE_DOC *doc, LONG *activity, LONG *arrow, LONG *entity_id, LONG *attribute_id,
                               BYTE *entity_code, BYTE *attribute_code, char *role, LONG *position);
/* Names behind an index position (null out of range). */
LPCSTR WINAPI GET_ISTIDX_ENTNAME(EXCHANGE_DOC *doc, LONG position);
LPCSTR WINAPI GET_ISTIDX_ATTROLE(EXCHANGE_DOC *doc, LONG position);
LPCSTR WINAPI GET_ISTIDX_ATTBASE(EXCHANGE_DOC *doc, LONG position);

INT16 WINAPI WEP(INT16 exit_type);

WIN16_EXTERN_C_END
#endif
