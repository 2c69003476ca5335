#pragma once

#include "framework/Text.h"

// Points this process's home and its state, runtime, configuration and cache
// folders (on Windows its local and roaming application data and profile)
// at new folders below root, so that nothing a test runs, in this process or
// in a child, reaches those of whoever runs the tests.
void PointUserFoldersAt(const Text& root);
