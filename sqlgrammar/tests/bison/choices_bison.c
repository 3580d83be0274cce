/* Bison's parser of the choices grammar, wrapped for the differential tests. */
#define GLUE_PREFIX choices_yy_
#define GLUE_PARSER "choices_parser.c"
#include "bison_glue.h"
