#include "framework/Sleep.h"

#include <cerrno>
#include <ctime>
#include <sys/prctl.h>

void SleepMilliseconds(int milliseconds)
{
    // Linux lets a sleep run 50 us late by default so that wake-ups batch;
    // a download sleeps after every page, and that slack would add up.
    thread_local const bool tight = ::prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0) == 0;
    (void)tight;
    timespec left { milliseconds / 1000, (milliseconds % 1000) * 1000000L };
    while (::clock_nanosleep(CLOCK_MONOTONIC, 0, &left, &left) == EINTR) { }
}
