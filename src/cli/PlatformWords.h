#pragma once

#include "framework/Text.h"
#include "serial/SerialPortList.h"

#include <vector>

// What tavo's help and messages say in each system's own words
// (PlatformWordsPosix.cpp, PlatformWordsWin32.cpp): the names of ports,
// where records live, where the manual is.

// --port's help: how a port is named here.
Text PortOptionHelp();
// The ports command's footer.
Text PortsFooter();
// Where the boards' records are kept, as the user finds the folder.
Text BoardsFolderWords();
// Added to the board command's summary where it cannot run: " (Linux only)".
Text BoardOnlyOnLinux();
// What stops a command that runs until stopped, for its help.
Text StopWords();
// Where the manual is, for the program's help.
Text ManualWords();
// When arg holds what cmd makes of a folder that ends in \" (the rest of the
// line joined to it), the fix in plain words; empty otherwise.
Text QuotedBackslashMistake(const Text& arg);
// What a station says once as it starts, of the ports it leaves alone;
// empty where nothing needs saying.
Text StationPortsNote(const std::vector<TSerialPortInfo>& left);
