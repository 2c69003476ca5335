#include "protocol/SendBatch.h"

#include "framework/EventDispatch.h"
#include "framework/Exception.h"
#include "framework/TMemoryStream.h"
#include "protocol/DownloadTexts.h"
#include "protocol/SendData.h"
#include "protocol/TSendOutcome.h"
#include "protocol/TDownloadHost.h"
#include "serial/TComm.h"

#include <chrono>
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
        if (FResult.EepromSize < 0 && text == NoBoardText(FResult.Port))
            FResult.NoBoard = true;
        FResult.Outcome = text;
        FResult.Detail = detail;
        FObserver.Message(FBoard, text, true);
    }
    void ShowInformation(const Text& text) override
    {
        FResult.Outcome = text;
        FObserver.Message(FBoard, text, false);
    }
    void EepromFound(int size) override
    {
        FResult.EepromSize = size;
        FObserver.EepromFound(FBoard, size);
    }
    // Counted here too: a download that fails midway returns no outcome,
    // and its account still says how far it got.
    void ImagePagesPlanned(int pages) override { FReached.ImagePages = pages; }
    void SetProgressMax(int max) override
    {
        FReached.Planned = max;
        FObserver.PagesPlanned(FBoard, max);
    }
    void StepProgress() override
    {
        ++FReached.Written;
        FObserver.PageWritten(FBoard);
    }
    const TSendOutcome& Reached() const { return FReached; }
    bool Terminated() const override { return FStop(); }
    bool ReportsAfterStop() const override { return true; }

private:
    size_t FBoard;
    TBatchObserver& FObserver;
    const std::function<bool()>& FStop;
    TBoardResult& FResult;
    TSendOutcome FReached;
};

} // namespace

TBoardResult SendToBoard(size_t board, const TMemoryStream& image, const Text& portName,
    const TSendMode& mode, TBatchObserver& observer, const std::function<bool()>& stopRequested,
    const TPortRoots& roots)
{
    TBoardResult result;
    result.Port = portName;
    TBatchHost host(board, observer, stopRequested, result);
    TMemoryStream copy = image; // the position moves as pages are read: each board reads its own
    TComm port;
    port.Roots = roots;
    TSendOutcome outcome;
    const auto start = std::chrono::steady_clock::now();
    const auto failure = EscapedError([&] {
        try {
            outcome = SendData(host, port, &copy, portName, "", mode);
        } catch (const EOSError& error) {
            result.ErrorNumber = error.ErrorCode();
            throw;
        }
    });
    result.Seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A download that failed after its plan reached as far as a stop does:
    // its account follows the error's explanation.
    const TSendOutcome reached = outcome.Complete || outcome.Stopped ? outcome : host.Reached();
    result.Complete = outcome.Complete;
    result.Stopped = outcome.Stopped;
    result.Written = reached.Written;
    result.Planned = reached.Planned;
    if (failure) {
        host.ShowError(failure->Message, failure->Detail);
    } else if (outcome.Stopped) {
        host.ShowError(DownloadStoppedText(outcome), DownloadStoppedDetail(outcome, mode));
    }
    if (!outcome.Complete && !outcome.Stopped && reached.Planned > 0)
        result.Detail = (result.Detail.empty() ? Text() : result.Detail + " ")
            + DownloadFailedAccount(reached, mode);
    return result;
}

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
        threads.emplace_back([&, i] {
            results[i] = SendToBoard(i, image, ports[i], modes[i], observer, stopRequested, roots);
            observer.BoardDone(i, results[i]);
        });
    }
    threads.clear();
    return results;
}
