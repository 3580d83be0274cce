/* Bison's parser of the model grammar, wrapped for the differential tests. */
#define GLUE_PREFIX model_yy_
#define GLUE_PARSER "model_parser.c"
#include "bison_glue.h"
