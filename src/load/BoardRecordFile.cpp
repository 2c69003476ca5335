#include "load/BoardRecordFile.h"

#include "framework/Exception.h"
#include "protocol/QvProtocol.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>

namespace {

using QvProtocol::PageSize;

const Text Magic = "tavo board record 1\n";

uint64_t Checksum(std::string_view bytes)
{
    uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

Text Hex16(uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// A value stays on its line.
Text OneLine(Text value)
{
    for (char& c : value)
        if (c == '\n' || c == '\r')
            c = ' ';
    return value;
}

// "0-37,40": the runs of known pages.
Text PageRuns(const std::vector<bool>& known)
{
    Text text;
    for (size_t k = 0; k < known.size();) {
        if (!known[k]) {
            ++k;
            continue;
        }
        size_t last = k;
        while (last + 1 < known.size() && known[last + 1])
            ++last;
        text += (text.empty() ? "" : ",") + std::to_string(k);
        if (last > k)
            text += "-" + std::to_string(last);
        k = last + 1;
    }
    return text;
}

[[noreturn]] void Damaged(const Text& why)
{
    throw Exception("it is damaged: " + why);
}

int64_t Number(const std::map<Text, Text>& fields, const Text& name, int64_t most)
{
    const auto found = fields.find(name);
    if (found == fields.end())
        Damaged("no " + name);
    int64_t value = -1;
    const Text& text = found->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > most)
        Damaged("bad " + name + " " + text);
    return value;
}

std::vector<bool> ParseRuns(const Text& text, size_t pages)
{
    std::vector<bool> known(pages, false);
    size_t at = 0;
    while (at < text.size()) {
        size_t comma = text.find(',', at);
        if (comma == Text::npos)
            comma = text.size();
        const Text run = text.substr(at, comma - at);
        const size_t dash = run.find('-');
        const int64_t first
            = Number({ { "page", run.substr(0, dash) } }, "page", static_cast<int64_t>(pages) - 1);
        const int64_t last = dash == Text::npos
            ? first
            : Number({ { "page", run.substr(dash + 1) } }, "page", static_cast<int64_t>(pages) - 1);
        if (last < first)
            Damaged("bad pages " + run);
        for (int64_t k = first; k <= last; ++k)
            known[static_cast<size_t>(k)] = true;
        at = comma + 1;
    }
    return known;
}

} // namespace

Text RecordFileText(const TBoardRecord& record)
{
    Text text = Magic;
    text += "id=" + OneLine(record.Id) + "\n";
    text += "port=" + OneLine(record.Port) + "\n";
    text += "description=" + OneLine(record.Description) + "\n";
    text += "time=" + std::to_string(record.Time) + "\n";
    text += "eeprom=" + std::to_string(record.EepromSize) + "\n";
    text += "image=" + std::to_string(record.ImageSize) + "\n";
    text += Text("state=") + (record.Complete ? "complete" : "loading") + "\n";
    text += "url=" + OneLine(record.VerifyUrl) + "\n";
    text += "known=" + PageRuns(record.Known) + "\n";
    Text data;
    for (size_t k = 0; k < record.Known.size(); ++k)
        if (record.Known[k])
            data.append(
                reinterpret_cast<const char*>(record.Bytes.data()) + k * PageSize, PageSize);
    return text + "sum=" + Hex16(Checksum(text + data)) + "\n\n" + data;
}

TBoardRecord ParseRecordFile(const Text& bytes)
{
    if (bytes.compare(0, Magic.size(), Magic) != 0)
        throw Exception("it is no board record of tavo");
    const size_t end = bytes.find("\n\n");
    if (end == Text::npos)
        Damaged("it is cut short");
    std::map<Text, Text> fields;
    for (size_t at = Magic.size(); at <= end;) {
        const size_t line = bytes.find('\n', at);
        const Text text = bytes.substr(at, line - at);
        const size_t equals = text.find('=');
        if (equals == Text::npos)
            Damaged("a line without a value");
        fields[text.substr(0, equals)] = text.substr(equals + 1);
        at = line + 1;
    }
    TBoardRecord record;
    record.Id = fields["id"];
    record.Port = fields["port"];
    record.Description = fields["description"];
    record.Time = Number(fields, "time", INT64_MAX);
    record.EepromSize = static_cast<int>(Number(fields, "eeprom", 65280));
    record.ImageSize = Number(fields, "image", 65536);
    record.Complete = fields["state"] == "complete";
    record.VerifyUrl = fields["url"];
    if (record.Id.empty() || record.EepromSize % PageSize != 0
        || (!record.Complete && fields["state"] != "loading"))
        Damaged("bad id, size or state");
    const size_t pages = static_cast<size_t>(record.EepromSize / PageSize);
    record.Known = ParseRuns(fields["known"], pages);
    record.Bytes.assign(static_cast<size_t>(record.EepromSize), 0);
    const Text data = bytes.substr(end + 2);
    if (data.size() != static_cast<size_t>(record.KnownPages()) * PageSize)
        Damaged("its data does not match its pages");
    const size_t head = bytes.rfind("\nsum=", end) + 1;
    if (fields["sum"] != Hex16(Checksum(bytes.substr(0, head) + data)))
        Damaged("its checksum does not match");
    size_t at = 0;
    for (size_t k = 0; k < pages; ++k)
        if (record.Known[k]) {
            std::copy(data.begin() + static_cast<ptrdiff_t>(at),
                data.begin() + static_cast<ptrdiff_t>(at + PageSize),
                record.Bytes.begin() + static_cast<ptrdiff_t>(k * PageSize));
            at += PageSize;
        }
    return record;
}

Text RecordFileName(const Text& id)
{
    Text name;
    for (const char c : id.substr(0, 80))
        name += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                || c == '-' || c == '.'
            ? c
            : '_';
    return name + "-" + Hex16(Checksum(id)).substr(0, 8) + ".board";
}
