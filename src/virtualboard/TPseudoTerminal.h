#pragma once

#include "framework/Text.h"

// The virtual board's serial line, a pseudo-terminal; the board holds the
// device open itself so it sees no hang-up when a tool closes the port.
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
    // After the watch became readable: clears an exclusive use a dead tool
    // left, which would lock out the next one.
    void ServiceWatch();

private:
    void CloseAll();

    int FMaster = -1;
    int FSlave = -1;
    int FWatch = -1;
    Text FDeviceName;
};
