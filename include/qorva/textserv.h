/* TEXTSERV: the text table server. Writes the host's tables as
 * comma-separated text files, one file per table and one line per row,
 * optionally headed by a commented table-creation script.
 *
 * Calling order: ASCII_SERVERINIT, ASCII_SET_RC_HANDLE (the resource module
 * whose strings 2999, 3000 and 3001 the server shows), ASCII_SERVEROPENDATABASE;
 * per table ASCII_SERVERCREATETABLE, optionally ASCII_SERVERAPPENDEXPORTINIT,
 * per row one column call per column and ASCII_SERVERSENDROW, then
 * ASCII_SERVERCLOSETABLE; finally ASCII_SERVERCLOSEDATABASE and
 * ASCII_SERVERCLEANUP. Results: 0 success, 2 failure. */
#ifndef QORVA_TEXTSERV_H
#define QORVA_TEXTSERV_H
#include <qorva/server_records.h>
#include <win16.h>

WIN16_EXTERN_C_BEGIN

#define TEXTSERV_LIBRARY_VERSION SERVER_LIBRARY_VERSION

/* The two RCDATA resources of TEXTSERV holding the export scripts: scripts
 * 0 to 15, then 16 to 34. Each is a run of zero-terminated texts ended by
 * an empty text. */
#define TEXTSERV_SCRIPTS_FIRST 12014
#define TEXTSERV_SCRIPTS_SECOND 12015
#define TEXTSERV_SCRIPT_COUNT 35

/* SERVER_COLUMN_DESC, the column description record the table servers share,
 * is in server_records.h; the text server accepts an array of them and never
 * reads it. */

/* Both arguments are ignored; 0. */
INT16 WINAPI ASCII_SERVERINIT(WORD ignored, WORD overwrite_all);
/* 0. */
INT16 WINAPI ASCII_SERVERCLEANUP(void);
/* The first four arguments (14 bytes in the 16-bit call) are ignored. With
 * no_scripts 0 the block holds the export scripts. Returns the handle of
 * the database block, 0 when it cannot be made. */
HGLOBAL WINAPI ASCII_SERVEROPENDATABASE(LPVOID ignored_handle, LPCSTR ignored_database, DWORD ignored1,
                                        WORD ignored2, INT16 no_scripts);
/* Closes a table still open and frees the block. 0; 2 for a bad block or
 * when the open table's file cannot be written out and closed. */
INT16 WINAPI ASCII_SERVERCLOSEDATABASE(HGLOBAL db);
/* Writes out and closes the table's file. 0; 2 for a bad block or when the
 * file cannot be written out and closed. */
INT16 WINAPI ASCII_SERVERCLOSETABLE(HGLOBAL db);
/* Creates the file at path exactly as given (no extension, no directory
 * joined). An existing file or directory draws the question "Replace
 * existing <path> ?": Yes replaces it, No declines the table (result 0;
 * later calls only count), Cancel returns 2. 2 also when the file cannot
 * be created, or when a table still open on the block cannot be written out
 * and closed (the failure box names that table's file; no table begins).
 * count 0 turns the row check off; columns is not read. */
INT16 WINAPI ASCII_SERVERCREATETABLE(HGLOBAL db, LPCSTR path, const SERVER_COLUMN_DESC *columns, LONG count);
/* A column in decimal. */
INT16 WINAPI ASCII_SERVERSETNUMCOLUMN(HGLOBAL db, LONG value);
/* A text column as it stands, carriage returns dropped; in double quotes
 * when quote is not 0. Nothing in it is escaped. text may be null. */
INT16 WINAPI ASCII_SERVERSETSTRCOLUMN(HGLOBAL db, LPCSTR text, INT16 quote);
/* ASCII_SERVERSETSTRCOLUMN with quote 0. */
INT16 WINAPI ASCII_SERVERSETLONGCOLUMN(HGLOBAL db, LPCSTR text);
/* Ends the row with a line feed. 2 when the row has the wrong number of
 * columns (the box "Wrong # of columns" is shown and the row is taken back:
 * the file ends where it ended before the row's first value) or when the
 * file can no longer be written. */
INT16 WINAPI ASCII_SERVERSENDROW(HGLOBAL db);
/* Writes export script `index` (its low 16 bits, 0 to 34) into the open
 * file; nothing on a block opened without scripts. */
INT16 WINAPI ASCII_SERVERAPPENDEXPORTINIT(HGLOBAL db, LONG index);
/* A text column with escapes: a double quote or backslash gets a backslash
 * before it; a byte listed in specials is dropped when its replacement byte
 * (replacements[i] for specials[i]) is 1, else written as a backslash and
 * the replacement byte. Double-byte pairs are written unchanged. */
INT16 WINAPI ASCII_SERVERSETSTRREPLACECOLUMN(HGLOBAL db, LPCSTR text, INT16 quote, LPCSTR specials,
                                             const BYTE *replacements);
/* 224. */
LONG WINAPI ASCII_SERVERVERSION(void);
/* Sets the column counter: 0 starts the next column without a comma. */
INT16 WINAPI ASCII_SERVERSETNUMCURRCOL(HGLOBAL db, LONG value);
/* Sets the resource module; returns it. */
HINSTANCE WINAPI ASCII_SET_RC_HANDLE(HINSTANCE resource_module);

WIN16_EXTERN_C_END
#endif
