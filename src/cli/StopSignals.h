#pragma once

// SIGINT, SIGTERM and SIGHUP ask a long command to stop at its next safe
// point instead of killing it there: a download finishes its page and closes
// the port, the board closes its files. A second signal kills as usual, once
// the temporary of a whole-file write in progress is removed. On Windows
// Ctrl-C and Ctrl-Break ask the same (StopSignalsWin32.cpp).
// While one lives the signals ask for a stop; when it goes, the handlers that
// were there before are back, so a command run in-process (a test) leaves
// the process as it found it.
class TStopSignals {
public:
    // Forgets a stop asked before: each command starts unstopped.
    TStopSignals();
    ~TStopSignals();
    TStopSignals(const TStopSignals&) = delete;
    TStopSignals& operator=(const TStopSignals&) = delete;
};

bool StopRequested();
// Becomes readable once a stop was asked, for a poll() loop (a TWakeUp).
int StopSignalHandle();
// Asks for a stop as a signal does, for a test that stops a command in-process.
void RequestStop();
// A write to a reader that went away fails instead of ending the process
// (SIGPIPE on Linux; Windows has no such signal).
void IgnoreBrokenPipes();
