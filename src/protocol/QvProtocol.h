#pragma once

#include "serial/QvLine.h"

#include <cstdint>

// The serial protocol between the tool and a QV board: its line (in
// serial/QvLine.h), its bytes and the pauses that pace it, since the board
// acknowledges nothing.
namespace QvProtocol {
constexpr uint8_t Probe = 0x3F; // "are you there?"
constexpr uint8_t Present = 0x23; // the answer, followed by the EEPROM size in 256-byte units
constexpr uint8_t PageWrite = 0x57; // followed by address high, address low and one page
constexpr int PageSize = 32;

constexpr int ProbePause = 100; // ms the board needs to answer the probe
constexpr int PagePause = 20; // ms the board needs to program one page
} // namespace QvProtocol
