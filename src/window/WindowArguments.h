#pragma once

#include "window/TMainForm.h"

#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

// An option the view's toolkit reads itself, passed through untouched.
struct TViewOption {
    std::string_view Name; // without dashes
    bool TakesValue;
};

// The options of the toolkit that draws the window: their names, what the
// help calls them ("Qt") and a line of help about them.
struct TViewOptions {
    std::vector<TViewOption> Options;
    std::string_view Kind;
    std::string_view Help;
};

// What tavosend's command line asks for: an exit status when it was answered
// here (help, version, a mistake), else how to open the window.
struct TWindowArguments {
    std::optional<int> Status;
    TWindowOptions Options;
};

// Reads tavosend's command line before the window system starts, so --help
// works without a display; the view's own options pass through.
TWindowArguments ReadWindowArguments(int argc, const char* const* argv, std::ostream& out,
    std::ostream& err, const TViewOptions& view = {});
