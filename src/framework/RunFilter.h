#pragma once

#include "framework/Text.h"

#include <vector>

// What a filter program made of its input.
struct TFilterRun {
    int StartError = 0; // the errno of why it could not start (ENOENT: not found); 0 when it ran
    int Status = -1; // its exit status; -1 when a signal ended it or it never ran
    Text Output; // its stdout
    Text Errors; // its stderr
};

// Runs a program found on PATH with argv (argv[0] its name; fixed words
// only, never a user's: Windows joins them into one command line), gives it
// input on stdin and waits for its end, keeping what it wrote.
TFilterRun RunFilter(const std::vector<Text>& argv, const Text& input);
