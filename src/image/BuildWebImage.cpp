#include "image/BuildWebImage.h"

#include "framework/TFileStream.h"
#include "image/AddToData.h"
#include "image/FileDataFormat.h"
#include "image/GzipBody.h"
#include "image/ImageBudget.h"
#include "site/IndexAliases.h"

namespace {

const Text GzipField = "Content-Encoding: gzip\r\n";

// No file bigger than this is loaded: even gzipped it would not fit.
constexpr int64_t LargestLoaded = 16 * FileDataLimit;

struct TPlannedEntry {
    Text Header;
    Text Body;
    int64_t Saved = 0;

    int64_t Size() const { return EntryPrefix + static_cast<int64_t>(Header.size() + Body.size()); }
};

Text ReadWhole(const Text& fullName)
{
    TFileStream file(fullName, TFileMode::OpenRead);
    const int64_t n = file.Size();
    if (n > LargestLoaded)
        throw EFileDataTooLarge(
            "The file " + fullName + " alone takes " + std::to_string(n) + " bytes");
    Text body(static_cast<size_t>(n), '\0');
    file.ReadBuffer(body.data(), n);
    return body;
}

TPlannedEntry Plan(const TFileRecord& record, bool is404, const TBuildOptions& options)
{
    const Text status = is404 ? "404 Not Found" : "200 OK";
    TPlannedEntry entry;
    entry.Body = ReadWhole(record.FullName);
    entry.Header = HttpHeader(status, static_cast<int64_t>(entry.Body.size()), record.ContentType);
    if (entry.Body.empty() || !Compressible(record.ContentType, options.GzipHtml))
        return entry;
    TPlannedEntry gzipped;
    gzipped.Body = options.FastBodies ? GzipFast(entry.Body) : GzipBest(entry.Body);
    gzipped.Header = HttpHeader(
        status, static_cast<int64_t>(gzipped.Body.size()), record.ContentType, GzipField);
    // The header line counts: a tiny file stays raw.
    if (gzipped.Size() >= entry.Size())
        return entry;
    gzipped.Saved = entry.Size() - gzipped.Size();
    return gzipped;
}

} // namespace

bool Compressible(const Text& contentType, bool gzipHtml)
{
    if (contentType == "text/html")
        return gzipHtml;
    return contentType.compare(0, 5, "text/") == 0 || contentType == "application/json"
        || contentType == "application/manifest+json" || contentType == "image/svg+xml"
        || contentType == "image/x-icon" || contentType == "application/xml"
        || contentType == "application/wasm" || contentType == "application/pdf"
        || contentType == "image/bmp" || contentType == "application/octet-stream";
}

TBuiltImage BuildWebImage(const TFileList& list, const TBuildOptions& options)
{
    TBuiltImage built;
    if (list.empty())
        return built;
    Position404 = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (IsFallbackPage(*list[i]))
            built.Entry404 = static_cast<int>(i);

    std::vector<TPlannedEntry> entries;
    entries.reserve(list.size());
    int64_t size = TableSize;
    for (size_t i = 0; i < list.size(); ++i) {
        entries.push_back(Plan(*list[i], built.Entry404 == static_cast<int>(i), options));
        built.Offsets.push_back(size);
        built.Stored.push_back(entries.back().Size());
        built.Saved.push_back(entries.back().Saved);
        size += entries.back().Size();
    }
    if (size > FileDataLimit) {
        std::vector<TEntrySize> sizes;
        for (size_t i = 0; i < list.size(); ++i)
            sizes.push_back({ list[i]->WebName, built.Stored[i] });
        throw EFileDataTooLarge(OverBudgetDetail(size, FileDataLimit, sizes));
    }

    auto image = std::make_unique<TMemoryStream>();
    image->SetSize(size);
    uint8_t* bytes = image->Memory();
    for (size_t i = 0; i < list.size(); ++i) {
        const TPlannedEntry& entry = entries[i];
        uint8_t* at = bytes + built.Offsets[i];
        PutWord16(bytes + 2 * static_cast<ptrdiff_t>(list[i]->Reference),
            static_cast<uint16_t>(built.Offsets[i]));
        PutWord16(at, static_cast<uint16_t>(entry.Size() - EntryPrefix));
        PutWord16(at + 2, list[i]->ContentType == "text/html" ? 1 : 0);
        std::copy(entry.Header.begin(), entry.Header.end(), at + EntryPrefix);
        std::copy(entry.Body.begin(), entry.Body.end(),
            at + EntryPrefix + static_cast<int64_t>(entry.Header.size()));
    }
    built.Aliases = IndexAliases(list);
    for (const TIndexAlias& alias : built.Aliases)
        PutWord16(bytes + 2 * static_cast<ptrdiff_t>(alias.Slot),
            static_cast<uint16_t>(built.Offsets[alias.Record]));
    if (built.Entry404 >= 0)
        Position404 = static_cast<int32_t>(built.Offsets[static_cast<size_t>(built.Entry404)]);
    FillEmptySlots(bytes, static_cast<uint16_t>(Position404));
    image->SetPosition(size);
    built.Data = std::move(image);
    return built;
}
