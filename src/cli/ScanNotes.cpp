#include "cli/ScanNotes.h"

#include "cli/Commands.h"
#include "framework/Exception.h"

bool PrintScanNotes(const TScanReport& report)
{
    for (const Text& line : NoteLines(report))
        PrintError("tavo: " + line);
    return report.Complete();
}

bool WithScanNotes(const std::function<void(TScanReport&)>& step)
{
    TScanReport report;
    try {
        step(report);
    } catch (...) {
        PrintScanNotes(report);
        throw;
    }
    return PrintScanNotes(report);
}

void WithCompleteScan(const std::function<void(TScanReport&)>& step)
{
    if (!WithScanNotes(step))
        throw Exception("Error: Nothing written: a folder of the site could not be read");
}
