#include "cli/Commands.h"
#include "framework/OutputField.h"

#include "framework/TMemoryStream.h"
#include "image/FileDataFormat.h"
#include "image/TFileDataReader.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// Everything dump finds wrong goes here and on to stderr.
class TProblems {
public:
    void Add(const Text& text) { FTexts.push_back("Error: " + text); }
    bool Any() const { return !FTexts.empty(); }
    void Print() const
    {
        for (const Text& text : FTexts)
            PrintError(text);
    }

private:
    std::vector<Text> FTexts;
};

// "0x00-0x06,0x08,0x0A-0xFF"
Text SlotList(const std::vector<int>& slots)
{
    Text text;
    for (size_t i = 0; i < slots.size();) {
        size_t j = i;
        while (j + 1 < slots.size() && slots[j + 1] == slots[j] + 1)
            ++j;
        text += text.empty() ? "0x" : ",0x";
        text += Hex2(static_cast<unsigned>(slots[i]));
        if (j > i)
            text += "-0x" + Hex2(static_cast<unsigned>(slots[j]));
        i = j + 1;
    }
    return text;
}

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

Text EntryLine(const TEntryView& e)
{
    if (!e.HasPrefix)
        return "entry offset=" + std::to_string(e.Offset)
            + " length=- html=- status=- content-length=- "
              "content-type=- body=-";
    const bool header = e.HeaderSize >= 0;
    return "entry offset=" + std::to_string(e.Offset) + " length=" + std::to_string(e.Length)
        + " html=" + std::to_string(e.Html) + " status=" + (header ? Field(e.StatusLine) : "-")
        + " content-length=" + (header && e.HasContentLength ? Field(e.ContentLength) : "-")
        + " content-type=" + (header && !e.ContentType.empty() ? Field(e.ContentType) : "-")
        + " body=" + (header ? std::to_string(e.BodySize()) : "-");
}

int RunDump(const Text& fileName)
{
    TMemoryStream image;
    image.LoadFromFile(fileName);
    const int64_t size = image.Size();
    TFileDataReader reader(image.Memory(), size);
    TProblems problems;
    if (!reader.HasTable()) {
        problems.Add("image of " + std::to_string(size) + " bytes is shorter than its "
            + std::to_string(TableSize) + "-byte table");
        problems.Print();
        return ExitFailure;
    }
    if (size > FileDataLimit)
        problems.Add("image of " + std::to_string(size)
            + " bytes is larger than its table can address (" + std::to_string(FileDataLimit)
            + " bytes)");

    const std::vector<TEntryView> entries = reader.Entries();
    std::set<int64_t> starts;
    for (const TEntryView& e : entries) {
        starts.insert(e.Offset);
        CheckEntry(e, size, problems);
    }

    // Slots grouped by the offset they hold.
    std::map<uint16_t, std::vector<int>> targets;
    for (int r = 0; r < SlotCount; ++r)
        targets[reader.Slot(r)].push_back(r);
    const uint16_t fallback = reader.Fallback();
    const bool has404 = fallback != 0 && starts.count(fallback);

    const int64_t end = entries.empty() ? TableSize : std::max(entries.back().End(), TableSize);
    PrintLine("image bytes=" + std::to_string(size) + " entries=" + std::to_string(entries.size())
        + " 404=" + (has404 ? std::to_string(fallback) : Text("none"))
        + " padding=" + std::to_string(size > end ? size - end : 0));
    for (const TEntryView& e : entries)
        PrintLine(EntryLine(e));
    for (const auto& [offset, slots] : targets) {
        Text note;
        if (offset == 0)
            note = " empty";
        else if (!starts.count(offset)) {
            note = " bad";
            problems.Add("slots " + SlotList(slots) + " hold " + std::to_string(offset)
                + ", which is not the start of an entry");
        } else if (has404 && offset == fallback)
            note = " 404";
        PrintLine("slots " + SlotList(slots) + " -> " + std::to_string(offset) + note);
    }
    for (const TEntryView& e : entries)
        if (!targets.count(static_cast<uint16_t>(e.Offset)) || e.Offset >= FileDataLimit)
            PrintLine("unreachable offset=" + std::to_string(e.Offset));
    std::fflush(stdout);

    problems.Print();
    return problems.Any() ? ExitFailure : ExitSuccess;
}

} // namespace

void AddDumpCommand(CLI::App& app, int& exitCode)
{
    auto fileName = std::make_shared<Text>();
    CLI::App* command = app.add_subcommand("dump", "Show what an image (or an EEPROM file) holds");
    command->footer(
        "Prints an \"image\" line, one \"entry\" line per entry, one \"slots\" line per "
        "offset the table holds (\"404\" marks the fallback, \"empty\" the slots holding 0, "
        "\"bad\" an offset that is no entry's start) and \"unreachable\" for entries no slot "
        "leads to. Inconsistencies go to stderr, with status 1.");
    command->add_option("FILE", *fileName, "the image file")->required();
    command->callback(
        [fileName, &exitCode] { exitCode = RunReporting([&] { return RunDump(*fileName); }); });
}
