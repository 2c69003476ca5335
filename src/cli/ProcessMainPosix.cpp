#include "cli/ProcessMain.h"

#include "cli/TConsole.h"
#include "cli/TavoMain.h"

#include <iostream>
#include <unistd.h>

int RunTavoProcess(int argc, char** argv)
{
    TConsole console(std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
    return TavoMain(argc, argv, console);
}
