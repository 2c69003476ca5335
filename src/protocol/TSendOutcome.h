#pragma once

// How a download ended: Complete, Stopped after Written of Planned pages, or
// neither (it failed and said why).
struct TSendOutcome {
    bool Complete = false;
    bool Stopped = false;
    int Written = 0;
    int Planned = 0;
};
