#pragma once

#include "framework/Text.h"
#include "framework/WakeUp.h"
#include "image/TBuildOptions.h"
#include "serve/TBoardLog.h"
#include "serve/TLiveView.h"
#include "serve/TPreviewBuilder.h"
#include "serve/TTreeWatcher.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

class THttpServer;

// A folder served as a board loaded with it would serve it, rebuilt beside
// the serving as it changes; a failed build leaves the last good image.
class TSitePreview {
public:
    using TClock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds DefaultGather { 20 };
    static constexpr std::chrono::milliseconds Ceiling { 1000 };
    // A quiet event stream gets a comment this often, so that a client gone
    // without a word is found out.
    static constexpr std::chrono::seconds KeepAlive { 15 };

    // Watches root and waits for its first image; log may be null. Each build
    // takes options and is held against eepromSize.
    TSitePreview(const Text& root, TBoardLog* log, std::chrono::milliseconds gather = DefaultGather,
        const TBuildOptions& options = {}, int64_t eepromSize = DefaultEepromSize);

    // Answers a request head from the image in service, or from the live
    // view for its reserved path; logs each.
    Text Answer(const Text& head);
    // Where the image in service starts, as the address to print.
    Text IndexPath() const;

    // Called with each good build's image that stays (not its quick first
    // bodies), on the preview's thread, from now on (at once with the image
    // in service, when that is one that stays): one load of the board a save.
    void OnImage(std::function<void(const Text& image)> hook);
    // The board's part of the status strip, from any thread; log also puts
    // it in the log; not good turns the strip red.
    void SetBoardStatus(const Text& status, bool log, bool good = true);

    // Until stopHandle becomes readable. Opens http's event streams, and
    // answers only requests that name http's own address.
    void Run(int stopHandle, THttpServer& http);

private:
    // Where each finished build goes into service, or is told as failed.
    void TakeBuild(TPreviewBuild build);
    // Watches the root's path again when it leads elsewhere; true when a
    // build is due.
    bool FollowRoot();

    Text FRoot;
    TBuildOptions FOptions;
    std::optional<TTreeWatcher> FWatcher;
    TBoardLog FQuiet { TBoardLog::TOutput() };
    TBoardLog& FLog; // the one given, else FQuiet
    std::chrono::milliseconds FGather;
    Text FImage; // the last good build; empty before the first
    bool FImageStays = false; // not a quick build that a smaller one follows
    TLiveView FLive;
    bool FRootMissing = false;
    std::optional<TClock::time_point> FFirstChange; // of the changes not built yet
    std::optional<TClock::time_point> FRebuildAt;
    TPreviewBuilder FBuilder;
    std::function<void(const Text&)> FOnImage;
    // The board's status as another thread sets it, until the loop takes it.
    std::mutex FBoardLock;
    struct TBoardStatus {
        Text Line;
        bool Log = false;
        bool Good = true;
    };
    std::optional<TBoardStatus> FBoardStatus;
    TWakeUp FBoardWake;
    // Takes the board's status into the live view; true when there was one.
    bool TakeBoardStatus();
};
