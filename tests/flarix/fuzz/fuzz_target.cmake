# velor_add_fuzz_target(name SOURCES ... CODE ... INCLUDES ...): a libFuzzer-style target (SOURCES
# define LLVMFuzzerTestOneInput and FuzzSeeds; CODE are the sources under test, compiled into the
# target so they carry its instrumentation). Always built as <name>_replay, which replays the
# built-in seeds and any corpus files given to it (a CTest test; natively under the sanitizers);
# with a native clang also built as the real libFuzzer program <name>.
set(VELOR_FUZZ_REPLAY_MAIN ${CMAKE_CURRENT_LIST_DIR}/fuzz_replay_main.cpp)

function(velor_add_fuzz_target name)
  cmake_parse_arguments(A "" "" "SOURCES;CODE;INCLUDES" ${ARGN})
  add_executable(${name}_replay ${A_SOURCES} ${A_CODE} ${VELOR_FUZZ_REPLAY_MAIN})
  target_include_directories(${name}_replay PRIVATE ${A_INCLUDES})
  if(NOT WIN32)
    target_compile_options(${name}_replay PRIVATE -Wall -Wextra -Wimplicit-fallthrough)
    if(VELOR_SANITIZE)
      target_compile_options(${name}_replay PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
      target_link_options(${name}_replay PRIVATE -fsanitize=address,undefined)
    endif()
  endif()
  if(VELOR_RUN_TESTS)
    if(WIN32)
      set_target_properties(${name}_replay PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-unit.sh)
    endif()
    add_test(NAME ${name}_replay COMMAND ${name}_replay)
    set_tests_properties(${name}_replay PROPERTIES LABELS fuzz TIMEOUT 120)
  endif()
  if(NOT WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_executable(${name} ${A_SOURCES} ${A_CODE})
    target_include_directories(${name} PRIVATE ${A_INCLUDES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  endif()
endfunction()
