#pragma once

#include "framework/Text.h"

// "[#####.........] 12/64 pages  1621 B/s  0:01 left": a bar of a download's
// pages with its rate and time left, once a rate is known.
Text ProgressText(int pages, int max, double elapsedSeconds);

// "Writing 64 pages of 32 bytes, 1.7 s"
Text WritingText(int pages);

// "pages 16/64": a plain line's count of the pages written.
Text PagesText(int pages, int max);
