# The `lint` target: clang-tidy with the checks of .clang-tidy on every source
# of src/ this build compiles: the Linux build all but the Win32 files, the
# Windows build those. Each source leaves a stamp when it passes, so a second
# run checks only a source that changed; a changed header of src/ or check
# list checks them all again.
find_program(TAVO_CLANG_TIDY NAMES clang-tidy clang-tidy-14)
if(NOT TAVO_CLANG_TIDY)
  add_custom_target(lint COMMAND ${CMAKE_COMMAND} -E echo "lint needs clang-tidy (tools/install-deps --test)"
    COMMAND ${CMAKE_COMMAND} -E false)
  return()
endif()

file(GLOB_RECURSE tavo_lint_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
set(tavo_lint_arguments)
if(WIN32)
  # The core's other files are linted in the Linux build. clang-tidy reads
  # the mingw compile commands as clang for the mingw target; the C++
  # headers are mingw's libstdc++, which that clang does not find alone.
  list(FILTER tavo_lint_sources INCLUDE REGEX "Win32\\.cpp$")
  # Win32 hands handles, control ids and window data over as integers cast
  # to pointers (HMENU, LONG_PTR): the check on such casts would flag the API.
  list(APPEND tavo_lint_arguments --extra-arg=--target=x86_64-w64-mingw32
    --checks=-performance-no-int-to-ptr)
  foreach(folder ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    if(folder MATCHES "/c\\+\\+")
      list(APPEND tavo_lint_arguments --extra-arg=-isystem${folder})
    endif()
  endforeach()
else()
  # The Windows files are not in this build's compile commands.
  list(FILTER tavo_lint_sources EXCLUDE REGEX "Win32\\.cpp$")
endif()
file(GLOB_RECURSE tavo_lint_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h)
set(tavo_lint_stamps)
foreach(source ${tavo_lint_sources})
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
  set(stamp ${PROJECT_BINARY_DIR}/lint/${relative}.ok)
  get_filename_component(stampFolder ${stamp} DIRECTORY)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${TAVO_CLANG_TIDY} -p ${PROJECT_BINARY_DIR} --quiet ${tavo_lint_arguments} ${source}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stampFolder}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${source} ${tavo_lint_headers} ${PROJECT_SOURCE_DIR}/.clang-tidy
    COMMENT "clang-tidy ${relative}"
    VERBATIM)
  list(APPEND tavo_lint_stamps ${stamp})
endforeach()
add_custom_target(lint DEPENDS ${tavo_lint_stamps})
