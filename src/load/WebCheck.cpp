#include "load/WebCheck.h"

#include "load/THttpClient.h"

#include <algorithm>

bool TWebCheck::Passed() const
{
    if (Repaired)
        return RepairComplete && Again && Again->Mismatches() == 0;
    return First.Mismatches() == 0;
}

const Text LastLoadedHere = "what this machine last loaded";

TLookAtBoard LookFor(const TMemoryStream& image, const TSiteImage& site)
{
    return [&image, &site](const THttpGet& get) {
        return site.Files.empty() ? VerifyImage(image, get) : VerifySite(site, get, &image);
    };
}

TWebCheck CheckAndRepair(
    const Text& url, const THttpGet& get, const TLookAtBoard& look, const TWholeLoad& repair)
{
    TWebCheck check;
    check.Url = url;
    check.First = look(get);
    // A web side that gave no answer at all says nothing of what the board
    // holds, and a repair could not be checked either.
    check.Answered = std::any_of(check.First.Checks.begin(), check.First.Checks.end(),
        [](const TVerifyCheck& path) { return path.Cause.empty(); });
    if (check.First.Mismatches() == 0 || !repair || !check.Answered)
        return check;
    check.Repaired = true;
    check.RepairComplete = repair(check.First);
    if (check.RepairComplete)
        check.Again = look(get);
    return check;
}

TWebCheck CheckAndRepair(const Text& url, const TLookAtBoard& look, const TWholeLoad& repair)
{
    THttpClient client(url);
    return CheckAndRepair(url, BoardGetter(client), look, repair);
}

THttpGet BoardGetter(THttpClient& client)
{
    return [&client](const Text& path, size_t limit) {
        try {
            return client.Get(path, limit);
        } catch (const EHttpFetchError& failure) {
            throw EFetchFailed(failure.Reason());
        }
    };
}

std::vector<Text> WebCheckLines(const TWebCheck& check, const Text& assumed)
{
    std::vector<Text> lines { "verify " + check.Url + ": " + check.First.Summary() };
    if (!check.Answered && !assumed.empty())
        lines.push_back("the board's web side did not answer: the whole image was not written");
    if (!check.Repaired)
        return lines;
    const Text what = "the board did not hold " + assumed + ": ";
    if (!check.RepairComplete)
        lines.push_back(what + "writing the whole image did not complete");
    else if (check.Passed())
        lines.push_back(what + "wrote the whole image; verify passed");
    else
        lines.push_back(what + "wrote the whole image; verify failed: " + check.Again->Summary());
    return lines;
}

TWholeLoad WholeImageLoad(TBoardRecords& records, const TBoardIdentity& board, bool whole,
    const Text& url, const TMemoryStream& packed, TDownloadHost& host, TSerialPort& port,
    const Text& portName)
{
    return [&records, board, whole, url, &packed, &host, &port, portName](const TVerifyResult&) {
        TLoadChoice choice;
        choice.Whole = whole;
        choice.VerifyUrl = url;
        TRememberedLoad load(records, board, choice);
        TMemoryStream image = packed;
        return load.Send(host, port, &image, portName).Complete;
    };
}
