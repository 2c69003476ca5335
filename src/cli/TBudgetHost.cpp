#include "cli/TBudgetHost.h"

#include "image/ImageBudget.h"
#include "image/LoadTime.h"

#include <utility>

TBudgetHost::TBudgetHost(
    TConsole& console, const TSiteImage& site, int64_t imageSize, bool whole, bool remembered)
    : TConsoleHost(console)
    , FSite(site)
    , FImageSize(imageSize)
    , FPages(whole         ? -2
              : remembered ? 0
                           : -1)
{
}

void TBudgetHost::EepromFound(int size)
{
    Console().Line(BudgetLine(FImageSize, size, FPages == -2 ? size / LoadPageSize : FPages));
    // Only the board's refusal of the image follows a size it exceeds.
    if (FImageSize > size && !FSite.Files.empty())
        FOverDetail = OverBudgetDetail(FImageSize, size, EntrySizes(FSite));
}

void TBudgetHost::ShowError(const Text& text, const Text& detail)
{
    Text over = std::exchange(FOverDetail, {});
    TConsoleHost::ShowError(text, detail.empty() ? over : detail);
}
