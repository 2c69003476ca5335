#pragma once

#include "framework/Text.h"

#include <optional>
#include <utility>
#include <vector>

// The device a port name opens: "ComN" is a COM port (/dev/ttyS<N-1> on
// Linux), a path is itself, any other name is looked up under /dev.
Text DeviceName2Path(const Text& name);

// The first two of names that open one device, which a board written
// through both would not survive; none when every name is its own.
std::optional<std::pair<Text, Text>> SamePortTwice(const std::vector<Text>& names);

// The "ComN" that opens the same device as kernel name "ttyS<N-1>"; empty
// for any other port.
Text ComNameOf(const Text& kernelName);
