#pragma once

#include "framework/Text.h"

// A fixed name for the board's device, removed when the board stops.
// Only a link this board made (or a dead one into /dev/pts/) is ever
// replaced or removed, since the name may be anything the user typed.
class TDeviceLink {
public:
    // Raises "Error: Cannot create link LINK (Error: n) ", its detail naming
    // what holds the name (a running board's process, from registry).
    TDeviceLink(const Text& link, const Text& device, const Text& registry = {});
    ~TDeviceLink();
    TDeviceLink(const TDeviceLink&) = delete;
    TDeviceLink& operator=(const TDeviceLink&) = delete;

private:
    Text FLink;
    Text FDevice;
};
