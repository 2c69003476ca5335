# `cpack -G ZIP` in the Windows build folder makes tavo-<version>-win64.zip:
# tavosend.exe (the window), tavo.exe and a short text on using them, side by
# side.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tavo)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
install(FILES ${PROJECT_SOURCE_DIR}/data/tavo-windows.txt DESTINATION . RENAME README.txt)
include(CPack)
