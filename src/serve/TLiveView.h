#pragma once

#include "framework/Text.h"
#include "image/EepromSize.h"

#include <cstdint>
#include <optional>

// What the last build gave, for the live view's status strip.
struct TBuildStatus {
    bool Ok = false;
    Text Failure; // the failed build's message
    // Of the last good image:
    uint64_t Build = 0; // good builds so far; the page reloads its frame when it grows
    Text Index = "/";
    int64_t ImageSize = 0;
    int64_t EepromSize = DefaultEepromSize; // the board's, which the image is held against
    bool Compressing = false; // the image's bodies are quick ones; the smallest are on their way
    size_t Unreached = 0; // files no slot reaches
    size_t LeftOut = 0; // links skipped and folders unread
    size_t Unknown = 0; // files sent as "unknown"
    Text Time; // of the last build, good or failed: "HH:MM:SS"
    // The board the preview loads, when it loads one: "/dev/ttyUSB0 37 of
    // 37 pages in 1.0 s at 14:02:11", or what went wrong; empty when none.
    Text Board;
    // Whether the board holds what it should: false after a load that
    // failed, or a check that found it serving something else (the strip
    // turns red).
    bool BoardGood = true;

    // A board of EepromSize refuses the image in service.
    bool Over() const { return Build > 0 && ImageSize > EepromSize; }
};

// The preview's live view below "/__tavo/": the site in a frame under a
// status strip, and the build events the page follows.
class TLiveView {
public:
    static constexpr const char* Page = "/__tavo/";
    static constexpr const char* Events = "/__tavo/events";

    // Whether path (without its query) lies in the reserved part.
    static bool Reserved(const Text& path);
    // Whether head asks for the event stream.
    static bool IsEventStream(const Text& head);

    // The answer to a reserved path; for the event stream, its start with
    // the current status.
    Text Answer(const Text& method, const Text& path) const;

    void SetStatus(TBuildStatus status) { FStatus = std::move(status); }
    const TBuildStatus& Status() const { return FStatus; }
    // The current status as one event of the stream.
    Text Event() const;
    // Keeps a quiet stream's connection known to be alive.
    static Text KeepAlive() { return ":\n\n"; }

private:
    TBuildStatus FStatus;
};

// The strip's line: "build ok" or "build failed: MESSAGE", the last good
// image's figures and the time of the last build.
Text StatusLine(const TBuildStatus& status);
// The current wall-clock time as "HH:MM:SS".
Text ClockTime();
