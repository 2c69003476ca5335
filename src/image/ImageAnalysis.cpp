#include "image/ImageAnalysis.h"

#include "framework/OutputField.h"
#include "framework/TwoHexDigits.h"
#include "image/FileDataFormat.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

class TProblems {
public:
    explicit TProblems(std::vector<Text>& texts)
        : FTexts(texts)
    {
    }
    void Add(const Text& text) { FTexts.push_back("Error: " + text); }

private:
    std::vector<Text>& FTexts;
};

void CheckEntry(const TEntryView& e, int64_t size, TProblems& problems)
{
    const Text at = "entry at " + std::to_string(e.Offset) + ": ";
    if (!e.HasPrefix) {
        problems.Add(at + "its length and html flag run past the end of the image ("
            + std::to_string(size) + " bytes)");
        return;
    }
    if (!e.Complete())
        problems.Add(at + "length " + std::to_string(e.Length) + " runs past the end of the image ("
            + std::to_string(size) + " bytes)");
    if (e.HeaderSize < 0) {
        problems.Add(at + "the response has no complete header");
        return;
    }
    if (e.Html > 1)
        problems.Add(at + "html flag " + std::to_string(e.Html) + " is neither 0 nor 1");
    else if ((e.Html == 1) != (e.ContentType == "text/html"))
        problems.Add(at + "html flag " + std::to_string(e.Html) + " but Content-Type "
            + Field(e.ContentType));
    if (!e.HasContentLength)
        problems.Add(at + "the header has no Content-Length");
    else if (e.Complete() && e.ContentLength != std::to_string(e.BodySize()))
        problems.Add(at + "Content-Length " + Field(e.ContentLength) + " but a body of "
            + std::to_string(e.BodySize()) + " bytes");
}

} // namespace

TImageReport AnalyseImage(const uint8_t* image, int64_t size)
{
    TImageReport report;
    report.Size = size;
    TProblems problems(report.Problems);
    const TFileDataReader reader(image, size);
    report.HasTable = reader.HasTable();
    if (!report.HasTable) {
        problems.Add("image of " + std::to_string(size) + " bytes is shorter than its "
            + std::to_string(TableSize) + "-byte table");
        return report;
    }
    if (size > FileDataLimit)
        problems.Add("image of " + std::to_string(size)
            + " bytes is larger than its table can address (" + std::to_string(FileDataLimit)
            + " bytes)");

    report.Entries = reader.Entries();
    int64_t reached = TableSize;
    for (const TEntryView& e : report.Entries) {
        if (e.Offset > reached)
            report.Gaps.push_back({ reached, e.Offset - reached });
        reached = e.End();
    }
    std::set<int64_t> starts;
    for (const TEntryView& e : report.Entries) {
        starts.insert(e.Offset);
        CheckEntry(e, size, problems);
    }
    const int64_t end
        = report.Entries.empty() ? TableSize : std::max(report.Entries.back().End(), TableSize);
    const int64_t behind = size > end ? size - end : 0;
    (end >= reader.ZeroTail() ? report.Padding : report.Unused) = behind;

    std::map<uint16_t, std::vector<int>> groups;
    for (int r = 0; r < SlotCount; ++r)
        groups[reader.Slot(r)].push_back(r);
    // Only an offset where an entry starts can be the 404 entry.
    const uint16_t fallback = reader.Fallback();
    report.Fallback = starts.count(fallback) ? fallback : 0;
    for (auto& [offset, slots] : groups) {
        TSlotGroup group { offset, std::move(slots), TSlotGroup::TKind::Entry };
        if (offset == 0)
            group.Kind = TSlotGroup::TKind::Empty;
        else if (!starts.count(offset)) {
            group.Kind = TSlotGroup::TKind::Bad;
            problems.Add("slots " + SlotRanges(group.Slots) + " hold " + std::to_string(offset)
                + ", which is not the start of an entry");
        } else if (offset == report.Fallback)
            group.Kind = TSlotGroup::TKind::Fallback;
        report.SlotGroups.push_back(std::move(group));
    }

    // A 16-bit slot cannot hold an offset at or beyond the limit.
    for (const TEntryView& e : report.Entries)
        if (e.Offset >= FileDataLimit || !groups.count(static_cast<uint16_t>(e.Offset)))
            report.Unreachable.push_back(e.Offset);
    return report;
}

Text SlotRanges(const std::vector<int>& slots)
{
    Text text;
    for (size_t i = 0; i < slots.size();) {
        size_t j = i;
        while (j + 1 < slots.size() && slots[j + 1] == slots[j] + 1)
            ++j;
        text += text.empty() ? "0x" : ",0x";
        text += TwoHexDigits(static_cast<unsigned>(slots[i]));
        if (j > i)
            text += "-0x" + TwoHexDigits(static_cast<unsigned>(slots[j]));
        i = j + 1;
    }
    return text;
}

bool IsNoImage(const TImageReport& report)
{
    return !report.Entries.empty()
        && std::none_of(report.Entries.begin(), report.Entries.end(),
            [](const TEntryView& entry) { return entry.HasPrefix && entry.HeaderSize >= 0; });
}
