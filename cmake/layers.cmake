# The layers, each a folder of src: gui on platform on core, the command-line tool on core. A
# library gives its users the headers of its own layer, and through the libraries it links those
# of the layers below it, nothing else: its include root, in the build folder, holds only a link
# named after the layer to the layer's folder, so that "core/day_document.h" is found through
# traffic_core and "gui/main_window.h" only by what links a library of gui. src itself is no
# include folder, so an include the wrong way (core of platform, platform of gui, the
# command-line tool of Qt) finds no file: tests/layers proves it.
function(traffic_layer_headers library)
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME layer)
  set(root ${PROJECT_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${layer} SYMBOLIC)
  target_include_directories(${library} PUBLIC ${root})
endfunction()
