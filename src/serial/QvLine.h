#pragma once

// The QV board's line, which the port sets up: the rest of the board's
// protocol is in protocol/QvProtocol.h.
namespace QvProtocol {
constexpr int BaudRate = 57600;
constexpr int BitsPerByte = 10; // start bit, 8 data bits, stop bit
} // namespace QvProtocol
