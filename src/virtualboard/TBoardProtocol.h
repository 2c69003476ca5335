#pragma once

#include "framework/Text.h"
#include "virtualboard/TEeprom.h"

#include <cstddef>
#include <functional>

// The board's end of the serial line: answers the probe and stores page
// writes; bytes outside a command are ignored, as the firmware does.
class TBoardProtocol {
public:
    explicit TBoardProtocol(TEeprom& eeprom)
        : FEeprom(eeprom)
    {
    }

    // Bytes received from the line, in any pieces; returns the board's answer.
    Text Receive(const void* data, size_t count);

    // Forgets a page write cut short (the tool went away mid-page), so that
    // the next byte starts a new command.
    void DropPartialCommand();
    bool MidCommand() const { return FState != TState::Idle; }

    // After each probe answered, and after each page stored with its address
    // as sent.
    std::function<void()> OnProbe;
    std::function<void(unsigned address)> OnPage;

private:
    enum class TState { Idle, AddressHigh, AddressLow, Data };

    TEeprom& FEeprom;
    TState FState = TState::Idle;
    unsigned FAddress = 0;
    Text FPage;
};
