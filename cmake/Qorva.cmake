# Build helpers shared by every folder.
#
#   qorva_module(NAME DEF <file.def> SOURCES ... [RC <file.rc>] [RC_DEPENDS ...]
#                [RESOURCES <set>...] [IMPORT_HEADERS <header>...] [LIBS ...]
#                [VERSION_EXPORT <export> VERSION <n>] [FIXTURE])
#     One shared library lib<NAME>.so. qorva-modtool reads the .def once and
#     writes from it:
#       - the linker version script: exactly the exported names plus
#         qorva_module_info;
#       - the module record qorva_module_info: ordinals, imports, resources,
#         load entry, exit procedure and heap size;
#       - the ordinals header <qorva/ordinals/NAME.h>, one
#         NAME_ORDINAL_<EXPORT> per export, in the build tree's include
#         directory that every target linking win16 gets;
#       - NAME_imports.h, private to the module: each IMPORTS entry as
#         qorva_import::<LOCAL>(...), called with the prototype that the
#         exporting module's public header declares. IMPORT_HEADERS names those
#         headers as they are included (qorva/appres.h).
#     The optional resource script is compiled by qorva-rc and embedded; the
#     files it names are found beside it, in include/ and in the directories
#     of the generated resource sets named by RESOURCES (see
#     qorva_generated_resources). With the tests on, the contract test
#     contract.NAME loads the module by name and checks it; VERSION is the
#     value that VERSION_EXPORT must return. FIXTURE marks a module that only
#     tests load: it is built with the tests and is not one of the
#     QORVA_MODULES (the global property that lists what qorva-host loads).
#
#   qorva_generator(NAME SOURCES ... [LIBS ...])
#     A build-time generator program: tools/gen/gen.h (reading sources,
#     writing outputs that changed, the usage and fault conventions) and the
#     byte layer win16/bytes.h are on its include path.
#
#   qorva_generated_resources(NAME COMMAND <generator> [args...]
#                             SOURCES <inputs>... OUTPUTS <files>...
#                             [COMMITTED <dir>])
#     Data kept as readable sources that a generator (under tools/ or beside
#     its module) turns into the files a resource script embeds. The
#     generator, a target or a program, runs in the output directory; OUTPUTS
#     are the files it writes there (relative names). Defines the target NAME
#     and the variable NAME_DIR, the output directory; a module embeds the set
#     with qorva_module(... RC <script> RESOURCES NAME), its script naming the
#     files by their bare names.
#       Without COMMITTED the build runs the generator into
#     ${CMAKE_CURRENT_BINARY_DIR}/NAME whenever a source or the generator
#     changes.
#       With COMMITTED the outputs are committed in <dir> and embedded from
#     there: the target NAME_update regenerates them in place, and the test
#     generated.NAME runs the generator into a scratch directory and fails,
#     naming each stale file, unless every output equals its committed copy.
#
#   qorva_test(NAME [LABEL unit|contract|interop|fuzz] SOURCES ... [LIBS ...])
#     One GoogleTest program whose tests are registered with CTest under LABEL.
#     With QORVA_TESTS off the program is still declared, so that the folder
#     can add to it, but it is left out of the build and registers nothing.
#
#   qorva_package_test(NAME PACKAGE <debian-package> [PROBE <command>...])
#     The CTest NAME (label interop) fails, naming the package, unless PROBE
#     succeeds. Without PROBE it always fails: it stands in for a test or
#     benchmark that could not be built because the package is missing, so
#     nothing is left out silently.
#
#   qorva_fuzz(NAME SOURCES ... [LIBS ...] [CORPUS <dir>] [SECONDS <n>])
#     One fuzz target (LLVMFuzzerTestOneInput), run by CTest under label fuzz.

set(QORVA_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
# Headers generated for hosts and tests: <qorva/ordinals/NAME.h>.
set(QORVA_GENERATED_INCLUDE_DIR ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${QORVA_GENERATED_INCLUDE_DIR}/qorva/ordinals)
# Every ordinals header of the product, for whatever includes one.
add_custom_target(qorva_module_headers)

function(qorva_generator name)
  cmake_parse_arguments(G "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${G_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tools/gen ${CMAKE_SOURCE_DIR}/platform/win/include)
  target_link_libraries(${name} PRIVATE ${G_LIBS})
endfunction()

function(qorva_module name)
  cmake_parse_arguments(M "FIXTURE" "DEF;RC;VERSION;VERSION_EXPORT"
                        "SOURCES;LIBS;RC_DEPENDS;RESOURCES;IMPORT_HEADERS" ${ARGN})
  if(NOT M_DEF)
    message(FATAL_ERROR "qorva_module(${name}) needs DEF")
  endif()
  get_filename_component(def ${M_DEF} ABSOLUTE)
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/${name}_gen)
  set(modcpp ${gen}/${name}_module.cpp)
  set(vscript ${gen}/${name}.map)
  set(imports_h ${gen}/${name}_imports.h)
  if(M_FIXTURE)
    set(ordinals_h ${gen}/qorva/ordinals/${name}.h)
  else()
    set(ordinals_h ${QORVA_GENERATED_INCLUDE_DIR}/qorva/ordinals/${name}.h)
  endif()
  set(tool_args --map ${vscript} --record ${modcpp} --ordinals ${ordinals_h} --imports ${imports_h})
  if(M_RC)
    list(APPEND tool_args --resources)
  endif()
  foreach(h ${M_IMPORT_HEADERS})
    list(APPEND tool_args --import-header ${h})
  endforeach()
  add_custom_command(
    OUTPUT ${modcpp} ${vscript} ${ordinals_h} ${imports_h}
    COMMAND qorva-modtool ${def} --module ${name} ${tool_args}
    DEPENDS ${def} qorva-modtool
    COMMENT "Module tables of ${name} from its .def"
    VERBATIM)
  add_custom_target(${name}_def DEPENDS ${modcpp} ${vscript} ${ordinals_h} ${imports_h})
  if(NOT M_FIXTURE)
    add_dependencies(qorva_module_headers ${name}_def)
  endif()

  set(srcs ${M_SOURCES} ${modcpp})
  if(M_RC)
    get_filename_component(rc ${M_RC} ABSOLUTE)
    get_filename_component(rcdir ${rc} DIRECTORY)
    set(rccpp ${gen}/${name}_res.cpp)
    set(rc_includes -I ${rcdir} -I ${CMAKE_SOURCE_DIR}/include)
    set(rc_depends ${M_RC_DEPENDS})
    foreach(set ${M_RESOURCES})
      get_target_property(set_dir ${set} QORVA_RESOURCE_DIR)
      get_target_property(set_files ${set} QORVA_RESOURCE_FILES)
      list(APPEND rc_includes -I ${set_dir})
      list(APPEND rc_depends ${set_files} ${set})
    endforeach()
    add_custom_command(
      OUTPUT ${rccpp}
      COMMAND qorva-rc ${rc} -o ${rccpp} -d ${rccpp}.d ${rc_includes}
      DEPENDS ${rc} qorva-rc ${rc_depends}
      DEPFILE ${rccpp}.d
      COMMENT "Resources of ${name}"
      VERBATIM)
    list(APPEND srcs ${rccpp})
  endif()
  if(M_FIXTURE AND NOT QORVA_TESTS)
    add_library(${name} SHARED EXCLUDE_FROM_ALL ${srcs})
  else()
    add_library(${name} SHARED ${srcs})
  endif()
  add_dependencies(${name} ${name}_def)
  # The version script alone decides what the library exports.
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${name} PREFIX lib)
  # -Bsymbolic: like a DLL, a module binds its own symbols to itself, so two
  # modules (or a module loaded twice, once by a test's link and once by name)
  # never resolve each other's exports or module records.
  target_link_options(${name} PRIVATE "-Wl,--version-script=${vscript}" "-Wl,-Bsymbolic")
  if(NOT QORVA_SANITIZE)
    # Sanitizer runtimes live in the executable, so only plain builds can insist
    # that a module resolves every symbol at link time.
    target_link_options(${name} PRIVATE "-Wl,--no-undefined")
  endif()
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${vscript})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${gen})
  target_link_libraries(${name} PRIVATE win16 ${M_LIBS})
  if(NOT M_FIXTURE)
    set_property(GLOBAL APPEND PROPERTY QORVA_MODULES ${name})
  endif()
  if(QORVA_TESTS)
    set(version "")
    if(M_VERSION_EXPORT)
      set(version --version-export ${M_VERSION_EXPORT} --version ${M_VERSION})
    endif()
    add_test(NAME contract.${name}
      COMMAND qorva_contract_test --module ${name} --lib $<TARGET_FILE:${name}> ${version})
    set_tests_properties(contract.${name} PROPERTIES LABELS contract
      ENVIRONMENT "QORVA_MODULE_PATH=${CMAKE_LIBRARY_OUTPUT_DIRECTORY}")
  endif()
endfunction()

function(qorva_generated_resources name)
  cmake_parse_arguments(G "" "COMMITTED" "COMMAND;SOURCES;OUTPUTS" ${ARGN})
  if(NOT G_COMMAND OR NOT G_OUTPUTS)
    message(FATAL_ERROR "qorva_generated_resources(${name}) needs COMMAND and OUTPUTS")
  endif()
  list(GET G_COMMAND 0 generator)
  set(generator_target "")
  if(TARGET ${generator})
    set(generator_target ${generator})
  endif()
  list(TRANSFORM G_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
  if(G_COMMITTED)
    get_filename_component(dir ${G_COMMITTED} ABSOLUTE)
  else()
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
    file(MAKE_DIRECTORY ${dir})
  endif()
  list(TRANSFORM G_OUTPUTS PREPEND ${dir}/ OUTPUT_VARIABLE outputs)

  if(NOT G_COMMITTED)
    add_custom_command(
      OUTPUT ${outputs}
      COMMAND ${G_COMMAND}
      WORKING_DIRECTORY ${dir}
      DEPENDS ${G_SOURCES} ${generator_target}
      COMMENT "Generating ${name}"
      VERBATIM)
    add_custom_target(${name} DEPENDS ${outputs})
  else()
    # The committed files are embedded as they stand; nothing to build.
    add_custom_target(${name})
    add_custom_target(${name}_update
      COMMAND ${G_COMMAND}
      WORKING_DIRECTORY ${dir}
      COMMENT "Regenerating the committed ${name} in ${dir}"
      VERBATIM)
    if(QORVA_TESTS)
      set(command ${G_COMMAND})
      if(generator_target)
        list(REMOVE_AT command 0)
        list(PREPEND command "$<TARGET_FILE:${generator}>")
      endif()
      set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_check.cmake)
      file(GENERATE OUTPUT ${script} CONTENT
"set(command [==[${command}]==])
set(scratch [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_check]==])
set(committed [==[${dir}]==])
set(outputs [==[${G_OUTPUTS}]==])
set(update [==[${name}_update]==])
include([==[${QORVA_CMAKE_DIR}/check_generated.cmake]==])
")
      add_test(NAME generated.${name} COMMAND ${CMAKE_COMMAND} -P ${script})
      set_tests_properties(generated.${name} PROPERTIES LABELS unit)
    endif()
  endif()
  set_target_properties(${name} PROPERTIES QORVA_RESOURCE_DIR ${dir} QORVA_RESOURCE_FILES "${outputs}")
  set(${name}_DIR ${dir} PARENT_SCOPE)
endfunction()

function(qorva_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  if(NOT QORVA_TESTS)
    add_executable(${name} EXCLUDE_FROM_ALL ${T_SOURCES})
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE win16 GTest::gtest GTest::gtest_main GTest::gmock ${T_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # Where a test finds committed fixtures: QORVA_SOURCE_DIR "/path/of/the/tree".
  target_compile_definitions(${name} PRIVATE QORVA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # gtest_discover_tests keeps only one ENVIRONMENT entry, so the test gets one.
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${T_LABEL}
               ENVIRONMENT "QORVA_MODULE_PATH=${CMAKE_LIBRARY_OUTPUT_DIRECTORY}"
    DISCOVERY_TIMEOUT 60)
endfunction()

function(qorva_package_test name)
  cmake_parse_arguments(P "" "PACKAGE" "PROBE" ${ARGN})
  if(NOT P_PROBE)
    message(WARNING "${P_PACKAGE} is not installed: the test ${name} fails until it is")
    set(P_PROBE false)
  endif()
  set(text "${name} needs the Debian package ${P_PACKAGE}, which is not installed; scripts/test installs it when run as root")
  add_test(NAME ${name}
    COMMAND sh -c "\"$@\" >/dev/null 2>&1 || { echo \"${text}\" >&2; exit 1; }" sh ${P_PROBE})
  set_tests_properties(${name} PROPERTIES LABELS interop)
endfunction()

function(qorva_fuzz name)
  cmake_parse_arguments(F "" "CORPUS;SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_SECONDS)
    set(F_SECONDS 20)
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE win16 ${F_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  set(corpus "")
  if(F_CORPUS)
    get_filename_component(corpus ${F_CORPUS} ABSOLUTE)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND QORVA_SANITIZE)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
    file(MAKE_DIRECTORY ${work})
    add_test(NAME fuzz.${name}
      COMMAND ${name} -max_total_time=${F_SECONDS} -rss_limit_mb=2048 -timeout=10 ${work} ${corpus})
  else()
    target_link_libraries(${name} PRIVATE qorva_fuzz_driver)
    add_test(NAME fuzz.${name} COMMAND ${name} ${corpus})
  endif()
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz
    ENVIRONMENT "QORVA_MODULE_PATH=${CMAKE_LIBRARY_OUTPUT_DIRECTORY}")
endfunction()
