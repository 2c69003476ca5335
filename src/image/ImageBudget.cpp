#include "image/ImageBudget.h"

#include <algorithm>

Text Thousands(int64_t n)
{
    Text digits = std::to_string(n < 0 ? -n : n);
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return n < 0 ? "-" + digits : digits;
}

Text BudgetLine(int64_t imageSize, int64_t eepromSize)
{
    const int64_t percent = eepromSize > 0 ? (imageSize * 100 + eepromSize / 2) / eepromSize : 0;
    return "image " + Thousands(imageSize) + " bytes = " + std::to_string(percent) + " % of "
        + Thousands(eepromSize);
}

Text OverBudgetDetail(int64_t imageSize, int64_t budget, std::vector<TEntrySize> entries)
{
    // Stable, so equal entries keep the image's order.
    std::stable_sort(entries.begin(), entries.end(),
        [](const TEntrySize& a, const TEntrySize& b) { return a.Bytes > b.Bytes; });
    Text detail = "The image takes " + Thousands(imageSize) + " bytes, "
        + Thousands(imageSize - budget) + " over " + Thousands(budget) + "; largest:";
    const size_t shown = std::min<size_t>(entries.size(), 5);
    for (size_t i = 0; i < shown; ++i)
        detail += (i == 0 ? " " : ", ") + entries[i].WebName + " " + Thousands(entries[i].Bytes);
    return detail;
}
