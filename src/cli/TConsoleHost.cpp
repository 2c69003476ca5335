#include "cli/TConsoleHost.h"

#include "cli/ProgressText.h"
#include "cli/StopSignals.h"

TConsoleHost::TConsoleHost(TConsole& console)
    : FConsole(console)
    , FDrawsLiveBar(console.ErrTerminal())
{
}

void TConsoleHost::ShowError(const Text& text, const Text& detail)
{
    EndBar();
    FConsole.Error(text);
    if (!detail.empty())
        FConsole.Error(detail);
}

void TConsoleHost::ShowInformation(const Text& text)
{
    EndBar();
    FConsole.Line(text);
    FConsole.Flush();
}

void TConsoleHost::SetProgressMax(int max)
{
    FProgress.Plan(max);
    if (FDrawsLiveBar)
        DrawBar(true);
    else
        FConsole.Error(WritingText(max));
}

void TConsoleHost::StepProgress()
{
    const bool quarter = FProgress.Step();
    if (FDrawsLiveBar)
        DrawBar(FProgress.Done());
    else if (quarter) // plain lines for logs: one at each quarter
        FConsole.Error(FProgress.Line());
}

TSendOutcome TConsoleHost::Reached() const
{
    TSendOutcome reached;
    reached.Planned = FProgress.Planned() ? FProgress.Max() : 0;
    reached.Written = FProgress.Written();
    reached.ImagePages = FImagePages;
    return reached;
}

bool TConsoleHost::Terminated() const
{
    return StopRequested();
}

void TConsoleHost::DrawBar(bool force)
{
    if (!FRedraw.Due(force))
        return;
    Text line = "\r";
    line += FProgress.Bar();
    line += "\x1b[K";
    FConsole.Redraw(line);
    FBarShown = true;
}

void TConsoleHost::EndBar()
{
    if (!FBarShown)
        return;
    FBarShown = false;
    FConsole.Redraw("\n");
}
