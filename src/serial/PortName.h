#pragma once

#include "framework/Text.h"

#include <optional>
#include <utility>
#include <vector>

// The device a port name opens. "Com1", "Com2".. (any case, as Windows takes
// them) are the COM ports: /dev/ttyS0.. on Linux (up to Com999), \\.\COM1..
// on Windows. A path ("/dev/ttyUSB0"; "\\.\COM12" on Windows) is used as it
// is; any other name is looked up under /dev, or in Windows' device
// namespace.
Text DeviceName2Path(const Text& name);

// The first two of names that open one device: the same path once links,
// "." and ".." are resolved, or the same device number. A board written
// through both would count itself among the programs holding it. None when
// every name opens a device of its own.
std::optional<std::pair<Text, Text>> SamePortTwice(const std::vector<Text>& names);

// The "ComN" name that opens the same device as a port of the kernel's name
// "ttyS<N-1>", so that a list can say which two entries are one port; empty
// for any other port and past Com999.
Text ComNameOf(const Text& kernelName);
