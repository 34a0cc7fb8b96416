# Registers one CTest test per test suite of a GoogleTest executable, run in script mode by ctest before it runs
# the tests (the executable's suites are known only once it is built):
#   orvane_write_suite_tests(<executable> <prefix> <working dir> <slow list> <output file>)
# A process per suite instead of per test: starting a test executable (and, in the sanitizer build, its shadow
# memory and instrumented start-up) cost several times what most tests do, and a suite's tests share their
# fixtures' set-up. Suites named in the slow list get the label "slow" and a high cost, so a parallel run starts
# them first.

function(orvane_write_suite_tests executable prefix working_dir slow_list output)
  execute_process(COMMAND "${executable}" --gtest_list_tests
                  WORKING_DIRECTORY "${working_dir}" TIMEOUT 60
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${executable} failed (${result}):\n${listing}\n${errors}")
  endif()

  set(slow_suites "")
  if(EXISTS "${slow_list}")
    file(STRINGS "${slow_list}" slow_suites REGEX "^[^#]")
    list(TRANSFORM slow_suites STRIP)
  endif()

  # A line without leading blanks names a suite ("Suite." or "Prefix/Suite.  # TypeParam = ..."); the indented
  # lines below it are its tests.
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(count_${suite} 0)
    elseif(suite AND line MATCHES "^  [^ ]")
      math(EXPR count_${suite} "${count_${suite}} + 1")
    endif()
  endforeach()

  set(script "")
  foreach(suite IN LISTS suites)
    set(name "${prefix}${suite}")
    # Every test keeps the five minutes it had on its own, up to half an hour for the suite.
    math(EXPR timeout "300 * ${count_${suite}}")
    if(timeout GREATER 1800)
      set(timeout 1800)
    endif()
    string(APPEND script "add_test([==[${name}]==] [==[${executable}]==] [==[--gtest_filter=${suite}.*]==])\n")
    # A suite whose every test was skipped (no display, for example) counts as skipped, not passed.
    string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${working_dir}]==] "
                         "TIMEOUT ${timeout} SKIP_REGULAR_EXPRESSION [==[\\[  PASSED  \\] 0 tests]==])\n")
    list(FIND slow_suites "${name}" slow_index)
    if(slow_index GREATER -1)
      string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES LABELS slow COST 100000)\n")
    endif()
  endforeach()
  file(WRITE "${output}" "${script}")
endfunction()
