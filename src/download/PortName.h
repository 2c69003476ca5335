#pragma once

#include "framework/Text.h"

// The device a port name opens: "Com1".."Com999" (any case, as Windows takes
// them) are /dev/ttyS0..; a name starting with "/" is a path used as is;
// any other name is looked up under /dev.
Text DeviceName2Path(const Text& name);
