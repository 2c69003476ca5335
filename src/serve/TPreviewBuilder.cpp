#include "serve/TPreviewBuilder.h"

#include "framework/EventDispatch.h"
#include "framework/OutputField.h"
#include "framework/TFileStream.h"
#include "image/BuildWebImage.h"
#include "image/FileDataFormat.h"
#include "image/GzipBody.h"
#include "image/LoadTime.h"
#include "image/Minifier.h"
#include "image/SiteImage.h"
#include "site/SharedReferences.h"

#include <algorithm>
#include <utility>

namespace {

// The files whose slot leads to another file, by web name.
Text Unreached(const TFileList& list, size_t& count)
{
    const std::vector<bool> owners = SlotOwners(list);
    Text text;
    for (size_t i = 0; i < list.size(); ++i)
        if (!owners[i]) {
            if (!text.empty())
                text += ',';
            text += Field(list[i]->WebName);
            ++count;
        }
    return text.empty() ? "none" : text;
}

TPreviewBuild BuildOnce(const Text& root, const TBuildOptions& options, TFileList& files)
{
    TPreviewBuild build;
    TScanReport notes;
    const auto failure = EscapedError([&] {
        TSiteImage site = BuildSite(root, &notes, {}, options);
        const TMemoryStream& data = *site.Image.Data;
        build.Image.emplace(
            reinterpret_cast<const char*>(data.Memory()), static_cast<size_t>(data.Size()));
        build.Summary = "site: built " + std::to_string(site.Files.size()) + " files, "
            + std::to_string(data.Size()) + " bytes, a load " + LoadText(LoadPages(data.Size()))
            + "; shared References: " + CollisionsText(site.Files)
            + "; no slot reaches: " + Unreached(site.Files, build.Unreached);
        build.Unknown = static_cast<size_t>(std::count_if(site.Files.begin(), site.Files.end(),
            [](const auto& file) { return file->ContentType == "unknown"; }));
        files = std::move(site.Files);
    });
    for (const Text& line : NoteLines(notes, options.NotesShown))
        build.Notes.push_back("site: " + line);
    build.LeftOut = notes.SkippedLinks.size() + notes.UnreadFolders.size();
    if (failure) {
        build.Image.reset();
        build.Failure = failure->Message;
        build.Detail = failure->Detail;
    }
    return build;
}

} // namespace

namespace {

// The preview's options with one minifier for all its builds, which runs
// the program only on what changed; a missing program raises at once.
TBuildOptions WithMinifier(TBuildOptions options)
{
    if (options.Web && options.Minify && !options.Minifier) {
        CheckMinifier();
        options.Minifier = std::make_shared<TMinifier>();
    }
    return options;
}

} // namespace

TPreviewBuilder::TPreviewBuilder(const Text& root, const TBuildOptions& options)
    : FRoot(root)
    , FOptions(WithMinifier(options))
    , FThread([this] { Loop(); })
    , FCompressor([this] { CompressLoop(); })
{
}

TPreviewBuilder::~TPreviewBuilder()
{
    {
        const std::lock_guard lock(FLock);
        FStop = true;
    }
    FChanged.notify_all();
    FThread.join();
    FCompressor.join();
}

void TPreviewBuilder::Request()
{
    {
        const std::lock_guard lock(FLock);
        FRequested = true;
    }
    FChanged.notify_all();
}

std::vector<TPreviewBuild> TPreviewBuilder::Take(bool wait)
{
    std::unique_lock lock(FLock);
    if (wait)
        FChanged.wait(lock, [this] { return !FDone.empty(); });
    FReady.Drain();
    return std::exchange(FDone, {});
}

void TPreviewBuilder::Publish(TPreviewBuild build)
{
    {
        const std::lock_guard lock(FLock);
        FDone.push_back(std::move(build));
        FReady.Wake();
    }
    FChanged.notify_all();
}

bool TPreviewBuilder::Stale(uint64_t generation)
{
    const std::lock_guard lock(FLock);
    return FRequested || FStop || generation != FGeneration;
}

void TPreviewBuilder::CompressLoop()
{
    for (;;) {
        TFileList files;
        uint64_t generation = 0;
        {
            std::unique_lock lock(FLock);
            FChanged.wait(lock, [this] { return FToCompress || FStop; });
            if (FStop)
                return;
            files = std::move(*FToCompress);
            FToCompress.reset();
            generation = FGeneration;
        }
        bool done = true;
        for (const auto& file : files) {
            if (Stale(generation)) {
                done = false;
                break;
            }
            if (!Compressible(file->ContentType, FOptions.GzipHtml))
                continue;
            // What fails here fails the final build too, which says so.
            EscapedError([&] {
                TFileStream stream(file->FullName, TFileMode::OpenRead);
                const int64_t size = stream.Size();
                if (size <= 0 || size > FileDataLimit * 16)
                    return;
                Text body(static_cast<size_t>(size), '\0');
                stream.ReadBuffer(body.data(), size);
                GzipBest(body);
            });
        }
        if (!done)
            continue;
        {
            const std::lock_guard lock(FLock);
            if (generation != FGeneration)
                continue;
            FCompressed = generation;
        }
        FChanged.notify_all();
    }
}

void TPreviewBuilder::Loop()
{
    for (;;) {
        uint64_t generation = 0;
        bool request = false;
        {
            std::unique_lock lock(FLock);
            FChanged.wait(lock, [this] { return FRequested || FStop || FCompressed; });
            if (FStop)
                return;
            request = FRequested;
            if (request) {
                FRequested = false;
                generation = ++FGeneration;
                FToCompress.reset();
            } else {
                generation = *FCompressed;
            }
            FCompressed.reset();
        }
        if (!request) {
            // The smallest bodies are made: this build finds them at once.
            TFileList files;
            TPreviewBuild last = BuildOnce(FRoot, FOptions, files);
            last.Smaller = true;
            last.Notes.clear(); // told with the quick one
            if (!Stale(generation))
                Publish(std::move(last));
            continue;
        }
        TBuildOptions quick = FOptions;
        quick.FastBodies = FOptions.Web;
        TFileList files;
        TPreviewBuild first = BuildOnce(FRoot, quick, files);
        first.Quick = quick.FastBodies && first.Image;
        // Quick bodies may not fit where the smallest do.
        if (quick.FastBodies && !first.Image && !Stale(generation))
            first = BuildOnce(FRoot, FOptions, files);
        if (Stale(generation))
            continue;
        // A note is said once, and again only when what it says changes.
        if (first.Notes == FNotesTold)
            first.Notes.clear();
        else
            FNotesTold = first.Notes;
        const bool smallerToCome = first.Quick;
        Publish(std::move(first));
        if (smallerToCome) {
            {
                const std::lock_guard lock(FLock);
                FToCompress = std::move(files);
            }
            FChanged.notify_all();
        }
    }
}
