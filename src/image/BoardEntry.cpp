#include "image/BoardEntry.h"

#include "image/FileDataFormat.h"
#include "image/SiteImage.h"
#include "image/TFileDataReader.h"
#include "site/TFileRecord.h"
#include "site/WebTypes.h"

Text BoardEntryType(const Text& webName, bool webTypes)
{
    return webTypes ? WebContentType(webName) : TFileRecord::ContentTypeOf(webName);
}

int64_t BoardEntrySize(const Text& contentType, int64_t bodySize)
{
    return EntryPrefix + static_cast<int64_t>(ResponseHeader(bodySize, contentType).size())
        + bodySize;
}

Text BoardEntryFault(const TMemoryStream& image, const Text& webName, const TSiteImage* site)
{
    const uint8_t slot = TFileRecord::Filename2Reference(webName);
    if (site) {
        for (const auto& record : site->Files)
            if (record->Reference == slot)
                return "its slot is taken by " + record->WebName;
        for (const TIndexAlias& alias : site->Image.Aliases)
            if (alias.Slot == slot)
                return "its slot is taken by the folder address " + alias.Path;
        return {};
    }
    const TFileDataReader reader(image.Memory(), image.Size());
    const uint16_t held = reader.Slot(slot);
    if (held == 0 || held == reader.Fallback())
        return {};
    return "its slot is taken by the entry at offset " + std::to_string(held);
}

void AddBoardEntry(
    TMemoryStream& image, const Text& webName, const Text& contentType, const Text& body)
{
    const int64_t start = image.Size();
    const Text header = ResponseHeader(static_cast<int64_t>(body.size()), contentType);
    const auto length = static_cast<uint16_t>(header.size() + body.size());
    uint8_t prefix[EntryPrefix];
    PutWord16(prefix, length);
    PutWord16(prefix + 2, contentType == "text/html" ? 1 : 0);
    image.SetPosition(start);
    image.WriteBuffer(prefix, EntryPrefix);
    image.WriteBuffer(header.data(), static_cast<int64_t>(header.size()));
    image.WriteBuffer(body.data(), static_cast<int64_t>(body.size()));
    PutWord16(image.Memory() + 2 * static_cast<ptrdiff_t>(TFileRecord::Filename2Reference(webName)),
        static_cast<uint16_t>(start));
    image.SetPosition(0);
}
