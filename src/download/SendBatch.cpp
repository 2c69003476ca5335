#include "download/SendBatch.h"

#include "download/DownloadTexts.h"
#include "download/SendData.h"
#include "download/TComm.h"
#include "download/TDownloadHost.h"
#include "framework/EventDispatch.h"
#include "framework/TMemoryStream.h"

#include <thread>

namespace {

// One board's window: it boxes nothing, passes what it shows to the
// observer under the board's number and keeps the text that ends the
// download.
class TBatchHost : public TDownloadHost {
public:
    TBatchHost(size_t board, TBatchObserver& observer, const std::function<bool()>& stop,
        TBoardResult& result)
        : FBoard(board)
        , FObserver(observer)
        , FStop(stop)
        , FResult(result)
    {
    }

    void ShowError(const Text& text, const Text& detail) override
    {
        FResult.Outcome = text;
        FResult.Detail = detail;
        FObserver.Message(FBoard, text, true);
    }
    void ShowInformation(const Text& text) override
    {
        FResult.Outcome = text;
        FObserver.Message(FBoard, text, false);
    }
    void SetProgressMax(int max) override { FObserver.PagesPlanned(FBoard, max); }
    void StepProgress() override { FObserver.PageWritten(FBoard); }
    bool Terminated() const override { return FStop(); }
    bool ReportsAfterStop() const override { return true; }

private:
    size_t FBoard;
    TBatchObserver& FObserver;
    const std::function<bool()>& FStop;
    TBoardResult& FResult;
};

void SendToBoard(size_t board, TMemoryStream image, const TSendMode& mode, TBatchObserver& observer,
    const std::function<bool()>& stop, const TPortRoots& roots, TBoardResult& result)
{
    TBatchHost host(board, observer, stop, result);
    TComm port;
    port.Roots = roots;
    TSendOutcome outcome;
    const auto failure
        = EscapedError([&] { outcome = SendData(host, port, &image, result.Port, "", mode); });
    result.Complete = outcome.Complete;
    if (failure) {
        host.ShowError(failure->Message, failure->Detail);
    } else if (outcome.Stopped) {
        host.ShowError(DownloadStoppedText(outcome), DownloadStoppedDetail(outcome, mode));
    }
}

} // namespace

std::vector<TBoardResult> SendToBoards(const TMemoryStream& image, const std::vector<Text>& ports,
    const TSendMode& mode, TBatchObserver& observer, const std::function<bool()>& stopRequested,
    const TPortRoots& roots)
{
    return SendToBoardsEach(
        image, ports, std::vector<TSendMode>(ports.size(), mode), observer, stopRequested, roots);
}

std::vector<TBoardResult> SendToBoardsEach(const TMemoryStream& image,
    const std::vector<Text>& ports, const std::vector<TSendMode>& modes, TBatchObserver& observer,
    const std::function<bool()>& stopRequested, const TPortRoots& roots)
{
    std::vector<TBoardResult> results(ports.size());
    std::vector<std::jthread> threads;
    for (size_t i = 0; i < ports.size(); ++i) {
        results[i].Port = ports[i];
        // The stream's position moves as pages are read: each board reads its own.
        threads.emplace_back(SendToBoard, i, image, std::cref(modes[i]), std::ref(observer),
            std::cref(stopRequested), std::cref(roots), std::ref(results[i]));
    }
    threads.clear();
    return results;
}
