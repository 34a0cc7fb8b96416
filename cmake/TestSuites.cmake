# Registers one CTest test per test suite of a GoogleTest executable, run in script mode by ctest before it runs
# the tests (the executable's suites are known only once it is built):
#   orvane_write_suite_tests(<executable> <prefix> <working dir> <slow list> <output file> [<suites per test>])
# A process per suite instead of per test: starting a test executable (and, in the sanitizer build, its shadow
# memory and instrumented start-up) cost several times what most tests do, and a suite's tests share their
# fixtures' set-up. Suites named in the slow list get the label "slow" and a high cost, so a parallel run starts
# them first. With <suites per test> above 1 (the sanitizer build, whose loads of the shipped world cost seconds),
# consecutive suites share one test of that many suites, named after the first with the number of the others
# ("game.Moves+15"); slow suites stay alone. Suites named in keyboard_tests.txt beside the slow list type into the
# focused window of a display: each runs in a process of its own, started through <own display> when one is given (a
# command that runs its arguments under a virtual X server of their own, so that no other test's window can take the
# focus and the suite runs beside the others), or else alone (no other test runs meanwhile).
#   orvane_write_suite_tests(<executable> <prefix> <working dir> <slow list> <output file> [<suites per test>
#                            [<own display>]])

function(orvane_write_suite_tests executable prefix working_dir slow_list output)
  set(per_test 1)
  if(ARGC GREATER 5 AND ARGV5 GREATER 1)
    set(per_test ${ARGV5})
  endif()
  # The command falls back to the display it was given when the machine has no Xvfb: those suites then run alone.
  set(own_display "")
  if(ARGC GREATER 6)
    find_program(orvane_xvfb Xvfb)
    if(orvane_xvfb)
      set(own_display "${ARGV6}")
    endif()
  endif()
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
  get_filename_component(list_folder "${slow_list}" DIRECTORY)
  set(keyboard_suites "")
  if(EXISTS "${list_folder}/keyboard_tests.txt")
    file(STRINGS "${list_folder}/keyboard_tests.txt" keyboard_suites REGEX "^[^#]")
    list(TRANSFORM keyboard_suites STRIP)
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

  # Groups of suites, each written as one test: "first suite;its test count;the other suites...".
  set(script "")
  set(group "")
  set(group_tests 0)
  set(group_size 0)
  macro(write_group)
    if(group)
      list(GET group 0 first)
      set(name "${prefix}${first}")
      math(EXPR others "${group_size} - 1")
      if(others GREATER 0)
        string(APPEND name "+${others}")
      endif()
      list(TRANSFORM group APPEND ".*")
      list(JOIN group ":" filter)
      # Every test keeps the five minutes it had on its own, up to half an hour for the group.
      math(EXPR timeout "300 * ${group_tests}")
      if(timeout GREATER 1800)
        set(timeout 1800)
      endif()
      # A slow suite walks the game for minutes on an idle machine and for several times that on two busy cores:
      # its hang guard is twenty minutes.
      if(group_slow AND timeout LESS 1200)
        set(timeout 1200)
      endif()
      set(command "[==[${executable}]==] [==[--gtest_filter=${filter}]==]")
      if(group_keyboard AND own_display)
        set(command "[==[${own_display}]==] ${command}")
      endif()
      string(APPEND script "add_test([==[${name}]==] ${command})\n")
      # A suite whose every test was skipped (no display, for example) counts as skipped, not passed: the test
      # program ends with 77 then, and only then (a failed test keeps its failure).
      string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${working_dir}]==] "
                           "TIMEOUT ${timeout} SKIP_RETURN_CODE 77)\n")
      if(group_slow)
        string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES LABELS slow COST 100000)\n")
      else()
        # Without the times of an earlier run, a group with more tests starts before one with fewer: left to the
        # end, a large group kept one processor alone busy.
        string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES COST ${group_tests})\n")
      endif()
      if(group_keyboard AND NOT own_display)
        string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES RUN_SERIAL TRUE)\n")
      endif()
    endif()
    set(group "")
    set(group_tests 0)
    set(group_size 0)
    set(group_slow FALSE)
    set(group_keyboard FALSE)
  endmacro()
  set(group_slow FALSE)
  set(group_keyboard FALSE)
  foreach(suite IN LISTS suites)
    list(FIND slow_suites "${prefix}${suite}" slow_index)
    list(FIND keyboard_suites "${prefix}${suite}" keyboard_index)
    if(slow_index GREATER -1 OR keyboard_index GREATER -1 OR group_size GREATER_EQUAL per_test)
      write_group()
    endif()
    list(APPEND group "${suite}")
    math(EXPR group_tests "${group_tests} + ${count_${suite}}")
    math(EXPR group_size "${group_size} + 1")
    if(slow_index GREATER -1)
      set(group_slow TRUE)
    endif()
    if(keyboard_index GREATER -1)
      set(group_keyboard TRUE)
    endif()
    if(slow_index GREATER -1 OR keyboard_index GREATER -1)
      write_group()
    endif()
  endforeach()
  write_group()
  file(WRITE "${output}" "${script}")
endfunction()
