#include "cli/BoardRun.h"

#include "cli/Commands.h"

int RunBoard(TConsole& console, const TBoardOptions&)
{
    console.Error("tavo: board needs a pseudo-terminal and runs on Linux only");
    return ExitUsage;
}
