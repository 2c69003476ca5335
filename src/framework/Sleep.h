#pragma once

// The operating system's sleep, in milliseconds.
void SleepMilliseconds(int milliseconds);
