#pragma once

#include "framework/Text.h"

// The device a port name opens: "Com1".."Com999" (any case, as Windows takes
// them) are /dev/ttyS0..; a name starting with "/" is a path used as is;
// any other name is looked up under /dev.
Text DeviceName2Path(const Text& name);

// The "ComN" name that opens the same device as a port of the kernel's name
// "ttyS<N-1>", so that a list can say which two entries are one port; empty
// for any other port and past Com999.
Text ComNameOf(const Text& kernelName);
