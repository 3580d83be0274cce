/* Bison's parser of the sql grammar, wrapped for the differential tests. */
#define GLUE_PREFIX sql_yy_
#define GLUE_PARSER "sql_parser.c"
#include "bison_glue.h"
