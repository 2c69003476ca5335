#pragma once

#include "framework/Text.h"

// The minify program as this system starts it, and in its own words what
// --minify needs when it is missing: the program, and where it comes from.
extern const char* const MinifierProgram;
Text MinifierNeeded();
