/* Bison's own parsers of the grammars, generated from the same spliced
 * grammar files as the packed tables (yacc.c skeleton, with tracing on), fed
 * a token string and reporting the rules they reduce by and the token they
 * stop at. C, like the parsers. */
#ifndef SQLGRAM_BISON_PARSERS_H
#define SQLGRAM_BISON_PARSERS_H
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct BisonRun {
  const int *tokens; /* the input; the end of the input follows the last */
  size_t count;
  size_t next; /* how many tokens the parser has read */
  int *rules;  /* the rules reduced by, in order */
  size_t rule_count;
  size_t rule_capacity; /* more reductions than this are counted, not kept */
  int trace;            /* 0: the rules are not recorded (bison's plain speed) */
  int error_token;      /* the lookahead at the syntax error */
  long error_index;     /* its position in the input (count for the end); -1 without an error */
} BisonRun;

/* yyparse's result: 0 accepted, 1 a syntax error, 2 out of memory. */
int sql_yy_run(BisonRun *run);
int model_yy_run(BisonRun *run);
int choices_yy_run(BisonRun *run);

#ifdef __cplusplus
}
#endif
#endif
