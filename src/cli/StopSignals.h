#pragma once

// While it lives, SIGINT, SIGTERM and SIGHUP (Ctrl-C on Windows) ask a long
// command to stop at its next safe point; the old handlers come back after.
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
