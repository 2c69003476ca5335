#pragma once

#include "site/TScanReport.h"
#include "window/TWindowView.h"

#include <vector>

// "Warning: 2 files are unreachable: other files take their slots"
Text UnreachableWarning(const std::vector<TUnreachable>& files);
// One line per file with the rename that reaches it; past a few, how many more.
Text UnreachableDetail(const std::vector<TUnreachable>& files);

// A box's caption by its kind: "Error", "Information" or "Warning". A view
// captions the standard error box with the application's title instead.
Text BoxTitle(TBoxKind kind);
