#pragma once

// The whole command line: parses argv, runs the one command it names and
// returns the exit status. main() is this call alone, and tests call it
// in-process.
int TavoMain(int argc, const char* const* argv);
