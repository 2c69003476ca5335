#include "cli/TPageProgress.h"

#include "cli/ProgressText.h"

#include <algorithm>

using TClock = std::chrono::steady_clock;

void TPageProgress::Plan(int pages)
{
    FMax = pages;
    FPages = 0;
    FQuarter = 0;
    FStart = TClock::now();
}

bool TPageProgress::Step()
{
    ++FPages;
    if (FMax <= 0)
        return false;
    const int quarter = std::min(4, FPages * 4 / FMax);
    if (quarter <= FQuarter)
        return false;
    FQuarter = quarter;
    return true;
}

Text TPageProgress::Bar() const
{
    return ProgressText(
        FPages, FMax, std::chrono::duration<double>(TClock::now() - FStart).count());
}

Text TPageProgress::Line() const
{
    return PagesText(FPages, FMax);
}
