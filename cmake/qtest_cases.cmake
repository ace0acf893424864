# A QtTest program as one CTest test per test function, or with ROWS per row of a function's data
# table, so that `ctest -j` runs them side by side as it runs GoogleTest's cases: QtTest runs one
# function, or one row ("function:row"), when it is named on the command line. The program names
# them itself (-functions, -datatags) each time it is built (qtest_list_cases.cmake), so no list
# is kept by hand; CTest reads them when it runs.
#
#   traffic_qtest_cases(PROGRAM [ROWS] TIMEOUT SECONDS [ENVIRONMENT NAME=VALUE...])
#
# Every case runs with the program's TIMEOUT and ENVIRONMENT, and is named PROGRAM.function or,
# with ROWS, PROGRAM.function:row (a function without a table stays whole). Each case starts the
# program anew (about 20 ms, 60 ms under the sanitizers): ROWS is for a program whose long
# functions are long for their many rows.
set(TRAFFIC_QTEST_LIST_CASES ${CMAKE_CURRENT_LIST_DIR}/qtest_list_cases.cmake)

function(traffic_qtest_cases program)
  cmake_parse_arguments(PARSE_ARGV 1 arg "ROWS" "TIMEOUT" "ENVIRONMENT")
  if(NOT arg_TIMEOUT)
    message(FATAL_ERROR "traffic_qtest_cases(${program}) needs a TIMEOUT")
  endif()
  set(cases ${CMAKE_CURRENT_BINARY_DIR}/${program}_cases.cmake)
  set(settings ${CMAKE_CURRENT_BINARY_DIR}/${program}_case_settings.cmake)
  # The settings go to the listing through a file: the ';' between an environment's variables
  # would split a command's argument.
  file(CONFIGURE OUTPUT ${settings} CONTENT [==[
set(program_name [=[@program@]=])
set(rows @arg_ROWS@)
set(timeout [=[@arg_TIMEOUT@]=])
set(environment [=[@arg_ENVIRONMENT@]=])
]==] @ONLY)
  # The program is linked again, and so listed again, when these settings or the listing change.
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${settings}
                                                             ${TRAFFIC_QTEST_LIST_CASES})
  add_custom_command(TARGET ${program} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D program=$<TARGET_FILE:${program}> -D settings=${settings}
            -D cases=${cases} -P ${TRAFFIC_QTEST_LIST_CASES}
    BYPRODUCTS ${cases}
    COMMENT "Listing the test functions of ${program}"
    VERBATIM)
  # Until the program is built, a test that fails says so.
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${program}_include.cmake)
  file(CONFIGURE OUTPUT ${include} CONTENT [==[
if(EXISTS [=[@cases@]=])
  include([=[@cases@]=])
else()
  add_test(@program@_NOT_BUILT @program@_NOT_BUILT)
endif()
]==] @ONLY)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
