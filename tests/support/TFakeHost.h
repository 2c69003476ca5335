#pragma once

#include "protocol/TDownloadHost.h"

#include <functional>
#include <vector>

// A window for downloads: it keeps every call, shows nothing and never waits.
class TFakeHost : public TDownloadHost {
public:
    enum class TKind { Error, Information };
    struct TBox {
        TKind Kind;
        ::Text Text;
        ::Text Detail {}; // the explanation below an error
        bool operator==(const TBox&) const = default;
    };

    void ShowError(const ::Text& text, const ::Text& detail) override;
    void ShowInformation(const ::Text& text) override;
    void SetHourglass(bool busy) override;
    void SetProgressMax(int max) override;
    void SetProgressPosition(int position) override;
    void StepProgress() override;
    void ProcessMessages() override;
    bool Terminated() const override { return IsTerminated; }
    bool ReportsAfterStop() const override { return Reports; }
    void SetBuildEnabled(bool enabled) override;
    void Sleep(int milliseconds) override;

    // Runs inside ProcessMessages: a click or a close during a download.
    std::function<void()> OnProcessMessages;
    // Runs inside Sleep, with its milliseconds: a stop during a pause.
    std::function<void(int)> OnSleep;
    bool IsTerminated = false;
    // As a console: the outcome is still told after a stop.
    bool Reports = false;

    // The state as the window would show it now.
    bool Hourglass = false;
    int Max = 100; // as a fresh progress bar has it
    int Position = 0;
    bool BuildEnabled = true;

    std::vector<TBox> Boxes;
    std::vector<int> Sleeps;
    int Pumps = 0;
    // Every call in order, e.g. "error Error: ...", "max 8", "step", "sleep 20".
    std::vector<::Text> Log;
};
