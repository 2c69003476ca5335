#include "cli/SendSteps.h"

#include "framework/OutputField.h"
#include "load/BoardIdentity.h"
#include "load/WebCheck.h"
#include "protocol/FindBoardPort.h"

std::unique_ptr<TRememberedLoad> RememberedLoad(TConsole& console, TBoardRecords& records,
    const Text& portName, const TLoadChoice& choice, const TMemoryStream& image,
    const TPortRoots& roots)
{
    auto load
        = std::make_unique<TRememberedLoad>(records, BoardIdentityOf(portName, roots), choice);
    if (!load->Refused().empty())
        console.Error("tavo: " + load->Refused());
    if (const Text line = load->Assumption(image); !line.empty())
        console.Line(ShownText(line));
    return load;
}

void FinishLoad(TConsole& console, TRememberedLoad& load, bool complete)
{
    if (const Text note = load.Finish(complete); !note.empty())
        console.Error("tavo: " + note);
}

TSentBoard SentBoard(const TRememberedLoad& load, const Text& port, const TSendOptions& options,
    const TLoadChoice& choice, const TMemoryStream& packed, const TSiteImage& site)
{
    TSentBoard sent;
    sent.Port = port;
    sent.Assumed = choice.SinceLast ? LastLoadedHere : choice.SinceFile ? options.Since : Text();
    sent.Url = options.VerifyUrl.empty() && sent.Assumed.empty() ? Text() : load.VerifyUrl();
    sent.Whole = choice.Whole;
    sent.Image = &packed;
    sent.Site = &site;
    return sent;
}

void SayChosenPort(TConsole& console, const Text& given, const Text& chosen)
{
    if (given == AutoPortName)
        console.Error("--port auto: the board answers on " + ShownText(chosen));
}
