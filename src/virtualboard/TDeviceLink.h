#pragma once

#include "framework/Text.h"

// A fixed name for the board's device, for a window whose Port box keeps
// its text between runs; removed again when the board stops. An empty link
// makes nothing.
//
// The name may be anything the user typed, so only a link this board made is
// ever replaced or removed. Whatever else is there (a file, a folder, the
// user's own link, another running board's link) is refused. The one
// exception is a link into /dev/pts/ that leads nowhere: the leftover of a
// board that was killed, which a restarted board takes over. At the end the
// link is removed only while it still leads to this board's device, so that
// a board that took the name over keeps it.
class TDeviceLink {
public:
    // Raises "Error: Cannot create link LINK (Error: n) " with a Detail that
    // says what holds the name: for a running board's link, which process
    // runs it, as the boards registered in registry tell.
    TDeviceLink(const Text& link, const Text& device, const Text& registry = {});
    ~TDeviceLink();
    TDeviceLink(const TDeviceLink&) = delete;
    TDeviceLink& operator=(const TDeviceLink&) = delete;

private:
    Text FLink;
    Text FDevice;
};
