#pragma once

// The process's side of tavo, one per system (ProcessMainPosix.cpp,
// ProcessMainWin32.cpp): the command line as UTF-8 bytes and a console on
// the process's own output and error, handed to TavoMain. main() is only this.
int RunTavoProcess(int argc, char** argv);
