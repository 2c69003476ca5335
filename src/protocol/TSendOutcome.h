#pragma once

// How a download ended. Complete: every planned page written. Stopped: the
// host's Terminated ended it after Written of Planned pages. Neither: it
// failed, and said why in a box.
struct TSendOutcome {
    bool Complete = false;
    bool Stopped = false;
    int Written = 0;
    int Planned = 0;
};
