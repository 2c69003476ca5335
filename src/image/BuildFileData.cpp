#include "image/BuildFileData.h"

#include "framework/FileAccess.h"
#include "image/AddToData.h"
#include "image/BuildWebImage.h"
#include "image/FileDataFormat.h"
#include "image/ImageBudget.h"

namespace {

// What each entry would take, from the files' sizes alone, for the error
// that says what makes an image too large; a file gone counts as empty.
EFileDataTooLarge PlannedTooLarge(const TFileList& list)
{
    std::vector<TEntrySize> sizes;
    int64_t total = TableSize;
    for (const auto& record : list) {
        int64_t n = 0;
        SizeOfPath(record->FullName, n); // a file gone stays empty
        const int64_t entry
            = EntryPrefix + static_cast<int64_t>(ResponseHeader(n, record->ContentType).size()) + n;
        sizes.push_back({ record->WebName, entry });
        total += entry;
    }
    return EFileDataTooLarge(total, sizes);
}

TBuiltImage BuildPlainImage(const TFileList& list);

} // namespace

TBuiltImage BuildImage(const TFileList& list, const TBuildOptions& options)
{
    if (options.Web)
        return BuildWebImage(list, options);
    try {
        return BuildPlainImage(list);
    } catch (const EFileDataTooLarge&) {
        throw PlannedTooLarge(list);
    }
}

namespace {

TBuiltImage BuildPlainImage(const TFileList& list)
{
    TBuiltImage built;
    if (list.empty())
        return built;

    // A fresh stream's new bytes are zero, so the slots no file takes read 0.
    auto image = std::make_unique<TMemoryStream>();
    image->SetSize(FileDataLimit);
    image->SetPosition(TableSize);

    const size_t count = list.size();
    built.Offsets.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        built.Offsets.push_back(image->Position());
        AddToData(*list[i], image.get(), built.Position404);
        if (built.Position404 == built.Offsets.back())
            built.Entry404 = static_cast<int>(i);
    }
    image->SetSize(image->Position());

    FillEmptySlots(image->Memory(), static_cast<uint16_t>(built.Position404));
    for (size_t i = 0; i < count; ++i)
        built.Stored.push_back(
            (i + 1 < count ? built.Offsets[i + 1] : image->Size()) - built.Offsets[i]);
    built.Saved.assign(count, 0);
    built.Minified.assign(count, 0);
    built.Data = std::move(image);
    return built;
}

} // namespace
