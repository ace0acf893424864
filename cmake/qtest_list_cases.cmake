# Asks a QtTest program for its test functions (-functions), or for them and their data rows
# (-datatags) when rows is set, and writes the CTest tests that run each apart (see
# qtest_cases.cmake).
#
#   cmake -D program=FILE -D settings=FILE -D cases=FILE -P qtest_list_cases.cmake
cmake_minimum_required(VERSION 3.25)
include(${settings})

# A program whose cases cannot be listed is removed with its old list, so that CTest says it is
# not built and the next build links and lists it again.
function(fail text)
  file(REMOVE ${cases} ${program})
  message(FATAL_ERROR "${text}")
endfunction()

# Creating the program's application needs a platform; listing needs no screen.
set(ENV{QT_QPA_PLATFORM} offscreen)
if(rows)
  set(option -datatags)
else()
  set(option -functions)
endif()
execute_process(COMMAND ${program} ${option} RESULT_VARIABLE status OUTPUT_VARIABLE listing
                ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  fail("${program} ${option} failed (${status}):\n${errors}")
endif()

# One line a case: "function()" (-functions), or "Class function" or "Class function row"
# (-datatags). A program's global data (its rows "__global__") would need the form
# "function:row:global", which none of ours has. A ';' in a row's name would split it in CMake's
# lists.
if(listing MATCHES ";")
  fail("${program}: a row's name holds a ';', which the listing cannot carry:\n${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(text "")
set(names "")
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  if(NOT rows)
    if(NOT line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)\\(\\)$")
      fail("${program} -functions printed a line that names no test function: ${line}")
    endif()
    set(argument "${CMAKE_MATCH_1}")
  else()
    if(NOT line MATCHES "^[A-Za-z_][A-Za-z0-9_:]* ([A-Za-z_][A-Za-z0-9_]*)( (.*))?$")
      fail("${program} -datatags printed a line that names no test case: ${line}")
    endif()
    set(argument "${CMAKE_MATCH_1}")
    if(NOT "${CMAKE_MATCH_2}" STREQUAL "")
      set(row "${CMAKE_MATCH_3}")
      if(row MATCHES "(^| )__global__ ")
        fail("${program}: ${argument} has global data, which is not split")
      endif()
      string(APPEND argument ":${row}")
    endif()
  endif()
  if(argument MATCHES "\\]=\\]")
    fail("${program}: the case '${argument}' holds ']=]'")
  endif()
  set(name "${program_name}.${argument}")
  if("${name}" IN_LIST names)
    fail("${program}: the case '${argument}' comes twice")
  endif()
  list(APPEND names "${name}")
  string(APPEND text
    "add_test([=[${name}]=] [=[${program}]=] [=[${argument}]=])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES TIMEOUT ${timeout}"
    " ENVIRONMENT [=[${environment}]=])\n")
endforeach()
if(text STREQUAL "")
  fail("${program} ${option} names no test function")
endif()
file(WRITE ${cases} "${text}")
