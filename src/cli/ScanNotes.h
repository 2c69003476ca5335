#pragma once

#include "cli/TConsole.h"
#include "site/TScanReport.h"

#include <functional>

// Prints each note of a scan on the error stream, "tavo: skipped link ...",
// "tavo: cannot read folder ...", "tavo: /a.gif is unreachable: ...", and
// with verbose "tavo: left out NAME" per file left out; true when every
// folder could be read.
bool PrintScanNotes(TConsole& console, const TScanReport& report, bool verbose = false);

// Runs a step that scans a site and fills report, and prints the notes, also
// when the step raised; true when every folder could be read.
bool WithScanNotes(
    TConsole& console, const std::function<void(TScanReport&)>& step, bool verbose = false);

// The same for a command that writes the site somewhere: a folder that could
// not be read raises before anything is written, since a site with a folder
// missing must not silently reach a file or a board.
void WithCompleteScan(
    TConsole& console, const std::function<void(TScanReport&)>& step, bool verbose = false);
