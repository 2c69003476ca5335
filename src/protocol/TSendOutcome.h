#pragma once

// How a download ended: Complete, Stopped after Written of Planned pages, or
// neither (it failed and said why).
struct TSendOutcome {
    bool Complete = false;
    bool Stopped = false;
    int Written = 0;
    int Planned = 0;
    // How many of the planned pages, the first ones, hold part of the image.
    int ImagePages = 0;
};
