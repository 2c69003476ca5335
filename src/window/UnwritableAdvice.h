#pragma once

#include "framework/Text.h"

// What the window tells a user whose working folder takes no Test.dat: how
// this system starts it in one that does.
Text UnwritableAdvice();
