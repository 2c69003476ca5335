#include "image/ImageBudget.h"

#include "framework/Exception.h"
#include "image/FileDataFormat.h"
#include "image/LoadTime.h"

#include <algorithm>

Text Thousands(int64_t n)
{
    Text grouped = std::to_string(n < 0 ? -n : n);
    for (size_t at = grouped.size(); at > 3; at -= 3)
        grouped.insert(at - 3, 1, ',');
    return n < 0 ? "-" + grouped : grouped;
}

Text BudgetLine(int64_t imageSize, int64_t eepromSize, int64_t pages)
{
    const Text image = "image " + Thousands(imageSize) + " bytes";
    if (eepromSize <= 0)
        return image + "; the board reports no EEPROM (size 0)";
    if (imageSize > eepromSize)
        return image + ", " + Thousands(imageSize - eepromSize) + " over " + Thousands(eepromSize);
    const int64_t percent = (imageSize * 100 + eepromSize / 2) / eepromSize;
    Text line = image + " = " + std::to_string(percent) + " % of " + Thousands(eepromSize);
    if (pages == 0)
        return line;
    return line + "; a load writes "
        + LoadText(pages < 0 ? LoadPages(imageSize, eepromSize) : pages);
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

std::vector<TEntrySize> EntrySizes(const TSiteImage& site)
{
    std::vector<TEntrySize> sizes;
    for (size_t i = 0; i < site.Files.size() && i < site.Image.Stored.size(); ++i)
        sizes.push_back({ site.Files[i]->WebName, site.Image.Stored[i] });
    return sizes;
}

namespace {

[[noreturn]] void ThrowOver(int64_t size, int64_t eepromSize, std::vector<TEntrySize> entries)
{
    Exception error("Error: File data of " + std::to_string(size) + " bytes does not fit a "
        + std::to_string(eepromSize) + " byte EEPROM");
    error.SetDetail(OverBudgetDetail(size, eepromSize, std::move(entries)));
    throw error;
}

} // namespace

void CheckFitsEeprom(const TSiteImage& site, int64_t eepromSize)
{
    const int64_t size = site.Image.Data ? site.Image.Data->Size() : 0;
    if (size > eepromSize)
        ThrowOver(size, eepromSize, EntrySizes(site));
}

void ThrowOverEeprom(const EFileDataTooLarge& tooLarge, int64_t eepromSize)
{
    if (tooLarge.Planned <= 0)
        throw tooLarge;
    ThrowOver(tooLarge.Planned, eepromSize, tooLarge.Entries);
}

EFileDataTooLarge::EFileDataTooLarge(int64_t planned, std::vector<TEntrySize> entries)
    : EFileDataTooLarge(OverBudgetDetail(planned, FileDataLimit, entries))
{
    Planned = planned;
    Entries = std::move(entries);
}
