#include "cli/ScanNotes.h"

#include "framework/Exception.h"

bool PrintScanNotes(TConsole& console, const TScanReport& report)
{
    for (const Text& line : NoteLines(report))
        console.Error("tavo: " + line);
    return report.Complete();
}

bool WithScanNotes(TConsole& console, const std::function<void(TScanReport&)>& step)
{
    TScanReport report;
    try {
        step(report);
    } catch (...) {
        PrintScanNotes(console, report);
        throw;
    }
    return PrintScanNotes(console, report);
}

void WithCompleteScan(TConsole& console, const std::function<void(TScanReport&)>& step)
{
    if (!WithScanNotes(console, step))
        throw Exception("Error: Nothing written: a folder of the site could not be read");
}
