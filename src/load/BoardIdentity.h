#pragma once

#include "framework/Text.h"
#include "serial/TPortRoots.h"

// Which board a port leads to, as far as this machine can tell. The name
// given is resolved first (links and ".." to the device node), so that one
// board under two names is one. Then: a running virtual board is the
// identity it published (its EEPROM file's, or one of that run alone); a
// USB adapter is its serial number, which is sure, or without one its ids
// and stable name, which are not: another board swapped onto that adapter
// looks the same; on Windows, the device instance. A port with nothing
// behind it to ask (a built-in UART) is known by its device node.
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
