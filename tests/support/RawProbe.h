#pragma once

#include "framework/Text.h"

// Sends one probe on the tool's end of a board's line (an open device) and
// returns the two bytes of the answer, or what came of them within 20 s.
Text RawProbe(int device);
