#include "cli/Commands.h"

#include "framework/EventDispatch.h"

int RunReporting(TConsole& console, const std::function<int()>& command)
{
    int status = ExitFailure;
    if (const auto report = EscapedError([&] { status = command(); })) {
        console.Error(report->Message);
        if (!report->Detail.empty())
            console.Error(report->Detail);
        return ExitFailure;
    }
    return status;
}
