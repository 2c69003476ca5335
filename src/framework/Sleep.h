#pragma once

// The operating system's sleep, in milliseconds.
void SleepMilliseconds(int milliseconds);

// Lets this thread's sleeps end as close to their time as the system can,
// for a loop that sleeps a few milliseconds thousands of times.
void TightenTimerSlack() noexcept;
