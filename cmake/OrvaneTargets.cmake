# Helpers that keep each folder's CMakeLists.txt to a few lines.

# Standard headers nearly every translation unit takes: each target compiles them once, as its
# precompiled header, instead of once per source file.
set(ORVANE_PCH_HEADERS
    <algorithm> <array> <cstddef> <cstdint> <filesystem> <functional> <map> <memory> <optional> <set>
    <stdexcept> <string> <string_view> <utility> <vector>)

# orvane_precompile(target [headers...]): the standard headers above and the given ones, for C++ sources only.
function(orvane_precompile target)
  set(headers ${ORVANE_PCH_HEADERS} ${ARGN})
  list(TRANSFORM headers REPLACE "^(.+)$" "$<$<COMPILE_LANGUAGE:CXX>:\\1>")
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# orvane_library_pch: the precompiled standard headers every library shares, made once per build instead of once
# per library (each copy is some seventy megabytes, which a small build disk felt).
function(orvane_library_precompiled_header)
  if(TARGET orvane_library_pch)
    return()
  endif()
  set(anchor "${CMAKE_BINARY_DIR}/generated/library_pch_anchor.cpp")
  file(CONFIGURE OUTPUT "${anchor}" CONTENT "// Compiles the shared precompiled header of the libraries.\n")
  add_library(orvane_library_pch OBJECT "${anchor}")
  set_target_properties(orvane_library_pch PROPERTIES UNITY_BUILD OFF)
  orvane_precompile(orvane_library_pch)
  target_compile_options(orvane_library_pch PRIVATE -Winvalid-pch)
endfunction()

# orvane_library(NAME folder [DEPS libs...] [EXCLUDE regex] [OWN_PRECOMPILED_HEADER]): a static library of every .cpp
# under the folder (sub-folders included, except per-OS folders of platform/ other than linux/ and the paths that
# match EXCLUDE). A library whose
# dependencies define macros the standard headers read (the toolkit's) compiles its own precompiled header: the
# compiler would ignore the shared one.
function(orvane_library folder)
  cmake_parse_arguments(ARG "OWN_PRECOMPILED_HEADER" "EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/(windows|macos)/")
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(orvane_${folder} STATIC ${sources})
  target_include_directories(orvane_${folder} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_compile_options(orvane_${folder} PRIVATE -Winvalid-pch)
  if(ARG_OWN_PRECOMPILED_HEADER)
    orvane_precompile(orvane_${folder})
  else()
    orvane_library_precompiled_header()
    target_precompile_headers(orvane_${folder} REUSE_FROM orvane_library_pch)
  endif()
  if(ARG_DEPS)
    target_link_libraries(orvane_${folder} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# Test sources need no optimisation (the libraries under test keep the build type's); their code generation at
# -O2 was most of their compile time. The options must match between the shared precompiled header and its users.
function(orvane_test_compile_options target)
  target_compile_options(${target} PRIVATE -Winvalid-pch)
  # The sanitizer guards every global of the libraries; the tests' own globals (their names, messages and
  # expected texts) need no guard, and guarding them doubled the size of the test objects and programs.
  if(ORVANE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-mllvm -asan-globals=0")
  elseif(ORVANE_SANITIZE)
    target_compile_options(${target} PRIVATE --param=asan-globals=0)
  endif()
  if(NOT ORVANE_OPTIMIZE)
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O0>)
  endif()
endfunction()

# orvane_test_pch: the precompiled header every test executable shares, made once per build.
function(orvane_test_precompiled_header)
  if(TARGET orvane_test_pch)
    return()
  endif()
  find_package(nlohmann_json 3.11 REQUIRED)
  set(anchor "${CMAKE_BINARY_DIR}/generated/test_pch_anchor.cpp")
  file(CONFIGURE OUTPUT "${anchor}" CONTENT "// Compiles the shared precompiled header of the tests.\n")
  add_library(orvane_test_pch OBJECT "${anchor}")
  set_target_properties(orvane_test_pch PROPERTIES UNITY_BUILD OFF)
  target_link_libraries(orvane_test_pch PRIVATE GTest::gtest GTest::gmock nlohmann_json::nlohmann_json)
  orvane_precompile(orvane_test_pch <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>)
  orvane_test_compile_options(orvane_test_pch)
endfunction()

# orvane_test(folder [DEPS libs...] [EXCLUDE regex] [OWN_PRECOMPILED_HEADER] [WHOLE]): one test executable per
# tests/ folder, registered with CTest; sources whose path matches EXCLUDE are left out. With ORVANE_ALL_SUITES off,
# only the sources that test __SANITIZE_ADDRESS__ (they play more seeds or check a time limit without the
# sanitizer) are built, unless the folder is WHOLE.
function(orvane_test folder)
  cmake_parse_arguments(ARG "OWN_PRECOMPILED_HEADER;WHOLE" "EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT ORVANE_ALL_SUITES AND NOT ARG_WHOLE)
    set(unsanitized)
    foreach(source IN LISTS sources)
      file(STRINGS "${source}" sanitizer_lines REGEX "__SANITIZE_ADDRESS__")
      if(sanitizer_lines)
        list(APPEND unsanitized "${source}")
      endif()
    endforeach()
    set(sources ${unsanitized})
  endif()
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name "${folder}")
  # One entry for every test program (tests/support/test_main.cpp): it tells a run of skipped tests by its code.
  add_executable(test_${name} ${sources} "${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp")
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  # CTest starts a test executable once per suite. A position-independent executable spends its start relocating
  # itself: half a second per start in the sanitizer build, which over some five hundred suites was a third of
  # the sanitizer suite's time. Test executables need no address randomisation.
  target_link_options(test_${name} PRIVATE -no-pie)
  target_include_directories(test_${name} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
  # The test framework and the JSON library are the bulk of every test source's compile time: every test
  # executable takes the one precompiled header of them instead of compiling its own, except one whose
  # libraries define macros that the shared header was not made with (the compiler would ignore it).
  if(ARG_OWN_PRECOMPILED_HEADER)
    orvane_precompile(test_${name} <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>)
  else()
    orvane_test_precompiled_header()
    target_precompile_headers(test_${name} REUSE_FROM orvane_test_pch)
  endif()
  orvane_test_compile_options(test_${name})
  target_compile_definitions(test_${name} PRIVATE
    ORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ORVANE_DATA_DIR="${PROJECT_SOURCE_DIR}/data"
    ORVANE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  orvane_add_suite_tests(test_${name} "${name}.")
endfunction()

# Each suite of the test executable becomes one CTest test named "<prefix><Suite>" (see TestSuites.cmake); the
# suites are listed when ctest runs, again whenever the executable changed.
function(orvane_add_suite_tests target prefix)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  # In the sanitizer build a load of the shipped world, which the tests of a process share, costs seconds: there,
  # sixteen suites share a process.
  set(suites_per_test 1)
  if(ORVANE_SANITIZE)
    set(suites_per_test 16)
  endif()
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT "\
set(orvane_suite_executable [==[$<TARGET_FILE:${target}>]==])
set(orvane_suite_list [==[${base}_suites.cmake]==])
if(EXISTS \"\${orvane_suite_executable}\")
  if(NOT EXISTS \"\${orvane_suite_list}\" OR NOT \"\${orvane_suite_list}\" IS_NEWER_THAN \"\${orvane_suite_executable}\"
     OR NOT \"\${orvane_suite_list}\" IS_NEWER_THAN [==[${PROJECT_SOURCE_DIR}/tests/slow_tests.txt]==]
     OR NOT \"\${orvane_suite_list}\" IS_NEWER_THAN [==[${PROJECT_SOURCE_DIR}/tests/keyboard_tests.txt]==]
     OR NOT \"\${orvane_suite_list}\" IS_NEWER_THAN [==[${PROJECT_SOURCE_DIR}/cmake/TestSuites.cmake]==])
    include([==[${PROJECT_SOURCE_DIR}/cmake/TestSuites.cmake]==])
    orvane_write_suite_tests(\"\${orvane_suite_executable}\" [==[${prefix}]==] [==[${CMAKE_CURRENT_BINARY_DIR}]==]
                             [==[${PROJECT_SOURCE_DIR}/tests/slow_tests.txt]==] \"\${orvane_suite_list}\"
                             ${suites_per_test} [==[${PROJECT_SOURCE_DIR}/tests/app/own_display.sh]==])
  endif()
  include(\"\${orvane_suite_list}\")
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
