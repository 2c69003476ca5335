#pragma once

#include "framework/Text.h"
#include "serial/TPortRoots.h"

// Which board a port leads to, as far as this machine can tell: its USB
// serial number or ids, Windows' device instance, else the name given.
struct TBoardIdentity {
    Text Id; // what its record is filed under and "tavo boards" lists
    Text Port; // the port name it was found on
    Text Description; // "FT232R USB UART A12BC34"; empty when there is none

    // "/dev/ttyUSB0 (FT232R USB UART A12BC34)", or the port alone.
    Text Shown() const;
};

// The identity of the board on portName, an already resolved port name.
TBoardIdentity BoardIdentityOf(const Text& portName, const TPortRoots& roots = {});
