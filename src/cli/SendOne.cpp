#include "cli/SendSteps.h"
#include "cli/TBudgetHost.h"

#include "framework/EventDispatch.h"
#include "framework/Sleep.h"
#include "protocol/DownloadTexts.h"
#include "protocol/FindBoardPort.h"
#include "serial/TComm.h"

int SendOne(TConsole& console, TMemoryStream& image, const TSiteImage& site,
    const TSendOptions& options, const TLoadChoice& choice, const TPortRoots& roots, TOwnLoad* own)
{
    const TMemoryStream packed = image; // the load lays image out anew
    TBudgetHost host(console, site, image.Size(), options.Pages.Whole,
        !options.Since.empty() || options.KeepLayout);
    TComm port;
    port.Roots = roots;
    const Text portName = ResolvePortName(options.Ports[0], port.Roots, port, SleepMilliseconds);
    SayChosenPort(console, options.Ports[0], portName);
    TBoardRecords records;
    const auto load = RememberedLoad(console, records, portName, choice, image, port.Roots);
    if (own)
        own->Port = KnownPort(portName, port.Roots);
    const TSendMode mode = OwnMode(own, load->Mode());
    TSendOutcome outcome;
    const auto failure = EscapedError(
        [&] { outcome = load->Send(host, port, &image, portName, options.SaveAs, &mode); });
    if (failure)
        host.ShowError(failure->Message, failure->Detail);
    // The window says nothing when it is closed mid-download; a script needs
    // to know, and a user what the board serves now: after a stop, a write
    // error or a board gone quiet alike.
    if (outcome.Stopped)
        host.ShowError(DownloadStoppedText(outcome), DownloadStoppedDetail(outcome, mode));
    else if (!outcome.Complete && host.Reached().Planned > 0)
        console.Error(DownloadFailedAccount(host.Reached(), mode));
    if (!load->Note().empty())
        console.Error("tavo: " + load->Note());
    SayOwnValues(console, own, portName, outcome.Complete);
    if (!outcome.Complete)
        return ExitFailure;
    // With values of its own the board got its own image, checked by its slots.
    const TSiteImage slots;
    const TSentBoard sent = own ? SentBoard(*load, portName, options, choice, image, slots)
                                : SentBoard(*load, portName, options, choice, packed, site);
    return sent.Url.empty() ? ExitSuccess : CheckSentBoard(console, nullptr, sent, records, roots);
}
