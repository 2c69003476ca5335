#pragma once

#include "framework/Text.h"
#include "framework/WakeUp.h"
#include "image/TBuildOptions.h"
#include "site/TFileList.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// What one build of a preview's folder gave.
struct TPreviewBuild {
    // Bodies from the quick compressor: the same site with the smallest
    // bodies follows, unless a newer build overtakes it.
    bool Quick = false;
    // The site of the build before, its bodies now the smallest.
    bool Smaller = false;
    std::optional<Text> Image; // nothing when the build failed
    Text Failure; // the failed build's message
    Text Detail; // and its explanation
    Text Summary; // the log line of a good build
    std::vector<Text> Notes; // what the scan left out, as log lines
    size_t Unreached = 0; // files no slot reaches
    size_t LeftOut = 0; // links skipped and folders unread
    size_t Unknown = 0; // files sent as "unknown"
};

// Builds a preview's folder on a thread of its own, so serving never waits;
// a request during a build supersedes it. Handle() turns readable with a build.
class TPreviewBuilder {
public:
    TPreviewBuilder(const Text& root, const TBuildOptions& options);
    ~TPreviewBuilder();
    TPreviewBuilder(const TPreviewBuilder&) = delete;
    TPreviewBuilder& operator=(const TPreviewBuilder&) = delete;

    // Builds the folder as it is now.
    void Request();
    int Handle() const { return FReady.Handle(); }
    // The builds finished since the last call, oldest first; with wait, at
    // least one.
    std::vector<TPreviewBuild> Take(bool wait = false);

private:
    void Loop();
    // Makes the smallest bodies of each quick build's files, for the final
    // build to find them made.
    void CompressLoop();
    // Whether the build numbered generation is overtaken by a newer request,
    // or the builder stops.
    bool Stale(uint64_t generation);
    void Publish(TPreviewBuild build);

    const Text FRoot;
    const TBuildOptions FOptions;
    TWakeUp FReady;
    std::mutex FLock;
    std::condition_variable FChanged;
    bool FRequested = false;
    bool FStop = false;
    uint64_t FGeneration = 0; // of the build begun last
    std::optional<TFileList> FToCompress; // of FGeneration's quick build
    std::optional<uint64_t> FCompressed; // the build whose bodies are made
    std::vector<TPreviewBuild> FDone;
    std::vector<Text> FNotesTold; // the notes said last, on the builder's thread
    // Last: they start once the rest is there.
    std::thread FThread;
    std::thread FCompressor;
};
