# Test helpers: GoogleTest from Debian's sources, unit tests run under wine64 in a shared prefix,
# end-to-end tests run under wine64 in a fresh copy of a template prefix per test process.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)

option(VELOR_SANITIZE "Build native tests with AddressSanitizer and UBSan" ON)

if(WIN32)
  set(VELOR_RUN_TESTS OFF)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "AMD64")
    set(VELOR_RUN_TESTS ON)
  endif()
  set(VELOR_UNIT_PREFIX ${CMAKE_BINARY_DIR}/wine-unit)
  set(VELOR_TEMPLATE_PREFIX ${CMAKE_BINARY_DIR}/wine-template)
  configure_file(${CMAKE_SOURCE_DIR}/tests/support/wine-unit.sh.in ${CMAKE_BINARY_DIR}/wine-unit.sh
                 @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  configure_file(${CMAKE_SOURCE_DIR}/tests/support/wine-fresh.sh.in ${CMAKE_BINARY_DIR}/wine-fresh.sh
                 @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
else()
  set(VELOR_RUN_TESTS ON)
endif()

# velor_add_unit_test(name [SERIAL] SOURCES ... LIBS ...): a GoogleTest program for plain logic.
# SERIAL: its tests run alone (they use the screen or the mouse cursor, which parallel tests share).
function(velor_add_unit_test name)
  cmake_parse_arguments(A "SERIAL" "" "SOURCES;LIBS" ${ARGN})
  set(serial FALSE)
  if(A_SERIAL)
    set(serial TRUE)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  if(NOT WIN32 AND VELOR_SANITIZE)
    target_compile_options(${name} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${name} PRIVATE -fsanitize=address,undefined)
  endif()
  if(VELOR_RUN_TESTS)
    if(WIN32)
      set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-unit.sh)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
                         PROPERTIES LABELS unit TIMEOUT 120 RUN_SERIAL ${serial})
  endif()
endfunction()

# velor_add_e2e_test(name SOURCES ... LIBS ...): a GoogleTest program that starts the real programs;
# every test case runs in its own fresh Wine prefix.
function(velor_add_e2e_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} e2e_fixture GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  if(VELOR_RUN_TESTS)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-fresh.sh)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
                         PROPERTIES LABELS e2e TIMEOUT 300)
  endif()
endfunction()
