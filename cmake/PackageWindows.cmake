# The Windows packages, made by `cpack` in the Windows build folder from what
# the install rules put: tavo-<version>-win64.zip, to unpack and run, and
# tavo-<version>-win64.exe, the installer (cmake/NSIS.template.in); beside
# them tavo-<version>-win64.winget.yaml, a winget manifest of the ZIP.
# Both hold tavosend.exe (the window), tavo.exe, a short text on using them
# and the manual pages as HTML.
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME tavo)
set(CPACK_PACKAGE_VENDOR "tavosend developers")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_TAVO_ICON ${PROJECT_SOURCE_DIR}/data/tavosend.ico)
# The installer's script is our own, found here before CPack's.
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# Where the release's ZIP is published, for the winget manifest.
set(TAVO_DOWNLOAD_URL "https://example.org/tavosend/releases/download/v${PROJECT_VERSION}"
  CACHE STRING "Where the Windows ZIP of this version can be downloaded")
set(CPACK_TAVO_DOWNLOAD_URL ${TAVO_DOWNLOAD_URL})
set(CPACK_TAVO_DESCRIPTION "${PROJECT_DESCRIPTION}")
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/WingetManifest.cmake)

install(FILES ${PROJECT_SOURCE_DIR}/data/tavo-windows.txt DESTINATION . RENAME README.txt)

# The manual pages as HTML, since Windows has no man.
set(TAVO_MANUALS)
foreach(page tavo tavosend)
  configure_file(${PROJECT_SOURCE_DIR}/data/${page}.1 ${PROJECT_BINARY_DIR}/manual/${page}.1 @ONLY)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/manual/${page}.html
    COMMAND ${PROJECT_SOURCE_DIR}/tools/manual-html ${PROJECT_BINARY_DIR}/manual/${page}.1
      ${PROJECT_BINARY_DIR}/manual/${page}.html
    DEPENDS ${PROJECT_BINARY_DIR}/manual/${page}.1 ${PROJECT_SOURCE_DIR}/tools/manual-html
    COMMENT "Rendering the manual page ${page}(1) as HTML")
  list(APPEND TAVO_MANUALS ${PROJECT_BINARY_DIR}/manual/${page}.html)
endforeach()
add_custom_target(manual_html ALL DEPENDS ${TAVO_MANUALS})
install(FILES ${TAVO_MANUALS} DESTINATION manual)
include(CPack)
