#pragma once

#include "site/TScanReport.h"

#include <vector>

// "Warning: 2 files are unreachable: other files take their slots"
Text UnreachableWarning(const std::vector<TUnreachable>& files);
// One line per file with the rename that reaches it; past a few, how many more.
Text UnreachableDetail(const std::vector<TUnreachable>& files);
