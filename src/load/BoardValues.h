#pragma once

#include "framework/Text.h"
#include "protocol/PagePlan.h"
#include "serial/SerialPortList.h"

#include <cstdint>
#include <functional>
#include <memory>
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

// A board's planner that a TStationBoards makes for one download.
class TOwnPlan : public TPagePlanner {
public:
    virtual ~TOwnPlan() = default;
};

// mode, its pages picked by plan when there is one.
inline TSendMode WithPlan(TSendMode mode, TOwnPlan* plan)
{
    if (plan)
        mode.Planner = plan;
    return mode;
}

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
    // The planner for the board on port, in place of mode's (which it then
    // asks): once the board has answered and before its first page, it takes
    // the board's values into values (for good: a board that fails keeps
    // them), calls taken, and lays the board's own file into its image. With
    // nothing left it sets values.RunOut and raises. It must outlive the
    // download.
    virtual std::unique_ptr<TOwnPlan> PlanFor(const TSerialPortInfo& port, const TSendMode& mode,
        TBoardValues& values, std::function<void()> taken)
        = 0;
};
