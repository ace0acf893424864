# The compiler's warnings, as a target that every compiled target of ours links (see
# traffic_warnings_in): -Wall -Wextra -Wpedantic on the C++ we write, and never on the code of
# others built beside it (GoogleTest, built from source for Windows). TRAFFIC_WERROR makes them
# errors, as CI builds (`make test WERROR=ON`).
option(TRAFFIC_WERROR "Make the compiler's warnings errors" OFF)

add_library(traffic_warnings INTERFACE)
target_compile_options(traffic_warnings INTERFACE
  "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wpedantic>"
  "$<$<AND:$<COMPILE_LANGUAGE:CXX>,$<BOOL:${TRAFFIC_WERROR}>>:-Werror>")

# Links traffic_warnings into every library and program made in FOLDER and the folders below it
# that lie in the project's source tree. Called once, after the last target is made, so that no
# target can be left out by forgetting a line.
function(traffic_warnings_in folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      target_link_libraries(${target} PRIVATE traffic_warnings)
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${subfolder} NORMALIZE ours)
    if(ours)
      traffic_warnings_in(${subfolder})
    endif()
  endforeach()
endfunction()
