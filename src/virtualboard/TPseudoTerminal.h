#pragma once

#include "framework/Text.h"

// The virtual board's serial line: a pseudo-terminal whose device (the
// slave, e.g. /dev/pts/3) the tool opens as its port, while the board reads
// and writes the other end. The board keeps the device open itself, so its
// end never sees a hang-up when a tool closes the port, and it can be opened
// again and again.
class TPseudoTerminal {
public:
    TPseudoTerminal();
    ~TPseudoTerminal();
    TPseudoTerminal(const TPseudoTerminal&) = delete;
    TPseudoTerminal& operator=(const TPseudoTerminal&) = delete;

    const Text& DeviceName() const { return FDeviceName; }

    // For poll(): the board's end, readable when the tool sent bytes; the
    // watch, readable when the device was opened or closed.
    int Handle() const { return FMaster; }
    int WatchHandle() const { return FWatch; }

    // What the tool sent; empty when nothing is waiting.
    Text Read();
    // The board's answer. A tool that does not read its answers cannot stall
    // the board: what does not fit the line's buffer is lost, as on a wire.
    void Write(const Text& bytes);
    // After the watch became readable: a tool that set exclusive use and
    // then died (or forgot to clear it) must not lock out the next one,
    // since the board's own descriptor keeps the device from its last close.
    void ServiceWatch();

private:
    void CloseAll();

    int FMaster = -1;
    int FSlave = -1;
    int FWatch = -1;
    Text FDeviceName;
};
