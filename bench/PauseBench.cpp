// Times the 20 ms pause that follows each page of a download, as the
// download takes it (SleepMilliseconds after TightenTimerSlack), 250 times.
// Prints how much longer than asked the pauses took per page: the part of a
// page's overhead the system's timer adds. Runs on every system, under Wine
// too, with no port.
#include "framework/Sleep.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main()
{
    using TClock = std::chrono::steady_clock;
    constexpr int Pages = 250;
    constexpr int PauseMs = 20;

    TightenTimerSlack();
    std::vector<double> overshoots;
    const auto start = TClock::now();
    for (int page = 0; page < Pages; ++page) {
        const auto before = TClock::now();
        SleepMilliseconds(PauseMs);
        overshoots.push_back(
            std::chrono::duration<double, std::milli>(TClock::now() - before).count() - PauseMs);
    }
    const double total = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
    std::sort(overshoots.begin(), overshoots.end());
    std::printf("%d pauses of %d ms: %.1f ms in all, %.3f ms a page beyond the pauses\n", Pages,
        PauseMs, total, total / Pages - PauseMs);
    std::printf("overshoot per pause: median %.3f ms, 99%% %.3f ms, most %.3f ms\n",
        overshoots[overshoots.size() / 2], overshoots[overshoots.size() * 99 / 100],
        overshoots.back());
    return 0;
}
