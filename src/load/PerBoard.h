#pragma once

#include "framework/TMemoryStream.h"
#include "load/BoardTemplate.h"
#include "load/BoardValues.h"
#include "load/NumberSeries.h"
#include "load/RowList.h"

#include <map>
#include <memory>
#include <optional>

struct TSiteImage;

// What a user asks each board to get of its own.
struct TPerBoardChoice {
    Text WebName; // the board's own file, "/device.json"; empty for none
    Text TemplateFile; // what that file is made from
    std::optional<int64_t> First; // numbers from here, when given
    std::optional<int64_t> Last; // and up to here
    Text Series; // the numbers' series; empty: WebName
    Text ListFile; // a CSV list of rows, one for each board; empty for none
    Text StateFolder = DefaultSeriesFolder(); // where series are kept
    bool WebTypes = false; // the file's type as a browser needs it
    Text ImageDigest; // the site's image, SHA-256 in hex
};

// The longest a serial number or a port name may be, escaped for the file:
// a board with a longer one fails before it gets a number.
constexpr size_t LongestPortValue = 255;

// Gives each board its number, its row of the list and its own file, made
// from a template with these fields: {number}, {serial}, {port}, {time}
// (UTC, ISO 8601), {image} (the site's short SHA-256) and the list's
// columns, each value escaped for the file's type. The file goes behind
// every entry of the site's image.
class TPerBoard : public TStationBoards {
public:
    // Everything is checked here, before any board: the template's fields,
    // the list, the series, the file's slot, and that the image fits the
    // format with the longest value every field can take. Raises with what
    // is wrong.
    TPerBoard(TPerBoardChoice choice, const TMemoryStream& image, const TSiteImage* site);

    std::optional<int64_t> Remaining() override;
    Text NextLabel() override;
    std::unique_ptr<TOwnPlan> PlanFor(const TSerialPortInfo& port, const TSendMode& mode,
        TBoardValues& values, std::function<void()> taken) override;

    // "Each board gets /device.json of its own; next unit 00417"
    Text Description();
    // What a station says when nothing is left to give.
    Text RunOutText() const;
    // The bytes of the image with the board's file at its longest.
    int64_t LongestImage() const { return FLongestImage; }

private:
    void Take(const TSerialPortInfo& port, TBoardValues& values);

    TPerBoardChoice FChoice;
    TBoardTemplate FTemplate;
    Text FContentType;
    TFieldEscape FEscape = TFieldEscape::AsWritten;
    std::unique_ptr<TNumberSeries> FNumbers;
    TRowList FList;
    std::unique_ptr<TNumberSeries> FRows; // the list's next row, from 1
    int64_t FLongestImage = 0;
};

// A series of rows for a list: kept under the list's own real path.
Text ListSeriesName(const Text& listFile);
