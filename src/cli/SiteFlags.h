#pragma once

#include "image/TBuildOptions.h"

namespace CLI {
class App;
}

// The options of every command that scans a site.
struct TSiteFlags {
    TBuildOptions Build;
    bool Verbose = false; // name each file left out
};

// Adds --web, --minify, --exclude and -v to a command; with builds also
// --gzip-html and --strict.
void AddSiteFlags(CLI::App& command, TSiteFlags& flags, bool builds = true);
