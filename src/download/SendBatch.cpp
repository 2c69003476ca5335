#include "download/SendBatch.h"

#include "download/SendData.h"
#include "download/TComm.h"
#include "download/TDownloadHost.h"
#include "framework/EventDispatch.h"
#include "framework/Sleep.h"
#include "framework/TMemoryStream.h"

#include <thread>

namespace {

// One board's window: it boxes nothing, passes everything to the observer
// under the board's number and keeps the text that ends the download.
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

    void ShowError(const Text& text) override
    {
        FFailed = true;
        FResult.Outcome = text;
        FObserver.Message(FBoard, text, true);
    }
    void ShowInformation(const Text& text) override
    {
        FResult.Outcome = text;
        FObserver.Message(FBoard, text, false);
    }
    void SetHourglass(bool) override { }
    void SetProgressMax(int max) override
    {
        FMax = max;
        FObserver.PagesPlanned(FBoard, max);
    }
    int ProgressMax() const override { return FMax; }
    void SetProgressPosition(int) override { }
    void StepProgress() override
    {
        ++FPages;
        FObserver.PageWritten(FBoard);
    }
    void ProcessMessages() override { }
    bool Terminated() const override { return FStop(); }
    bool ReportsAfterStop() const override { return true; }
    void SetBuildEnabled(bool) override { }
    void Sleep(int milliseconds) override { SleepMilliseconds(milliseconds); }

    int Pages() const { return FPages; }
    bool Failed() const { return FFailed; }

private:
    size_t FBoard;
    TBatchObserver& FObserver;
    const std::function<bool()>& FStop;
    TBoardResult& FResult;
    int FMax = 0;
    int FPages = 0;
    bool FFailed = false;
};

void SendToBoard(size_t board, TMemoryStream image, const TSendMode& mode, TBatchObserver& observer,
    const std::function<bool()>& stop, const TPortRoots& roots, TBoardResult& result)
{
    TBatchHost host(board, observer, stop, result);
    TComm port;
    port.Roots = roots;
    const auto failure = EscapedError(
        [&] { result.Complete = SendData(host, port, &image, result.Port, "", mode); });
    if (failure) {
        result.Complete = false;
        result.Detail = failure->Detail;
        host.ShowError(failure->Message);
    } else if (!result.Complete && !host.Failed() && stop()) {
        host.ShowError(DownloadStoppedText(host.Pages(), host.ProgressMax()));
    }
}

} // namespace

Text DownloadStoppedText(int written, int planned)
{
    return "Error: Download stopped after " + std::to_string(written) + " of "
        + std::to_string(planned) + " pages";
}

std::vector<TBoardResult> SendToBoards(const TMemoryStream& image, const std::vector<Text>& ports,
    const TSendMode& mode, TBatchObserver& observer, const std::function<bool()>& stopRequested,
    const TPortRoots& roots)
{
    std::vector<TBoardResult> results(ports.size());
    std::vector<std::jthread> threads;
    for (size_t i = 0; i < ports.size(); ++i) {
        results[i].Port = ports[i];
        // The stream's position moves as pages are read: each board reads its own.
        threads.emplace_back(SendToBoard, i, image, std::cref(mode), std::ref(observer),
            std::cref(stopRequested), std::cref(roots), std::ref(results[i]));
    }
    threads.clear();
    return results;
}
