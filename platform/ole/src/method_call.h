// Calling one described method in an object's table with the arguments of a
// dispatch call.
#pragma once
#include <ole2.h>

#include "typelib_format.h"

namespace ole2 {

// Calls slot `slot` of instance's table as `method` describes it, the
// arguments taken from params (last first) and each required to have exactly
// its described type; the result, if the method has one, goes to result when
// that is not null. DISP_E_BADPARAMCOUNT, DISP_E_NONAMEDARGS or
// DISP_E_TYPEMISMATCH (with *arg_error the index of the argument in
// params->rgvarg) when the call does not fit.
HRESULT CallMethod(void *instance, WORD slot, const MethodDesc &method, const DISPPARAMS &params, VARIANT *result,
                   UINT *arg_error);

}  // namespace ole2
