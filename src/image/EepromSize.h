#pragma once

#include "framework/Text.h"

#include <cstdint>
#include <optional>

// The EEPROM size the build measures against when none is named, and the
// preview's too, so both say the same of one site.
constexpr int64_t DefaultEepromSize = 32768;

// A board's EEPROM size as a user types it: "32768", "0x8000" or "01000"
// (bases as C writes them), or kibibytes as "32k", "32K" or "32KiB". The
// whole text is the number: no blanks, no sign, no exponent. Returns the
// bytes, or none with fault saying why not in plain words ("not a number",
// "not a multiple of 256", or the range least..most).
std::optional<int64_t> ReadEepromSize(const Text& text, int64_t least, int64_t most, Text& fault);
