#pragma once

#include "framework/Text.h"

// The device a port name opens. "Com1", "Com2".. (any case, as Windows takes
// them) are the COM ports: /dev/ttyS0.. on Linux (up to Com999), \\.\COM1..
// on Windows. A path ("/dev/ttyUSB0"; "\\.\COM12" on Windows) is used as it
// is; any other name is looked up under /dev, or in Windows' device
// namespace.
Text DeviceName2Path(const Text& name);
