# Build helpers shared by every folder.
#
#   qorva_module(NAME DEF <file.def> SOURCES ... [RC <file.rc>] [RC_DEPENDS ...] [LIBS ...]
#                [VERSION_EXPORT <export> VERSION <n>])
#     One shared library lib<NAME>.so. From the .def file the build derives the
#     linker version script (exactly the exported names plus qorva_module_info)
#     and the ordinal/import tables; the optional resource script is compiled by
#     qorva-rc and embedded. A contract test for the module is added too; VERSION is
#     the value that VERSION_EXPORT must return.
#
#   qorva_test(NAME [LABEL unit|contract|interop|fuzz] SOURCES ... [LIBS ...])
#     One GoogleTest program whose tests are registered with CTest under LABEL.
#
#   qorva_fuzz(NAME SOURCES ... [LIBS ...] [CORPUS <dir>] [SECONDS <n>])
#     One fuzz target (LLVMFuzzerTestOneInput), run by CTest under label fuzz.

set(QORVA_DEFGEN ${CMAKE_CURRENT_LIST_DIR}/defgen.cmake)

function(qorva_module name)
  cmake_parse_arguments(M "" "DEF;RC;VERSION;VERSION_EXPORT" "SOURCES;LIBS;RC_DEPENDS" ${ARGN})
  if(NOT M_DEF)
    message(FATAL_ERROR "qorva_module(${name}) needs DEF")
  endif()
  get_filename_component(def ${M_DEF} ABSOLUTE)
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/${name}_gen)
  set(modcpp ${gen}/${name}_module.cpp)
  set(vscript ${gen}/${name}.map)
  set(has_rc 0)
  if(M_RC)
    set(has_rc 1)
  endif()
  add_custom_command(
    OUTPUT ${modcpp} ${vscript}
    COMMAND ${CMAKE_COMMAND} -DDEF=${def} -DMODULE=${name} -DOUT_CPP=${modcpp}
            -DOUT_MAP=${vscript} -DHAS_RC=${has_rc} -P ${QORVA_DEFGEN}
    DEPENDS ${def} ${QORVA_DEFGEN}
    COMMENT "Module tables of ${name} from its .def"
    VERBATIM)
  set(srcs ${M_SOURCES} ${modcpp})
  if(M_RC)
    get_filename_component(rc ${M_RC} ABSOLUTE)
    get_filename_component(rcdir ${rc} DIRECTORY)
    set(rccpp ${gen}/${name}_res.cpp)
    add_custom_command(
      OUTPUT ${rccpp}
      COMMAND qorva-rc ${rc} -o ${rccpp} -d ${rccpp}.d -I ${rcdir} -I ${CMAKE_SOURCE_DIR}/include
      DEPENDS ${rc} qorva-rc ${M_RC_DEPENDS}
      DEPFILE ${rccpp}.d
      COMMENT "Resources of ${name}"
      VERBATIM)
    list(APPEND srcs ${rccpp})
  endif()
  add_library(${name} SHARED ${srcs})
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
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE win16 ${M_LIBS})
  set_property(GLOBAL APPEND PROPERTY QORVA_MODULES ${name})
  set(version "")
  if(M_VERSION_EXPORT)
    set(version --version-export ${M_VERSION_EXPORT} --version ${M_VERSION})
  endif()
  add_test(NAME contract.${name}
    COMMAND qorva_contract_test --module ${name} --def ${def} --lib $<TARGET_FILE:${name}> ${version})
  set_tests_properties(contract.${name} PROPERTIES LABELS contract
    ENVIRONMENT "QORVA_MODULE_PATH=${CMAKE_LIBRARY_OUTPUT_DIRECTORY}")
endfunction()

function(qorva_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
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
