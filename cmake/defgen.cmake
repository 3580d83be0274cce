# Script mode: reads a module-definition file and writes the module's linker
# version script and its module table source (ordinals, imports, resources,
# load entry and exit procedure).
#   -DDEF= -DMODULE= -DOUT_CPP= -DOUT_MAP= -DHAS_RC=0|1
file(STRINGS ${DEF} lines)
set(section "")
set(exports "")
set(ordinal_rows "")
set(import_decls "")
set(import_rows "")
set(library "")
set(heap_size 0)
foreach(raw IN LISTS lines)
  string(REGEX REPLACE ";.*$" "" line "${raw}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  if(line MATCHES "^LIBRARY[ \t]+([A-Za-z0-9_]+)")
    set(library ${CMAKE_MATCH_1})
    set(section "")
    continue()
  endif()
  if(line MATCHES "^(EXPORTS|IMPORTS)$")
    set(section ${CMAKE_MATCH_1})
    continue()
  endif()
  if(line MATCHES "^HEAPSIZE[ \t]+([0-9]+)")
    set(heap_size ${CMAKE_MATCH_1})
    set(section "")
    continue()
  endif()
  if(line MATCHES "^(DESCRIPTION|EXETYPE|CODE|DATA|HEAPSIZE|STACKSIZE|SEGMENTS|STUB|PROTMODE)")
    set(section "")
    continue()
  endif()
  if(section STREQUAL "EXPORTS")
    if(NOT line MATCHES "^([A-Za-z0-9_]+)[ \t]+@([0-9]+)")
      message(FATAL_ERROR "${DEF}: export without an ordinal: ${line}")
    endif()
    list(APPEND exports ${CMAKE_MATCH_1})
    string(APPEND ordinal_rows "    {${CMAKE_MATCH_2}, \"${CMAKE_MATCH_1}\"},\n")
  elseif(section STREQUAL "IMPORTS")
    if(NOT line MATCHES "^([A-Za-z0-9_]+)[ \t]*=[ \t]*([A-Za-z0-9_]+)\\.([0-9]+)$")
      message(FATAL_ERROR "${DEF}: import must read LOCAL = MODULE.ordinal: ${line}")
    endif()
    string(APPEND import_decls "FARPROC qorva_import_${CMAKE_MATCH_1} = nullptr;\n")
    string(APPEND import_rows "    {\"${CMAKE_MATCH_2}\", ${CMAKE_MATCH_3}, &qorva_import_${CMAKE_MATCH_1}},\n")
  endif()
endforeach()
if(NOT library STREQUAL MODULE)
  message(FATAL_ERROR "${DEF}: LIBRARY ${library} does not name module ${MODULE}")
endif()

set(map "{\n  global:\n    qorva_module_info;\n")
foreach(e IN LISTS exports)
  string(APPEND map "    ${e};\n")
endforeach()
string(APPEND map "  local:\n    *;\n};\n")

if(ordinal_rows STREQUAL "")
  set(ordinal_rows "    {0, nullptr},\n")
  set(ordinal_count 0)
else()
  set(ordinal_count "sizeof(ordinals) / sizeof(ordinals[0])")
endif()
if(import_rows STREQUAL "")
  set(import_rows "    {nullptr, 0, nullptr},\n")
  set(import_count 0)
else()
  set(import_count "sizeof(imports) / sizeof(imports[0])")
endif()
if(HAS_RC)
  set(res_decl "extern \"C\" const QorvaResource qorva_resources[];\nextern \"C\" const uint32_t qorva_resource_count;\n")
  set(res_ptr "qorva_resources")
  set(res_count "qorva_resource_count")
else()
  set(res_decl "")
  set(res_ptr "nullptr")
  set(res_count "0")
endif()

set(cpp "// Generated from ${DEF}; do not edit.
#include <win16/module.h>

extern \"C\" {
INT16 WINAPI LibMain(HINSTANCE, WORD, WORD, LPSTR) __attribute__((weak));
INT16 WINAPI WEP(INT16) __attribute__((weak));
${import_decls}}
${res_decl}
namespace {
const QorvaOrdinal ordinals[] = {
${ordinal_rows}};
QorvaImport imports[] = {
${import_rows}};
}  // namespace

extern \"C\" __attribute__((visibility(\"default\"))) const QorvaModuleInfo qorva_module_info = {
    QORVA_MODULE_MAGIC,
    QORVA_MODULE_ABI,
    \"${MODULE}\",
    ordinals,
    ${ordinal_count},
    imports,
    ${import_count},
    ${res_ptr},
    ${res_count},
    LibMain,
    WEP,
    ${heap_size},
};
")
file(WRITE ${OUT_MAP}.tmp "${map}")
file(WRITE ${OUT_CPP}.tmp "${cpp}")
file(COPY_FILE ${OUT_MAP}.tmp ${OUT_MAP} ONLY_IF_DIFFERENT)
file(COPY_FILE ${OUT_CPP}.tmp ${OUT_CPP} ONLY_IF_DIFFERENT)
