# The header-only and source-built pieces a cross build cannot take from the
# build machine's own packages.
if(NOT CMAKE_CROSSCOMPILING)
  find_package(CLI11 CONFIG REQUIRED)
  if(BUILD_TESTING)
    find_package(GTest REQUIRED)
  endif()
  return()
endif()

# CLI11 is headers only; a copy of just them, since adding the build machine's
# /usr/include would bring its C library's headers in.
find_path(TAVO_CLI11_DIR CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY ${TAVO_CLI11_DIR}/CLI DESTINATION ${PROJECT_BINARY_DIR}/cli11)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${PROJECT_BINARY_DIR}/cli11)

# GoogleTest from the source Debian ships, built with the cross compiler (it
# names its targets GTest::gtest and GTest::gtest_main itself).
if(BUILD_TESTING)
  set(TAVO_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(${TAVO_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# zopfli and libdeflate from the Debian source packages that
# tools/windows-sources unpacks here, at the Linux build's versions, so that
# gzip bodies come out the same bytes on both systems. The libraries stand in
# the cache where find_library would put them.
set(TAVO_WINDOWS_SOURCES ${PROJECT_BINARY_DIR}/sources CACHE PATH
  "zopfli and libdeflate sources for the Windows build")
# Fetched while configuring, so that a fresh clone builds with the two
# preset commands alone; once fetched they stay.
if(NOT EXISTS ${TAVO_WINDOWS_SOURCES}/done)
  message(STATUS "Fetching the zopfli and libdeflate sources into ${TAVO_WINDOWS_SOURCES}")
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/windows-sources ${TAVO_WINDOWS_SOURCES}
    RESULT_VARIABLE tavo_sources_status)
  if(NOT tavo_sources_status EQUAL 0)
    message(FATAL_ERROR "tools/windows-sources could not fetch the zopfli and libdeflate "
      "sources (it needs dpkg-dev and this machine's apt sources); run it by hand to see why")
  endif()
endif()
if(EXISTS ${TAVO_WINDOWS_SOURCES}/done)
  enable_language(C)
  file(GLOB zopfli_sources ${TAVO_WINDOWS_SOURCES}/zopfli/src/zopfli/*.c)
  list(FILTER zopfli_sources EXCLUDE REGEX "zopfli_bin\\.c$")
  add_library(tavo_zopfli STATIC ${zopfli_sources})
  target_include_directories(tavo_zopfli SYSTEM PUBLIC ${TAVO_WINDOWS_SOURCES}/zopfli/src)
  target_compile_options(tavo_zopfli PRIVATE -w)

  file(GLOB deflate_sources ${TAVO_WINDOWS_SOURCES}/libdeflate/lib/*.c
    ${TAVO_WINDOWS_SOURCES}/libdeflate/lib/x86/*.c)
  add_library(tavo_deflate STATIC ${deflate_sources})
  target_include_directories(tavo_deflate SYSTEM PUBLIC ${TAVO_WINDOWS_SOURCES}/libdeflate)
  target_compile_options(tavo_deflate PRIVATE -w)

  set(ZOPFLI_LIBRARY tavo_zopfli CACHE STRING "" FORCE)
  set(LIBDEFLATE_LIBRARY tavo_deflate CACHE STRING "" FORCE)
endif()
