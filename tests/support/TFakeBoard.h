#pragma once

#include "framework/Text.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <limits>
#include <mutex>
#include <termios.h>
#include <thread>
#include <vector>

// A QV board at the far end of a pseudo-terminal. The tool opens DevicePath()
// as its port; the board keeps every byte that arrives, answers the probe
// 0x3F as told, and can misbehave on request.
//
// The board leaves the terminal's settings as a new pseudo-terminal has them
// (cooked, echo on, 38400 baud), so LineSettings() shows what the tool set
// and nothing the board did. A tool that left echo on would see its bytes
// come back, and the board would record its own replies: both are faults.
class TFakeBoard {
public:
    using TClock = std::chrono::steady_clock;

    // What the board answers to each probe.
    struct TReply {
        std::vector<unsigned char> Bytes;

        static TReply None() { return {}; }
        static TReply Wrong(unsigned char byte) { return { { byte } }; }
        static TReply PresenceOnly() { return { { 0x23 } }; }
        static TReply Size(unsigned char size) { return { { 0x23, size } }; }
    };

    explicit TFakeBoard(TReply reply = TReply::None());
    ~TFakeBoard();
    TFakeBoard(const TFakeBoard&) = delete;
    TFakeBoard& operator=(const TFakeBoard&) = delete;

    // A path, so the tool uses it as it is.
    const Text& DevicePath() const { return FDevicePath; }
    // What it answers to each probe.
    const TReply& Reply() const { return FReply; }

    std::vector<unsigned char> ReceivedBytes() const;
    // Whether count bytes in all have arrived within the timeout.
    bool WaitForBytes(std::size_t count, std::chrono::milliseconds timeout) const;

    // The settings of the line as the tool left them. Throws after Vanish.
    termios LineSettings() const;
    // Whether count bytes from the board wait unread on the tool's side
    // within the timeout: there, a flush of the line would drop them.
    bool WaitForUnread(std::size_t count, std::chrono::milliseconds timeout) const;
    // Whether the line is in exclusive use (TIOCEXCL).
    bool Exclusive() const;

    // Bytes from the board to the tool, for while the tool has the port open.
    // False when they could not all be sent within a second.
    [[nodiscard]] bool Send(const std::vector<unsigned char>& bytes);

    // Each of these happens once the board has received afterBytes bytes in
    // all, so a download can be cut at a chosen byte. When that count has
    // been reached already, it happens before the call returns.
    //
    // The board closes its side: the tool's next write fails ("Write error",
    // EIO). The write that carried the last byte may fail already, when the
    // line goes while that write waits for its queue.
    void Vanish(std::size_t afterBytes = 0);
    // The board takes no more bytes: the terminal's buffer fills, then the
    // tool's writes stall.
    void StopReading(std::size_t afterBytes = 0);
    // The line stops at once, as when flow control holds it: the tool's next
    // write stalls. The board also stops reading.
    void HoldLine(std::size_t afterBytes = 0);

private:
    static constexpr std::size_t Never = std::numeric_limits<std::size_t>::max();

    void Run();
    void CloseAll();
    void ApplyDue();
    void Take(const unsigned char* bytes, std::size_t count);
    std::size_t ReadLimit(std::size_t bufferSize) const;
    void Schedule(std::size_t& at, std::size_t afterBytes, bool (TFakeBoard::*done)() const);
    void Wake();
    bool IsVanished() const { return FVanished; }
    bool IsNotReading() const { return !FReading; }
    bool IsHeld() const { return FHeld || FVanished; }

    const TReply FReply;
    Text FDevicePath;
    int FMaster = -1;
    int FSlave = -1; // kept open, so the line lives on while the tool reopens it
    int FWake[2] = { -1, -1 };

    mutable std::mutex FLock;
    mutable std::condition_variable FChanged;
    std::vector<unsigned char> FReceived;
    std::size_t FVanishAt = Never;
    std::size_t FStopAt = Never;
    std::size_t FHoldAt = Never;
    bool FReading = true;
    bool FHeld = false;
    bool FVanished = false;
    bool FQuit = false;
    std::size_t FPageLeft = 0; // bytes still due of a page write; reader thread only

    std::thread FReader;
};

// Whether two settings of a line agree in every flag, control character and speed.
bool SameLineSettings(const termios& a, const termios& b);
