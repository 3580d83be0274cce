/* The public header compiles as C, binder included. */
#include <qorva/xbaseserv.h>

BOOL xbaseserv_bind_from_c(HINSTANCE module, XBASESERV_PROCS *procs);
BOOL xbaseserv_bind_from_c(HINSTANCE module, XBASESERV_PROCS *procs) {
  return XbaseServBind(module, "DBASE3_", procs);
}
