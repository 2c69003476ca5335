#pragma once

#include "framework/Text.h"

// What the window says in each system's own words (WindowWordsPosix.cpp,
// WindowWordsWin32.cpp).

// To a user whose working folder takes no Test.dat: how this system starts
// the window in one that does.
Text UnwritableAdvice();

// Where the manual is, for the help's last line.
Text ManualPointer();
