#include "image/BuildWebImage.h"

#include "framework/TFileStream.h"
#include "image/AddToData.h"
#include "image/FileDataFormat.h"
#include "image/GzipBody.h"
#include "image/ImageBudget.h"
#include "image/Minifier.h"
#include "site/Fingerprint.h"
#include "site/IndexAliases.h"

namespace {

const Text GzipField = "Content-Encoding: gzip\r\n";
// The board answers no conditional request: only a name that changes with
// its content may be kept without asking again.
const Text ForeverField = "Cache-Control: max-age=31536000, immutable\r\n";

// Deflate stores at most 1032 bytes in one: a larger file cannot fit even
// gzipped, and is refused before it is read.
constexpr int64_t LargestRead = 1032 * FileDataLimit;
// What one file may store, gzipped where that is smaller.
constexpr int64_t LargestStored = 16 * FileDataLimit;

struct TPlannedEntry {
    Text Status;
    Text Fields; // header fields beyond the board's own, the gzip one aside
    Text Header;
    Text Body;
    int64_t RawSize = 0; // the entry with the file stored as it is
    int64_t MinifiedSize = 0; // the entry with the minified file, not gzipped
    // The file's bytes while the slow compressor may still find a smaller
    // body; empty for a file that is not worth it.
    Text Raw;
    // Less than the entry can become: the fast gzip body halved, where the
    // slow compressor finds about a tenth less.
    int64_t Least = 0;

    int64_t Size() const { return EntryPrefix + static_cast<int64_t>(Header.size() + Body.size()); }
};

Text ReadWhole(const Text& fullName)
{
    TFileStream file(fullName, TFileMode::OpenRead);
    const int64_t n = file.Size();
    if (n > LargestRead)
        throw EFileDataTooLarge(
            "The file " + fullName + " alone takes " + std::to_string(n) + " bytes");
    Text body(static_cast<size_t>(n), '\0');
    file.ReadBuffer(body.data(), n);
    return body;
}

// The body as the entry stores it, gzipped or not.
void SetBody(TPlannedEntry& entry, Text body, const Text& contentType, bool gzipped)
{
    entry.Header = HttpHeader(entry.Status, static_cast<int64_t>(body.size()), contentType,
        (gzipped ? GzipField : Text()) + entry.Fields);
    entry.Body = std::move(body);
}

// The body the entry starts from: the file, or its minified form where
// that is smaller. A refusal is noted and the file kept as it is.
Text StartingBody(Text raw, const TFileRecord& record, TMinifier* minifier, TBuiltImage& built)
{
    if (!minifier || raw.empty() || MinifyType(record.ContentType).empty())
        return raw;
    TMinified minified = minifier->Minify(raw, record.ContentType);
    if (minified.Refused) {
        built.MinifyRefused.emplace_back(record.WebName, minified.Why);
        return raw;
    }
    return minified.Body.size() < raw.size() ? std::move(minified.Body) : raw;
}

// The entry with the fast compressor's gzip body where that makes it
// smaller (the header line counts: a tiny file stays raw).
TPlannedEntry Plan(const TFileRecord& record, bool is404, const TBuildOptions& options,
    TMinifier* minifier, TBuiltImage& built)
{
    TPlannedEntry entry;
    entry.Status = is404 ? "404 Not Found" : "200 OK";
    if (!is404 && Fingerprinted(record.WebName))
        entry.Fields = ForeverField;
    Text raw = ReadWhole(record.FullName);
    SetBody(entry, raw, record.ContentType, false);
    entry.RawSize = entry.Size();
    raw = StartingBody(std::move(raw), record, minifier, built);
    const bool compressible = !raw.empty() && Compressible(record.ContentType, options.GzipHtml);
    SetBody(entry, raw, record.ContentType, false);
    entry.MinifiedSize = entry.Size();
    entry.Least = entry.Size();
    if (compressible) {
        TPlannedEntry gzipped;
        gzipped.Status = entry.Status;
        gzipped.Fields = entry.Fields;
        SetBody(gzipped, GzipFast(raw), record.ContentType, true);
        const int64_t half = static_cast<int64_t>(gzipped.Body.size()) / 2;
        entry.Least = std::min(entry.Size(), gzipped.Size() - half);
        if (gzipped.Size() < entry.Size()) {
            entry.Header = std::move(gzipped.Header);
            entry.Body = std::move(gzipped.Body);
        }
        entry.Raw = std::move(raw);
    }
    if (static_cast<int64_t>(entry.Body.size()) > LargestStored)
        throw EFileDataTooLarge("The file " + record.FullName + " alone takes "
            + std::to_string(entry.Body.size()) + " bytes");
    return entry;
}

// The slow compressor's body where it is no larger than the one planned:
// the entry never grows, so the fit decided on the plan still holds.
void Shrink(TPlannedEntry& entry, const TFileRecord& record)
{
    if (entry.Raw.empty())
        return;
    Text best = GzipBest(entry.Raw);
    TPlannedEntry gzipped;
    gzipped.Status = entry.Status;
    gzipped.Fields = entry.Fields;
    SetBody(gzipped, std::move(best), record.ContentType, true);
    if (gzipped.Size() <= entry.Size()) {
        entry.Header = std::move(gzipped.Header);
        entry.Body = std::move(gzipped.Body);
    }
    entry.Raw = Text();
}

} // namespace

bool Compressible(const Text& contentType, bool gzipHtml)
{
    if (contentType == "text/html")
        return gzipHtml;
    return contentType.compare(0, 5, "text/") == 0 || contentType == "application/json"
        || contentType == "application/manifest+json" || contentType == "image/svg+xml"
        || contentType == "image/x-icon" || contentType == "application/xml"
        || contentType == "application/xhtml+xml" || contentType == "font/ttf"
        || contentType == "font/otf" || contentType == "application/wasm"
        || contentType == "application/pdf" || contentType == "image/bmp"
        || contentType == "application/octet-stream";
}

TBuiltImage BuildWebImage(const TFileList& list, const TBuildOptions& options)
{
    TBuiltImage built;
    if (list.empty())
        return built;
    for (size_t i = 0; i < list.size(); ++i)
        if (IsFallbackPage(*list[i]))
            built.Entry404 = static_cast<int>(i);

    // The fit is decided on the fast bodies: the slow compressor runs only
    // on an image that will be stored.
    std::shared_ptr<TMinifier> minifier = options.Minifier;
    if (options.Minify && !minifier)
        minifier = std::make_shared<TMinifier>();
    if (!options.Minify)
        minifier = nullptr;
    std::vector<TPlannedEntry> entries;
    entries.reserve(list.size());
    int64_t least = TableSize;
    bool fits = true;
    for (size_t i = 0; i < list.size(); ++i) {
        entries.push_back(
            Plan(*list[i], built.Entry404 == static_cast<int>(i), options, minifier.get(), built));
        least += entries.back().Least;
        if (fits && least > FileDataLimit) {
            fits = false;
            for (TPlannedEntry& entry : entries) // their bytes are needed no more
                entry.Raw = Text();
        }
        if (!fits)
            entries.back().Raw = Text();
    }
    // A preview serves the fast bodies at once and asks for the rest after.
    if (fits && !options.FastBodies)
        for (size_t i = 0; i < list.size(); ++i)
            Shrink(entries[i], *list[i]);
    int64_t size = TableSize;
    for (const TPlannedEntry& entry : entries) {
        built.Offsets.push_back(size);
        built.Stored.push_back(entry.Size());
        built.Saved.push_back(entry.MinifiedSize - entry.Size());
        built.Minified.push_back(entry.RawSize - entry.MinifiedSize);
        size += entry.Size();
    }
    if (size > FileDataLimit) {
        std::vector<TEntrySize> sizes;
        for (size_t i = 0; i < list.size(); ++i)
            sizes.push_back({ list[i]->WebName, built.Stored[i] });
        throw EFileDataTooLarge(size, sizes);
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
        built.Position404
            = static_cast<int32_t>(built.Offsets[static_cast<size_t>(built.Entry404)]);
    FillEmptySlots(bytes, static_cast<uint16_t>(built.Position404));
    image->SetPosition(size);
    built.Data = std::move(image);
    return built;
}
