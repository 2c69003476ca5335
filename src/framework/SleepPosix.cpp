#include "framework/Sleep.h"

#include <cerrno>
#include <ctime>
#include <sys/prctl.h>

void TightenTimerSlack() noexcept
{
    // Linux lets a sleep run 50 us late by default so that wake-ups batch.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
}

void SleepMilliseconds(int milliseconds)
{
    timespec left { milliseconds / 1000, (milliseconds % 1000) * 1000000L };
    while (::clock_nanosleep(CLOCK_MONOTONIC, 0, &left, &left) == EINTR) { }
}
