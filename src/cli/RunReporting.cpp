#include "cli/Commands.h"

#include "framework/EventDispatch.h"

#include <cstdio>

void PrintError(const Text& text)
{
    std::fflush(stdout);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void PrintLine(const Text& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

int RunReporting(const std::function<int()>& command)
{
    int status = ExitFailure;
    if (const auto report = EscapedError([&] { status = command(); })) {
        PrintError(report->Message);
        if (!report->Detail.empty())
            PrintError(report->Detail);
        return ExitFailure;
    }
    return status;
}
