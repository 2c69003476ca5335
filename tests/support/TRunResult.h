#pragma once

#include "framework/Text.h"

// What a run of tavo left behind, in a process or in this one: its exit
// status (128 + signal when a process was killed), stdout and stderr.
struct TRunResult {
    int Status = -1;
    Text Out;
    Text Err;
    bool TimedOut = false;
};
