/* The public header compiles as C. */
#include <qorva/rowset16.h>

size_t rowset16_criterion_size_from_c(void);
size_t rowset16_criterion_size_from_c(void) { return sizeof(RtmCriterion); }
