#include "cli/Commands.h"

#include "framework/OutputField.h"
#include "framework/TMemoryStream.h"
#include "image/ImageAnalysis.h"
#include "image/ImageCheck.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

namespace {

Text EntryLine(const TEntryView& e)
{
    if (!e.HasPrefix)
        return "entry offset=" + std::to_string(e.Offset)
            + " length=- html=- status=- content-length=- "
              "content-type=- body=-";
    const bool header = e.HeaderSize >= 0;
    return "entry offset=" + std::to_string(e.Offset) + " length=" + std::to_string(e.Length)
        + " html=" + std::to_string(e.Html) + " status=" + (header ? Field(e.StatusLine) : "-")
        + " content-length=" + (header && e.HasContentLength ? Field(e.ContentLength) : "-")
        + " content-type=" + (header && !e.ContentType.empty() ? Field(e.ContentType) : "-")
        + " body=" + (header ? std::to_string(e.BodySize()) : "-");
}

const char* SlotNote(TSlotGroup::TKind kind)
{
    switch (kind) {
    case TSlotGroup::TKind::Fallback:
        return " 404";
    case TSlotGroup::TKind::Empty:
        return " empty";
    case TSlotGroup::TKind::Bad:
        return " bad";
    case TSlotGroup::TKind::Entry:
        break;
    }
    return "";
}

void PrintReport(TConsole& console, const TImageReport& report)
{
    console.Line("image bytes=" + std::to_string(report.Size)
        + " entries=" + std::to_string(report.Entries.size())
        + " 404=" + (report.Fallback != 0 ? std::to_string(report.Fallback) : Text("none"))
        + " padding=" + std::to_string(report.Padding));
    for (const TEntryView& e : report.Entries)
        console.Line(EntryLine(e));
    for (const TSlotGroup& group : report.SlotGroups)
        console.Line("slots " + SlotRanges(group.Slots) + " -> " + std::to_string(group.Offset)
            + SlotNote(group.Kind));
    for (const int64_t offset : report.Unreachable)
        console.Line("unreachable offset=" + std::to_string(offset));
    for (const TUnusedBytes& gap : report.Gaps)
        console.Line(
            "unused offset=" + std::to_string(gap.Offset) + " bytes=" + std::to_string(gap.Bytes));
    if (report.Unused > 0)
        console.Line("unused offset=" + std::to_string(report.Size - report.Unused)
            + " bytes=" + std::to_string(report.Unused));
}

int RunDump(TConsole& console, const Text& fileName)
{
    TMemoryStream image;
    LoadImageFile(fileName, image);
    const TImageReport report = AnalyseImage(image.Memory(), image.Size());
    // A decode of a page or a photo would only be noise.
    if (report.HasTable && IsNoImage(report)) {
        console.Error("Error: " + fileName
            + " is not an image: no slot of its table leads to an HTTP response");
        return ExitFailure;
    }
    if (report.HasTable)
        PrintReport(console, report);
    console.Flush();
    for (const Text& problem : report.Problems)
        console.Error(problem);
    return report.Problems.empty() ? ExitSuccess : ExitFailure;
}

} // namespace

void AddDumpCommand(CLI::App& app, TCommands& commands)
{
    auto fileName = std::make_shared<Text>();
    CLI::App* command = app.add_subcommand("dump", "Show what an image (or an EEPROM file) holds");
    command->footer(
        "Prints an \"image\" line, one \"entry\" line per entry, one \"slots\" line per "
        "offset the table holds (\"404\" marks the fallback, \"empty\" the slots holding 0, "
        "\"bad\" an offset that is no entry's start) and \"unreachable\" for entries no slot "
        "leads to. The image is what the table reaches: its entries end with the last one a "
        "slot leads to, and what lies behind it in an EEPROM (erased bytes, or an older site "
        "a --quick download left) is one \"unused\" line, no fault, as is each stretch between "
        "entries that no slot reaches and that holds no whole entry (what an edit with "
        "--keep-layout left where an entry was). "
        "Inconsistencies go to stderr, with status 1.");
    command->add_option("FILE", *fileName, "the image file")->required();
    commands.OnRun(
        *command, [fileName, &commands] { return RunDump(commands.Console, *fileName); });
}
