#pragma once

#include <functional>

class TSerialPort;

// What a board said to the probe.
struct TProbeReply {
    enum class TOutcome {
        Found, // the presence reply came
        NoAnswer, // nothing, or something that is not a board
        WriteTimeout, // the probe did not leave within the port's time limit
    };
    TOutcome Outcome = TOutcome::NoAnswer;
    int Size = 0; // EEPROM bytes when found; 0 when the size byte did not come
};

// Sends the probe, pauses (through sleep, in milliseconds) and reads the
// presence reply and size byte; port failures raise.
TProbeReply ProbeBoard(TSerialPort& port, const std::function<void(int)>& sleep);
