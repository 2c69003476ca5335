#pragma once

// The process's side of tavo, one per system: the command line as UTF-8 and
// a console on the process's streams, handed to TavoMain.
int RunTavoProcess(int argc, char** argv);
