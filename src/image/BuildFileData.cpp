#include "image/BuildFileData.h"

#include "image/AddToData.h"
#include "image/FileDataFormat.h"

int32_t Position404 = 0;

TBuiltImage BuildImage(const TFileList& list)
{
    TBuiltImage built;
    if (list.empty())
        return built;
    Position404 = 0;

    // A fresh stream's new bytes are zero, so the slots no file takes read 0.
    auto image = std::make_unique<TMemoryStream>();
    image->SetSize(FileDataLimit);
    image->SetPosition(TableSize);

    const size_t count = list.size();
    built.Offsets.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        built.Offsets.push_back(image->Position());
        AddToData(*list[i], image.get());
        if (Position404 == built.Offsets.back())
            built.Entry404 = static_cast<int>(i);
    }
    image->SetSize(image->Position());

    const auto fill = static_cast<uint16_t>(Position404);
    uint8_t* table = image->Memory();
    for (int r = 0; r < SlotCount; ++r)
        if (GetWord16(table + 2 * static_cast<ptrdiff_t>(r)) == 0)
            PutWord16(table + 2 * static_cast<ptrdiff_t>(r), fill);
    built.Data = std::move(image);
    return built;
}
