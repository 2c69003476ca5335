#pragma once

#include <termios.h>

// The link's 57600 baud (QvProtocol::BaudRate) as termios names it: the
// tool's port and the virtual board's pseudo-terminal both set it.
constexpr speed_t LineSpeed = B57600;
