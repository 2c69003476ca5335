#include "cli/SendSteps.h"
#include "cli/StopSignals.h"
#include "cli/TBatchConsole.h"

#include "framework/OutputField.h"
#include "protocol/SendBatch.h"

#include <algorithm>

int SendMany(TConsole& console, const TMemoryStream& image, const TSiteImage& site,
    const TSendOptions& options, const TLoadChoice& choice, const TPortRoots& roots,
    TJsonEvents* json, TOwnLoad* own)
{
    if (!options.SaveAs.empty())
        image.SaveToFile(options.SaveAs);
    TBoardRecords records;
    std::vector<std::unique_ptr<TRememberedLoad>> loads;
    std::vector<TSendMode> modes;
    for (const Text& port : options.Ports) {
        loads.push_back(RememberedLoad(console, records, port, choice, image, roots));
        modes.push_back(loads.back()->Mode());
    }
    TBatchConsole batch(console, options.Ports);
    TBatchObserver* observer = &batch;
    if (json) {
        json->ShowAlso(&batch);
        observer = json;
    }
    // Only one board is loaded with values of its own.
    if (own)
        modes[0] = OwnMode(own, modes[0], [&] {
            if (json)
                json->ValuesTaken(0, own->Values);
        });
    const auto results
        = SendToBoardsEach(image, options.Ports, modes, *observer, StopRequested, roots);
    batch.Finish();
    for (size_t i = 0; i < results.size(); ++i)
        FinishLoad(console, *loads[i], results[i].Complete);
    if (own)
        SayOwnValues(console, own, options.Ports[0], results[0].Complete);
    int status = ExitSuccess;
    for (const TBoardResult& result : results) {
        if (result.Complete) {
            console.Line(ShownText(result.Port + ": " + result.Outcome));
        } else {
            console.Error(result.Port + ": " + result.Outcome);
            if (!result.Detail.empty())
                console.Error(result.Port + ": " + result.Detail);
            status = ExitFailure;
        }
    }
    for (size_t i = 0; i < results.size(); ++i) {
        // A board with values of its own got an image that stays in its load.
        if (!results[i].Complete || (own && i == 0))
            continue;
        TSentBoard sent = SentBoard(*loads[i], options.Ports[i], options, choice, image, site);
        sent.Prefix = options.Ports.size() > 1 ? options.Ports[i] + ": " : Text();
        if (!sent.Url.empty() && CheckSentBoard(console, json, sent, records, roots) != ExitSuccess)
            status = ExitFailure;
    }
    if (json) {
        const auto loaded = std::count_if(results.begin(), results.end(),
            [](const TBoardResult& result) { return result.Complete; });
        json->Summary(static_cast<int>(loaded),
            static_cast<int>(results.size()) - static_cast<int>(loaded), status);
    }
    return status;
}
