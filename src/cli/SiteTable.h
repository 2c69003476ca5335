#pragma once

#include "image/SiteImage.h"

#include <vector>

// The table of "build --report": a row per file (with minified, what
// minifying saved beside what gzip saved; the pages and seconds of each on
// the line), per folder index and per file left out, under a header,
// columns aligned.
std::vector<Text> SiteTableLines(
    const TSiteImage& site, const TScanReport& report, bool minified = false);
