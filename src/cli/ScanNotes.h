#pragma once

#include "cli/TConsole.h"
#include "site/TScanReport.h"

#include <functional>

// Prints a scan's notes on stderr ("tavo: skipped link ...", ...); true when
// every folder could be read.
bool PrintScanNotes(TConsole& console, const TScanReport& report, bool verbose = false);

// Runs a step that scans a site and fills report, and prints the notes, also
// when the step raised; true when every folder could be read.
bool WithScanNotes(
    TConsole& console, const std::function<void(TScanReport&)>& step, bool verbose = false);

// The same for a command that writes the site somewhere: a folder that could
// not be read raises first, so a site with a folder missing goes nowhere.
void WithCompleteScan(
    TConsole& console, const std::function<void(TScanReport&)>& step, bool verbose = false);
