#pragma once

#include "framework/Text.h"

// A fixed name for the board's device, for a window whose Port box keeps
// its text between runs; removed again when the board stops. An empty link
// makes nothing.
class TDeviceLink {
public:
    TDeviceLink(const Text& link, const Text& device);
    ~TDeviceLink();
    TDeviceLink(const TDeviceLink&) = delete;
    TDeviceLink& operator=(const TDeviceLink&) = delete;

private:
    Text FLink;
};
