#pragma once

#include "serial/SerialPortList.h"
#include "serial/TPortRoots.h"
#include "window/TWindowView.h"

#include <vector>

// The Port list: Com1..Com4, then the ports found below roots, each with a
// tooltip (its whole name, ComN, description, whether free). A found port
// that is a fixed name, whatever its case, shows once, in the fixed place.
std::vector<TPortChoice> PortChoices(const TPortRoots& roots);
std::vector<TPortChoice> PortChoices(const std::vector<TSerialPortInfo>& found);

// The design's fixed choices alone, without tooltips.
std::vector<TPortChoice> FixedPortChoices();
