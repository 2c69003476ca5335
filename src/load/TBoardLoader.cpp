#include "load/TBoardLoader.h"

#include "framework/EventDispatch.h"
#include "framework/Sleep.h"
#include "framework/TLinePrinter.h"
#include "framework/TMemoryStream.h"
#include "load/BoardIdentity.h"
#include "load/WebCheck.h"
#include "protocol/FindBoardPort.h"
#include "protocol/TDownloadHost.h"
#include "serial/TComm.h"

#include <chrono>
#include <cstdio>

namespace {

using TClock = std::chrono::steady_clock;

// The load's window: it shows the pages as they go on the status line, a
// few times a second, and keeps the text that ends the load.
class TLoaderHost : public TDownloadHost {
public:
    TLoaderHost(
        const Text& port, const TBoardLoader::TStatus& status, const std::function<bool()>& stop)
        : FPort(port)
        , FPrinter([this, &status](const Text& line) { status(line, false, Good); },
              TPrintOn::StatusLine, std::chrono::milliseconds(250))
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
        Show(true);
    }
    void StepProgress() override
    {
        ++Written;
        Show(false);
    }
    bool Terminated() const override { return FStop(); }
    bool ReportsAfterStop() const override { return true; }

    Text Error;
    int Planned = 0;
    int Written = 0;
    bool Good = true; // false while it repairs a board that served something else

private:
    void Show(bool force)
    {
        FPrinter.Show(force, [this] {
            return std::vector<Text> { FPort + (Good ? " loading: " : " writing the whole image: ")
                + std::to_string(Written) + " of " + std::to_string(Planned) + " pages" };
        });
    }

    Text FPort;
    TLinePrinter FPrinter;
    const std::function<bool()>& FStop;
};

Text Seconds(TClock::duration taken)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", std::chrono::duration<double>(taken).count());
    return text;
}

} // namespace

TBoardLoader::TBoardLoader(Text port, TPortRoots roots, TBoardRecords& records, TStatus status,
    std::function<bool()> stopRequested, Text verifyUrl)
    : FPort(std::move(port))
    , FRoots(std::move(roots))
    , FRecords(records)
    , FStatus(std::move(status))
    , FStopRequested(std::move(stopRequested))
    , FVerifyUrl(std::move(verifyUrl))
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
    TMemoryStream packed;
    packed.WriteBuffer(image.data(), static_cast<int64_t>(image.size()));
    Text url;
    std::optional<TBoardIdentity> board;
    const auto failure = EscapedError([&] {
        TComm comm;
        comm.Roots = FRoots;
        if (port == AutoPortName)
            port = FResolved = FindBoardPort(FRoots, comm, SleepMilliseconds);
        TLoadChoice choice;
        choice.SinceLast = true;
        choice.KeepLayout = true;
        choice.VerifyUrl = FVerifyUrl;
        board = BoardIdentityOf(port, FRoots);
        TRememberedLoad load(FRecords, *board, choice);
        TMemoryStream bytes = packed;
        outcome = load.Send(host, comm, &bytes, port);
        url = load.VerifyUrl();
    });
    Text ending;
    bool good = outcome.Complete;
    if (outcome.Complete) {
        ending = port + " " + std::to_string(outcome.Written) + " of "
            + std::to_string(outcome.Planned) + " pages in " + Seconds(TClock::now() - start);
        if (!url.empty())
            ending = Checked(ending, url, packed, *board, port, good);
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
    FStatus(ending, true, good);
}

Text TBoardLoader::Checked(const Text& ending, const Text& url, const TMemoryStream& image,
    const TBoardIdentity& board, const Text& port, bool& good)
{
    const TSiteImage slots; // the image alone, by its slots
    const std::function<bool()> stop = [this] { return Stopping(); };
    TLoaderHost host(port, FStatus, stop);
    host.Good = false;
    TComm comm;
    comm.Roots = FRoots;
    const TWholeLoad whole = WholeImageLoad(FRecords, board, false, url, image, host, comm, port);
    const TWholeLoad repair = [&](const TVerifyResult& found) {
        FStatus(port + ": " + std::to_string(found.Mismatches()) + " of "
                + std::to_string(found.Checks.size()) + " paths differ: the board did not hold "
                + LastLoadedHere + "; writing the whole image",
            false, false);
        return whole(found);
    };
    TWebCheck check;
    const auto failure
        = EscapedError([&] { check = CheckAndRepair(url, LookFor(image, slots), repair); });
    good = !failure && check.Passed();
    if (failure)
        return ending + "; the check failed: " + failure->Message;
    if (!check.Repaired)
        return ending + (good ? "; verified" : "; " + WebCheckLines(check, LastLoadedHere)[0]);
    return ending + "; " + WebCheckLines(check, LastLoadedHere).back();
}
