#pragma once

#include <cstdint>

// The bytes of the serial protocol between the tool and a QV board.
namespace QvProtocol {
constexpr uint8_t Probe = 0x3F; // "are you there?"
constexpr uint8_t Present = 0x23; // the answer, followed by the EEPROM size in 256-byte units
constexpr uint8_t PageWrite = 0x57; // followed by address high, address low and one page
constexpr int PageSize = 32;
} // namespace QvProtocol
