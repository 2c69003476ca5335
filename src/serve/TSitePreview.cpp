#include "serve/TSitePreview.h"

#include "framework/EventDispatch.h"
#include "framework/FileAccess.h"
#include "framework/OutputField.h"
#include "image/TFileDataReader.h"
#include "serve/BoardResponse.h"
#include "serve/PollUntil.h"
#include "serve/TBoardLog.h"
#include "serve/THttpServer.h"
#include "serve/TRequestHead.h"

#include <algorithm>
#include <vector>

namespace {

TFileDataReader Reader(const Text& image)
{
    return TFileDataReader(
        reinterpret_cast<const uint8_t*>(image.data()), static_cast<int64_t>(image.size()));
}

} // namespace

TSitePreview::TSitePreview(const Text& root, TBoardLog* log, std::chrono::milliseconds gather,
    const TBuildOptions& options, int64_t eepromSize)
    : FRoot(root)
    , FOptions(options)
    , FLog(log ? *log : FQuiet)
    , FGather(gather)
    , FBuilder(root, options)
{
    TBuildStatus status;
    status.EepromSize = eepromSize;
    FLive.SetStatus(status);
    FWatcher.emplace(root);
    FBuilder.Request();
    for (TPreviewBuild& build : FBuilder.Take(true))
        TakeBuild(std::move(build));
}

Text TSitePreview::Answer(const Text& head)
{
    Text method, path;
    if (ParseRequestLine(head, method, path) && TLiveView::Reserved(path)) {
        FLog.Add("http: " + method + " " + Field(path) + ", live view");
        return FLive.Answer(method, path);
    }
    const TBoardAnswer answer = AnswerRequest(Reader(FImage), head);
    FLog.Add(AnswerLogLine(answer));
    return answer.Response;
}

Text TSitePreview::IndexPath() const
{
    return ::IndexPath(Reader(FImage));
}

void TSitePreview::TakeBuild(TPreviewBuild build)
{
    // Each build is shown, even one like the last: a user waits on it to
    // reload the page.
    for (const Text& line : build.Notes)
        FLog.AddEach(line);
    TBuildStatus status = FLive.Status();
    status.Time = ClockTime();
    status.Ok = build.Image.has_value();
    if (!build.Image) {
        status.Failure = build.Failure;
        FLive.SetStatus(status);
        FLog.AddEach("site: build failed, "
            + Text(FImage.empty() ? "nothing to serve yet" : "still serving the last good image")
            + ": " + build.Failure);
        if (!build.Detail.empty())
            FLog.AddEach(build.Detail);
        return;
    }
    FImage = std::move(*build.Image);
    FImageStays = !build.Quick;
    // Smaller bodies of the same site: the live view's frame stays.
    if (!build.Smaller)
        ++status.Build;
    status.Compressing = build.Quick;
    status.Index = IndexPath();
    status.ImageSize = static_cast<int64_t>(FImage.size());
    status.Unreached = build.Unreached;
    status.LeftOut = build.LeftOut;
    status.Unknown = build.Unknown;
    status.Failure.clear();
    FLive.SetStatus(status);
    // The figures a user goes by are those of the image that stays.
    if (!build.Quick)
        FLog.AddEach(build.Summary);
    // The board gets the image that stays, not its quick first bodies.
    if (!build.Quick && FOnImage)
        FOnImage(FImage);
}

void TSitePreview::OnImage(std::function<void(const Text& image)> hook)
{
    FOnImage = std::move(hook);
    if (FOnImage && !FImage.empty() && FImageStays)
        FOnImage(FImage);
}

void TSitePreview::SetBoardStatus(const Text& status, bool log, bool good)
{
    {
        const std::lock_guard lock(FBoardLock);
        // A line to log is not replaced by a later one that is not.
        if (!FBoardStatus || !FBoardStatus->Log || log)
            FBoardStatus = TBoardStatus { status, log, good };
        else {
            FBoardStatus->Line = status;
            FBoardStatus->Good = good;
        }
    }
    FBoardWake.Wake();
}

bool TSitePreview::TakeBoardStatus()
{
    FBoardWake.Drain();
    std::optional<TBoardStatus> taken;
    {
        const std::lock_guard lock(FBoardLock);
        taken.swap(FBoardStatus);
    }
    if (!taken)
        return false;
    TBuildStatus status = FLive.Status();
    status.Board = taken->Line;
    status.BoardGood = taken->Good;
    FLive.SetStatus(status);
    if (taken->Log)
        FLog.AddEach("board: " + taken->Line);
    return true;
}

bool TSitePreview::FollowRoot()
{
    if (FWatcher && !FRootMissing && FWatcher->Follows())
        return false;
    const bool wasWatching = !FRootMissing;
    FRootMissing = true;
    // The old watch stays while the root is missing: its parent's tells
    // when the root comes back.
    if (KindOfPath(FRoot) != TPathKind::Folder) {
        if (wasWatching)
            FLog.AddEach("site: " + NameField(FRoot)
                + " is missing; still serving the last good image until it is back");
        return false;
    }
    FWatcher.reset();
    const auto failure = EscapedError([&] { FWatcher.emplace(FRoot); });
    FRootMissing = failure.has_value();
    if (failure && wasWatching)
        FLog.AddEach("site: " + NameField(FRoot)
            + " leads to another folder now, which cannot be watched: " + failure->Message);
    if (!failure)
        FLog.AddEach(
            "site: " + NameField(FRoot) + " leads to another folder now; watching it again");
    return !failure;
}

void TSitePreview::Run(int stopHandle, THttpServer& http)
{
    http.RequireOwnHost();
    http.ServeStreams(&TLiveView::IsEventStream);
    auto nextRootCheck = TClock::now() + Ceiling;
    auto nextKeepAlive = TClock::now() + KeepAlive;
    std::vector<TPollEntry> fds;
    for (;;) {
        fds.clear();
        fds.push_back({ stopHandle, PollIn, 0 });
        fds.push_back({ FWatcher ? FWatcher->Handle() : -1, PollIn, 0 });
        fds.push_back({ FBuilder.Handle(), PollIn, 0 });
        fds.push_back({ FBoardWake.Handle(), PollIn, 0 });
        http.AddPollFds(fds);

        const auto deadline = std::min({ http.NextDeadline(),
            FRebuildAt.value_or(TClock::time_point::max()), FLog.NextDeadline(), nextRootCheck });
        if (!PollUntil(fds, deadline))
            continue;

        if (fds[0].revents & (PollIn | PollHup))
            break;
        const auto now = TClock::now();
        auto change = TTreeWatcher::TChange::None;
        // A watcher without a handle polls: it is asked on every turn.
        if (FWatcher && ((fds[1].revents & PollIn) || FWatcher->Handle() < 0))
            change = FWatcher->ReadChanges();
        // Links further up the root's path change without an event: looked
        // at once in a while.
        if (change == TTreeWatcher::TChange::Root || now >= nextRootCheck) {
            nextRootCheck = now + Ceiling;
            // A root made readable again, or come back, is built even when
            // it is the same folder.
            if (FollowRoot() || change == TTreeWatcher::TChange::Root)
                change = FWatcher ? TTreeWatcher::TChange::Tree : TTreeWatcher::TChange::None;
        }
        if (change == TTreeWatcher::TChange::Tree && !FRootMissing) {
            if (!FFirstChange)
                FFirstChange = now;
            FRebuildAt = std::min(now + FGather, *FFirstChange + Ceiling);
        }
        if ((fds[3].revents & PollIn) && TakeBoardStatus()) {
            http.Push(FLive.Event());
            nextKeepAlive = now + KeepAlive;
        }
        if (FRebuildAt && now >= *FRebuildAt) {
            FRebuildAt.reset();
            FFirstChange.reset();
            FBuilder.Request();
        }
        if (fds[2].revents & PollIn) {
            for (TPreviewBuild& build : FBuilder.Take())
                TakeBuild(std::move(build));
            http.Push(FLive.Event());
            nextKeepAlive = now + KeepAlive;
        } else if (now >= nextKeepAlive) {
            http.Push(TLiveView::KeepAlive());
            nextKeepAlive = now + KeepAlive;
        }
        http.Service(std::span<const TPollEntry>(fds).subspan(4));
        FLog.Service(TClock::now());
    }
    FLog.Finish();
}
