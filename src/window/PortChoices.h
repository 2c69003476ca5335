#pragma once

#include "serial/TPortRoots.h"
#include "window/TWindowView.h"

#include <vector>

// The Port list: the design's Com1..Com4, then the serial ports found below
// roots now, each with a tooltip of its whole name (which the narrow box
// cuts), the fixed ComN that is the same port, its description and whether
// it is free.
std::vector<TPortChoice> PortChoices(const TPortRoots& roots);

// The design's fixed choices alone, without tooltips.
std::vector<TPortChoice> FixedPortChoices();
