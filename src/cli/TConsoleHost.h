#pragma once

#include "cli/TConsole.h"
#include "cli/TPageProgress.h"
#include "protocol/TDownloadHost.h"
#include "protocol/TSendOutcome.h"

// The download's front end on a console: results on stdout, errors and the
// pages on stderr.
class TConsoleHost : public TDownloadHost {
public:
    // Draws the live bar when the error stream is a terminal.
    explicit TConsoleHost(TConsole& console);

    void ShowError(const Text& text, const Text& detail) override;
    void ShowInformation(const Text& text) override;
    void SetProgressMax(int max) override;
    void StepProgress() override;
    bool Terminated() const override;
    bool ReportsAfterStop() const override { return true; }
    void ImagePagesPlanned(int pages) override { FImagePages = pages; }

    // How far the download got, for the account of one that failed midway:
    // none planned yet when Planned is 0.
    TSendOutcome Reached() const;

protected:
    TConsole& Console() const { return FConsole; }

private:
    void ShowBar(bool force);

    TConsole& FConsole;
    TLinePrinter FPrinter;
    TPageProgress FProgress;
    int FImagePages = 0;
};
