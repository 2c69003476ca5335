#pragma once

#include "framework/Text.h"
#include "serial/TPortRoots.h"

// Which board a port leads to, as far as this machine can tell, the name
// resolved to its device node first (one board under two names is one): a
// virtual board's published identity (its EEPROM file, or that run alone),
// its USB serial number (sure) or ids and socket (not sure), Windows'
// device instance, else the device node.
struct TBoardIdentity {
    Text Id; // what its record is filed under and "tavo boards" lists
    Text Port; // the port name it was found on
    Text Description; // "FT232R USB UART A12BC34"; empty when there is none
    // False when a board swapped on the same adapter or port would look the
    // same: a USB adapter without a serial number, a built-in UART.
    bool Sure = true;

    // "/dev/ttyUSB0 (FT232R USB UART A12BC34)", or the port alone.
    Text Shown() const;
};

// The identity of the board on portName, an already resolved port name.
TBoardIdentity BoardIdentityOf(const Text& portName, const TPortRoots& roots = {});

// Whether two port names lead to one port: the same node once links are
// resolved, or the same device name (on Windows in any case).
bool SamePort(const Text& a, const Text& b);
