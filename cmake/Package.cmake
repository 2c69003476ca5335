# `cpack -G DEB` in a release build makes tavosend_<version>_amd64.deb from
# what `cmake --install` puts; the libraries the programs link decide most of
# its dependencies.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavosend)
set(CPACK_PACKAGE_VENDOR "tavosend")
set(CPACK_PACKAGE_CONTACT "${TAVO_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TAVO_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "tavosend packs a folder of web files into one binary image and writes it
over a serial port into the EEPROM of a QV microcontroller web-server board.
The window tavosend does it with three buttons; the command line tool tavo
does the same for scripts, decodes images, checks what a board serves, runs a
virtual board on a pseudo-terminal and serves a live preview of a folder.")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its SVG icon engine as a plugin, which no program links, so
# dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# tavo's completion does nothing without it, nor --minify without minify, but the
# tools work on.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion, minify")
include(CPack)
