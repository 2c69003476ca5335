#include "cli/Commands.h"

#include "framework/EventDispatch.h"

#include <CLI/CLI.hpp>

#include <utility>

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

TCommands::TCommands(TConsole& console, TPortRoots roots)
    : Console(console)
    , Roots(std::move(roots))
{
}

void TCommands::OnRun(CLI::App& command, std::function<int()> body)
{
    // CLI11 calls this while it parses; the command runs once parsing is done.
    command.callback([this, body = std::move(body)] { FChosen = body; });
}

int TCommands::RunChosen()
{
    return FChosen ? RunReporting(Console, FChosen) : ExitSuccess;
}
