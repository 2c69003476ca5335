#pragma once

#include "framework/Text.h"

// The absolute path with every link, "." and ".." resolved, as realpath
// gives it; empty when it cannot be resolved (errno then says why).
Text RealPath(const Text& path);
