#include "load/TBoardLoader.h"

#include "framework/EventDispatch.h"
#include "framework/Sleep.h"
#include "framework/TMemoryStream.h"
#include "load/BoardIdentity.h"
#include "protocol/FindBoardPort.h"
#include "protocol/SendData.h"
#include "protocol/TDownloadHost.h"
#include "serial/TComm.h"

#include <chrono>
#include <cstdio>

namespace {

using TClock = std::chrono::steady_clock;

// The load's window: it shows the pages as they go, a few times a second,
// and keeps the text that ends the load.
class TLoaderHost : public TDownloadHost {
public:
    TLoaderHost(
        const Text& port, const TBoardLoader::TStatus& status, const std::function<bool()>& stop)
        : FPort(port)
        , FStatus(status)
        , FStop(stop)
    {
    }

    void ShowError(const Text& text, const Text& detail) override
    {
        Error = detail.empty() ? text : detail;
    }
    void SetProgressMax(int max) override
    {
        Planned = max;
        Show();
    }
    void StepProgress() override
    {
        ++Written;
        if (TClock::now() >= FNextShow)
            Show();
    }
    bool Terminated() const override { return FStop(); }
    bool ReportsAfterStop() const override { return true; }

    Text Error;
    int Planned = 0;
    int Written = 0;

private:
    void Show()
    {
        FStatus(FPort + " loading: " + std::to_string(Written) + " of " + std::to_string(Planned)
                + " pages",
            false);
        FNextShow = TClock::now() + std::chrono::milliseconds(250);
    }

    Text FPort;
    const TBoardLoader::TStatus& FStatus;
    const std::function<bool()>& FStop;
    TClock::time_point FNextShow {};
};

Text Seconds(TClock::duration taken)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", std::chrono::duration<double>(taken).count());
    return text;
}

} // namespace

TBoardLoader::TBoardLoader(Text port, TPortRoots roots, TBoardRecords& records, TStatus status,
    std::function<bool()> stopRequested)
    : FPort(std::move(port))
    , FRoots(std::move(roots))
    , FRecords(records)
    , FStatus(std::move(status))
    , FStopRequested(std::move(stopRequested))
    , FThread([this] { Run(); })
{
}

TBoardLoader::~TBoardLoader()
{
    {
        const std::lock_guard lock(FLock);
        FQuit = true;
    }
    FWake.notify_all();
    FThread.join();
}

void TBoardLoader::Load(const Text& image)
{
    {
        const std::lock_guard lock(FLock);
        FPending = image;
    }
    FWake.notify_all();
}

int TBoardLoader::Ended() const
{
    const std::lock_guard lock(FLock);
    return FEnded;
}

bool TBoardLoader::Stopping() const
{
    {
        const std::lock_guard lock(FLock);
        if (FQuit)
            return true;
    }
    return FStopRequested && FStopRequested();
}

void TBoardLoader::Run()
{
    for (;;) {
        Text image;
        {
            std::unique_lock lock(FLock);
            FWake.wait(lock, [this] { return FQuit || FPending; });
            if (FQuit)
                return;
            image = std::move(*FPending);
            FPending.reset();
        }
        LoadOne(image);
    }
}

void TBoardLoader::LoadOne(const Text& image)
{
    const auto start = TClock::now();
    const std::function<bool()> stop = [this] { return Stopping(); };
    TLoaderHost host(FPort, FStatus, stop);
    TSendOutcome outcome;
    Text port = FResolved.empty() ? FPort : FResolved;
    const auto failure = EscapedError([&] {
        TComm comm;
        comm.Roots = FRoots;
        if (port == AutoPortName)
            port = FResolved = FindBoardPort(FRoots, comm, SleepMilliseconds);
        TLoadChoice choice;
        choice.SinceLast = true;
        choice.KeepLayout = true;
        TRememberedLoad load(FRecords, BoardIdentityOf(port, FRoots), choice);
        const TSendMode mode = load.Mode();
        TMemoryStream bytes;
        bytes.WriteBuffer(image.data(), static_cast<int64_t>(image.size()));
        outcome = SendData(host, comm, &bytes, port, "", mode);
        load.Finish(outcome.Complete);
    });
    Text ending;
    if (outcome.Complete) {
        ending = port + " " + std::to_string(outcome.Written) + " of "
            + std::to_string(outcome.Planned) + " pages in " + Seconds(TClock::now() - start);
    } else {
        FResolved.clear();
        // The explanation in plain words where there is one.
        Text why
            = failure ? (failure->Detail.empty() ? failure->Message : failure->Detail) : host.Error;
        why = why.substr(0, why.find_last_not_of(" .") + 1);
        ending = port + " not loaded: " + why + "; the next save tries again";
        // The board holds part of this image now, which its record no longer says.
        if (outcome.Stopped)
            ending = port + " load stopped after " + std::to_string(outcome.Written) + " of "
                + std::to_string(outcome.Planned)
                + " pages; the next load writes all of the image's pages";
    }
    {
        const std::lock_guard lock(FLock);
        ++FEnded;
    }
    FStatus(ending, true);
}
