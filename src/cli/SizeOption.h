#pragma once

#include <cstdint>

namespace CLI {
class Validator;
}

// Checks an option that gives an EEPROM size (ReadEepromSize: "32768",
// "32k", ...) from least to most bytes, and hands the option the bytes.
CLI::Validator EepromSizeBetween(int64_t least, int64_t most);
