/* The public header compiles as C, its layout checks and reader included. */
#include <qorva/sqlgram.h>

int sqlgram_header_c_first(const GrammarTableEntry *list, const void *table, uint32_t size);
int sqlgram_header_c_first(const GrammarTableEntry *list, const void *table, uint32_t size) {
  SqlgramKeyword k;
  return list->resource_id != 0 && sqlgram_read_keyword(table, size, 0, &k) == 1;
}
