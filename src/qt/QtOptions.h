#pragma once

#include "window/WindowArguments.h"

// The options QApplication reads itself, which tavosend passes to it.
const TViewOptions& QtOptions();
