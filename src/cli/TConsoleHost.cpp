#include "cli/TConsoleHost.h"

#include "cli/ProgressText.h"
#include "cli/StopSignals.h"

#include "framework/Sleep.h"
#include <string>

TConsoleHost::TConsoleHost(TConsole& console)
    : FConsole(console)
    , FBar(console.ErrTerminal())
{
}

void TConsoleHost::ShowError(const Text& text)
{
    EndBar();
    FConsole.Error(text);
    FFailed = true;
}

void TConsoleHost::ShowInformation(const Text& text)
{
    EndBar();
    FConsole.Line(text);
    FConsole.Flush();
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
        FConsole.Error(WritingText(max));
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
        FConsole.Error(PagesText(FPages, FMax));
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
    FConsole.Draw(line);
    FBarShown = true;
}

void TConsoleHost::EndBar()
{
    if (!FBarShown)
        return;
    FBarShown = false;
    FConsole.Draw("\n");
}
