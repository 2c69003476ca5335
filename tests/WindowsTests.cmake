# The Windows build's tests: the core's test programs as .exe, run under Wine
# (the toolchain's emulator). Every Wine start costs time, so ctest runs each
# program once, whole, rather than once per test as gtest_discover_tests would.
# Test files that need what only Linux has (pseudo-terminals, fork, FIFOs,
# chmod, sparse files, two names that differ only in case) are left out.
add_library(tavo_testsupport STATIC
  support/TFixtureTree.cpp
  support/TFixtureTreeWin32.cpp
  support/TOwnFolders.cpp
  support/TSearchPathWin32.cpp
  support/UserFoldersWin32.cpp
)
target_include_directories(tavo_testsupport PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tavo_testsupport PUBLIC tavo_framework GTest::gtest)

function(tavo_windows_test area library)
  add_executable(test_${area} ${ARGN} support/GTestMain.cpp)
  target_link_libraries(test_${area} PRIVATE ${library} tavo_testsupport)
  add_test(NAME test_${area} COMMAND test_${area})
endfunction()

tavo_windows_test(framework tavo_framework
  framework/MessageBoxesTest.cpp
  framework/OutputFieldTest.cpp
  framework/PathsWin32Test.cpp
  framework/RunFilterWin32Test.cpp
  framework/TLinePrinterTest.cpp
)
tavo_windows_test(site tavo_site
  site/BrowserPathTest.cpp
  site/FingerprintTest.cpp
  site/SharedReferencesTest.cpp
  site/TDirectoryScanWin32Test.cpp
  site/TFileRecordTest.cpp
)
tavo_windows_test(image tavo_image
  image/BoardEntryTest.cpp
  image/ImageAnalysisTest.cpp
  image/ImageCheckTest.cpp
  image/NamesEndingInDotsWin32Test.cpp
  image/NonAsciiSiteTest.cpp
  image/SiteImageTest.cpp
  image/VerifySiteTest.cpp
)

# The port, the board protocol and loads without a line: the Win32 serial
# calls scripted, and downloads on a fake port.
add_library(tavo_testsupport_line STATIC
  support/PageWrites.cpp
  support/TFakeHost.cpp
  support/TFakePort.cpp
)
target_link_libraries(tavo_testsupport_line PUBLIC tavo_testsupport tavo_protocol ws2_32)
tavo_windows_test(serial tavo_testsupport_line
  serial/PortErrorDetailWin32Test.cpp
  serial/SamePortTwiceWin32Test.cpp
  serial/TCommWin32Test.cpp
)
tavo_windows_test(protocol tavo_testsupport_line
  protocol/BoardProbeTest.cpp
  protocol/PagePlanTest.cpp
  protocol/SendDataModeTest.cpp
  protocol/SendDataStopTest.cpp
)
tavo_windows_test(load tavo_load
  load/BoardRecordsWin32Test.cpp
  load/BoardTemplateTest.cpp
  load/NumberSeriesTest.cpp
  load/RowListTest.cpp
  load/StopSafeLoadTest.cpp
  load/THttpClientWin32Test.cpp
  load/WebCheckTest.cpp
)
target_link_libraries(test_load PRIVATE tavo_testsupport_line)

# The window's behaviour on its recording view. Left out: what needs a
# pseudo-terminal board or a fake sysfs tree.
tavo_windows_test(window tavo_window
  support/TRecordingView.cpp
  window/WindowArgumentsTest.cpp
  window/WindowDesignTest.cpp
  window/WindowFindBuildTest.cpp
  window/WindowProblemsTest.cpp
)
target_compile_definitions(test_window PRIVATE TAVO_VERSION="${PROJECT_VERSION}")

# The command line, in-process. Left out: what starts tavo or a board as a
# process, or needs a pseudo-terminal, links, Chromium or the window.
tavo_windows_test(cli tavo_cli
  support/RunTavoHere.cpp
  cli/CliBoardWin32Test.cpp
  cli/CliDumpTest.cpp
  cli/CliManualTest.cpp
  cli/CliOutputFileTest.cpp
  cli/CliPreviewWin32Test.cpp
  cli/CliUsageTest.cpp
  cli/CliWebTest.cpp
  cli/CliWindowsWordsWin32Test.cpp
  cli/TConsoleHostTest.cpp
  cli/TPageProgressTest.cpp
)
target_compile_definitions(test_cli PRIVATE
  TAVO_MANUAL="${PROJECT_SOURCE_DIR}/data/tavo.1"
  TAVO_COMPLETION="${PROJECT_SOURCE_DIR}/data/tavo.bash-completion")

# The Win32 window in-process, on an X display, with its program's resources.
# Not a ctest test: tests/data/WineWindow.sh runs it beside the virtual board
# on a COM port Wine maps, which its send and close need.
add_executable(test_win32
  win32/MainViewDesignWin32Test.cpp
  win32/MainViewSendWin32Test.cpp
  win32/TWindowFixtureWin32.cpp
  support/GTestMain.cpp
  $<TARGET_OBJECTS:tavo_win32_resources>
)
target_link_libraries(test_win32 PRIVATE tavo_win32 tavo_testsupport)

# The programs import only DLLs that every Windows has.
set(shipped_programs $<TARGET_FILE:test_image> $<TARGET_FILE:tavo> $<TARGET_FILE:tavosend>)
add_test(NAME WindowsImports
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/data/WindowsImports.sh ${CMAKE_OBJDUMP} ${shipped_programs})
# Both programs carry the icon and their version, and a release no symbols.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  add_test(NAME WindowsResources
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/data/WindowsResources.sh ${CMAKE_OBJDUMP} ${PROJECT_VERSION}
      $<TARGET_FILE:tavo> $<TARGET_FILE:tavosend>)
endif()
