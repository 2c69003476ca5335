#pragma once

#include "framework/Text.h"

#include <vector>

// Starts a program from PATH with argv and no shell, so no argument is read
// as a command; returns 0 or the errno of why it could not start.
int StartProgram(const std::vector<Text>& argv);

// The program that opens a web page in the user's browser, for messages:
// xdg-open on Linux, the shell's handler of the address on Windows.
extern const char* const BrowserOpener;
// Opens url (our own http:// address) in the user's browser, the address
// handed over as one argument. Returns 0, or the errno of why it could not.
int OpenInBrowser(const Text& url);
