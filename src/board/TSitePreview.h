#pragma once

#include "board/TBoardLog.h"
#include "board/TTreeWatcher.h"
#include "framework/Text.h"
#include "image/TBuildOptions.h"

#include <chrono>
#include <optional>

class THttpServer;

// A folder served as a board would serve it once loaded with the folder's
// image (the same stored responses, 404 entry and shared References), with
// no serial line, rebuilt as the folder changes. A rebuild waits until the
// changes have settled for a moment, so that an editor's save or a copy of
// many files gives one build, not one per file event. A build that fails
// leaves the last good image in service.
class TSitePreview {
public:
    using TClock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds DefaultSettle { 300 };

    // Watches root (raising what TTreeWatcher raises) and builds it once; a
    // failed first build is logged and leaves nothing to serve yet. log may
    // be null (no log); Run's loop serves it. Each build takes options.
    TSitePreview(const Text& root, TBoardLog* log, std::chrono::milliseconds settle = DefaultSettle,
        const TBuildOptions& options = {});

    // Answers a request head from the image in service; logs each.
    Text Answer(const Text& head);
    // Where the image in service starts, as the address to print.
    Text IndexPath() const;

    // Until stopHandle becomes readable.
    void Run(int stopHandle, THttpServer& http);

private:
    void Rebuild();

    Text FRoot;
    TBuildOptions FOptions;
    TTreeWatcher FWatcher;
    TBoardLog FQuiet { TBoardLog::TOutput() };
    TBoardLog& FLog; // the one given, else FQuiet
    std::chrono::milliseconds FSettle;
    Text FImage; // the last good build; empty before the first
    std::optional<TClock::time_point> FRebuildAt;
};
