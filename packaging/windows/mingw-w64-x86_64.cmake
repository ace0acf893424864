# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix thread model,
# which std::thread and Qt need). Used for the static Qt and for the program itself.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TRAFFIC_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${TRAFFIC_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRAFFIC_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER  ${TRAFFIC_MINGW_PREFIX}-windres)
# The gcc wrappers of ar and ranlib understand the LTO objects that gcc may write.
set(CMAKE_AR     ${TRAFFIC_MINGW_PREFIX}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TRAFFIC_MINGW_PREFIX}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries, headers and packages come from the MinGW sysroot (and the prefixes added to
# CMAKE_FIND_ROOT_PATH, such as the static Qt); programs run during the build come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TRAFFIC_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs carry the C and C++ runtimes inside, so one .exe runs with nothing installed beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
