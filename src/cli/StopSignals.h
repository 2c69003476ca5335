#pragma once

// SIGINT, SIGTERM and SIGHUP ask a long command to stop at its next safe
// point instead of killing it there: a download finishes its page and closes
// the port, the board closes its files. A second signal kills as usual, once
// the temporary of a whole-file write in progress is removed.
void InstallStopSignals();
bool StopRequested();
// Becomes readable once a stop was asked, for a poll() loop.
int StopSignalHandle();
