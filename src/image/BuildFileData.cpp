#include "image/BuildFileData.h"

#include "image/FileDataFormat.h"

#include <cstring>

int32_t Position404 = 0;

std::unique_ptr<TMemoryStream> BuildFileData(const TFileList& list)
{
    if (list.empty())
        return nullptr;
    Position404 = 0;

    // A fresh stream's new bytes are zero, so the slots no file takes read 0.
    auto image = std::make_unique<TMemoryStream>();
    image->SetSize(FileDataLimit);
    image->SetPosition(TableSize);

    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i)
        list[i]->AddToData(image.get());
    image->SetSize(image->Position());

    const uint16_t fill = SwapBytes16(static_cast<uint16_t>(Position404));
    uint8_t* table = image->Memory();
    for (int r = 0; r < SlotCount; ++r) {
        uint16_t slot;
        std::memcpy(&slot, table + 2 * r, sizeof slot);
        if (slot == 0)
            std::memcpy(table + 2 * r, &fill, sizeof fill);
    }
    return image;
}
