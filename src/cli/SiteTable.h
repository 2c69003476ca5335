#pragma once

#include "image/SiteImage.h"

#include <vector>

// "build --report": one row per file in image order (web name as written,
// slot, type, bytes stored, with minified the bytes minifying saved, bytes
// gzip saved, the pages and seconds the entry takes on the line, and
// "unreachable" for a file no slot reaches), one per folder address
// answered with its index, then one per file left out; a header row first,
// columns aligned.
std::vector<Text> SiteTableLines(
    const TSiteImage& site, const TScanReport& report, bool minified = false);
