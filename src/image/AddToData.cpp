#include "image/AddToData.h"

#include "framework/Paths.h"
#include "framework/TFileStream.h"
#include "image/EFileDataTooLarge.h"
#include "image/FileDataFormat.h"

#include <string_view>

namespace {

void WriteWord(TMemoryStream& image, uint16_t value)
{
    uint8_t bytes[2];
    PutWord16(bytes, value);
    image.WriteBuffer(bytes, sizeof bytes);
}

} // namespace

bool AddToData(const TFileRecord& record, TMemoryStream* image, int32_t& position404)
{
    if (!image)
        return false;

    TFileStream file(record.FullName, TFileMode::OpenRead);
    const int64_t n = file.Size();
    const Text header = ResponseHeader(n, record.ContentType);
    const int64_t start = image->Position();
    const int64_t bodyStart = start + EntryPrefix + static_cast<int64_t>(header.size());
    // Refused on the size alone, so a stray huge file is never loaded.
    if (bodyStart + n > FileDataLimit)
        throw EFileDataTooLarge();

    PutWord16(image->Memory() + 2 * static_cast<ptrdiff_t>(record.Reference),
        static_cast<uint16_t>(start));
    if (IsFallbackPage(record))
        position404 = static_cast<int32_t>(start);

    WriteWord(*image, static_cast<uint16_t>(static_cast<int64_t>(header.size()) + n));
    WriteWord(*image, record.ContentType == "text/html" ? 1 : 0);
    image->WriteBuffer(header.data(), static_cast<int64_t>(header.size()));
    // The body goes straight into the image's buffer, without a copy in between.
    if (image->Size() < bodyStart + n)
        image->SetSize(bodyStart + n);
    file.ReadBuffer(image->Memory() + bodyStart, n);
    image->SetPosition(bodyStart + n);
    return true;
}

bool IsFallbackPage(const TFileRecord& record)
{
    return BaseName(record.FullName) == "404.html";
}
