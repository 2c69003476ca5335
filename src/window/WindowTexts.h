#pragma once

#include "site/TScanReport.h"
#include "window/TWindowView.h"

#include <utility>
#include <vector>

// "Warning: 2 files are unreachable: other files take their slots"
Text UnreachableWarning(const std::vector<TUnreachable>& files);
// One line per file with the rename that reaches it; past a few, how many more.
Text UnreachableDetail(const std::vector<TUnreachable>& files);

// "Warning: the minifier refused 2 files; each is stored as it is", and
// below it one line per file with the minifier's words; past a few, how
// many more.
Text MinifyRefusedWarning(const std::vector<std::pair<Text, Text>>& files);
Text MinifyRefusedDetail(const std::vector<std::pair<Text, Text>>& files);

// A box's caption by its kind: "Error", "Information" or "Warning". A view
// captions the standard error box with the application's title instead.
Text BoxTitle(TBoxKind kind);
