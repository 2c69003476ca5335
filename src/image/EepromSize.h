#pragma once

#include "framework/Text.h"

#include <cstdint>
#include <optional>

// The EEPROM size the build measures against when none is named, and the
// preview's too, so both say the same of one site.
constexpr int64_t DefaultEepromSize = 32768;

// A board's EEPROM size as a user types it ("32768", "0x8000", "32k"); none,
// with fault in plain words, when it is not one.
std::optional<int64_t> ReadEepromSize(const Text& text, int64_t least, int64_t most, Text& fault);
