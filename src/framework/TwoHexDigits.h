#pragma once

#include "framework/Text.h"

// A byte as exactly two upper-case hexadecimal digits: 10 gives "0A".
Text TwoHexDigits(unsigned value);
