#pragma once

#include "load/PerBoard.h"

#include <memory>

namespace CLI {
class App;
}

// What a command that loads boards gives each board of its own.
struct TPerBoardFlags {
    Text PerBoard; // WEBNAME=TEMPLATE
    Text Numbers; // FIRST or FIRST-LAST
    Text Series;
    Text List;

    bool Any() const { return !PerBoard.empty() || !Numbers.empty() || !List.empty(); }
};

// Adds --per-board, --numbers, --series and --list.
void AddPerBoardFlags(CLI::App& command, TPerBoardFlags& flags);

// The board's own file is no file of the site: the path of a file of that
// name in the site's folder (a stand-in for the preview), which the scan
// leaves out; empty when there is no such file to leave out.
Text OwnFileInSite(const TPerBoardFlags& flags, const Text& source);

// The choice the flags make; raises when a value cannot be read.
TPerBoardChoice PerBoardChoice(const TPerBoardFlags& flags);

// What the flags give each board, checked against image (and site, when
// SOURCE was a folder); null when they ask for nothing.
std::unique_ptr<TPerBoard> MakePerBoard(const TPerBoardFlags& flags, const TMemoryStream& image,
    const TSiteImage* site, bool webTypes, const Text& digest);
