#pragma once

#include "serial/SerialPortList.h"
#include "serial/TPortRoots.h"
#include "window/TWindowView.h"

#include <vector>

// The Port list: the design's Com1..Com4, then the serial ports found below
// roots now, each with a tooltip of its whole name (which the narrow box
// cuts), the fixed ComN that is the same port, its description and whether
// it is free.
// A found port that is one of the fixed names, whatever its case, is shown
// once, in the fixed place, with the found port's tooltip.
std::vector<TPortChoice> PortChoices(const TPortRoots& roots);
std::vector<TPortChoice> PortChoices(const std::vector<TSerialPortInfo>& found);

// The design's fixed choices alone, without tooltips.
std::vector<TPortChoice> FixedPortChoices();
