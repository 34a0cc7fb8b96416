# Helpers that keep each folder's CMakeLists.txt to a few lines.

# orvane_library(NAME folder [DEPS libs...]): a static library of every .cpp under the folder
# (sub-folders included, except per-OS folders of platform/ other than linux/).
function(orvane_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/(windows|macos)/")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(orvane_${folder} STATIC ${sources})
  target_include_directories(orvane_${folder} PUBLIC "${PROJECT_SOURCE_DIR}")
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
  target_compile_definitions(test_${name} PRIVATE
    ORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ORVANE_DATA_DIR="${PROJECT_SOURCE_DIR}/data"
    ORVANE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60)
endfunction()
