#pragma once

#include "framework/Text.h"

#include <optional>
#include <utility>
#include <vector>

// The device a port name opens: "Com1".."Com999" (any case, as Windows takes
// them) are /dev/ttyS0..; a name starting with "/" is a path used as is;
// any other name is looked up under /dev.
Text DeviceName2Path(const Text& name);

// The first two of names that open one device: the same path once links,
// "." and ".." are resolved, or the same device number. A board written
// through both would count itself among the programs holding it. None when
// every name opens a device of its own.
std::optional<std::pair<Text, Text>> SamePortTwice(const std::vector<Text>& names);
