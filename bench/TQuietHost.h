#pragma once

#include "download/TDownloadHost.h"
#include "framework/Sleep.h"

// A download's window that shows nothing and really pauses.
class TQuietHost : public TDownloadHost {
public:
    void ShowError(const Text& text) override { Errors += text + "\n"; }
    void ShowInformation(const Text&) override { }
    void SetHourglass(bool) override { }
    void SetProgressMax(int max) override { FMax = max; }
    int ProgressMax() const override { return FMax; }
    void SetProgressPosition(int) override { }
    void StepProgress() override { }
    void ProcessMessages() override { }
    bool Terminated() const override { return false; }
    void SetBuildEnabled(bool) override { }
    void Sleep(int milliseconds) override { SleepMilliseconds(milliseconds); }

    Text Errors;

private:
    int FMax = 0;
};
