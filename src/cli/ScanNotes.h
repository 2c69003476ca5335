#pragma once

#include "cli/TConsole.h"
#include "site/TScanReport.h"

#include <functional>

// Prints each note of a scan on the error stream, "tavo: skipped link ..." or
// "tavo: cannot read folder ..."; true when every folder could be read.
bool PrintScanNotes(TConsole& console, const TScanReport& report);

// Runs a step that scans a site and fills report, and prints the notes, also
// when the step raised; true when every folder could be read.
bool WithScanNotes(TConsole& console, const std::function<void(TScanReport&)>& step);

// The same for a command that writes the site somewhere: a folder that could
// not be read raises before anything is written, since a site with a folder
// missing must not silently reach a file or a board.
void WithCompleteScan(TConsole& console, const std::function<void(TScanReport&)>& step);
