#include "cli/BoardCheck.h"

#include "cli/CommandEvents.h"
#include "cli/Commands.h"
#include "cli/TConsoleHost.h"
#include "framework/OutputField.h"
#include "load/BoardIdentity.h"
#include "load/BoardUrl.h"
#include "load/WebCheck.h"
#include "serial/TComm.h"

#include <CLI/CLI.hpp>

#include <string>

CLI::Validator BoardUrlOption()
{
    return CLI::Validator(
        [](std::string& input) -> std::string { return BoardUrlFault(input); }, "URL");
}

int CheckSentBoard(TConsole& console, TJsonEvents* json, const TSentBoard& sent,
    TBoardRecords& records, const TPortRoots& roots)
{
    TConsoleHost host(console);
    TComm port;
    port.Roots = roots;
    TWholeLoad repair;
    if (!sent.Assumed.empty())
        repair = WholeImageLoad(records, BoardIdentityOf(sent.Port, roots), sent.Whole, sent.Url,
            *sent.Image, host, port, sent.Port);
    const TWebCheck check = CheckAndRepair(sent.Url, LookFor(*sent.Image, *sent.Site), repair);
    for (const Text& line : WebCheckLines(check, sent.Assumed))
        console.Line(ShownText(sent.Prefix + line));
    if (json)
        TellWebCheck(*json, sent.Port, check, sent.Assumed);
    return check.Passed() ? ExitSuccess : ExitFailure;
}
