#include "cli/TConsoleHost.h"

#include "cli/ProgressText.h"
#include "cli/StopSignals.h"

TConsoleHost::TConsoleHost(TConsole& console)
    : FConsole(console)
    , FPrinter(console.Printer())
{
}

void TConsoleHost::ShowError(const Text& text, const Text& detail)
{
    FPrinter.Keep();
    FConsole.Error(text);
    if (!detail.empty())
        FConsole.Error(detail);
}

void TConsoleHost::ShowInformation(const Text& text)
{
    FPrinter.Keep();
    FConsole.Line(text);
    FConsole.Flush();
}

void TConsoleHost::SetProgressMax(int max)
{
    FProgress.Plan(max);
    if (FPrinter.Terminal())
        ShowBar(true);
    else
        FPrinter.Print(WritingText(max));
}

void TConsoleHost::StepProgress()
{
    const bool quarter = FProgress.Step();
    if (FPrinter.Terminal())
        ShowBar(FProgress.Done());
    else if (quarter) // plain lines for logs: one at each quarter
        FPrinter.Print(FProgress.Line());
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

void TConsoleHost::ShowBar(bool force)
{
    FPrinter.Show(force, [this] { return std::vector<Text> { FProgress.Bar() }; });
}
