#pragma once

#include "serial/TSerialPort.h"

#include <map>
#include <vector>

// A serial port without a line. It keeps every write with its bytes, answers
// reads from a script, and fails or refuses where a test tells it to. Like the
// real port it refuses Open, and a new name, while it is open.
class TFakePort : public TSerialPort {
public:
    // Open, Close, SetDeviceName, Read and Write are noted in log, if given, so
    // that a test can check their order against a host's calls.
    explicit TFakePort(std::vector<Text>* log = nullptr)
        : FLog(log)
    {
    }

    void SetDeviceName(const Text& name) override;
    const Text& DeviceName() const override { return FDeviceName; }
    void Open() override;
    void Close() noexcept override;
    bool Opened() const noexcept override { return FOpened; }
    int Write(const void* buffer, int count) override;
    int Read(void* buffer, int count) override;

    // The bytes the board sends, handed out by Read in order.
    Text Replies;
    // What Read returns when no reply byte is left: 0, or -1 for a wait that ran out.
    int EmptyRead = 0;
    // When not 0, Open raises "Error accessing specified device" with this
    // number, as for a port that does not exist or another program holds.
    int OpenError = 0;
    // Write number k (from 0) raises "Write error" with EIO.
    int ThrowAtWrite = -1;
    // Write number k returns the value given here instead of its count.
    std::map<int, int> WriteResults;

    // One entry per Write call, with its bytes.
    std::vector<Text> Writes;
    int Opens = 0;
    int Closes = 0;

    // Every byte written, in order.
    Text Wire() const;

private:
    void Note(const Text& entry);

    std::vector<Text>* FLog;
    Text FDeviceName;
    bool FOpened = false;
};
