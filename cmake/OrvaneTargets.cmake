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

# orvane_library(NAME folder [DEPS libs...]): a static library of every .cpp under the folder
# (sub-folders included, except per-OS folders of platform/ other than linux/).
function(orvane_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/(windows|macos)/")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(orvane_${folder} STATIC ${sources})
  target_include_directories(orvane_${folder} PUBLIC "${PROJECT_SOURCE_DIR}")
  orvane_precompile(orvane_${folder})
  if(ARG_DEPS)
    target_link_libraries(orvane_${folder} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# orvane_test(folder [DEPS libs...]): one test executable per tests/ folder, registered with CTest.
function(orvane_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name "${folder}")
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(test_${name} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
  # The test framework and the JSON library are the bulk of every test source's compile time.
  orvane_precompile(test_${name} <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>)
  # Test sources need no optimisation (the libraries under test keep the build type's); their code
  # generation at -O2 was most of their compile time.
  target_compile_options(test_${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O0>)
  target_compile_definitions(test_${name} PRIVATE
    ORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ORVANE_DATA_DIR="${PROJECT_SOURCE_DIR}/data"
    ORVANE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60)
endfunction()
