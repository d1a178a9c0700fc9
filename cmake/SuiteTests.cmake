# Read by CTest before it runs (TEST_INCLUDE_FILES): registers one test per GoogleTest suite of
# the test program, run with a filter for that suite. A handful of processes instead of one per
# test case keeps the sanitizer start-up cost off every case; every case still runs, and
# `ctest -R Suite` picks a suite. The list is read again whenever the program is newer.
#
# Set by the generated wrapper: RQ_TEST_PROGRAM, RQ_TEST_LIST, RQ_TEST_ENV, RQ_TEST_WORKDIR.
if(NOT EXISTS "${RQ_TEST_PROGRAM}")
  add_test(rq_tests.NOT_BUILT "${RQ_TEST_PROGRAM}")
  return()
endif()

if(NOT EXISTS "${RQ_TEST_LIST}" OR "${RQ_TEST_PROGRAM}" IS_NEWER_THAN "${RQ_TEST_LIST}")
  execute_process(COMMAND "${RQ_TEST_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${RQ_TEST_WORKDIR}"
    OUTPUT_VARIABLE listing RESULT_VARIABLE listed ERROR_VARIABLE errors)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${RQ_TEST_PROGRAM} failed (${listed}):\n${errors}")
  endif()
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  set(cases 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.")
      list(APPEND suites "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  [^ ]")
      math(EXPR cases "${cases} + 1")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  set(script "# ${cases} test cases in these suites\n")
  foreach(suite IN LISTS suites)
    string(APPEND script "add_test([=[${suite}]=] [==[${RQ_TEST_PROGRAM}]==] [=[--gtest_filter=${suite}.*]=])\n")
    string(APPEND script "set_tests_properties([=[${suite}]=] PROPERTIES WORKING_DIRECTORY [==[${RQ_TEST_WORKDIR}]==] ENVIRONMENT [==[${RQ_TEST_ENV}]==] LABELS unit)\n")
  endforeach()
  file(WRITE "${RQ_TEST_LIST}" "${script}")
endif()
include("${RQ_TEST_LIST}")
