#include "cli/TConsoleHost.h"

#include "cli/Commands.h"
#include "cli/ProgressText.h"
#include "cli/StopSignals.h"

#include "framework/Sleep.h"
#include <cstdio>
#include <string>

TConsoleHost::TConsoleHost(bool bar)
    : FBar(bar)
{
}

void TConsoleHost::ShowError(const Text& text)
{
    EndBar();
    PrintError(text);
    FFailed = true;
}

void TConsoleHost::ShowInformation(const Text& text)
{
    EndBar();
    PrintLine(text);
    std::fflush(stdout);
}

void TConsoleHost::SetProgressMax(int max)
{
    FMax = max;
    FPages = 0;
    FNextQuarter = 1;
    FStart = FLastDraw = TClock::now();
    if (FBar)
        DrawBar(true);
    else
        PrintError(WritingText(max));
}

void TConsoleHost::StepProgress()
{
    ++FPages;
    if (FBar) {
        DrawBar(FPages == FMax);
        return;
    }
    // Plain lines for logs: one at each quarter.
    for (int n = QuartersReached(FPages, FMax, FNextQuarter); n > 0; --n)
        PrintError(PagesText(FPages, FMax));
}

bool TConsoleHost::Terminated() const
{
    return StopRequested();
}

void TConsoleHost::Sleep(int milliseconds)
{
    SleepMilliseconds(milliseconds);
}

void TConsoleHost::DrawBar(bool force)
{
    const auto now = TClock::now();
    if (!force && now - FLastDraw < RedrawEvery)
        return;
    FLastDraw = now;

    const double elapsed = std::chrono::duration<double>(now - FStart).count();
    Text line = "\r";
    line += ProgressText(FPages, FMax, elapsed);
    line += "\x1b[K";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    FBarShown = true;
}

void TConsoleHost::EndBar()
{
    if (!FBarShown)
        return;
    FBarShown = false;
    std::fputc('\n', stderr);
    std::fflush(stderr);
}
