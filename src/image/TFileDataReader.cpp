#include "image/TFileDataReader.h"

#include "image/FileDataFormat.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

namespace {

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string_view Trimmed(std::string_view value)
{
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.remove_suffix(1);
    return value;
}

// Status line and the two fields a browser needs, from a header that ends
// with its empty line.
void ReadHeader(std::string_view header, TEntryView& entry)
{
    size_t lineEnd = header.find("\r\n");
    entry.StatusLine = Text(header.substr(0, lineEnd));
    while (lineEnd + 2 < header.size()) {
        const size_t start = lineEnd + 2;
        lineEnd = header.find("\r\n", start);
        const std::string_view line = header.substr(start, lineEnd - start);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = Trimmed(line.substr(colon + 1));
        if (SameName(name, "Content-Length") && !entry.HasContentLength) {
            entry.HasContentLength = true;
            entry.ContentLength = Text(value);
        } else if (SameName(name, "Content-Type") && entry.ContentType.empty()) {
            entry.ContentType = Text(value);
        }
    }
}

} // namespace

int64_t TEntryView::End() const
{
    return Offset + EntryPrefix + Length;
}

bool TFileDataReader::HasTable() const
{
    return FSize >= TableSize;
}

uint16_t TFileDataReader::Slot(int r) const
{
    if (r < 0 || 2 * static_cast<int64_t>(r) + 2 > FSize)
        return 0;
    return ReadSlot(FImage, r);
}

TEntryView TFileDataReader::Entry(int64_t offset) const
{
    TEntryView entry;
    entry.Offset = offset;
    if (offset < 0 || offset + EntryPrefix > FSize)
        return entry;
    entry.HasPrefix = true;
    entry.Length = GetWord16(FImage + offset);
    entry.Html = GetWord16(FImage + offset + 2);
    entry.Stored = std::min<int64_t>(entry.Length, FSize - offset - EntryPrefix);

    const std::string_view response(reinterpret_cast<const char*>(FImage + offset + EntryPrefix),
        static_cast<size_t>(entry.Stored));
    const size_t end = response.find("\r\n\r\n");
    if (end != std::string_view::npos) {
        entry.HeaderSize = static_cast<int64_t>(end) + 4;
        ReadHeader(response.substr(0, end + 2), entry);
    }
    return entry;
}

Text TFileDataReader::Response(int64_t offset) const
{
    const TEntryView entry = Entry(offset);
    if (!entry.HasPrefix)
        return Text();
    return Text(reinterpret_cast<const char*>(FImage + offset + EntryPrefix),
        static_cast<size_t>(entry.Stored));
}

std::vector<TEntryView> TFileDataReader::Entries() const
{
    std::set<int64_t> starts; // where the table leads
    int64_t last = 0; // the furthest offset a slot holds
    for (int r = 0; r < SlotCount; ++r) {
        last = std::max<int64_t>(last, Slot(r));
        if (Slot(r) >= TableSize && Slot(r) < FSize)
            starts.insert(Slot(r));
    }
    std::vector<TEntryView> entries;
    for (int64_t at = TableSize; at <= last && at < FSize;) {
        const TEntryView entry = Entry(at);
        // Where no slot leads, only a whole and sound entry counts (a file
        // that lost its slot to another); anything else is what an edit left
        // where an entry was, between entries kept in place.
        if (!starts.count(at)) {
            const auto next = starts.upper_bound(at);
            const bool sound = entry.Complete() && entry.HeaderSize >= 0 && entry.Html <= 1
                && entry.StatusLine.starts_with("HTTP/") && entry.HasContentLength
                && entry.ContentLength == std::to_string(entry.BodySize());
            if (next != starts.end() && !sound) {
                at = *next;
                continue;
            }
        }
        entries.push_back(entry);
        if (!entry.Complete())
            break;
        at = entry.End();
    }
    return entries;
}

int64_t TFileDataReader::ZeroTail() const
{
    int64_t tail = FSize;
    while (tail > 0 && FImage[tail - 1] == 0)
        --tail;
    return tail;
}

uint16_t TFileDataReader::Fallback() const
{
    std::map<uint16_t, int> held;
    for (int r = 0; r < SlotCount; ++r)
        ++held[Slot(r)];
    uint16_t fallback = 0;
    int shared = 1;
    for (const auto& [offset, slots] : held)
        if (slots > shared) {
            shared = slots;
            fallback = offset;
        }
    return fallback;
}
