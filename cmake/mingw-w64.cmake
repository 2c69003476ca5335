# Cross-builds 64-bit Windows programs with Debian's mingw-w64 compilers, the
# posix thread variant (std::thread, std::mutex need it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAVO_MINGW_PREFIX x86_64-w64-mingw32)
# Said in plain words, since CMake's own message names only the compiler.
find_program(TAVO_MINGW_CXX ${TAVO_MINGW_PREFIX}-g++-posix)
if(NOT TAVO_MINGW_CXX)
  message(FATAL_ERROR "The mingw-w64 cross compiler (${TAVO_MINGW_PREFIX}-g++-posix) is not "
    "installed: run tools/install-deps --windows, then cmake --preset windows again.")
endif()
set(CMAKE_C_COMPILER ${TAVO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TAVO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A program that runs alone on a Windows machine: the C++ runtime, libgcc and
# winpthread linked in, so it imports only DLLs Windows ships.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests and try_run programs run under Wine when CMake needs to run them.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
