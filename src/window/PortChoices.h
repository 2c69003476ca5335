#pragma once

#include "serial/TPortRoots.h"
#include "window/TWindowView.h"

#include <vector>

// The Port list: Com1..Com4, then the ports found below roots, each with a
// tooltip (its whole name, ComN, description, whether free).
std::vector<TPortChoice> PortChoices(const TPortRoots& roots);

// The design's fixed choices alone, without tooltips.
std::vector<TPortChoice> FixedPortChoices();
