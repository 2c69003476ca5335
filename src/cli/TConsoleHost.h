#pragma once

#include "cli/TConsole.h"
#include "download/TDownloadHost.h"

#include <chrono>

// The download's front end on a console: results on stdout, errors on
// stderr, and the pages on stderr, as a bar with rate and time left on a
// terminal or as a few plain lines otherwise.
class TConsoleHost : public TDownloadHost {
public:
    // Draws the live bar when the error stream is a terminal.
    explicit TConsoleHost(TConsole& console);

    void ShowError(const Text& text) override;
    void ShowInformation(const Text& text) override;
    void SetHourglass(bool) override { }
    void SetProgressMax(int max) override;
    int ProgressMax() const override { return FMax; }
    void SetProgressPosition(int) override { }
    void StepProgress() override;
    void ProcessMessages() override { }
    bool Terminated() const override;
    bool ReportsAfterStop() const override { return true; }
    void SetBuildEnabled(bool) override { }
    void Sleep(int milliseconds) override;

    int PagesWritten() const { return FPages; }
    // An error was shown: a stop that came with it needs no line of its own.
    bool Failed() const { return FFailed; }

private:
    using TClock = std::chrono::steady_clock;

    void DrawBar(bool force);
    void EndBar();

    TConsole& FConsole;
    bool FBar;
    bool FBarShown = false;
    bool FFailed = false;
    int FMax = 0;
    int FPages = 0;
    int FNextQuarter = 1;
    TClock::time_point FStart;
    TClock::time_point FLastDraw;
};
