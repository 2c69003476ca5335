#include "image/ImageCheck.h"

#include "image/FileDataFormat.h"
#include "image/TFileDataReader.h"

#include <set>

Text ImageFault(const uint8_t* bytes, int64_t size)
{
    const TFileDataReader reader(bytes, size);
    if (!reader.HasTable())
        return "shorter than its " + std::to_string(TableSize) + "-byte table";
    if (size > FileDataLimit)
        return "larger than its table can address";
    std::set<int64_t> starts;
    for (const TEntryView& entry : reader.Entries()) {
        if (!entry.Complete() || entry.HeaderSize < 0)
            return "entry at " + std::to_string(entry.Offset) + " is cut off or has no header";
        starts.insert(entry.Offset);
    }
    if (starts.empty())
        return "no entries";
    for (int r = 0; r < SlotCount; ++r) {
        const uint16_t slot = reader.Slot(r);
        if (slot != 0 && !starts.contains(slot))
            return "slot " + std::to_string(r) + " leads to no entry";
    }
    return {};
}
