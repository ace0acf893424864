# Builds one include case of tests/layers, a target whose one file includes HEADER as a file of
# LIBRARY, and checks that it fails because HEADER is not found.
#
#   cmake -D build=DIR -D target=T -D library=L -D header=H [-D source_header=FILE]
#         -P include_case.cmake
#
# A header of ours must still be in src (source_header): a case about a header that was moved or
# renamed would miss it whatever the layers are.
if(source_header AND NOT EXISTS "${source_header}")
  message(FATAL_ERROR "${source_header} is no header of src any more: give the case another one")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" --target "${target}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "${library} includes ${header}, a header the wrong way, and compiles")
endif()
# GCC's "HEADER: No such file or directory", clang's "'HEADER' file not found".
string(REGEX REPLACE "([][.+*?^$()|\\\\])" "\\\\\\1" pattern "${header}")
if(NOT output MATCHES "${pattern}: No such file or directory|'${pattern}' file not found")
  message(FATAL_ERROR "${header} as a file of ${library} failed, but not for want of the header:\n"
                      "${output}")
endif()
message(STATUS "${library} does not find ${header}")
