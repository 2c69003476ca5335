#pragma once

#include "cli/TConsoleHost.h"
#include "image/SiteImage.h"

#include <cstdint>

// Holds the image against the EEPROM the board reports: the budget line,
// and what makes an image too large below the board's refusal.
class TBudgetHost : public TConsoleHost {
public:
    // whole: every page is written; remembered: the board's record decides
    // which, so no figure of the load is given here.
    TBudgetHost(
        TConsole& console, const TSiteImage& site, int64_t imageSize, bool whole, bool remembered);

    void EepromFound(int size) override;
    void ShowError(const Text& text, const Text& detail) override;

private:
    const TSiteImage& FSite;
    int64_t FImageSize;
    int64_t FPages; // as BudgetLine takes them; -2 for every page of the EEPROM
    Text FOverDetail;
};
