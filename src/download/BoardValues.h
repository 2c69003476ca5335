#pragma once

#include "download/PagePlan.h"
#include "download/SerialPortList.h"
#include "framework/Text.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// What made one board its own: the number and the list's row it was given,
// and the value each field of its own file got.
struct TBoardValues {
    bool Given = false; // the station gives each board values of its own
    std::optional<int64_t> Number;
    int NumberWidth = 0; // the digits it is shown with, zero-padded
    std::optional<size_t> Row; // from 1: the first row below the list's header
    std::vector<std::pair<Text, Text>> Fields; // in the order the file names them
    bool RunOut = false; // nothing was left for it, so it was not loaded

    bool Taken() const { return Number || Row; }
};

// "unit 00417", "row 3", "unit 00417, row 3"; empty when it got neither.
Text BoardValuesLabel(const TBoardValues& values);

// The board's values as JSON members, without braces: "number" and "row"
// (null when none), "fields" (an object of the values, as strings).
Text BoardValuesJson(const TBoardValues& values);

// What gives each board of a station (or of a send) values of its own.
// Calls come from the boards' threads.
class TStationBoards {
public:
    virtual ~TStationBoards() = default;

    // How many more boards can get values; none when there is no end.
    virtual std::optional<int64_t> Remaining() = 0;
    // The next values a board would get, as BoardValuesLabel says them;
    // empty when none are left.
    virtual Text NextLabel() = 0;
    // mode, for the board on port: once the board has answered and before
    // its first page, its plan takes the board's values into values (for
    // good: a board that fails keeps them), calls taken, and lays the
    // board's own file into its image. With nothing left it sets
    // values.RunOut and raises.
    virtual TSendMode ModeFor(const TSerialPortInfo& port, const TSendMode& mode,
        TBoardValues& values, std::function<void()> taken)
        = 0;
};
