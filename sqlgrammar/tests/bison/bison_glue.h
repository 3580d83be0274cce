/* Wraps one bison-generated parser: its scanner reads the run's tokens, its
 * trace (YYFPRINTF) records each rule it reduces by, and its error report
 * records the lookahead. A wrapper defines GLUE_PREFIX (the api.prefix the
 * parser was generated with) and GLUE_PARSER (its file) and includes this. */
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "bison_parsers.h"

#define GLUE_JOIN2(a, b) a##b
#define GLUE_JOIN(a, b) GLUE_JOIN2(a, b)
#define GLUE(name) GLUE_JOIN(GLUE_PREFIX, name)

static BisonRun *glue_run;

/* The trace line of a reduction; every other trace line is dropped. */
static const char glue_reducing[] = "Reducing stack by rule %d (line %d):\n";

static int GLUE(trace)(FILE *stream, const char *format, ...) {
  (void)stream;
  if (strcmp(format, glue_reducing) == 0) {
    va_list args;
    va_start(args, format);
    int rule = va_arg(args, int);
    va_end(args);
    if (glue_run->rule_count < glue_run->rule_capacity) glue_run->rules[glue_run->rule_count] = rule;
    glue_run->rule_count++;
  }
  return 0;
}

int GLUE(lex)(void);
void GLUE(error)(const char *message);

#define YYFPRINTF GLUE(trace)
#include GLUE_PARSER

int GLUE(lex)(void) {
  int token = glue_run->next < glue_run->count ? glue_run->tokens[glue_run->next] : 0;
  glue_run->next++;
  return token;
}

void GLUE(error)(const char *message) {
  (void)message;
  glue_run->error_token = GLUE(char);
  glue_run->error_index = (long)glue_run->next - 1;
}

int GLUE(run)(BisonRun *run) {
  glue_run = run;
  run->next = 0;
  run->rule_count = 0;
  run->error_token = 0;
  run->error_index = -1;
  GLUE(debug) = run->trace;
  return GLUE(parse)();
}
