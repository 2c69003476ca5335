#include "image/KeptLayout.h"

#include "image/FileDataFormat.h"
#include "image/TFileDataReader.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

using TBytes = std::vector<uint8_t>;

struct TGap {
    int64_t From;
    int64_t To;
};

// Each entry's whole bytes (length, flag, response) that a slot of the
// image reaches, by the offset the packed image has it at.
std::map<uint16_t, TBytes> ReachedEntries(const TMemoryStream& image)
{
    const TFileDataReader reader(image.Memory(), image.Size());
    std::map<uint16_t, TBytes> entries;
    for (int r = 0; r < SlotCount; ++r) {
        const uint16_t offset = reader.Slot(r);
        if (offset == 0 || entries.count(offset))
            continue;
        const TEntryView entry = reader.Entry(offset);
        entries[offset].assign(image.Memory() + offset, image.Memory() + entry.End());
    }
    return entries;
}

// The entries the board holds where its own table leads, known to the last
// byte, by their bytes; the lowest address where two hold the same.
std::map<TBytes, int64_t> HeldEntries(const THeldContent& held, int64_t limit)
{
    std::map<TBytes, int64_t> entries;
    const auto size = static_cast<int64_t>(held.Bytes.size());
    const int64_t end = std::min(size, limit);
    for (int64_t r = 0; r < SlotCount && 2 * r + 2 <= size; ++r) {
        if (!held.KnownAt(2 * r, 2 * r + 2))
            continue;
        const int64_t offset = ReadSlot(held.Bytes.data(), static_cast<int>(r));
        if (offset < TableSize || offset + EntryPrefix > end
            || !held.KnownAt(offset, offset + EntryPrefix))
            continue;
        const int64_t last = offset + EntryPrefix + GetWord16(held.Bytes.data() + offset);
        if (last > end || !held.KnownAt(offset, last))
            continue;
        const TBytes bytes(held.Bytes.begin() + offset, held.Bytes.begin() + last);
        const auto found = entries.find(bytes);
        if (found == entries.end() || found->second > offset)
            entries[bytes] = offset;
    }
    return entries;
}

// The space from the table to limit that no kept entry takes.
std::vector<TGap> FreeGaps(std::vector<TGap> kept, int64_t limit)
{
    std::sort(
        kept.begin(), kept.end(), [](const TGap& a, const TGap& b) { return a.From < b.From; });
    std::vector<TGap> gaps;
    int64_t at = TableSize;
    for (const TGap& used : kept) {
        if (used.From > at)
            gaps.push_back({ at, used.From });
        at = std::max(at, used.To);
    }
    if (limit > at)
        gaps.push_back({ at, limit });
    return gaps;
}

// Where every entry the board's own table leads to lies; none when the
// table, or an entry it leads to, is not known to its last byte.
std::optional<std::vector<TGap>> HeldSpans(const THeldContent& held, int64_t limit)
{
    const auto size = static_cast<int64_t>(held.Bytes.size());
    if (size < TableSize || !held.KnownAt(0, TableSize))
        return std::nullopt;
    const int64_t end = std::min(size, limit);
    std::vector<TGap> spans;
    for (int r = 0; r < SlotCount; ++r) {
        const int64_t offset = ReadSlot(held.Bytes.data(), r);
        // Such a slot answers nothing whole, whatever is written.
        if (offset < TableSize || offset + EntryPrefix > end)
            continue;
        if (!held.KnownAt(offset, offset + EntryPrefix))
            return std::nullopt;
        const int64_t last
            = std::min(end, offset + EntryPrefix + GetWord16(held.Bytes.data() + offset));
        if (!held.KnownAt(offset, last))
            return std::nullopt;
        spans.push_back({ offset, last });
    }
    return spans;
}

TKeptLayout Packed(const TMemoryStream& packed, bool again, TStopLeaves stop)
{
    TKeptLayout layout;
    layout.Image = std::make_unique<TMemoryStream>(packed);
    layout.PackedAgain = again;
    layout.StopLeaves = stop;
    return layout;
}

using TPlaces = std::map<TBytes, int64_t>;

// Puts each moving entry into the smallest gap that takes it; false when
// one finds none.
bool Place(const std::vector<const TBytes*>& moving, std::vector<TGap> gaps, TPlaces& place)
{
    for (const TBytes* bytes : moving) {
        const auto need = static_cast<int64_t>(bytes->size());
        TGap* best = nullptr;
        for (TGap& gap : gaps)
            if (gap.To - gap.From >= need && (!best || gap.To - gap.From < best->To - best->From))
                best = &gap;
        if (!best)
            return false;
        place[*bytes] = best->From;
        best->From += need;
    }
    return true;
}

} // namespace

bool THeldContent::KnownAt(int64_t from, int64_t to) const
{
    if (from < 0 || to > static_cast<int64_t>(Bytes.size()))
        return false;
    if (Known.empty() || to <= from)
        return true;
    for (int64_t page = from / PageBytes; page <= (to - 1) / PageBytes; ++page)
        if (static_cast<size_t>(page) >= Known.size() || !Known[static_cast<size_t>(page)])
            return false;
    return true;
}

TKeptLayout KeepLayout(const TMemoryStream& packed, const THeldContent& held, int64_t limit)
{
    limit = std::min(limit, FileDataLimit);
    const std::map<uint16_t, TBytes> entries = ReachedEntries(packed);
    const std::map<TBytes, int64_t> heldEntries = HeldEntries(held, limit);
    const std::optional<std::vector<TGap>> old = HeldSpans(held, limit);

    // Where each distinct entry goes; those the board holds stay put.
    TPlaces place;
    std::vector<TGap> kept;
    for (const auto& [offset, bytes] : entries) {
        const auto found = heldEntries.find(bytes);
        if (found != heldEntries.end() && place.emplace(bytes, found->second).second)
            kept.push_back({ found->second, found->second + static_cast<int64_t>(bytes.size()) });
    }
    if (kept.empty() && !old)
        return Packed(packed, false, TStopLeaves::Unknown);

    // Largest first, then in image order: the map's order is by offset.
    std::vector<const TBytes*> moving;
    for (const auto& entry : entries) {
        const TBytes& bytes = entry.second;
        const auto same = [&bytes](const TBytes* b) { return *b == bytes; };
        if (!place.count(bytes) && std::none_of(moving.begin(), moving.end(), same))
            moving.push_back(&bytes);
    }
    std::stable_sort(moving.begin(), moving.end(),
        [](const TBytes* a, const TBytes* b) { return a->size() > b->size(); });

    TKeptLayout layout;
    layout.Kept = static_cast<int>(kept.size());
    layout.Placed = static_cast<int>(moving.size());
    int64_t size = TableSize;
    TPlaces beside = place;
    std::vector<TGap> used = kept;
    if (old)
        used.insert(used.end(), old->begin(), old->end());
    if (old && Place(moving, FreeGaps(used, limit), beside)) {
        place = std::move(beside);
        layout.StopLeaves = TStopLeaves::OldOrNew;
        for (const TGap& span : *old)
            size = std::max(size, span.To);
    } else {
        const TStopLeaves stop = old ? TStopLeaves::AMix : TStopLeaves::Unknown;
        if (kept.empty())
            return Packed(packed, false, stop);
        if (!Place(moving, FreeGaps(kept, limit), place))
            return Packed(packed, true, stop);
        layout.StopLeaves = stop;
    }

    for (const auto& [bytes, at] : place)
        size = std::max(size, at + static_cast<int64_t>(bytes.size()));
    layout.Image = std::make_unique<TMemoryStream>();
    layout.Image->SetSize(size);
    uint8_t* image = layout.Image->Memory();
    for (int64_t at = 0; at < size; ++at)
        if (held.KnownAt(at, at + 1))
            image[at] = held.Bytes[static_cast<size_t>(at)];
    for (const auto& [bytes, at] : place)
        std::copy(bytes.begin(), bytes.end(), image + at);
    for (int r = 0; r < SlotCount; ++r) {
        const uint16_t offset = ReadSlot(packed.Memory(), r);
        const uint16_t moved
            = offset == 0 ? 0 : static_cast<uint16_t>(place.at(entries.at(offset)));
        PutWord16(image + 2 * static_cast<ptrdiff_t>(r), moved);
    }
    layout.Image->SetPosition(size);
    return layout;
}
