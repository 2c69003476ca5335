#pragma once

#include "framework/Text.h"

#include <cstdint>
#include <mutex>
#include <optional>

// The highest number a series gives, with or without a last one: the one
// after it must still be kept.
constexpr int64_t HighestNumber = 999'999'999'999'999'999;

// Where the series live by default: $XDG_STATE_HOME/tavo/series (or
// ~/.local/state/tavo/series), %LOCALAPPDATA%\tavo\series on Windows.
Text DefaultSeriesFolder();

// Numbers given once each, for good: the next one of a series is kept in a
// file of its own in folder, replaced whole under a lock that every station
// of this user takes, so that two at once never give one number twice and a
// crash or a kill loses at most the number being given, never gives it
// again. A number below the kept one is never given, whatever first says.
class TNumberSeries {
public:
    // last: the highest number to give; none for HighestNumber.
    TNumberSeries(Text folder, Text name, int64_t first, std::optional<int64_t> last = {});

    const Text& Name() const { return FName; }
    // The highest number to give, when one was asked for.
    std::optional<int64_t> Last() const { return FLast; }
    // The number Take would give now, if any is left (another station may
    // take it first).
    std::optional<int64_t> Next() const;
    // Takes the next number: when this returns it, the file already holds
    // the one after it. None when the numbers up to Last are all given.
    // Raises when the folder or the file cannot be read or written, or the
    // file is no series of this program.
    std::optional<int64_t> Take();

    // The next number the series' file holds; none when nothing was given
    // yet. Raises as Take does.
    static std::optional<int64_t> Kept(const Text& folder, const Text& name);

private:
    Text FFolder;
    Text FName;
    int64_t FFirst;
    std::optional<int64_t> FLast;
    std::mutex FLock; // the boards of one station take turns
};

// The file name for a series: its plain bytes as they are, every other
// byte as %XX, so that no name reaches outside the folder.
Text SeriesFileName(const Text& name);
