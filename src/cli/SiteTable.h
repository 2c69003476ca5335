#pragma once

#include "image/SiteImage.h"

#include <vector>

// The table of "build --report": a row per file, per folder index and per
// file left out, under a header, columns aligned.
std::vector<Text> SiteTableLines(const TSiteImage& site, const TScanReport& report);
