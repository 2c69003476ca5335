#include "cli/Commands.h"

#include "framework/Exception.h"

#include <cstdio>
#include <new>

void PrintError(const Text& text)
{
    std::fflush(stdout);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

int RunReporting(const std::function<int()>& command)
{
    try {
        return command();
    } catch (const Exception& e) {
        PrintError(e.Message());
    } catch (const std::bad_alloc&) {
        PrintError(EOutOfMemory().Message());
    } catch (const std::exception& e) {
        PrintError(e.what());
    }
    return ExitFailure;
}
