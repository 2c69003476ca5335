#include "protocol/PagePlan.h"

#include "framework/Exception.h"
#include "framework/TMemoryStream.h"
#include "protocol/QvProtocol.h"

#include <algorithm>
#include <cstring>

namespace {

using QvProtocol::PageSize;

// Page k of the stream's bytes followed by zeros.
void CopyPage(const TMemoryStream& stream, int64_t k, uint8_t (&page)[PageSize])
{
    const int64_t at = k * PageSize;
    if (at < stream.Size())
        std::memcpy(page, stream.Memory() + at,
            static_cast<size_t>(std::min<int64_t>(PageSize, stream.Size() - at)));
}

bool SamePage(const TMemoryStream& a, const TMemoryStream& b, int64_t k)
{
    uint8_t pa[PageSize] = {};
    uint8_t pb[PageSize] = {};
    CopyPage(a, k, pa);
    CopyPage(b, k, pb);
    return std::memcmp(pa, pb, PageSize) == 0;
}

bool KnownPage(const TSendMode& mode, int k)
{
    const auto page = static_cast<size_t>(k);
    return mode.SinceKnown.empty() || (page < mode.SinceKnown.size() && mode.SinceKnown[page]);
}

} // namespace

TPagePlan PlanPages(const TMemoryStream& image, int eepromSize, const TSendMode& mode)
{
    if (mode.Since && mode.Since->Size() > eepromSize)
        throw Exception("Error: Old image of " + std::to_string(mode.Since->Size())
            + " bytes does not fit a " + std::to_string(eepromSize) + " byte EEPROM");
    const int pages = eepromSize / PageSize;
    int last = pages;
    if (mode.Quick) {
        const int64_t imagePages = (image.Size() + PageSize - 1) / PageSize;
        last = static_cast<int>(std::min<int64_t>(pages, imagePages + 1));
    }
    TPagePlan plan;
    plan.Write.assign(static_cast<size_t>(pages), false);
    for (int k = 0; k < last; ++k)
        if (!mode.Since || !KnownPage(mode, k) || !SamePage(image, *mode.Since, k)) {
            plan.Write[static_cast<size_t>(k)] = true;
            ++plan.Written;
        }
    plan.Skipped = pages - plan.Written;
    return plan;
}

std::vector<size_t> WriteOrder(const TPagePlan& plan)
{
    // The image's table is its first 512 bytes.
    const size_t tablePages = plan.TableLast ? 512 / PageSize : 0;
    std::vector<size_t> order;
    for (size_t k = tablePages; k < plan.Write.size(); ++k)
        if (plan.Write[k])
            order.push_back(k);
    for (size_t k = 0; k < std::min(tablePages, plan.Write.size()); ++k)
        if (plan.Write[k])
            order.push_back(k);
    return order;
}
