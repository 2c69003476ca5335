#include "load/PerBoard.h"

#include "framework/Exception.h"
#include "framework/OutputField.h"
#include "framework/Paths.h"
#include "framework/TFileStream.h"
#include "image/BoardEntry.h"
#include "image/FileDataFormat.h"
#include "load/Station.h"

#include <algorithm>

namespace {

const std::vector<Text> OwnFields { "number", "serial", "port", "time", "image" };

constexpr size_t DigestShown = 12;
constexpr size_t TimeSize = 20; // "2026-12-15T22:41:07Z"

Text ReadWhole(const Text& fileName)
{
    TFileStream file(fileName, TFileMode::OpenRead);
    Text bytes(static_cast<size_t>(file.Size()), '\0');
    file.ReadBuffer(bytes.data(), file.Size());
    return bytes;
}

} // namespace

Text ListSeriesName(const Text& listFile)
{
    const Text real = RealPath(listFile);
    return "list " + (real.empty() ? listFile : real);
}

TPerBoard::TPerBoard(TPerBoardChoice choice, const TMemoryStream& image, const TSiteImage* site)
    : FChoice(std::move(choice))
{
    const bool file = !FChoice.WebName.empty();
    if (file && FChoice.WebName.front() != '/')
        throw Exception("Error: --per-board " + ShownText(FChoice.WebName)
            + ": the web name must begin with /, as in /device.json");
    if (FChoice.First) {
        if (FChoice.Series.empty())
            FChoice.Series = FChoice.WebName;
        if (FChoice.Series.empty())
            throw Exception("Error: --numbers needs --series NAME, or --per-board to name it");
        FNumbers = std::make_unique<TNumberSeries>(
            FChoice.StateFolder, FChoice.Series, *FChoice.First, FChoice.Last);
    }
    if (!FChoice.ListFile.empty()) {
        FList = ReadRowList(FChoice.ListFile);
        FRows = std::make_unique<TNumberSeries>(FChoice.StateFolder,
            ListSeriesName(FChoice.ListFile), 1, static_cast<int64_t>(FList.Rows.size()));
    }
    // A series file that cannot be read is said before any board.
    for (const TNumberSeries* series : { FNumbers.get(), FRows.get() })
        if (series)
            series->Next();
    if (!file)
        return;

    FTemplate = TBoardTemplate(ReadWhole(FChoice.TemplateFile));
    std::vector<Text> known = OwnFields;
    if (!FNumbers)
        known.erase(known.begin());
    const std::vector<Text> used = FTemplate.Fields();
    for (const Text& column : FList.Columns) {
        if (std::find(OwnFields.begin(), OwnFields.end(), column) == OwnFields.end()) {
            known.push_back(column);
        } else if (std::find(used.begin(), used.end(), column) != used.end()) {
            ThrowExplained(Exception("Error: The list's column " + ShownText(column)
                               + " has the name of a field of each board's own"),
                "Rename the column in " + ShownText(FChoice.ListFile) + " and in the template.");
        }
    }
    if (!FNumbers && std::find(used.begin(), used.end(), "number") != used.end())
        throw Exception(
            "Error: {number} in " + ShownText(FChoice.TemplateFile) + " needs --numbers FIRST");
    FTemplate.Check(known, FChoice.TemplateFile);

    FContentType = BoardEntryType(FChoice.WebName, FChoice.WebTypes);
    FEscape = FieldEscapeOf(FChoice.WebName);
    if (const Text fault = BoardEntryFault(image, FChoice.WebName, site); !fault.empty())
        ThrowExplained(
            Exception("Error: " + ShownText(FChoice.WebName) + " cannot be each board's own file"),
            "The board finds a file by the sum of its name's bytes: " + fault + ".");

    std::map<Text, size_t> longest { { "serial", LongestPortValue }, { "port", LongestPortValue },
        { "time", TimeSize }, { "image", DigestShown },
        { "number", std::to_string(FChoice.Last.value_or(HighestNumber)).size() } };
    for (size_t i = 0; i < FList.Columns.size(); ++i)
        longest.try_emplace(FList.Columns[i], FList.Longest(i, FEscape));
    FLongestImage = image.Size()
        + BoardEntrySize(FContentType, static_cast<int64_t>(FTemplate.LongestSize(longest)));
    if (FLongestImage > FileDataLimit)
        ThrowExplained(Exception("Error: The image with " + ShownText(FChoice.WebName)
                           + " at its longest does not fit"),
            "It would take " + std::to_string(FLongestImage) + " bytes; an image holds at most "
                + std::to_string(FileDataLimit) + ". Each field counts at its longest value: "
                + std::to_string(LongestPortValue) + " bytes for {serial} and {port}, "
                + "the list's longest value for a column, escaped.");
}

std::optional<int64_t> TPerBoard::Remaining()
{
    std::optional<int64_t> left;
    const auto count = [&](TNumberSeries* series) {
        if (!series || !series->Last())
            return;
        const auto next = series->Next();
        const int64_t n = next ? *series->Last() - *next + 1 : 0;
        left = left ? std::min(*left, n) : n;
    };
    count(FNumbers.get());
    count(FRows.get());
    return left;
}

Text TPerBoard::NextLabel()
{
    TBoardValues next;
    next.NumberWidth = FTemplate.Width("number");
    if (FNumbers)
        next.Number = FNumbers->Next();
    if (FRows)
        if (const auto row = FRows->Next())
            next.Row = static_cast<size_t>(*row);
    if ((FNumbers && !next.Number) || (FRows && !next.Row))
        return {};
    return BoardValuesLabel(next);
}

Text TPerBoard::Description()
{
    Text text = "Each board gets ";
    text += FChoice.WebName.empty() ? Text("values") : ShownText(FChoice.WebName);
    text += " of its own";
    if (const Text next = NextLabel(); !next.empty())
        text += "; next " + next;
    return text;
}

Text TPerBoard::RunOutText() const
{
    if (FRows && !FRows->Next())
        return "The list " + ShownText(FChoice.ListFile) + " has no row left";
    if (FNumbers && !FNumbers->Next())
        return "Every number up to " + std::to_string(FChoice.Last.value_or(HighestNumber))
            + " is given";
    return {};
}

void TPerBoard::Take(const TSerialPortInfo& port, TBoardValues& values)
{
    if (FNumbers) {
        values.Number = FNumbers->Take();
        if (!values.Number) {
            values.RunOut = true;
            throw Exception("Error: " + RunOutText());
        }
    }
    if (FRows) {
        const auto row = FRows->Take();
        if (!row) {
            // A number taken stays given: the board fails with it.
            values.RunOut = !values.Number;
            throw Exception("Error: " + RunOutText());
        }
        values.Row = static_cast<size_t>(*row);
    }
    for (const Text& field : FTemplate.Fields()) {
        Text value;
        if (field == "number")
            value = std::to_string(*values.Number);
        else if (field == "serial")
            value = port.Serial;
        else if (field == "port")
            value = port.Device;
        else if (field == "time")
            value = UtcTimeText();
        else if (field == "image")
            value = FChoice.ImageDigest.substr(0, DigestShown);
        else
            value = FList.Rows[*values.Row - 1][static_cast<size_t>(
                std::find(FList.Columns.begin(), FList.Columns.end(), field)
                - FList.Columns.begin())];
        values.Fields.emplace_back(field, value);
    }
}

namespace {

// One board's plan: its values first, then its file, then the pages as the
// mode it wraps would pick them.
class TPerBoardPlan : public TOwnPlan {
public:
    explicit TPerBoardPlan(std::function<TPagePlan(TMemoryStream&, int, TDownloadHost&)> plan)
        : FPlan(std::move(plan))
    {
    }
    TPagePlan Plan(TMemoryStream& image, int eepromSize, TDownloadHost& host) override
    {
        return FPlan(image, eepromSize, host);
    }

private:
    std::function<TPagePlan(TMemoryStream&, int, TDownloadHost&)> FPlan;
};

} // namespace

std::unique_ptr<TOwnPlan> TPerBoard::PlanFor(const TSerialPortInfo& port, const TSendMode& mode,
    TBoardValues& values, std::function<void()> taken)
{
    values.Given = true;
    values.NumberWidth = FTemplate.Width("number");
    return std::make_unique<TPerBoardPlan>([this, port, mode, &values, taken = std::move(taken)](
                                               TMemoryStream& image, int eepromSize,
                                               TDownloadHost& host) {
        if (!FChoice.WebName.empty() && FLongestImage > eepromSize)
            throw Exception("Error: File data of up to " + std::to_string(FLongestImage)
                + " bytes, with " + ShownText(FChoice.WebName) + " at its longest, does not fit a "
                + std::to_string(eepromSize) + " byte EEPROM");
        if (EscapedValue(port.Serial, FEscape).size() > LongestPortValue
            || EscapedValue(port.Device, FEscape).size() > LongestPortValue)
            throw Exception("Error: The port's name or serial number is longer than "
                + std::to_string(LongestPortValue) + " bytes"
                + (FEscape == TFieldEscape::AsWritten ? "" : " escaped"));
        Take(port, values);
        if (taken)
            taken();
        if (!FChoice.WebName.empty()) {
            std::map<Text, Text> fields(values.Fields.begin(), values.Fields.end());
            AddBoardEntry(image, FChoice.WebName, FContentType, FTemplate.Render(fields, FEscape));
        }
        return mode.Planner ? mode.Planner->Plan(image, eepromSize, host)
                            : PlanPages(image, eepromSize, mode);
    });
}
