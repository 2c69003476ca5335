#pragma once

#include "framework/Text.h"

#include <vector>

// Starts a program found on PATH with argv as it is (argv[0] its name), no
// shell in between, so that no argument is ever read as a command. It reads
// nothing and its stdout goes nowhere (ours may be a script's), its stderr
// is ours. It runs on its own and is reaped when it ends. Returns 0, or the
// errno of why it could not start.
int StartProgram(const std::vector<Text>& argv);

// The program that opens a web page in the user's browser, for messages:
// xdg-open on Linux, the shell's handler of the address on Windows.
extern const char* const BrowserOpener;
// Opens url (our own http:// address) in the user's browser, the address
// handed over as one argument. Returns 0, or the errno of why it could not.
int OpenInBrowser(const Text& url);
