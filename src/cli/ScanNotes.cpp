#include "cli/ScanNotes.h"

#include "framework/Exception.h"
#include "framework/OutputField.h"

bool PrintScanNotes(TConsole& console, const TScanReport& report, bool verbose)
{
    for (const Text& line : NoteLines(report, verbose ? AllNotes : NotesShown))
        console.Error("tavo: " + line);
    if (verbose)
        for (const Text& name : report.LeftOut)
            console.Error("tavo: left out " + NameField(name));
    return report.Complete();
}

bool WithScanNotes(TConsole& console, const std::function<void(TScanReport&)>& step, bool verbose)
{
    TScanReport report;
    try {
        step(report);
    } catch (...) {
        PrintScanNotes(console, report, verbose);
        throw;
    }
    return PrintScanNotes(console, report, verbose);
}

void WithCompleteScan(
    TConsole& console, const std::function<void(TScanReport&)>& step, bool verbose)
{
    if (!WithScanNotes(console, step, verbose))
        throw Exception("Error: Nothing written: a folder of the site could not be read");
}
