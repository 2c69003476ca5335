#pragma once

#include "window/WindowArguments.h"

#include <sstream>
#include <vector>

// tavosend's command line read as the program reads it, with what it printed.
struct TArgumentsRun {
    TWindowArguments Result;
    Text Out;
    Text Err;
};

inline TArgumentsRun RunWindowArguments(
    const std::vector<const char*>& args, const TViewOptions& view = {})
{
    std::vector<const char*> argv = { "tavosend" };
    argv.insert(argv.end(), args.begin(), args.end());
    std::ostringstream out;
    std::ostringstream err;
    TArgumentsRun run;
    run.Result = ReadWindowArguments(static_cast<int>(argv.size()), argv.data(), out, err, view);
    run.Out = out.str();
    run.Err = err.str();
    return run;
}
