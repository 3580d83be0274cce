/* The public header compiles as C, its layout checks included. */
#include <qorva/pttoqz.h>

LONG pttoqz_header_c_entries(const EXCHANGE_DOC *doc);
LONG pttoqz_header_c_entries(const EXCHANGE_DOC *doc) { return doc->cursors->entry_count; }
